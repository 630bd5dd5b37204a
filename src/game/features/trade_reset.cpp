#include "game/features/trade_reset.hpp"

#include "net/client_command.hpp"
#include "net/game_session.hpp"

void clearTradeSlots(std::array<KivaTradeSlot, kTradeShowcaseSlots>& slots) { slots.fill(KivaTradeSlot{}); }

bool sendRemoveAllFromShowcase(KivaGameSession& session) {
    if (!session.isOpen()) return false;
    static constexpr char kAll[] = "-1";
    KivaWireReply reply;
    sendSessionCommand(session, reply, KivaClientCommand::RT, kAll, sizeof kAll - 1);
    return true;
}

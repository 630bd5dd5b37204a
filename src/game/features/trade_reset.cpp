/*
 * Empties the part of the trade state that belongs to a trade window once that window closes. Each
 * of the four windows gets a row with two callbacks: one raises its open flag, the other runs the
 * reset and lowers the flag. Closing the own showcase also tells the server to take its items off.
 */
#include "game/features/trade_reset.hpp"

#include "game/core/notices.hpp"
#include "game/core/window_types.hpp"
#include "game/game.hpp"

void clearTradeSlots(KivaTradeShowcase& slots) {
    for (KivaTradeSlot& slot : slots) resetTradeSlot(slot);
}

namespace {

void addTradeWindowRow(KivaGame& game, KivaUiWindowType type, bool KivaTradeState::*openFlag,
                       void (*reset)(KivaGame&)) {
    KivaTradeState& trade = game.trade;
    addWindowTypeRow(game.registries.windows, type, "features",
                     {[&trade, openFlag] { trade.*openFlag = true; },
                      [&game, &trade, openFlag, reset] {
                          // A second close without an opening between ends here, so the server
                          // request of the own showcase is not repeated.
                          if (!(trade.*openFlag)) return;
                          reset(game);
                          trade.*openFlag = false;
                      }});
}

}  // namespace

void addTradeWindowRows(KivaGame& game) {
    using Type = KivaUiWindowType;
    addTradeWindowRow(game, Type::player_trade_own, &KivaTradeState::ownWindowOpen, [](KivaGame& g) {
        // The own showcase closed: its items come off it on the server once.
        if (KivaGameSession* session = connectedGameSession(g)) (void)sendRemoveAllFromShowcase(*session);
        clearTradeSlots(g.trade.ownSlots);
        g.trade.selectedOwnSlot = -1;
    });
    addTradeWindowRow(game, Type::player_trade_other, &KivaTradeState::otherWindowOpen, [](KivaGame& g) {
        clearTradeSlots(g.trade.otherSlots);
        g.trade.selectedOtherSlot = -1;
    });
    addTradeWindowRow(game, Type::player_trade_list, &KivaTradeState::listWindowOpen, [](KivaGame& g) {
        KivaTradeState& trade = g.trade;
        trade.listBagSlot = -1;
        trade.listPrice = 0;
        trade.listNote.clear();
        trade.listItem = KivaItemInstance{};
    });
    // The slot alone is reset. The picture hook shows nothing for a negative slot, and the next
    // prepared purchase overwrites the other fields.
    addTradeWindowRow(game, Type::player_trade_buy, &KivaTradeState::buyWindowOpen,
                      [](KivaGame& g) { g.trade.buySlot = -1; });
}

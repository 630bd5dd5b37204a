/*
 * Builds the payloads of the showcase commands and sends them over the session. Arguments that
 * fail a check come back as a reply with just an error, and nothing is sent. Replies are returned
 * as they are, except that requestShowcase also reads an accepted one into the slots.
 */
#include "net/trade_requests.hpp"

#include "net/client_command.hpp"
#include "net/game_session.hpp"

namespace {

KivaWireReply failedBeforeSending(const char* error) {
    KivaWireReply reply;
    reply.error = error;
    return reply;
}

KivaWireReply send(KivaGameSession& session, KivaClientCommand command, const std::string& payload) {
    KivaWireReply reply;
    sendSessionCommand(session, reply, command, payload.data(), payload.size());
    return reply;
}

}  // namespace

KivaWireReply sendAddToShowcase(KivaGameSession& session, std::int32_t bagSlot, std::int32_t price) {
    if (bagSlot < 0 || price < 0) return failedBeforeSending("Invalid AS args");
    // Bag slot 12 at price 500 is sent as "12:500".
    return send(session, KivaClientCommand::AS, std::to_string(bagSlot) + ":" + std::to_string(price));
}

KivaWireReply sendBuyFromShowcase(KivaGameSession& session, std::int32_t playerNumber, std::int32_t slot) {
    if (playerNumber < 0 || slot < 0 || slot >= kTradeShowcaseSlots) return failedBeforeSending("Invalid BT args");
    return send(session, KivaClientCommand::BT, std::to_string(playerNumber) + ":" + std::to_string(slot));
}

KivaWireReply sendRemoveFromShowcase(KivaGameSession& session, std::int32_t slot) {
    return send(session, KivaClientCommand::RT, std::to_string(slot));
}

// Here -1 stands where sendRemoveFromShowcase puts a slot number.
KivaWireReply sendRemoveAllFromShowcase(KivaGameSession& session) { return send(session, KivaClientCommand::RT, "-1"); }

KivaWireReply requestShowcase(KivaGameSession& session, std::int32_t playerNumber, KivaTradeShowcase& slots) {
    KivaWireReply reply = send(session, KivaClientCommand::VS, std::to_string(playerNumber));
    // `slots` should still hold the former showcase, since parseShowcaseReply takes the bag slots
    // of own listings from it.
    if (isReplyAccepted(reply)) parseShowcaseReply(slots, reply.reply);
    return reply;
}

/*
 * Turns player actions into single command lines and waits for the reply to each. Where a request
 * has limits on its arguments, it tests them first and returns a reply holding only an error text
 * if one is broken, so nothing reaches the session. Otherwise the line is built from a short code
 * and its numbers and goes through one shared send helper. Cell coordinates are passed on as
 * given.
 */
#include "net/action_requests.hpp"

#include "net/game_session.hpp"
#include "net/request_line.hpp"

#include <string>

namespace {

// Accepts 0 to 29 with one comparison: a negative slot such as -1 turns into a huge unsigned value
// and fails.
bool bagSlotOk(int slot) { return static_cast<unsigned>(slot) <= 29u; }

// Blocks until the session has filled the reply, so a caller waits here for the whole exchange.
KivaWireReply send(KivaGameSession& session, std::string line) {
    KivaWireReply reply;
    sendCommandAwaitReply(session, reply, std::move(line));
    return reply;
}

}  // namespace

KivaWireReply localFailure(const char* message) {
    KivaWireReply reply;
    reply.error = message;
    return reply;
}

KivaWireReply requestForgeBegin(KivaGameSession& session, int forgeX, int forgeY, int recipe) {
    // Recipe 0 is valid; only negative numbers are refused.
    if (recipe < 0) return localFailure("Invalid recipe");
    return send(session, requestLine("BF", {forgeX, forgeY, recipe}));
}

KivaWireReply requestCreateItem(KivaGameSession& session, int slotA, int slotB, int slotC) {
    // A bad slot is no error here but means an unused place, sent as 99. Slots 3, -1 and 30 go out
    // as 3, 99 and 99.
    auto slotOrNone = [](int slot) { return bagSlotOk(slot) ? slot : 99; };
    return send(session, requestLine("CI", {slotOrNone(slotA), slotOrNone(slotB), slotOrNone(slotC)}));
}

KivaWireReply requestDropGold(KivaGameSession& session, int x, int y, int amount) {
    if (amount <= 0) return localFailure("Invalid gold amount");
    return send(session, requestLine("DG", {x, y, amount}));
}

KivaWireReply requestDropItem(KivaGameSession& session, int x, int y, int slot) {
    if (!bagSlotOk(slot)) return localFailure("Invalid bag slot");
    return send(session, requestLine("DR", {x, y, slot}));
}

KivaWireReply requestEquipItem(KivaGameSession& session, int slot) {
    if (!bagSlotOk(slot)) return localFailure("Invalid bag slot");
    return send(session, requestLine("DI", {slot}));
}

KivaWireReply requestUnequipItem(KivaGameSession& session, int slot) {
    // Worn items have their own range, 0 to 8, tested with the same unsigned trick as bag slots.
    if (static_cast<unsigned>(slot) > 8u) return localFailure("Invalid on-man slot");
    return send(session, requestLine("DP", {slot}));
}

KivaWireReply requestMoveItemInBag(KivaGameSession& session, int container, int from, int to, int count) {
    // The limit of 3 keeps the container to a single digit, which the code built below relies on.
    // The two slots are only tested for being negative, and at least one item must move.
    if (static_cast<unsigned>(container) > 3u || from < 0 || to < 0 || count <= 0)
        return localFailure("Invalid move_item_in_bag parameters");
    // The container digit stands directly in front of the source slot.
    std::string code = "MB" + std::to_string(container);
    // Container 2, from 5, to 7, count 1 sends the code MB2 with the numbers 5, 7 and 1.
    return send(session, requestLine(code, {from, to, count}));
}

KivaWireReply requestUseItem(KivaGameSession& session, int slot, int targetId) {
    if (!bagSlotOk(slot)) return localFailure("Invalid bag slot");
    // No target is sent as 0, so callers may pass any negative id for it.
    return send(session, requestLine("UI", {slot, targetId < 0 ? 0 : targetId}));
}

KivaWireReply requestUseItemAtCell(KivaGameSession& session, int x, int y, int slot) {
    if (!bagSlotOk(slot)) return localFailure("Invalid bag slot");
    return send(session, requestLine("UM", {x, y, slot}));
}

KivaWireReply requestStealItem(KivaGameSession& session, int targetId, int slot) {
    // Unlike using an item, stealing needs a real target: id 0 is refused along with negative
    // ones.
    if (targetId <= 0 || !bagSlotOk(slot)) return localFailure("Invalid steal target");
    return send(session, requestLine("TI", {targetId, slot}));
}

KivaWireReply requestGetItem(KivaGameSession& session, int x, int y, int slot, const char* code,
                             std::size_t codeLength) {
    // The bag limit of 29 doesn't apply, as this slot counts within a container; only a negative
    // one is refused.
    if (slot < 0) return localFailure("Invalid container slot");
    // The code is taken by its length, so it needs no terminating zero. A null pointer or a zero
    // length both fall back to GI.
    const std::string_view given = (code != nullptr && codeLength > 0) ? std::string_view(code, codeLength) : "GI";
    return send(session, requestLine(given, {x, y, slot}));
}

KivaWireReply requestSelectTarget(KivaGameSession& session, int targetId) {
    if (targetId <= 0) return localFailure("Invalid target id");
    return send(session, requestLine("SA", {targetId}));
}

KivaWireReply requestClearTarget(KivaGameSession& session) { return send(session, requestLine("FT", {})); }

KivaWireReply requestTeamCreate(KivaGameSession& session, bool autolootOn, int autolootMode) {
    // Both values are reduced to 0 or 1, so a mode of 5 is sent as 1.
    return send(session, requestLine("CT", {autolootOn ? 1 : 0, autolootMode != 0 ? 1 : 0}));
}

KivaWireReply requestTeamInvite(KivaGameSession& session, int targetId) {
    if (targetId <= 0) return localFailure("Invalid team invite target");
    return send(session, requestLine("IP", {targetId}));
}

KivaWireReply requestTeamLeave(KivaGameSession& session) { return send(session, requestLine("LT", {})); }

KivaWireReply requestRestorePlayer(KivaGameSession& session) { return send(session, requestLine("RS", {})); }

/*
 * Works the two showcases of player trade: the player's own, with its listing form, and a
 * seller's, with its buying form. Each action sends its request to the server and copies the
 * outcome into game.trade. Showcases are read either at once or through a queued request, whose
 * answer showOwnShowcaseReply or showViewedShowcaseReply takes in. otherSlotsSerial and
 * otherAskedSerial decide whether a queued answer about the seller is still wanted.
 * confirmShowcaseListing, removeSelectedShowcaseSlot and buyFromShowcase return true once a
 * session is there, even when a notice is the only result.
 */
#include "game/features/trade_actions.hpp"

#include "base/localisation.hpp"
#include "game/core/feature_context.hpp"
#include "game/core/game_interface.hpp"
#include "game/core/item_slots_at_pointer.hpp"
#include "game/core/notices.hpp"
#include "game/core/window_types.hpp"
#include "game/features/trade_reset.hpp"
#include "game/core/item_drag_state.hpp"
#include "game/core/world_view.hpp"
#include "game/game.hpp"
#include "net/trade_requests.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/window_stack.hpp"
#include "world/character_items.hpp"
#include "world/entity_id.hpp"
#include "world/item_instance.hpp"

#include <string>

namespace {

constexpr float kViewedRefreshSeconds = 2.f;

bool isPlayerId(std::int32_t id) { return id >= 1000 && id <= 1999; }

bool validShowcaseSlot(std::int32_t slot) { return slot >= 0 && slot < kTradeShowcaseSlots; }

// The player's own entity id: the login's id when above 999, else plus 1000.
std::int32_t localEntity(const KivaGame& game) {
    if (!game.world) return 0;
    const std::int32_t id = game.world->loginFields.playerId;
    // Login id 7 becomes 1007, while 1007 stays as it is.
    return id > 999 ? id : id + 1000;
}

// Null for a missing item list or a slot outside the bag; an empty slot still gives an item, so
// the caller tests itemSlotOccupied.
const KivaItemInstance* bagItem(const KivaGame& game, std::int32_t bagSlot) {
    if (!game.appLinks.playerItems || bagSlot < 0 || bagSlot >= kBagSlotCount) return nullptr;
    return &game.appLinks.playerItems->bag[static_cast<std::size_t>(bagSlot)];
}

void noticeAlreadyListed(KivaGame& game) {
    pushNotice(game, tr("game.trade.msg.bag_already_listed", "This bag slot is already on the showcase"));
}

std::string nameOfPlayer(const KivaGame& game, std::int32_t id) {
    if (!game.world) return {};
    for (const KivaVrEntity& entity : game.world->snapshot.entities)
        if (entity.id >= 1 && (entity.id == id || isSameEntityId(entity.id, id))) return entity.name;
    return {};
}

void endItemDrag(KivaGame& game) {
    if (game.appLinks.itemDrag) endHeldItemDrag(*game.appLinks.itemDrag);
}

// Showcases live on the server: offline the player is told why none opens.
bool refuseOffline(KivaGame& game) {
    pushNotice(game, tr("game.trade.msg.offline", "Торговля доступна только при подключении к серверу"));
    return false;
}

bool sameOffer(const KivaTradeState& trade, const KivaTradeSlot& slot) {
    // A changed note does not count: the slot being filled, the price and the item text make the
    // offer.
    return slot.present && slot.price == trade.buyPrice && slot.itemText == trade.buyItemText;
}

// Every showcase read, own or a seller's, tells a failure the same way.
bool reportShowcaseRead(KivaGame& game, const KivaWireReply& reply) {
    return reportRequestResult(game, reply, "game.trade.msg.vs_failed", "Failed to refresh trade slots (VS)");
}

}  // namespace

bool refreshOwnShowcase(KivaGame& game) {
    KivaGameSession* session = connectedGameSession(game);
    const std::int32_t self = localEntity(game);
    if (!session || self < 1) return false;
    const KivaWireReply reply = requestShowcase(*session, playerNumberOfEntityId(self), game.trade.ownSlots);
    return reportShowcaseRead(game, reply);
}

void refreshOwnShowcaseSoon(KivaGame& game) {
    const std::int32_t self = localEntity(game);
    // Queues the read when it can, else reads at once and has the slots filled on return.
    if (game.appLinks.queueShowcaseRefresh && isSessionConnected(game) && self >= 1)
        game.appLinks.queueShowcaseRefresh(playerNumberOfEntityId(self));
    else
        (void)refreshOwnShowcase(game);
}

bool showOwnShowcaseReply(KivaGame& game, std::int32_t playerNumber, const KivaWireReply& reply) {
    const std::int32_t self = localEntity(game);
    // A reply about another player must not overwrite the player's own listings.
    if (self < 1 || playerNumberOfEntityId(self) != playerNumber) return false;
    if (isReplyAccepted(reply)) {
        KivaTradeShowcase& own = game.trade.ownSlots;
        // A full copy, because parseShowcaseReply rewrites own in place and the notes are matched
        // against the old list. A note typed for bag slot 14 follows it from showcase slot 2 to
        // slot 0.
        const KivaTradeShowcase before = own;
        parseShowcaseReply(own, reply.reply);
        // Notes never go to the server: each listing keeps the one typed for its bag slot.
        for (KivaTradeSlot& slot : own)
            for (const KivaTradeSlot& was : before)
                if (slot.present && slot.bagSlot >= 0 && was.present && was.bagSlot == slot.bagSlot &&
                    !was.note.empty())
                    slot.note = was.note;
    }
    markGameChanged(game, 3);
    return reportShowcaseRead(game, reply);
}

bool refreshTradeSlots(KivaGame& game) {
    KivaGameSession* session = connectedGameSession(game);
    KivaTradeState& trade = game.trade;
    if (!session || trade.viewedPlayerId < 1) return false;
    // A queued answer asked for earlier now fails the serial check in showViewedShowcaseReply, so
    // it cannot replace this newer read. If 4 was noted at the asking and the count is now 5, the
    // answer is dropped.
    ++trade.otherSlotsSerial;
    const KivaWireReply reply =
        requestShowcase(*session, playerNumberOfEntityId(trade.viewedPlayerId), trade.otherSlots);
    return reportShowcaseRead(game, reply);
}

void refreshTradeSlotsSoon(KivaGame& game) {
    KivaTradeState& trade = game.trade;
    if (!game.appLinks.queueViewedShowcaseRefresh || trade.viewedPlayerId < 1) {
        (void)refreshTradeSlots(game);
        markGameChanged(game);
        return;
    }
    // Remembers the count at the time of asking; a direct read or a purchase raises
    // otherSlotsSerial past it.
    trade.otherAskedSerial = trade.otherSlotsSerial;
    game.appLinks.queueViewedShowcaseRefresh(playerNumberOfEntityId(trade.viewedPlayerId));
}

bool showViewedShowcaseReply(KivaGame& game, std::int32_t playerNumber, const KivaWireReply& reply) {
    KivaTradeState& trade = game.trade;
    // Closed, another seller, or read or bought from here since the asking:
    // the older reply would bring a sold item back.
    if (!trade.otherWindowOpen || trade.viewedPlayerId < 1 ||
        playerNumberOfEntityId(trade.viewedPlayerId) != playerNumber ||
        trade.otherSlotsSerial != trade.otherAskedSerial)
        return false;
    // Both counts move together, from 4 and 4 to 5 and 5, so a second answer already on its way
    // about the same seller still passes the check.
    ++trade.otherSlotsSerial;
    trade.otherAskedSerial = trade.otherSlotsSerial;
    if (isReplyAccepted(reply)) parseShowcaseReply(trade.otherSlots, reply.reply);
    markGameChanged(game);
    return reportShowcaseRead(game, reply);
}

bool openOwnShowcase(KivaGame& game) {
    if (!isSessionConnected(game)) return refuseOffline(game);
    KivaTradeState& trade = game.trade;
    // The seller's window closes first, so the two showcases are not open side by side.
    if (trade.otherWindowOpen) {
        closeFirstGameWindow(game, KivaUiWindowType::player_trade_other);
        trade.otherWindowOpen = false;
        trade.otherRefreshSeconds = 0.f;
    }
    // Emptied before the read, not after: without a queue, refreshOwnShowcaseSoon has filled the
    // slots by the time it returns.
    clearTradeSlots(trade.ownSlots);
    refreshOwnShowcaseSoon(game);
    if (openGameWindow(game, KivaUiWindowType::player_trade_own))
        trade.ownWindowOpen = true;
    else
        pushNotice(game, tr("game.trade.msg.own_window_missing", "Own trade window not found in interface"));
    return true;
}

bool openOtherShowcase(KivaGame& game) {
    KivaGameSession* session = connectedGameSession(game);
    if (!session) return refuseOffline(game);
    KivaTradeState& trade = game.trade;
    std::int32_t chosen = 0;
    // The viewed player goes before the attack target; ids outside 1000 to 1999 are passed over.
    if (game.itemViews.viewedPlayer && isPlayerId(*game.itemViews.viewedPlayer))
        chosen = *game.itemViews.viewedPlayer;
    else if (game.world && isPlayerId(game.world->attackTargetId))
        chosen = game.world->attackTargetId;
    if (chosen == 0) {
        pushNotice(game, tr("game.trade.msg.no_target", "No player selected for trade"));
        return true;
    }
    // Runs after the target is known, so a press without one leaves the own listings standing.
    // They are taken down on the server as well as in the local state.
    if (trade.ownWindowOpen || isGameWindowOpen(game, KivaUiWindowType::player_trade_own)) {
        closeFirstGameWindow(game, KivaUiWindowType::player_trade_own);
        trade.ownWindowOpen = false;
        (void)sendRemoveAllFromShowcase(*session);  // its answer changes nothing here
        clearTradeSlots(trade.ownSlots);
    }
    // Set before refreshTradeSlots, which reads the seller from it. The selection is dropped too,
    // as its slot number belonged to the list shown before.
    trade.viewedPlayerId = chosen;
    trade.viewedPlayerName = nameOfPlayer(game, chosen);
    trade.selectedOtherSlot = -1;
    trade.otherRefreshSeconds = 0.f;
    clearTradeSlots(trade.otherSlots);
    (void)refreshTradeSlots(game);
    if (openGameWindow(game, KivaUiWindowType::player_trade_other))
        trade.otherWindowOpen = true;
    else
        pushNotice(game, tr("game.trade.msg.other_window_missing", "Other trade window not found in interface"));
    return true;
}

bool openShowcaseFromView(KivaGame& game) {
    if (!isSessionConnected(game)) return false;
    const std::int32_t self = localEntity(game);
    // The attack target does not count here, though openOtherShowcase accepts it: with no other
    // player in view the player's own showcase opens.
    if (game.itemViews.viewedPlayer && isPlayerId(*game.itemViews.viewedPlayer) && self >= 1 &&
        !isSameEntityId(*game.itemViews.viewedPlayer, self))
        return openOtherShowcase(game);
    return openOwnShowcase(game);
}

// Puts a bag item into the listing form's state; beginShowcaseListing opens the window afterwards.
// A false result leaves that state as it was.
bool selectListingBagSlot(KivaGame& game, std::int32_t bagSlot) {
    KivaTradeState& trade = game.trade;
    if (!isGameWindowOpen(game, KivaUiWindowType::player_trade_own)) return false;
    const KivaItemInstance* item = bagItem(game, bagSlot);
    if (!item || !itemSlotOccupied(*item)) return false;
    if (isBagSlotOnShowcase(trade, bagSlot)) {
        noticeAlreadyListed(game);
        return false;
    }
    if (!hasFreeShowcaseSlot(trade)) {
        pushNotice(game, tr("game.trade.msg.slots_full", "Trade showcase is full"));
        return false;
    }
    trade.listBagSlot = bagSlot;
    trade.listPrice = 0;
    trade.listNote.clear();
    // A pending question about listing for free belonged to the previous item, so for this one it
    // has to be asked again.
    trade.listFreeAsked = false;
    trade.listItem = *item;
    trade.listWindowOpen = true;
    return true;
}

bool beginShowcaseListing(KivaGame& game, std::int32_t bagSlot) {
    KivaTradeState& trade = game.trade;
    // Counts as handled and returns true, where selectListingBagSlot would return false for the
    // same slot.
    if (isBagSlotOnShowcase(trade, bagSlot)) {
        noticeAlreadyListed(game);
        return true;
    }
    if (!selectListingBagSlot(game, bagSlot)) return false;
    // The drag ends once the item is accepted; a refused item stays held.
    endItemDrag(game);
    if (!openGameWindow(game, KivaUiWindowType::player_trade_list, trade.listItem)) {
        // Takes back what selectListingBagSlot set, so no form counts as open without a window.
        trade.listWindowOpen = false;
        trade.listBagSlot = -1;
        pushNotice(game, tr("game.trade.msg.list_window_missing", "Trade list window not found in interface"));
    }
    return true;
}

bool offerBagItemFromShowcase(KivaFeatureContext& c) {
    KivaUiRuntime& rt = c.runtime;
    const KivaUiCommandSource* source = currentCommandSource(rt);
    if (!source || !source->window || !source->zone || !source->hasPoint || !source->hasZoneRect ||
        source->window->type != KivaUiWindowType::player_trade_own) {
        clearCommandSource(rt);
        return false;
    }
    // Worked out before clearCommandSource, while the pointer position is still there to read.
    const std::optional<int> slot =
        inventorySlotAtPointer(rt, c.game.appLinks.playerItems, source->point.x, source->point.y);
    clearCommandSource(rt);
    if (!slot || *slot < 0) return false;
    return beginShowcaseListing(c.game, *slot);
}

bool confirmShowcaseListing(KivaGame& game) {
    KivaGameSession* session = connectedGameSession(game);
    if (!session) return false;
    KivaTradeState& trade = game.trade;
    if (trade.listBagSlot < 0 || trade.listPrice < 0) {
        pushNotice(game, tr("game.trade.msg.bad_list", "Set bag item and price first"));
        return true;
    }
    const std::string note = trade.listNote;
    if (isBagSlotOnShowcase(trade, trade.listBagSlot)) {
        noticeAlreadyListed(game);
        return true;
    }
    // An item listed at 0 goes for nothing: the first press only asks.
    if (trade.listPrice == 0 && !trade.listFreeAsked) {
        trade.listFreeAsked = true;
        pushNotice(game, tr("game.trade.msg.list_free_confirm", "The price is 0: press again to list it for free"));
        return true;
    }
    // Cleared before the request, so if the server refuses an item priced 0 the next press asks
    // again.
    trade.listFreeAsked = false;
    const KivaWireReply reply = sendAddToShowcase(*session, trade.listBagSlot, trade.listPrice);
    // On refusal the form keeps its item, price and note for another try.
    if (!reportRequestResult(game, reply, "game.trade.msg.as_failed", "Failed to list item (AS)")) return true;

    std::optional<int> filled = parseAddToShowcaseReply(reply.reply);
    // When the reply names no slot, the first free one is assumed: with 0 and 1 taken it is 2.
    // With none free nothing is filled in.
    if (!filled)
        for (int i = 0; i < kTradeShowcaseSlots; ++i)
            if (!trade.ownSlots[static_cast<std::size_t>(i)].present) {
                filled = i;
                break;
            }
    if (filled) {
        // showOwnShowcaseReply finds notes by bag slot, so both have to be written here before the
        // refresh below.
        KivaTradeSlot& slot = trade.ownSlots[static_cast<std::size_t>(*filled)];
        slot.present = true;
        slot.bagSlot = trade.listBagSlot;
        slot.price = trade.listPrice;
        slot.note = note;
        slot.item = trade.listItem;
    }
    // The reply comes later and keeps the listing's bag slot and note.
    refreshOwnShowcaseSoon(game);
    // The note never goes to the server: the listing keeps the typed one.
    for (KivaTradeSlot& slot : trade.ownSlots)
        if (slot.present && slot.bagSlot == trade.listBagSlot) slot.note = note;
    closeFirstGameWindow(game, KivaUiWindowType::player_trade_list);
    trade.listWindowOpen = false;
    trade.listBagSlot = -1;
    markGameChanged(game);
    return true;
}

bool removeSelectedShowcaseSlot(KivaGame& game) {
    KivaGameSession* session = connectedGameSession(game);
    if (!session) return false;
    KivaTradeState& trade = game.trade;
    const std::int32_t s = trade.selectedOwnSlot;
    if (!validShowcaseSlot(s) || !trade.ownSlots[static_cast<std::size_t>(s)].present) {
        pushNotice(game, tr("game.trade.msg.no_selection", "Select a trade slot first"));
        return true;
    }
    const KivaWireReply reply = sendRemoveFromShowcase(*session, s);
    if (!reportRequestResult(game, reply, "game.trade.msg.rt_failed", "Failed to remove trade slot (RT)")) return true;
    resetTradeSlot(trade.ownSlots[static_cast<std::size_t>(s)]);
    trade.selectedOwnSlot = -1;
    markGameChanged(game);
    return true;
}

// Reads the seller's showcase again, compares the slot with the form and sends the purchase if
// they agree. A failed read ends the press without buying.
bool buyFromShowcase(KivaGame& game) {
    KivaGameSession* session = connectedGameSession(game);
    if (!session) return false;
    KivaTradeState& trade = game.trade;
    const std::int32_t s = trade.buySlot;
    if (trade.viewedPlayerId <= 0 || !validShowcaseSlot(s)) {
        pushNotice(game, tr("game.trade.msg.bad_buy", "Nothing to buy"));
        return true;
    }
    // The seller may have changed the slot since the form opened: buy only
    // what the form shows.
    if (!refreshTradeSlots(game)) return true;
    const KivaTradeSlot& now = trade.otherSlots[static_cast<std::size_t>(s)];
    // The form takes over the new offer, so the next press is measured against it: with 100 shown
    // and 150 found, nothing is bought now, and a second press buys at 150 if that still stands.
    if (!sameOffer(trade, now)) {
        if (now.present) {
            trade.buyPrice = now.price;
            trade.buyNote = now.note;
            trade.buyItem = now.item;
            trade.buyItemText = now.itemText;
        } else {
            // An emptied slot clears the form, and -1 makes the next press stop at the check
            // above.
            trade.buySlot = -1;
            trade.buyPrice = 0;
            trade.buyNote.clear();
            trade.buyItem = KivaItemInstance{};
            trade.buyItemText.clear();
        }
        if (isGameWindowOpen(game, KivaUiWindowType::player_trade_buy))
            openGameWindow(game, KivaUiWindowType::player_trade_buy, trade.buyItem);
        pushNotice(game, tr("game.trade.msg.offer_changed", "The offer has changed: check it before buying"));
        markGameChanged(game);
        return true;
    }
    const KivaWireReply reply = sendBuyFromShowcase(*session, playerNumberOfEntityId(trade.viewedPlayerId), s);
    if (!reportRequestResult(game, reply, "game.trade.msg.bt_failed", "Failed to buy (BT)")) return true;
    resetTradeSlot(trade.otherSlots[static_cast<std::size_t>(s)]);
    ++trade.otherSlotsSerial;
    if (trade.selectedOtherSlot == s) trade.selectedOtherSlot = -1;
    withFeatureContext(game,
                       [](KivaFeatureContext& c) { closeWindowOfType(c.runtime, KivaUiWindowType::player_trade_buy); });
    trade.buyWindowOpen = false;
    trade.buySlot = -1;
    markGameChanged(game);
    return true;
}

void tickTradeRefresh(KivaGame& game, float seconds) {
    if (!isSessionConnected(game)) return;
    KivaTradeState& trade = game.trade;
    if (!trade.otherWindowOpen || !isGameWindowOpen(game, KivaUiWindowType::player_trade_other) ||
        trade.viewedPlayerId < 1) {
        trade.otherRefreshSeconds = 0.f;
        return;
    }
    trade.otherRefreshSeconds += seconds;
    // Time is gathered over frames and the rest is thrown away: at 0.75 seconds a frame the read
    // comes on the third, at 2.25, and the count restarts at 0. One long frame therefore asks just
    // once.
    if (trade.otherRefreshSeconds < kViewedRefreshSeconds) return;
    trade.otherRefreshSeconds = 0.f;
    refreshTradeSlotsSoon(game);
}

/*
 * Carries out the player's item actions on the bag, the worn items and the open container. An
 * action checks its slots against the local records, sends its request through the session, and
 * then either gives a notice of the refusal or starts the refreshes that follow. Equipping, taking
 * off, moving to an empty slot and dropping change the local records before the request and put
 * them back when the server refuses; using, merging, splitting and picking up leave the records to
 * the refresh. Use, equip, take-off, drop and pick-up steps also go to the macro recorder once
 * they succeed, while moves and splits do not. The pointers in the context may be null, so they
 * are tested before use.
 */
#include "game/items/item_actions.hpp"

#include "base/localisation.hpp"
#include "game/core/bag_refresh.hpp"
#include "game/core/feature_links.hpp"
#include "game/core/notices.hpp"
#include "game/core/spell_error_text.hpp"
#include "game/core/window_types.hpp"
#include "game/core/world_view.hpp"
#include "game/game.hpp"
#include "game/items/ground_view.hpp"
#include "net/action_requests.hpp"
#include "net/failure_text.hpp"
#include "net/game_session.hpp"
#include "net/reply_parsers.hpp"
#include "net/world_refresh.hpp"
#include "net/world_requests.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/window_stack.hpp"
#include "world/character_items.hpp"
#include "world/item_catalog.hpp"
#include "world/open_container.hpp"
#include "world/player_stats.hpp"
#include "world/stack_split.hpp"

#include <algorithm>
#include <array>
#include <chrono>

namespace {

// Stats fetched two seconds ago are reused by the equip check; at four seconds they are asked for
// again.
constexpr auto kEquipStatsFresh = std::chrono::seconds(3);

bool connected(const KivaItemActionContext& c) { return c.session && c.session->isOpen(); }

void notice(const KivaItemActionContext& c, const std::string& text) {
    if (c.notice) c.notice(text);
}

void cannotDo(KivaItemActionContext& c) { notice(c, tr("game.msg.cannot_do_action", "Вы не можете этого сделать")); }

// Negative slots are refused as well: a macro file may hold anything.
bool validBagSlot(int slot) { return slot >= 0 && slot < kBagSlotCount; }

// The bound is the list's present size, so a slot that passed before a reload must be tested again
// after it, as getItemFromGround does.
bool validContainerSlot(const KivaOpenContainer& c, int slot) {
    return slot >= 0 && slot < static_cast<int>(c.items.size());
}

// The server took the move, or answered with its rejection marker anywhere:
// either way the view is told to follow.
bool moveDone(const KivaWireReply& reply) {
    // A reply can therefore count as done here while isReplyAccepted is false. moveItemInBag uses
    // that difference to decide whether its local swap needs a reload.
    return isReplyAccepted(reply) || reply.reply.find("-ERR") != std::string::npos;
}

void markChanged(KivaItemActionContext& c) {
    if (c.runtime) markUiChanged(*c.runtime, 3);
}

// What follows a taken action goes to the background sender, where there is
// one, so the frame waits only for the action's own answer.
void refreshBagSoonOf(KivaItemActionContext& c) {
    if (c.game) refreshBagSoon(*c.game);
}

// Putting on or taking off an item changes both the bag and the equipment, so both views are asked
// for.
void refreshWornSoonOf(KivaItemActionContext& c) {
    refreshBagSoonOf(c);
    if (c.game) refreshEquipmentViewSoon(*c.game);
}

// Unlike refreshGroundSoonOf, this is for a caller that reads the container right afterwards. The
// result is dropped because that caller looks at the slot itself.
void refreshGroundOf(KivaItemActionContext& c) {
    if (c.game) (void)refreshGroundView(*c.game);
}

void refreshGroundSoonOf(KivaItemActionContext& c) {
    if (c.game) refreshGroundViewSoon(*c.game);
}

// A listing on the own showcase names bag slots; the open showcase follows the bag.
void ownShowcaseHook(KivaItemActionContext& c) {
    if (!c.runtime || !isWindowTypeOpen(*c.runtime, KivaUiWindowType::player_trade_own)) return;
    if (c.game) refreshOwnShowcaseOf(*c.game);
    markChanged(c);
}

// A used item may change the player's stats as well as the bag, so both are refreshed.
void refreshAfterUse(KivaItemActionContext& c) {
    if (!c.game) return;
    refreshBagSoonOf(c);
    refreshPlayerStatsSoon(*c.game);
}

// The meaning of slot depends on op: a bag slot for 1, 2, 5 and 9, a container slot for 6, an
// equipment slot for 10. The cell is passed only for 5 and 6 and stays 0, 0 otherwise. Callers
// copy the item index before the action empties or refills the slot.
void recordStep(KivaItemActionContext& c, int op, int slot, int itemIndex, int x = 0, int y = 0) {
    if (!c.game) return;
    KivaMacroStep step;
    step.op = op;
    step.slot = slot;
    step.std = itemIndex;
    if (c.catalog)
        if (const KivaItemCatalogEntry* entry = itemCatalogGet(*c.catalog, itemIndex))
            step.item = pickLanguageText(entry->rName, entry->eName);
    step.x = x;
    step.y = y;
    recordMacroStep(*c.game, step);
}

// The equipment totals the application keeps, else the caller's scratch copy.
std::array<int, 3>& totalsOf(KivaItemActionContext& c, std::array<int, 3>& scratch) {
    // The returned reference may be to scratch itself, so the caller keeps that array alive until
    // the action, including any undo, is finished.
    return c.game && c.game->appLinks.equipTotals ? *c.game->appLinks.equipTotals : scratch;
}

// The stats the equip check reads: the player's, else an ST of at most three seconds ago.
const KivaPlayerStats* equipCheckStats(KivaItemActionContext& c) {
    if (!c.game) return nullptr;
    KivaGame& game = *c.game;
    if (game.world && game.world->stats) return &*game.world->stats;
    if (!connected(c)) return nullptr;
    KivaItemViewState& views = game.itemViews;
    // Taken before the request, so the time spent waiting for the answer counts towards the age of
    // the stats.
    const auto now = std::chrono::steady_clock::now();
    if (!views.equipStats || now - views.equipStatsAt > kEquipStatsFresh) {
        KivaPlayerStats fresh;
        if (requestPlayerStats(*c.session, fresh)) {
            views.equipStats = std::move(fresh);
            views.equipStatsAt = now;
        }
    }
    return views.equipStats ? &*views.equipStats : nullptr;
}

// "$" + map id, cell x, cell y and the change-map flag.
bool parseTeleportReply(std::string_view text, KivaOnlineMapTeleportDest& out) {
    // The leading "$" tells a teleport from other use replies. After it, the numbers 12, 30, 45
    // and 1 give map 12, cell (30, 45) and changeMap true. The fourth number is optional: its
    // parse result is ignored, so three numbers are enough.
    if (text.empty() || text.front() != '$') return false;
    std::string_view rest = text.substr(1);
    int map = 0, x = 0, y = 0, flag = 0;
    if (!nextIntToken(rest, map) || !nextIntToken(rest, x) || !nextIntToken(rest, y)) return false;
    (void)nextIntToken(rest, flag);
    // Written only after all three required numbers were read, so a failed parse leaves out
    // untouched.
    out.mapId = map;
    out.x = x;
    out.y = y;
    out.changeMap = flag != 0;
    return true;
}

}  // namespace

KivaItemActionContext itemActionContextOf(KivaGame& game) {
    KivaItemActionContext c;
    c.game = &game;
    c.session = connectedGameSession(game);
    c.items = game.appLinks.playerItems;
    c.container = game.appLinks.openContainer;
    c.runtime = game.appLinks.runtime;
    c.catalog = game.appLinks.itemCatalog;
    // The lambda holds the game by reference, so the context must not outlive it.
    c.notice = [&game](const std::string& text) { pushNotice(game, text); };
    return c;
}

// True means the slot is locked and the player has been told, so callers just stop. Without a game
// no slot counts as listed.
bool isBagSlotListedNotice(const KivaItemActionContext& c, int bagSlot) {
    if (!c.game) return false;
    if (!isBagSlotListedOf(*c.game, bagSlot)) return false;
    notice(c, tr("game.trade.msg.bag_listed_locked", "Item is on the trade showcase"));
    return true;
}

// Only notes which slot was pressed and where; no item is moved or held yet.
void rememberPendingPress(KivaItemDragState& drag, int kind, int slot, float x, float y) {
    drag.candidateArmed = true;
    drag.candidateKind = kind;
    drag.candidateSlot = slot;
    drag.pressX = x;
    drag.pressY = y;
}

bool useItem(KivaItemActionContext& c, int bagSlot) {
    if (!validBagSlot(bagSlot) || !c.items) return false;
    if (isBagSlotListedNotice(c, bagSlot)) return false;
    const KivaItemInstance& item = c.items->bag[static_cast<std::size_t>(bagSlot)];
    if (item.StdIdx < 1 || !c.catalog || !c.catalog->loaded) return false;
    const KivaItemCatalogEntry* entry = itemCatalogGet(*c.catalog, item.StdIdx);
    if (!entry) return false;
    // item refers into the bag itself, so the index is copied to let the recorded step name what
    // was used.
    const int itemIndex = item.StdIdx;
    // An item used on the map is only armed here: its slot is remembered and nothing is sent. If
    // the inventory is not usable, the item falls through to the ordinary use below, which needs
    // its own catalog field.
    if (entry->fields[kItemUseOnMap] != 0 && itemSlotOccupied(item) && c.game &&
        (!c.runtime || isOwnInventoryUsable(*c.runtime))) {
        c.game->commandState.armedToolSlot = bagSlot;
        recordStep(c, 2, bagSlot, itemIndex);
        return true;
    }
    if (entry->fields[kItemUse] == 0 || !connected(c)) return false;
    const int magicTarget = c.game ? c.game->targets.magicTargetId : 0;
    const KivaWireReply reply = requestUseItem(*c.session, bagSlot, magicTarget);
    // No text, no success and no rejection means the request itself brought no answer, so the
    // failure text is shown if there is one. A rejection goes on to the parser instead.
    if (reply.reply.empty() && !reply.ok && !reply.rejected) {
        if (reply.error.empty())
            cannotDo(c);
        else
            notice(c, shownFailureText(reply.error));
        return false;
    }
    const KivaUseItemReply result = parseUseItemReply(reply.reply.data(), reply.reply.size());
    // Status 2 carries an error number that is turned into text, and nothing is shown when that
    // number has none. Status 1 gets the general notice, and any other status counts as used.
    if (result.status == 2) {
        const std::string text = spellErrorText(result.errorNumber);
        if (!text.empty()) notice(c, text);
        return false;
    }
    if (result.status == 1) {
        notice(c, tr("game.msg.use_item_failed", "Вы не смогли использовать этот предмет"));
        return false;
    }
    recordStep(c, 1, bagSlot, itemIndex);
    KivaOnlineMapTeleportDest destination;
    // The same reply is read a second time as a teleport; one without the "$" form leaves the
    // player where they are.
    if (parseTeleportReply(reply.reply, destination) && c.game && c.game->appLinks.teleport)
        c.game->appLinks.teleport(destination);
    refreshAfterUse(c);
    ownShowcaseHook(c);
    return true;
}

bool equipItem(KivaItemActionContext& c, int bagSlot, std::string_view origin) {
    if (!validBagSlot(bagSlot) || !c.items || !c.catalog) return false;
    if (isBagSlotListedNotice(c, bagSlot)) return false;
    // A played macro may equip with the equipment zone closed; any other origin needs it open.
    if (origin != "macro" && (!c.runtime || !isEquipSlotZoneOpen(*c.runtime))) return false;
    const KivaItemInstance& item = c.items->bag[static_cast<std::size_t>(bagSlot)];
    if (item.StdIdx < 1) return false;
    const int itemIndex = item.StdIdx;
    // Tested before anything changes, so a refusal here needs no undo.
    if (!canEquipFromBag(bagSlot, *c.items, *c.catalog, equipCheckStats(c))) {
        cannotDo(c);
        return false;
    }
    std::array<int, 3> scratch{};
    std::array<int, 3>& totals = totalsOf(c, scratch);
    // Changes the bag, the equipment and the three totals together. The undo record must go back
    // with the same totals array, or the sums would no longer match the worn items.
    const KivaCharacterItemsUndo undo = equipFromBag(bagSlot, *c.items, *c.catalog, totals[0], totals[1], totals[2]);
    if (!undo.ok) {
        cannotDo(c);
        return false;
    }
    markChanged(c);
    // Without a connection the local change stands and is still recorded.
    if (connected(c)) {
        if (!isReplyAccepted(requestEquipItem(*c.session, bagSlot))) {
            restoreCharacterItems(undo, *c.items, totals[0], totals[1], totals[2]);
            cannotDo(c);
            return false;
        }
        refreshWornSoonOf(c);
        ownShowcaseHook(c);
    }
    recordStep(c, 9, bagSlot, itemIndex);
    return true;
}

// Every path returns true, refusals included, so the result does not tell whether the item came
// off.
bool unequipItem(KivaItemActionContext& c, int equipSlot) {
    if (!c.items || !c.catalog || equipSlot < 0 || equipSlot >= kEquipSlotCount) return true;
    // The item needs somewhere to go, so a full bag is refused before any change or request. This
    // comes before the look at the equipment slot, so even an empty one gives the notice.
    if (firstFreeBagSlot(*c.items) < 0) {
        cannotDo(c);
        return true;
    }
    const KivaItemInstance& item = c.items->equipment[static_cast<std::size_t>(equipSlot)];
    if (item.StdIdx < 1) return true;
    const int itemIndex = item.StdIdx;
    std::array<int, 3> scratch{};
    std::array<int, 3>& totals = totalsOf(c, scratch);
    const KivaCharacterItemsUndo undo = unequipToBag(equipSlot, *c.items, *c.catalog, totals[0], totals[1], totals[2]);
    if (!undo.ok) {
        cannotDo(c);
        return true;
    }
    markChanged(c);
    if (connected(c)) {
        if (!isReplyAccepted(requestUnequipItem(*c.session, equipSlot))) {
            restoreCharacterItems(undo, *c.items, totals[0], totals[1], totals[2]);
            cannotDo(c);
            return true;
        }
        refreshWornSoonOf(c);
    }
    recordStep(c, 10, equipSlot, itemIndex);
    return true;
}

// Kind 0 is the bag; any other kind must match the container that is open now, so a move begun in
// one container is not applied to another.
bool moveItemInBag(KivaItemActionContext& c, int kind, int fromSlot, int toSlot, const KivaItemInstance& item) {
    if (fromSlot == toSlot) return true;
    if (!connected(c) || !c.items) return false;
    if (!containerAllowsSlotMoves(kind)) return false;
    std::vector<KivaItemInstance>* list = nullptr;
    if (kind == 0) {
        if (isBagSlotListedNotice(c, fromSlot)) return false;
        if (!validBagSlot(fromSlot) || !validBagSlot(toSlot)) return false;
    } else {
        if (!c.container || c.container->kind != kind || !validContainerSlot(*c.container, fromSlot) ||
            !validContainerSlot(*c.container, toSlot))
            return false;
        list = &c.container->items;
    }
    // A null list stands for the bag, which lets the rest of the move treat both the same way.
    auto at = [&](int slot) -> KivaItemInstance& {
        return list ? (*list)[static_cast<std::size_t>(slot)] : c.items->bag[static_cast<std::size_t>(slot)];
    };
    auto followView = [&] {
        if (kind == 0)
            refreshBagSoonOf(c);
        else
            refreshGroundSoonOf(c);
    };
    // At least one is sent: a Count of 0 goes out as 1, a Count of 5 as 5.
    const int count = std::max(1, item.Count);
    KivaItemInstance& target = at(toSlot);
    // An occupied target is only ever merged into, never swapped. The local stacks are left as
    // they are, because the refresh brings the new counts.
    if (itemSlotOccupied(target)) {
        if (!canMergeStacks(item, target)) {
            cannotDo(c);
            return false;
        }
        if (!moveDone(requestMoveItemInBag(*c.session, kind, fromSlot, toSlot, count))) {
            cannotDo(c);
            return false;
        }
        followView();
        markChanged(c);
        ownShowcaseHook(c);
        return true;
    }
    // Copies, not references: the swap overwrites both slots, and a refusal needs their old
    // contents.
    const KivaItemInstance savedFrom = at(fromSlot);
    const KivaItemInstance savedTo = target;
    // The target is empty, so the swap is the move.
    (void)(list ? swapContainerSlots(*list, fromSlot, toSlot) : swapBagSlots(*c.items, fromSlot, toSlot));
    const KivaWireReply reply = requestMoveItemInBag(*c.session, kind, fromSlot, toSlot, count);
    if (!moveDone(reply)) {
        at(fromSlot) = savedFrom;
        at(toSlot) = savedTo;
        cannotDo(c);
        return false;
    }
    // After an accepted reply the swap already shows the result. A reply that only carried the
    // rejection marker leaves the swap unconfirmed, so the view is reloaded.
    if (!isReplyAccepted(reply)) followView();
    markChanged(c);
    if (kind == 0) ownShowcaseHook(c);
    return true;
}

bool openStackSplitWindow(KivaItemActionContext& c, int kind, int fromSlot, int toSlot, const KivaItemInstance& source,
                          const KivaItemInstance* destination) {
    KivaStackSplitState& state = stackSplitState();
    resetStackSplit(state);
    // An empty destination slot is passed on as null, the same as having no destination.
    const KivaItemInstance* dest = destination && itemSlotOccupied(*destination) ? destination : nullptr;
    beginStackSplit(state, source, dest);
    state.active = 1;
    state.containerKind = kind;
    state.fromSlot = fromSlot;
    state.toSlot = toSlot;
    // The shared split state is filled before the window opens, and cleared again below if the
    // window cannot be opened, so no split stays active without a window.
    const bool opened =
        c.runtime && !openWindowOfType(*c.runtime, KivaUiWindowType::item_stack_split, false, std::nullopt).empty();
    if (opened) {
        markChanged(c);
        return true;
    }
    resetStackSplit(state);
    notice(c, tr("game.msg.item_stack_split_window_missing", "Окно разделения стака не найдено в интерфейсе"));
    return false;
}

bool cancelStackSplit(KivaItemActionContext& c) {
    // Cleared before the window is closed, so the close handler of this window type finds no
    // active split left to reset.
    resetStackSplit(stackSplitState());
    if (c.runtime) closeWindowOfType(*c.runtime, KivaUiWindowType::item_stack_split);
    markChanged(c);
    return true;
}

bool nudgeStackSplit(KivaItemActionContext& c, int delta) {
    KivaStackSplitState& state = stackSplitState();
    if (state.active) {
        adjustStackSplit(state, delta);
        markChanged(c);
    }
    return true;
}

bool confirmStackSplit(KivaItemActionContext& c) {
    // A copy, because cancelStackSplit clears the shared state while the container kind is still
    // needed afterwards to choose the refresh.
    const KivaStackSplitState state = stackSplitState();
    if (!state.active || state.moveCount < 1) {
        cancelStackSplit(c);
        return false;
    }
    // Being offline gives a notice but keeps the split and its window, as does a listed bag slot
    // below. An empty or disallowed split is cancelled instead.
    if (!connected(c)) {
        cannotDo(c);
        return false;
    }
    if (!containerAllowsSlotMoves(state.containerKind)) {
        cancelStackSplit(c);
        return false;
    }
    if (state.containerKind == 0 && isBagSlotListedNotice(c, state.fromSlot)) return false;
    const KivaWireReply reply =
        requestMoveItemInBag(*c.session, state.containerKind, state.fromSlot, state.toSlot, state.moveCount);
    // The window closes whatever the server answered; a refusal is then told by notice only.
    cancelStackSplit(c);
    if (!moveDone(reply)) {
        cannotDo(c);
        return false;
    }
    if (state.containerKind == 0)
        refreshBagSoonOf(c);
    else
        refreshGroundSoonOf(c);
    markChanged(c);
    return true;
}

bool getItemFromGround(KivaItemActionContext& c, int containerSlot) {
    if (!c.container || !c.container->open || !validContainerSlot(*c.container, containerSlot) ||
        !itemSlotOccupied(c.container->items[static_cast<std::size_t>(containerSlot)]))
        return false;
    if (!connected(c)) {
        cannotDo(c);
        return false;
    }
    // The index and the cell are copied now, since a reload below may replace the container's
    // contents before the step is recorded.
    const int itemIndex = c.container->items[static_cast<std::size_t>(containerSlot)].StdIdx;
    const int x = c.container->x, y = c.container->y;
    static const char kDepotCode[] = "GI0";
    const KivaWireReply reply = c.container->kind == 2 ? requestGetItem(*c.session, x, y, containerSlot, kDepotCode, 3)
                                                       : requestGetItem(*c.session, x, y, containerSlot);
    // Asked for even when the reply is a refusal, because the item may have reached the bag all
    // the same.
    refreshBagSoonOf(c);
    if (isReplyAccepted(reply)) {
        refreshGroundSoonOf(c);
    } else {
        // Refused, yet the refreshed pile no longer holds it: it reached the
        // bag. The pile decides, so this one reload waits for its answer.
        refreshGroundOf(c);
        const bool stillThere = c.container->open && validContainerSlot(*c.container, containerSlot) &&
                                itemSlotOccupied(c.container->items[static_cast<std::size_t>(containerSlot)]);
        if (stillThere) {
            cannotDo(c);
            return false;
        }
    }
    recordStep(c, 6, containerSlot, itemIndex, x, y);
    return true;
}

bool dropItemToGround(KivaItemActionContext& c, int bagSlot) {
    if (!c.container || !c.container->open || !c.items || !validBagSlot(bagSlot) ||
        !itemSlotOccupied(c.items->bag[static_cast<std::size_t>(bagSlot)]))
        return false;
    if (isBagSlotListedNotice(c, bagSlot)) return false;
    if (!connected(c)) {
        cannotDo(c);
        return false;
    }
    KivaItemInstance& slot = c.items->bag[static_cast<std::size_t>(bagSlot)];
    // Kept both to put the item back after a refusal and to name it in the recorded step, as the
    // slot is emptied before the request goes out.
    const KivaItemInstance saved = slot;
    slot = KivaItemInstance{};
    const KivaWireReply reply = requestDropItem(*c.session, c.container->x, c.container->y, bagSlot);
    if (isReplyAccepted(reply)) {
        // Only the ground is reloaded; the bag already shows the slot emptied above.
        refreshGroundSoonOf(c);
        markChanged(c);
        ownShowcaseHook(c);
        recordStep(c, 5, bagSlot, saved.StdIdx, c.container->x, c.container->y);
        return true;
    }
    slot = saved;
    cannotDo(c);
    return false;
}

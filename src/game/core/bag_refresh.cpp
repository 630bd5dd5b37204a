/*
 * Keeps the shown bag in step with the server and with the item creation bench, whose places hold
 * units taken out of bag slots. refreshBagSoon and requestBagOnce prefer the application's
 * background queue and fall back to refreshBag, which asks at once. applyBagReply takes a reply
 * in: it replaces the bag, takes the bench units off again and marks the interface changed if
 * something differs. The flags bagLoaded and bagRefreshRunning keep requestBagOnce from asking
 * repeatedly.
 */
#include "game/core/bag_refresh.hpp"

#include "base/localisation.hpp"
#include "game/core/feature_links.hpp"
#include "game/core/notices.hpp"
#include "game/core/item_drag_state.hpp"
#include "game/game.hpp"
#include "net/view_replies.hpp"
#include "net/view_requests.hpp"
#include "ui/runtime/runtime.hpp"
#include "world/character_items.hpp"
#include "world/item_instance.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

bool refreshBag(KivaGame& game) {
    KivaGameSession* session = connectedGameSession(game);
    if (!session) return false;
    return applyBagReply(game, requestViewBag(*session));
}

void refreshBagSoon(KivaGame& game) {
    if (!game.appLinks.queueBagRefresh || !isSessionConnected(game)) {
        (void)refreshBag(game);
        return;
    }
    // The first fetch of the session waits for this reply instead of asking again.
    game.commandState.bagRefreshRunning = true;
    game.appLinks.queueBagRefresh();
}

bool applyBagReply(KivaGame& game, const KivaBagReply& reply) {
    // A failed reply leaves the bag and bagLoaded as they were, so the last good contents stay on
    // show.
    if (!reply.ok || reply.rejected) {
        pushNotice(game, tr("game.msg.view_bag_failed", "Не удалось получить содержимое рюкзака"));
        return false;
    }
    KivaGameAppLinks& links = game.appLinks;
    // A bag that comes back as it is shown changes nothing on screen: the
    // windows keep their images.
    std::optional<std::array<KivaItemInstance, kBagSlotCount>> before;
    // Stays empty until a bag has been loaded, so the first reply counts as a change.
    if (links.playerItems && game.commandState.bagLoaded) before = links.playerItems->bag;
    const auto benchBefore = links.itemDrag ? links.itemDrag->bench : decltype(links.itemDrag->bench){};
    bool followed = false;
    if (links.playerItems) {
        parseBagItems(reply.slots, links.playerItems->bag);
        followed = followFreshBagOf(game);
    }
    game.commandState.bagLoaded = true;
    ++game.commandState.bagShownCount;
    // Must run exactly once after each parse: the fresh counts know nothing of the bench, and a
    // second run would subtract its units twice. It also has to precede the comparison, because
    // the old copy already had them taken off.
    if (links.playerItems && links.itemDrag) reapplyItemBench(*links.itemDrag, *links.playerItems);
    const bool same = before && !followed && *before == links.playerItems->bag &&
                      (!links.itemDrag || links.itemDrag->bench == benchBefore);
    if (links.runtime && !same) markUiChanged(*links.runtime, 3);
    return true;
}

void reapplyItemBench(KivaItemDragState& drag, KivaCharacterItems& items) {
    for (KivaItemCreationBenchEntry& place : drag.bench) {
        if (place.itemIndex <= 0) continue;
        const bool inBag = place.originSlot >= 0 && place.originSlot < kBagSlotCount;
        KivaItemInstance* slot = inBag ? &items.bag[static_cast<std::size_t>(place.originSlot)] : nullptr;
        // A place whose origin slot is out of range or now holds another item is emptied, as its
        // unit has no stack to come from.
        if (!slot || (slot->StdIdx >= 1 && slot->StdIdx != place.itemIndex)) {
            place = KivaItemCreationBenchEntry{};
            continue;
        }
        if (slot->StdIdx < 1) {
            // The bag's last unit sits on the bench: a placeholder keeps its cell.
            *slot = KivaItemInstance{};
            slot->StdIdx = place.itemIndex;
            slot->Count = 0;
        } else if (slot->Count > 0) {
            // Two places filled from one stack of 5 take one unit each and leave 3.
            slot->Count -= 1;
        }
    }
}

// The next requestBagOnce may ask again, and the next accepted reply is treated like a first one.
void forgetLoadedBag(KivaGame& game) { game.commandState.bagLoaded = false; }

void requestBagOnce(KivaGame& game) {
    KivaGameCommandState& state = game.commandState;
    if (state.bagLoaded || state.bagRefreshRunning || !isSessionConnected(game)) return;
    // Set before queueing, so that further calls return early while the reply is on its way.
    state.bagRefreshRunning = true;
    // Drawing never waits for the server: the refresh sender asks, and the
    // frame loop clears the flag once the reply is in.
    if (game.appLinks.queueBagRefresh) {
        game.appLinks.queueBagRefresh();
        return;
    }
    (void)refreshBag(game);
    state.bagRefreshRunning = false;
}

// Puts back one unit, whatever item.Count says. A slot holding a different item is left untouched
// and gives false.
bool returnItemToBagSlot(KivaCharacterItems& items, int originSlot, const KivaItemInstance& item) {
    if (item.StdIdx <= 0 || originSlot < 0 || originSlot >= kBagSlotCount) return false;
    KivaItemInstance& slot = items.bag[static_cast<std::size_t>(originSlot)];
    if (!itemSlotOccupied(slot)) {
        slot = KivaItemInstance{};
        slot.StdIdx = item.StdIdx;
        slot.Count = 1;
        slot.CountMax = item.CountMax;
        slot.Rarity = item.Rarity;
        return true;
    }
    if (slot.StdIdx != item.StdIdx) return false;
    // The sum is taken in 64 bits, so a count already at INT32_MAX stays there instead of
    // overflowing.
    slot.Count = static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{slot.Count} + 1, INT32_MAX));
    return true;
}

void emptyBenchPlace(KivaItemCreationBenchEntry& place, KivaCharacterItems& items) {
    if (place.itemIndex <= 0) return;
    KivaItemInstance unit;
    unit.StdIdx = place.itemIndex;
    // A unit taken from the last of a stack left an empty placeholder.
    if (place.originSlot >= 0 && place.originSlot < kBagSlotCount) {
        KivaItemInstance& slot = items.bag[static_cast<std::size_t>(place.originSlot)];
        if (slot.StdIdx == place.itemIndex && slot.Count == 0) slot = KivaItemInstance{};
    }
    (void)returnItemToBagSlot(items, place.originSlot, unit);
    // Cleared last, because the item and its origin slot are read from the place until here.
    place = KivaItemCreationBenchEntry{};
}

/*
 * Carries an item from press to drop between the bag, the open container and the creation bench.
 * armItemDrag only remembers what was pressed, startItemDragIfMoved lifts it out once the pointer
 * has moved far enough, and dropDraggedItem gives it to the area under the pointer. While a drag
 * runs, the item exists only in drag.item and its source is empty, so whoever ends the drag must
 * first put it somewhere. Bench units have left the bag too, and each entry remembers the slot its
 * unit came from.
 */
#include "game/commands/game_screen.hpp"

#include "game/core/bag_refresh.hpp"
#include "game/core/item_slots_at_pointer.hpp"
#include "game/items/item_actions.hpp"
#include "ui/runtime/runtime.hpp"
#include "world/character_items.hpp"
#include "world/frame_predicates.hpp"
#include "world/open_container.hpp"

#include <utility>

namespace {

// The squared distance in pixels, which spares a square root: a move of 3 by 4 gives 25 and starts
// the drag, one of 3 by 3 gives 18 and does not.
constexpr float kDragStartSquared = 25.f;

bool holdsUnits(const KivaItemInstance& item) { return item.StdIdx >= 1 && item.Count >= 1; }

// The records one drop works on, lent by the caller.
struct KivaDragRecords {
    // References, because dropDraggedItem has checked the pointers before it builds this; the
    // context carries the same records on to the item actions.
    KivaItemDragState& drag;
    KivaCharacterItems& playerItems;
    KivaOpenContainer& container;
    KivaUiRuntime& runtime;
    KivaItemActionContext context;
};

// Null for a slot outside the list. The size is read at each call, so a slot number remembered at
// the press is checked again when it is used.
KivaItemInstance* containerSlot(KivaOpenContainer& container, int slot) {
    auto& items = container.items;
    if (slot < 0 || slot >= static_cast<int>(items.size())) return nullptr;
    return &items[static_cast<std::size_t>(slot)];
}

KivaItemInstance* bagSlot(KivaCharacterItems& items, int slot) {
    if (slot < 0 || slot >= kBagSlotCount) return nullptr;
    return &items.bag[static_cast<std::size_t>(slot)];
}

// Resets the held item without putting it back, so it must come after the item has been placed.
// Bench entries are left as they are.
void endDrag(KivaItemDragState& drag) {
    drag.dragging = false;
    drag.sourceKind = 0;
    drag.sourceSlot = -1;
    drag.benchOrigin = 99;
    drag.item = KivaItemInstance{};
}

// The bench entry under the pointer, or the first free one when that is taken.
int benchEntryFor(const KivaItemDragState& drag, int pointed) {
    if (pointed < 0 || pointed > 2) return -1;
    if (drag.bench[static_cast<std::size_t>(pointed)].itemIndex == 0) return pointed;
    for (int i = 0; i < 3; ++i)
        if (drag.bench[static_cast<std::size_t>(i)].itemIndex == 0) return i;
    return -1;
}

// Rule 1: one unit of a bag stack onto the bench.
bool dropBagUnitOnBench(KivaDragRecords& r, int pointedEntry) {
    KivaItemDragState& drag = r.drag;
    const int entry = benchEntryFor(drag, pointedEntry);
    KivaItemInstance* slot = bagSlot(r.playerItems, drag.sourceSlot);
    if (entry < 0 || !slot) return false;
    // Only the item index and the origin slot are kept, which is enough to rebuild the unit with
    // count 1 later.
    drag.bench[static_cast<std::size_t>(entry)] = {drag.item.StdIdx, drag.sourceSlot};
    *slot = drag.item;
    slot->Count -= 1;
    // The last unit leaves a cleared slot, not an item with count 0.
    if (slot->Count < 1) *slot = KivaItemInstance{};
    drag.item = KivaItemInstance{};
    return true;
}

// Moves a bench unit to a free entry or back to the bag. A taken entry gives false, after which
// dropDraggedItem sends the unit to the bag and not back to its old entry.
bool dropFromBench(KivaDragRecords& r, float x, float y) {
    KivaItemDragState& drag = r.drag;
    const int pointed = benchSlotAtPointer(r.runtime, x, y);
    // The unit's own entry was cleared when the drag started, so it counts as free here.
    if (pointed >= 0 && pointed <= 2 && drag.bench[static_cast<std::size_t>(pointed)].itemIndex == 0) {
        drag.bench[static_cast<std::size_t>(pointed)] = {drag.item.StdIdx, drag.benchOrigin};
        drag.item.StdIdx = 0;
        return true;
    }
    // Pointing at a bag slot only says that the unit goes home: it is returned to the slot it came
    // from, not to the one under the pointer.
    if (inventorySlotAtPointer(r.runtime, &r.playerItems, x, y)) {
        (void)returnItemToBagSlot(r.playerItems, drag.benchOrigin, drag.item);
        drag.item.StdIdx = 0;
        return true;
    }
    return false;
}

// A drop onto a slot of the area the item came from: its own slot keeps it;
// a stack, where the area allows it, asks how many units move.
bool dropWithinArea(KivaItemActionContext& context, int kind, int from, int to, const KivaItemInstance& item,
                    const KivaItemInstance* dest, bool splitStacks) {
    // The item has already been put back by dropAfterPutBack, so there is nothing left to do.
    if (to == from) return true;
    if (splitStacks && isStack(item)) return openStackSplitWindow(context, kind, from, to, item, dest);
    return moveItemInBag(context, kind, from, to, item);
}

// The held item goes back to `source` first, since the actions work on the
// slots as they stand; then `drop` acts on it.
template <class Drop>
bool dropAfterPutBack(KivaDragRecords& r, KivaItemInstance* source, Drop&& drop) {
    if (!source) return false;
    KivaItemDragState& drag = r.drag;
    // A copy, because drag.item loses its index below while the action still needs the full item.
    const KivaItemInstance item = drag.item;
    *source = item;
    // Cleared before the action runs, since the item now lies in its slot and must not count as
    // held as well.
    drag.item.StdIdx = 0;
    return drop(r.context, item, drag.sourceSlot);
}

// Tests the equipment window, then the bag, then the open container. The first one under the
// pointer decides: if its action fails, the others are not tried.
bool dropFromBag(KivaDragRecords& r, float x, float y) {
    return dropAfterPutBack(r, bagSlot(r.playerItems, r.drag.sourceSlot),
                            [&](KivaItemActionContext& context, const KivaItemInstance& item, int from) {
                                if (isEquipSlotZoneOpen(r.runtime) && isPointOverEquipSlotWindow(r.runtime, x, y))
                                    return equipItem(context, from, "drag");
                                if (const auto target = inventorySlotAtPointer(r.runtime, &r.playerItems, x, y))
                                    return dropWithinArea(context, 0, from, *target, item,
                                                          bagSlot(r.playerItems, *target), true);
                                const auto& container = r.container;
                                // An empty container cell is a valid target here, hence the false
                                // for itemRequired.
                                if (container.open && groundItemSlotAtPointer(r.runtime, container, x, y, false))
                                    return dropItemToGround(context, from);
                                return false;
                            });
}

// A drop on the container's own cells moves within it, and a drop on the bag takes the item out.
// Only the source slot is passed on in that case, so the bag slot under the pointer does not
// choose the destination.
bool dropFromContainer(KivaDragRecords& r, float x, float y) {
    return dropAfterPutBack(r, containerSlot(r.container, r.drag.sourceSlot),
                            [&](KivaItemActionContext& context, const KivaItemInstance& item, int from) {
                                const int kind = r.container.kind;
                                if (const auto target = groundItemSlotAtPointer(r.runtime, r.container, x, y, false))
                                    return dropWithinArea(context, kind, from, *target, item,
                                                          containerSlot(r.container, *target),
                                                          containerAllowsSlotMoves(kind));
                                if (inventorySlotAtPointer(r.runtime, &r.playerItems, x, y))
                                    return getItemFromGround(context, from);
                                return false;
                            });
}

// A held bag item or bench unit goes back to the bag; false for an item of
// another source.
bool returnHeldToBag(KivaItemDragState& drag, KivaCharacterItems& items) {
    if (drag.sourceKind == 1) {
        // Overwrites the slot, which is right only because the drag left it empty.
        if (KivaItemInstance* slot = bagSlot(items, drag.sourceSlot)) *slot = drag.item;
        return true;
    }
    if (drag.sourceKind == 3) {
        (void)returnItemToBagSlot(items, drag.benchOrigin, drag.item);
        return true;
    }
    return false;
}

// Whatever is still held goes back where it came from.
void returnToSource(KivaDragRecords& r) {
    KivaItemDragState& drag = r.drag;
    if (isItemSlotEmpty(drag.item) || returnHeldToBag(drag, r.playerItems)) return;
    if (drag.sourceKind == 2) {
        if (KivaItemInstance* slot = containerSlot(r.container, drag.sourceSlot)) *slot = drag.item;
    }
}

}  // namespace

// Looks for something to drag under the pointer, first on the bench, then in the bag, then in the
// container. No item moves yet, so a plain click leaves everything in place. True means that a
// candidate was remembered.
bool armItemDrag(KivaItemDragState& drag, const KivaItemActionContext& context, float x, float y) {
    if (!context.items || !context.container || !context.runtime) return false;
    const KivaUiRuntime& runtime = *context.runtime;
    const KivaOpenContainer& container = *context.container;
    const int bench = benchSlotAtPointer(runtime, x, y);
    if (bench >= 0 && bench <= 2 && drag.bench[static_cast<std::size_t>(bench)].itemIndex != 0) {
        rememberPendingPress(drag, 3, bench, x, y);
        return true;
    }
    if (const auto slot = inventorySlotAtPointer(runtime, context.items, x, y)) {
        // The index needs no check of its own, as inventorySlotAtPointer answers only with slots
        // inside the bag.
        const KivaItemInstance& item = context.items->bag[static_cast<std::size_t>(*slot)];
        if (item.StdIdx >= 1 && item.Count >= 1) {
            // An item on the trade showcase stays in its slot.
            if (isBagSlotListedNotice(context, *slot)) return false;
            rememberPendingPress(drag, 1, *slot, x, y);
            return true;
        }
    }
    const int openKind = containerKindOfOpenType(container.kind);
    if (container.open && (openKind == 1 || containerAllowsSlotMoves(openKind))) {
        // Here the cell must hold an item, unlike at the drop, where an empty cell can be the
        // target.
        if (const auto slot = groundItemSlotAtPointer(runtime, container, x, y, true)) {
            rememberPendingPress(drag, 2, *slot, x, y);
            return true;
        }
    }
    return false;
}

// Meant to be called on each pointer move: it does nothing while a drag runs, without an armed
// candidate or within the start distance.
void startItemDragIfMoved(KivaItemDragState& drag, const KivaItemActionContext& context, float x, float y) {
    if (!context.items || !context.container) return;
    if (drag.dragging || !drag.candidateArmed) return;
    const float dx = x - drag.pressX, dy = y - drag.pressY;
    if (dx * dx + dy * dy < kDragStartSquared) return;
    const int kind = drag.candidateKind, slot = drag.candidateSlot;
    // Disarmed before the checks below, so a candidate that fails them is not tried again on the
    // next move.
    drag.candidateArmed = false;
    KivaItemInstance* from = nullptr;
    if (kind == 1) from = bagSlot(*context.items, slot);
    if (kind == 2) from = containerSlot(*context.container, slot);
    // A bench candidate must still have its unit, since the entry may have been emptied after the
    // press.
    if (kind == 3 && (slot < 0 || slot > 2 || drag.bench[static_cast<std::size_t>(slot)].itemIndex <= 0)) return;
    if ((kind == 1 || kind == 2) && !from) return;
    if (kind != 1 && kind != 2 && kind != 3) return;
    drag.sourceKind = kind;
    drag.sourceSlot = slot;
    // A bag or container item is lifted whole and its slot cleared. A bench entry has no item
    // record, so one is built from its index with count 1, and its origin slot is saved before the
    // entry is cleared.
    if (from) {
        drag.item = *from;
        *from = KivaItemInstance{};
    } else {
        KivaItemCreationBenchEntry& entry = drag.bench[static_cast<std::size_t>(slot)];
        drag.item = KivaItemInstance{};
        drag.item.StdIdx = entry.itemIndex;
        drag.item.Count = 1;
        drag.benchOrigin = entry.originSlot;
        entry = KivaItemCreationBenchEntry{};
    }
    drag.dragging = true;
}

// Ends the drag whatever the drop achieves: one handler is chosen by source, and when it answers
// false the item goes back. With a record missing it returns at once and the drag goes on.
void dropDraggedItem(KivaItemDragState& drag, KivaItemActionContext context, float x, float y) {
    if (!drag.dragging || !context.items || !context.container || !context.runtime) return;
    // Braced initialisers run from left to right, so the pointers are read before the context is
    // moved from.
    KivaDragRecords r{drag, *context.items, *context.container, *context.runtime, std::move(context)};
    bool ended = false;
    // Tested before the general bag drop, which knows nothing of the bench. With no free entry the
    // stack returns to its slot, and no other target is tried.
    if (drag.sourceKind == 1 && isZoneKindOpen(r.runtime, KivaUiZoneKind::item_creation_bench) &&
        holdsUnits(drag.item) && benchSlotAtPointer(r.runtime, x, y) >= 0) {
        ended = dropBagUnitOnBench(r, benchSlotAtPointer(r.runtime, x, y));
    } else if (drag.sourceKind == 3 && drag.item.StdIdx >= 1) {
        ended = dropFromBench(r, x, y);
    } else if (drag.sourceKind == 1 && drag.sourceSlot >= 0 && drag.sourceSlot < kBagSlotCount) {
        ended = dropFromBag(r, x, y);
    } else if (drag.sourceKind == 2 && containerSlot(r.container, drag.sourceSlot)) {
        ended = dropFromContainer(r, x, y);
    }
    if (!ended) returnToSource(r);
    endDrag(drag);
}

// Puts back what a drag or the bench has taken out of the bag. A drag from the container is left
// running, since its item never belonged to the bag.
void returnItemsTakenFromBag(KivaItemDragState& drag, KivaCharacterItems& items) {
    if (drag.dragging && (drag.sourceKind == 1 || drag.sourceKind == 3)) {
        // The held stack goes first because returnHeldToBag overwrites the slot; a bench unit
        // returned to that slot earlier would be lost.
        if (!isItemSlotEmpty(drag.item)) (void)returnHeldToBag(drag, items);
        endDrag(drag);
    }
    for (KivaItemCreationBenchEntry& place : drag.bench) emptyBenchPlace(place, items);
}

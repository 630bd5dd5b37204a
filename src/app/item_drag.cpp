#include "app/item_drag.hpp"

#include "app/application.hpp"
#include "app/sign_in.hpp"
#include "game/core/bag_refresh.hpp"
#include "game/items/item_actions.hpp"
#include "game/core/item_slots_at_pointer.hpp"
#include "game/core/world_view.hpp"
#include "world/character_items.hpp"
#include "world/frame_predicates.hpp"

namespace {

constexpr float kDragStartSquared = 25.f;

bool holdsUnits(const KivaItemInstance& item) { return item.StdIdx >= 1 && item.Count >= 1; }

KivaItemInstance* containerSlot(KivaWorldView& world, int slot) {
    auto& items = world.openContainer.items;
    if (slot < 0 || slot >= static_cast<int>(items.size())) return nullptr;
    return &items[static_cast<std::size_t>(slot)];
}

KivaItemInstance* bagSlot(KivaApplication& app, int slot) {
    if (slot < 0 || slot >= kBagSlotCount) return nullptr;
    return &app.playerItems.bag[static_cast<std::size_t>(slot)];
}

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
bool dropBagUnitOnBench(KivaApplication& app, int pointedEntry) {
    KivaItemDragState& drag = app.routing.drag;
    const int entry = benchEntryFor(drag, pointedEntry);
    KivaItemInstance* slot = bagSlot(app, drag.sourceSlot);
    if (entry < 0 || !slot) return false;
    drag.bench[static_cast<std::size_t>(entry)] = {drag.item.StdIdx, drag.sourceSlot};
    *slot = drag.item;
    slot->Count -= 1;
    if (slot->Count < 1) *slot = KivaItemInstance{};
    drag.item = KivaItemInstance{};
    return true;
}

bool dropFromBench(KivaApplication& app, float x, float y) {
    KivaItemDragState& drag = app.routing.drag;
    const int pointed = benchSlotAtPointer(app.runtime, x, y);
    if (pointed >= 0 && pointed <= 2 && drag.bench[static_cast<std::size_t>(pointed)].itemIndex == 0) {
        drag.bench[static_cast<std::size_t>(pointed)] = {drag.item.StdIdx, drag.benchOrigin};
        drag.item.StdIdx = 0;
        return true;
    }
    if (inventorySlotAtPointer(app.runtime, &app.playerItems, x, y)) {
        (void)returnBenchUnit(app.playerItems, drag.benchOrigin, drag.item);
        drag.item.StdIdx = 0;
        return true;
    }
    return false;
}

// A drop onto a slot of the area the item came from: its own slot keeps it;
// a stack, where the area allows it, asks how many units move.
bool dropWithinArea(KivaItemActionContext& context, int kind, int from, int to, const KivaItemInstance& item,
                    const KivaItemInstance* dest, bool splitStacks) {
    if (to == from) return true;
    if (splitStacks && isStack(item)) return openStackSplitWindow(context, kind, from, to, item, dest);
    return moveItemInBag(context, kind, from, to, item);
}

// The held item goes back to `source` first, since the actions work on the
// slots as they stand; then `drop` acts on it.
template <class Drop>
bool dropAfterPutBack(KivaApplication& app, KivaItemInstance* source, Drop&& drop) {
    if (!source) return false;
    KivaItemDragState& drag = app.routing.drag;
    const KivaItemInstance item = drag.item;
    *source = item;
    drag.item.StdIdx = 0;
    KivaItemActionContext context = itemActionContext(app);
    return drop(context, item, drag.sourceSlot);
}

bool dropFromBag(KivaApplication& app, float x, float y) {
    return dropAfterPutBack(app, bagSlot(app, app.routing.drag.sourceSlot),
                            [&](KivaItemActionContext& context, const KivaItemInstance& item, int from) {
                                if (isEquipSlotZoneOpen(app.runtime) && isPointOverEquipSlotWindow(app.runtime, x, y))
                                    return equipItem(context, from, "drag");
                                if (const auto target = inventorySlotAtPointer(app.runtime, &app.playerItems, x, y))
                                    return dropWithinArea(context, 0, from, *target, item, bagSlot(app, *target), true);
                                const auto& container = app.world.openContainer;
                                if (container.open && groundItemSlotAtPointer(app.runtime, container, x, y, false))
                                    return dropItemToGround(context, from);
                                return false;
                            });
}

bool dropFromContainer(KivaApplication& app, float x, float y) {
    return dropAfterPutBack(
        app, containerSlot(app.world, app.routing.drag.sourceSlot),
        [&](KivaItemActionContext& context, const KivaItemInstance& item, int from) {
            const int kind = app.world.openContainer.kind;
            if (const auto target = groundItemSlotAtPointer(app.runtime, app.world.openContainer, x, y, false))
                return dropWithinArea(context, kind, from, *target, item, containerSlot(app.world, *target),
                                      containerAllowsSlotMoves(kind));
            if (inventorySlotAtPointer(app.runtime, &app.playerItems, x, y)) return getItemFromGround(context, from);
            return false;
        });
}

// Whatever is still held goes back where it came from.
void returnToSource(KivaApplication& app) {
    KivaItemDragState& drag = app.routing.drag;
    if (isItemSlotEmpty(drag.item)) return;
    if (drag.sourceKind == 1) {
        if (KivaItemInstance* slot = bagSlot(app, drag.sourceSlot)) *slot = drag.item;
    } else if (drag.sourceKind == 2) {
        if (KivaItemInstance* slot = containerSlot(app.world, drag.sourceSlot)) *slot = drag.item;
    } else if (drag.sourceKind == 3) {
        (void)returnBenchUnit(app.playerItems, drag.benchOrigin, drag.item);
    }
}

}  // namespace

KivaItemActionContext itemActionContext(KivaApplication& app) {
    KivaItemActionContext c;
    c.game = &app.game;
    c.session = app.connection.session.get();
    c.items = &app.playerItems;
    c.container = &app.world.openContainer;
    c.runtime = &app.runtime;
    c.catalog = app.itemCatalog.get();
    c.notice = [&app](const std::string& text) { pushAppNotice(app, text); };
    return c;
}

void beginItemDragOnMove(KivaApplication& app, float x, float y) {
    KivaItemDragState& drag = app.routing.drag;
    if (drag.dragging || !drag.candidateArmed) return;
    const float dx = x - drag.pressX, dy = y - drag.pressY;
    if (dx * dx + dy * dy < kDragStartSquared) return;
    const int kind = drag.candidateKind, slot = drag.candidateSlot;
    drag.candidateArmed = false;
    KivaItemInstance* from = nullptr;
    if (kind == 1) from = bagSlot(app, slot);
    if (kind == 2) from = containerSlot(app.world, slot);
    if (kind == 3 && (slot < 0 || slot > 2)) return;
    if ((kind == 1 || kind == 2) && !from) return;
    if (kind != 1 && kind != 2 && kind != 3) return;
    drag.sourceKind = kind;
    drag.sourceSlot = slot;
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

void dropDraggedItem(KivaApplication& app, float x, float y) {
    KivaItemDragState& drag = app.routing.drag;
    if (!drag.dragging) return;
    bool ended = false;
    if (drag.sourceKind == 1 && isZoneKindOpen(app.runtime, KivaUiZoneKind::item_creation_bench) &&
        holdsUnits(drag.item) && benchSlotAtPointer(app.runtime, x, y) >= 0) {
        ended = dropBagUnitOnBench(app, benchSlotAtPointer(app.runtime, x, y));
    } else if (drag.sourceKind == 3 && drag.item.StdIdx >= 1) {
        ended = dropFromBench(app, x, y);
    } else if (drag.sourceKind == 1 && drag.sourceSlot >= 0 && drag.sourceSlot < kBagSlotCount) {
        ended = dropFromBag(app, x, y);
    } else if (drag.sourceKind == 2 && containerSlot(app.world, drag.sourceSlot)) {
        ended = dropFromContainer(app, x, y);
    }
    if (!ended) returnToSource(app);
    endDrag(drag);
}

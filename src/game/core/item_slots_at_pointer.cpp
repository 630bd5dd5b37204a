/*
 * Turns a screen point into a slot number on the item creation bench, in the bag or in the open
 * container. The pointer functions hit-test the runtime to find the zone, while the two source
 * functions rebuild the same ZoneAt from the window, zone and rectangle a command carries. For bag
 * and container both ways end in bagSlotOf or containerCellOf, so a click and its command are
 * judged by one set of rules. Those two range-check the index before they return it.
 */
#include "game/core/item_slots_at_pointer.hpp"

#include "ui/runtime/hit_test.hpp"
#include "ui/runtime/runtime.hpp"
#include "world/character_items.hpp"
#include "world/item_instance.hpp"
#include "ui/runtime/item_zone_class.hpp"
#include "world/item_zone_cells.hpp"
#include "world/open_container.hpp"

#include <string>

namespace {

// The zone under a point in the form the slot tests need. windowDef is borrowed from the hit or
// the command, so a ZoneAt is used up within the call that made it.
struct ZoneAt {
    KivaUiZoneKind kind = KivaUiZoneKind::button;
    KivaItemZoneInfo info;
    std::string window;
    sf::FloatRect rect;
    const KivaUiWindowDefinition* windowDef = nullptr;
};

// Reads the number after "inv_": "inv_12" gives 12, while "inv_", "inv_x" and "bag_1" give -1. The
// limit is tested before each digit is added, so value never passes 10009 and cannot overflow.
int inventoryIndexOf(const std::string& name) {
    if (name.rfind("inv_", 0) != 0) return -1;
    int value = 0;
    for (std::size_t i = 4; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9' || value > 1000) return -1;
        value = value * 10 + (name[i] - '0');
    }
    return name.size() > 4 ? value : -1;
}

// Keeps the exact zone kind beside the item class derived from it, because the slot tests below
// compare the exact kind.
ZoneAt zoneAtOf(const KivaUiWindowDefinition& window, const KivaUiZoneDefinition& zone, const sf::FloatRect& rect) {
    ZoneAt z;
    z.kind = zone.kind;
    z.info.kind = itemZoneClassOf(zone.kind);
    z.info.systemName = zone.system_name;
    z.info.inventoryIndex = inventoryIndexOf(zone.system_name);
    z.info.columns = zone.inventory_cols;
    z.info.rows = zone.inventory_rows;
    z.info.source = zone.inventory_source;
    z.info.wearSlot = zone.wear_slot;
    z.window = window.system_name;
    z.rect = rect;
    z.windowDef = &window;
    return z;
}

std::optional<ZoneAt> itemZoneAt(const KivaUiRuntime& rt, float x, float y) {
    const KivaUiHitTarget hit = hitTestPointerAt(rt, x, y, KivaUiPointerEnv{});
    if (!hit.window || !hit.zone) return std::nullopt;
    const auto rect = findZoneRect(rt, hit.window->system_name, hit.zone->system_name);
    // The rectangle is looked up separately by name, so it can be absent; a point outside it
    // counts as no zone, since the cell is worked out from this rectangle.
    if (!rect || !rect->contains(x, y)) return std::nullopt;
    return zoneAtOf(*hit.window, *hit.zone, *rect);
}

std::optional<int> bagSlotOf(const ZoneAt& z, const KivaCharacterItems* items, float x, float y) {
    const bool grid = z.kind == KivaUiZoneKind::inventory_full || z.kind == KivaUiZoneKind::inventory_quick;
    // The two grid kinds count as the bag only with source 0, whereas an inventory_slot zone
    // passes whatever its source is.
    if (!(grid && z.info.source == 0) && z.kind != KivaUiZoneKind::inventory_slot) return std::nullopt;
    KivaItemZoneContext context;
    context.characterItems = items;
    const auto slot = inventorySlotOfZone(z.info, context, z.rect, {x, y}, z.window);
    if (!slot || *slot < 0 || *slot >= kBagSlotCount) return std::nullopt;
    return slot;
}

std::optional<int> containerCellOf(const ZoneAt& z, const KivaOpenContainer& container, float x, float y,
                                   bool itemRequired) {
    if (!container.open || z.kind != KivaUiZoneKind::ground_items) return std::nullopt;
    // A ground_items zone counts only in the window type that belongs to the container's kind.
    if (static_cast<int>(z.windowDef->type) != containerWindowType(container.kind)) return std::nullopt;
    const auto cell = groundItemCellAtPoint(z.info, z.rect, x, y);
    // The cell must exist in the item list, not just in the drawn grid: with 5 items, cells 0 to 4
    // pass and cell 5 gives nothing. This test also makes the indexing below valid.
    if (!cell || *cell < 0 || *cell >= static_cast<int>(container.items.size())) return std::nullopt;
    if (itemRequired && !itemSlotOccupied(container.items[static_cast<std::size_t>(*cell)])) return std::nullopt;
    return cell;
}

}  // namespace

int benchSlotAtPointer(const KivaUiRuntime& rt, float x, float y) {
    const auto z = itemZoneAt(rt, x, y);
    if (!z || z->kind != KivaUiZoneKind::item_creation_bench) return -1;
    return benchSlotAtPoint(z->info, z->rect, x, y);
}

std::optional<int> inventorySlotAtPointer(const KivaUiRuntime& rt, const KivaCharacterItems* items, float x, float y) {
    const auto z = itemZoneAt(rt, x, y);
    return z ? bagSlotOf(*z, items, x, y) : std::nullopt;
}

std::optional<int> groundItemSlotAtPointer(const KivaUiRuntime& rt, const KivaOpenContainer& container, float x,
                                           float y, bool itemRequired) {
    // containerCellOf tests this too; asking first spares the hit test while no container is open.
    if (!container.open) return std::nullopt;
    const auto z = itemZoneAt(rt, x, y);
    return z ? containerCellOf(*z, container, x, y, itemRequired) : std::nullopt;
}

std::optional<int> inventorySlotOfSource(const KivaUiCommandSource& source, const KivaCharacterItems* items) {
    // A command may come without a window, zone, point or rectangle. The first two are
    // dereferenced below, and the cell cannot be worked out without the others.
    if (!source.window || !source.zone || !source.hasPoint || !source.hasZoneRect) return std::nullopt;
    return bagSlotOf(zoneAtOf(*source.window, *source.zone, source.zoneRect), items, source.point.x, source.point.y);
}

// Passes itemRequired as false, so an empty slot within the container's list is a valid answer
// here.
std::optional<int> groundSlotOfSource(const KivaUiCommandSource& source, const KivaOpenContainer& container) {
    if (!source.window || !source.zone || !source.hasPoint || !source.hasZoneRect) return std::nullopt;
    return containerCellOf(zoneAtOf(*source.window, *source.zone, source.zoneRect), container, source.point.x,
                           source.point.y, false);
}

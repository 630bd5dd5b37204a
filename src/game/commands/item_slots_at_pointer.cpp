/*
 * Turns a pointer position into a slot number of the bench, the bag or the open container. The
 * three lookups share itemZoneAt, which finds the zone under the pointer and copies what the cell
 * arithmetic needs. Each then accepts only its own kinds of zone, and the bag and container
 * lookups also check the result against the slots that exist.
 */
#include "game/commands/item_slots_at_pointer.hpp"

#include "ui/runtime/hit_test.hpp"
#include "world/character_items.hpp"
#include "world/item_instance.hpp"
#include "world/item_zone_cells.hpp"
#include "world/open_container.hpp"

#include <string>

namespace {

// Copies of the hit zone's data, except windowDef, which is borrowed from the hit and meant for
// use within the same call.
struct ZoneAt {
    KivaUiZoneKind kind = KivaUiZoneKind::button;
    KivaItemZoneInfo info;
    std::string window;
    sf::FloatRect rect;
    const KivaUiWindowDefinition* windowDef = nullptr;
};

// The number after "inv_", or -1: "inv_12" gives 12, while "inv_" and "inv_1x" give -1.
int inventoryIndexOf(const std::string& name) {
    if (name.rfind("inv_", 0) != 0) return -1;
    int value = 0;
    for (std::size_t i = 4; i < name.size(); ++i) {
        // The limit is tested before the next digit is added, so the value stays at 10009 or below
        // and cannot overflow.
        if (name[i] < '0' || name[i] > '9' || value > 1000) return -1;
        value = value * 10 + (name[i] - '0');
    }
    return name.size() > 4 ? value : -1;
}

std::optional<ZoneAt> itemZoneAt(const KivaUiRuntime& rt, float x, float y) {
    const KivaUiHitTarget hit = hitTestPointerAt(rt, x, y, KivaUiPointerEnv{});
    if (!hit.window || !hit.zone) return std::nullopt;
    const auto rect = findZoneRect(rt, hit.window->system_name, hit.zone->system_name);
    // A hit alone is not enough: the zone must have a rectangle that contains the point, since
    // cells are reckoned from it.
    if (!rect || !rect->contains(x, y)) return std::nullopt;
    ZoneAt z;
    z.kind = hit.zone->kind;
    z.info.kind = static_cast<int>(hit.zone->kind);
    z.info.systemName = hit.zone->system_name;
    z.info.inventoryIndex = inventoryIndexOf(hit.zone->system_name);
    z.info.columns = hit.zone->inventory_cols;
    z.info.rows = hit.zone->inventory_rows;
    z.info.source = hit.zone->inventory_source;
    z.info.wearSlot = hit.zone->wear_slot;
    z.window = hit.window->system_name;
    z.rect = *rect;
    z.windowDef = hit.window;
    return z;
}

}  // namespace

int benchSlotAtPointer(const KivaUiRuntime& rt, float x, float y) {
    const auto z = itemZoneAt(rt, x, y);
    if (!z || z->kind != KivaUiZoneKind::item_creation_bench) return -1;
    return benchSlotAtPoint(z->info, z->rect, x, y);
}

std::optional<int> inventorySlotAtPointer(const KivaUiRuntime& rt, const KivaCharacterItems* items, float x, float y) {
    const auto z = itemZoneAt(rt, x, y);
    if (!z) return std::nullopt;
    const bool grid = z->kind == KivaUiZoneKind::inventory_full || z->kind == KivaUiZoneKind::inventory_quick;
    // A grid counts as the bag only with source 0; a single slot zone counts whatever its source.
    if (!(grid && z->info.source == 0) && z->kind != KivaUiZoneKind::inventory_slot) return std::nullopt;
    KivaItemZoneContext context;
    context.characterItems = items;
    const auto slot = inventorySlotOfZone(z->info, context, z->rect, {x, y}, z->window);
    if (!slot || *slot < 0 || *slot >= kBagSlotCount) return std::nullopt;
    return slot;
}

std::optional<int> groundItemSlotAtPointer(const KivaUiRuntime& rt, const KivaOpenContainer& container, float x,
                                           float y, bool itemRequired) {
    if (!container.open) return std::nullopt;
    const auto z = itemZoneAt(rt, x, y);
    if (!z || z->kind != KivaUiZoneKind::ground_items) return std::nullopt;
    // The window must be of the type that belongs to the open container, or a cell of another
    // window would be taken for one of its slots.
    if (static_cast<int>(z->windowDef->type) != containerWindowType(container.kind)) return std::nullopt;
    const auto cell = groundItemCellAtPoint(z->info, z->rect, x, y);
    // The grid may show more cells than the container has items, so the cell is checked before it
    // is used as an index.
    if (!cell || *cell < 0 || *cell >= static_cast<int>(container.items.size())) return std::nullopt;
    if (itemRequired && !itemSlotOccupied(container.items[static_cast<std::size_t>(*cell)])) return std::nullopt;
    return cell;
}

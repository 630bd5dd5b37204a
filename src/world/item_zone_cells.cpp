/*
 * Turns a pointer position over an item zone into a cell number, and that cell into the item shown
 * there. One shared grid calculation serves the inventory grids, the ground grid and the
 * three-slot bench; each wrapper first checks that the zone is of its kind. zoneItemUnderPointer
 * builds on those wrappers and reads the item from whichever source the context supplies:
 * character items, index lists, raw ids, an open container or callbacks. Nothing is stored between
 * calls, so the answer depends on the arguments and on what the callbacks do.
 */
#include "world/item_zone_cells.hpp"

#include "world/character_items.hpp"
#include "world/open_container.hpp"

#include <algorithm>

namespace {

// Cells count row by row from firstIndex, and -1 means no cell. With 6 columns and 5 rows on a 240
// by 200 rect at the origin, point (130, 90) has cells of 40 by 40, so column 3, row 2 and cell 2
// * 6 + 3 = 15 before firstIndex is added.
int cellOfGrid(const sf::FloatRect& rect, float x, float y, int columns, int rows, int firstIndex) {
    if (!rect.contains(x, y)) return -1;
    const float cw = rect.width / columns, ch = rect.height / rows;
    // Rejects a cell size of zero, below zero or NaN before it is used as a divisor; the negated
    // test is what catches NaN.
    if (!(cw > 0) || !(ch > 0)) return -1;
    // Float rounding close to the right or bottom edge can give a quotient equal to the count, so
    // the clamp keeps the point in the last column or row.
    const int col = std::clamp(static_cast<int>((x - rect.left) / cw), 0, columns - 1);
    const int row = std::clamp(static_cast<int>((y - rect.top) / ch), 0, rows - 1);
    return row * columns + col + firstIndex;
}

// Wraps a bare item index as a single item, for sources that know only the index.
KivaItemInstance instanceOfIndex(int index) {
    KivaItemInstance item;
    item.StdIdx = index;
    item.Count = 1;
    item.CountMax = 1;
    return item;
}

std::optional<KivaItemInstance> occupiedOrNone(const KivaItemInstance& item) {
    if (item.StdIdx > 0) return item;
    return std::nullopt;
}

// A missing list, a position outside it and an entry below 1 all read as an empty slot, so callers
// need no checks of their own.
std::optional<KivaItemInstance> fromIndexList(const std::vector<int>* list, int position) {
    if (!list || position < 0 || position >= static_cast<int>(list->size())) return std::nullopt;
    const int index = (*list)[static_cast<std::size_t>(position)];
    if (index >= 1) return instanceOfIndex(index);
    return std::nullopt;
}

// Only a quick grid in a named window can have its own first index; otherwise the context's shared
// value applies.
int gridFirstIndexOf(const KivaItemZoneInfo& zone, const KivaItemZoneContext& context, const std::string& window) {
    if (zone.kind == KivaItemZoneClass::inventoryQuick && context.firstIndexFor && !window.empty())
        return context.firstIndexFor(window, zone.systemName);
    return context.gridFirstIndex;
}

}  // namespace

int gridCellAtPoint(const KivaItemZoneInfo& zone, const sf::FloatRect& rect, float x, float y, int firstIndex,
                    int rowsOverride) {
    // The full inventory has a fixed grid of 6 by 5 starting at 0, so firstIndex, rowsOverride and
    // the zone's own column and row settings have no effect on it.
    if (zone.kind == KivaItemZoneClass::inventoryFull) return cellOfGrid(rect, x, y, 6, 5, 0);
    if (zone.kind != KivaItemZoneClass::inventoryQuick) return -1;
    const int columns = (zone.columns == 3 || zone.columns == 5) ? zone.columns : 6;
    // A positive override wins over the zone's row setting, and without either there is one row.
    const int rows = rowsOverride > 0 ? rowsOverride : zone.rows > 1 ? zone.rows : 1;
    return cellOfGrid(rect, x, y, columns, rows, firstIndex);
}

int benchSlotAtPoint(const KivaItemZoneInfo& zone, const sf::FloatRect& rect, float x, float y) {
    if (zone.kind != KivaItemZoneClass::itemCreationBench) return -1;
    return cellOfGrid(rect, x, y, 3, 1, 0);
}

// Column or row settings that are not positive fall back to 6 and 5. The cell may still lie past
// the container's last item, which the caller has to check.
std::optional<int> groundItemCellAtPoint(const KivaItemZoneInfo& zone, const sf::FloatRect& rect, float x, float y) {
    if (zone.kind != KivaItemZoneClass::groundItems) return std::nullopt;
    const int cell = cellOfGrid(rect, x, y, zone.columns > 0 ? zone.columns : 6, zone.rows > 0 ? zone.rows : 5, 0);
    if (cell < 0) return std::nullopt;
    return cell;
}

std::optional<int> equipSlotOfZone(const KivaItemZoneInfo& zone) {
    if (zone.kind == KivaItemZoneClass::equipSlot && zone.wearSlot >= 0 && zone.wearSlot <= 8) return zone.wearSlot;
    return std::nullopt;
}

// Gives a slot number without looking at whether the slot holds anything. Single-slot zones add
// the bag page offset to their index and need the own character's items; grid zones work from the
// pointer and count only with source 0 or 1.
std::optional<int> inventorySlotOfZone(const KivaItemZoneInfo& zone, const KivaItemZoneContext& context,
                                       const sf::FloatRect& rect, sf::Vector2f pointer, const std::string& window) {
    if (zone.kind == KivaItemZoneClass::inventorySlot) {
        if (zone.inventoryIndex < 0 || !context.characterItems) return std::nullopt;
        // Added in 64 bits so that a large index plus the offset cannot overflow before the range
        // check.
        const long long slot = static_cast<long long>(zone.inventoryIndex) + context.bagPageOffset;
        if (slot < 0 || slot >= kBagSlotCount) return std::nullopt;
        return static_cast<int>(slot);
    }
    if ((zone.kind == KivaItemZoneClass::inventoryFull || zone.kind == KivaItemZoneClass::inventoryQuick) &&
        (zone.source == 0 || zone.source == 1)) {
        const int cell = gridCellAtPoint(zone, rect, pointer.x, pointer.y, gridFirstIndexOf(zone, context, window),
                                         context.gridRowsOverride);
        if (cell < 0) return std::nullopt;
        // The bag limit applies only when character items exist; otherwise the cell is returned as
        // the grid gives it.
        if (context.characterItems && cell >= kBagSlotCount) return std::nullopt;
        return cell;
    }
    return std::nullopt;
}

std::optional<KivaItemInstance> zoneItemUnderPointer(const std::string& window, const KivaItemZoneInfo& zone,
                                                     const KivaItemZoneContext& context,
                                                     std::optional<sf::FloatRect> rect,
                                                     std::optional<sf::Vector2f> pointer) {
    // When the window callback is set its result stands, even a null one; the own character's
    // items are not used as a substitute.
    const KivaCharacterItems* items = context.itemsForWindow ? context.itemsForWindow(window) : context.characterItems;
    if (context.customItem) {
        // An answer from the callback ends the lookup either way: an occupied one is returned and
        // an empty one means no item. Only nullopt goes on to the zone kinds below. An unknown
        // pointer reaches the callback as (0, 0).
        if (auto answer = context.customItem(window, zone, pointer.value_or(sf::Vector2f()))) {
            if (itemSlotOccupied(*answer)) return answer;
            return std::nullopt;
        }
    }
    const bool located = rect.has_value() && pointer.has_value();
    switch (zone.kind) {
        case KivaItemZoneClass::tableContent: {
            int index = 0;
            // The callback changes the table's selection, so it is called only when both rect and
            // pointer are known.
            if (!located || !context.selectTableRowAt) return std::nullopt;
            if (!context.selectTableRowAt(window, zone, *rect, *pointer, index) || index <= 0) return std::nullopt;
            return instanceOfIndex(index);
        }
        case KivaItemZoneClass::inventorySlot: {
            if (zone.inventoryIndex < 0) return std::nullopt;
            const long long slot = static_cast<long long>(zone.inventoryIndex) + context.bagPageOffset;
            // The upper bound keeps the later narrowing to int exact when the slot is looked up in
            // the index list, which has no bag limit.
            if (slot < 0 || slot > INT32_MAX) return std::nullopt;
            if (context.characterItems) {
                if (slot >= kBagSlotCount) return std::nullopt;
                return occupiedOrNone(context.characterItems->bag[static_cast<std::size_t>(slot)]);
            }
            return fromIndexList(context.itemIndexes, static_cast<int>(slot));
        }
        case KivaItemZoneClass::equipSlot: {
            const auto slot = equipSlotOfZone(zone);
            if (!slot) return std::nullopt;
            // Sources are tried in order and the first one present decides: with character items
            // at hand, an empty equipment slot stays empty and neither the callback nor the list
            // is asked.
            if (items) return occupiedOrNone(items->equipment[static_cast<std::size_t>(*slot)]);
            if (context.equipIndexOf) {
                const int index = context.equipIndexOf(*slot);
                return index >= 1 ? std::optional(instanceOfIndex(index)) : std::nullopt;
            }
            return fromIndexList(context.equipIndexes, *slot);
        }
        case KivaItemZoneClass::groundItems: {
            const KivaOpenContainer* c = context.openContainer;
            // Container kind 0 counts as no open container.
            if (!c || c->kind == 0 || !located) return std::nullopt;
            const auto cell = groundItemCellAtPoint(zone, *rect, pointer->x, pointer->y);
            if (!cell || *cell >= static_cast<int>(c->items.size())) return std::nullopt;
            const KivaItemInstance& item = c->items[static_cast<std::size_t>(*cell)];
            if (!itemSlotOccupied(item)) return std::nullopt;
            return item;
        }
        case KivaItemZoneClass::inventoryFull:
        case KivaItemZoneClass::inventoryQuick: {
            if (!located) return std::nullopt;
            const int cell = gridCellAtPoint(zone, *rect, pointer->x, pointer->y,
                                             gridFirstIndexOf(zone, context, window), context.gridRowsOverride);
            if (cell < 0) return std::nullopt;
            if (zone.source == 2) {
                // The raw id array has exactly 30 entries, while a quick grid with a first index
                // can give higher cells.
                if (!context.rawItemIds || cell >= 30) return std::nullopt;
                const int id = (*context.rawItemIds)[static_cast<std::size_t>(cell)];
                // Ids from 1000 to 1999 show no item here, just like zero and negative ids.
                if (id <= 0 || (id >= 1000 && id <= 1999)) return std::nullopt;
                // Ids from 2000 to 2199 carry a stack size: 2057 becomes item 13 with a count of
                // 57, and 2130 becomes item 16 with a count of 30. Ids 2000 and 2100 would give
                // zero, so the count is raised to 1.
                if (id >= 2000 && id <= 2199) {
                    KivaItemInstance stack = instanceOfIndex(id <= 2099 ? 13 : 16);
                    stack.Count = stack.CountMax = std::max(1, id - (id <= 2099 ? 2000 : 2100));
                    return stack;
                }
                return instanceOfIndex(id);
            }
            if ((zone.source == 0 || zone.source == 1) && items) {
                if (cell >= kBagSlotCount) return std::nullopt;
                return occupiedOrNone(items->bag[static_cast<std::size_t>(cell)]);
            }
            return fromIndexList(context.itemIndexes, cell);
        }
        case KivaItemZoneClass::itemCreationBench: {
            if (!located) return std::nullopt;
            const int col = benchSlotAtPoint(zone, *rect, pointer->x, pointer->y);
            if (col < 0) return std::nullopt;
            // benchSlotAtPoint gives 0 to 2 here, which matches the three entries of benchIndexes.
            const int index = context.benchIndexes[static_cast<std::size_t>(col)];
            return index > 0 ? std::optional(instanceOfIndex(index)) : std::nullopt;
        }
        case KivaItemZoneClass::tattooSlot: {
            if (zone.wearSlot < 0 || zone.wearSlot > 2) return std::nullopt;
            int index = 0;
            // An empty tattoo entry in the character items falls through to the callback, unlike
            // equipment. The list is read only when no callback is set, so a callback result of 0
            // is final.
            if (items && items->tattoos[static_cast<std::size_t>(zone.wearSlot)].StdIdx > 0)
                index = items->tattoos[static_cast<std::size_t>(zone.wearSlot)].StdIdx;
            else if (context.tattooIndexOf)
                index = context.tattooIndexOf(zone.wearSlot);
            else if (context.tattooIndexes && zone.wearSlot < static_cast<int>(context.tattooIndexes->size()))
                index = (*context.tattooIndexes)[static_cast<std::size_t>(zone.wearSlot)];
            if (index <= 0) return std::nullopt;
            KivaItemInstance tattoo = instanceOfIndex(index);
            tattoo.DurabilityMax = 1;
            tattoo.Durability = 1;
            tattoo.Rarity = 2;
            return tattoo;
        }
        default:
            return std::nullopt;
    }
}

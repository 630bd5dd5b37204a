#include "game/items/quick_inventory.hpp"

#include "game/core/feature_context.hpp"
#include "game/core/game_interface.hpp"
#include "game/game.hpp"
#include "ui/model/zone_kind_traits.hpp"
#include "ui/runtime/profile_io.hpp"
#include "ui/runtime/runtime.hpp"
#include "world/character_items.hpp"

#include <algorithm>

namespace {

constexpr int kMaxQuickRows = 5;

std::string gridKey(std::string_view window, std::string_view zone) {
    return std::string(window) + "/" + std::string(zone);
}

int gridColumns(const KivaUiZoneDefinition& zone) {
    return zone.inventory_cols == 3 || zone.inventory_cols == 5 ? zone.inventory_cols : 6;
}

int largestOffset(const KivaUiZoneDefinition& grid) {
    return std::max(kBagSlotCount - gridColumns(grid) * std::max(grid.inventory_rows, 1), 0);
}

// The grid the pressed zone links to in the pressed window.
KivaUiZoneDefinition* linkedGrid(KivaUiRuntime& rt, const KivaUiCommandSource& source) {
    if (!source.window || !source.zone || source.zone->linked_zone.empty()) return nullptr;
    KivaUiWindowDefinition* window = findWindowDefinitionMutable(rt, source.window->system_name);
    if (!window) return nullptr;
    for (KivaUiZoneDefinition& zone : window->zones)
        if (!zone.archived && zoneKindHas(zone.kind, KivaUiZoneKindTrait::quickBar) &&
            zone.system_name == source.zone->linked_zone)
            return &zone;
    return nullptr;
}

void changeRows(KivaUiRuntime& rt, KivaUiZoneDefinition& grid, int& offset, int delta) {
    const int rows = std::clamp(grid.inventory_rows + delta, 1, kMaxQuickRows);
    if (rows == grid.inventory_rows) return;
    grid.inventory_rows = rows;
    offset = std::min(offset, largestOffset(grid));
    (void)saveInterfaceProfile(rt);
    markUiChanged(rt, 0);
}

}  // namespace

int quickInventoryOffset(const KivaItemViewState& views, std::string_view window, std::string_view zone) {
    const auto found = views.inventoryQuickOffsets.find(gridKey(window, zone));
    return found == views.inventoryQuickOffsets.end() ? 0 : found->second;
}

bool runQuickInventoryCommand(KivaFeatureContext& c, const std::string& command) {
    KivaUiRuntime* rt = &c.runtime;
    const KivaUiCommandSource* source = currentCommandSource(*rt);
    KivaUiZoneDefinition* grid = source ? linkedGrid(*rt, *source) : nullptr;
    if (!grid) return true;
    int& offset = c.game.itemViews.inventoryQuickOffsets[gridKey(source->window->system_name, grid->system_name)];
    if (command == "game:inventory_quick_scroll_left") {
        offset = std::max(offset - 1, 0);
        markUiChanged(*rt, 0);
    } else if (command == "game:inventory_quick_scroll_right") {
        offset = std::clamp(offset + 1, 0, largestOffset(*grid));
        markUiChanged(*rt, 0);
    } else if (command == "game:inventory_quick_rows_dec") {
        changeRows(*rt, *grid, offset, -1);
    } else if (command == "game:inventory_quick_rows_inc") {
        changeRows(*rt, *grid, offset, 1);
    }
    return true;
}

/*
 * Finds a filter field's rectangle from the zone's kept layout, with the same rectangle functions
 * the zone drawer uses.
 */
#include "game/commands/table_filter_rect.hpp"

#include "ui/runtime/tables/kept_table_layout.hpp"
#include "ui/runtime/tables/table_sources.hpp"

sf::FloatRect tableFilterRectForZone(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                                     const KivaUiZoneDefinition& zone, const sf::FloatRect& zoneRect,
                                     KivaUiListZoneScrollState* state, int column) {
    KivaUiTableLayout spare;
    KivaUiTableLayout& layout = keptTableContentLayout(spare, ctx, window, zone, zoneRect, state);
    if (!layout.built) return {};
    // Only -1 selects the single row; other values go to the cell lookup as they are.
    if (column == -1) return tableUnifiedFilterRect(layout.view, layout.innerRect);
    return tableFilterCellRect(layout.view, layout.innerRect, column);
}

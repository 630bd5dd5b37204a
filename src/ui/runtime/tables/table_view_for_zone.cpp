/*
 * Builds a table view from a zone's settings and given columns and rows, then fits it into a
 * rectangle. The build comes first, because the fitting reads the view's filter switch to find the
 * room left for the table. Widths come from a drag in progress, else from the zone's list.
 */
#include "ui/runtime/tables/table_view_for_zone.hpp"

#include "ui/model/zone_key_groups.hpp"

#include <utility>

void setTableViewSwitches(KivaUiTableView& view, const KivaUiZoneDefinition& zone) {
    view.showHeader = zone.table_content_show_header;
    view.columnResize = zone.table_content_col_resize;
    view.filterEnabled = zone.table_content_filter;
    view.horizontalScroll = zone.horizontal_scroll;
    view.clampWidths = zone.column_width_clamp;
}

std::vector<float> tableUserWidths(const KivaUiListZoneScrollState* state) {
    return state && state->dragWidthsValid ? state->dragWidths : std::vector<float>{};
}

void chooseTableWidthMode(KivaUiTableView& view, const KivaUiZoneDefinition& zone, const std::vector<float>& userWidths,
                          bool autofit) {
    // Dragged widths fix the mode only when there is one for each column; a list of another length
    // falls through to the autofit and scroll rules.
    if (!userWidths.empty() && userWidths.size() == view.columns.size()) {
        view.widthMode = 2;
        setRequestedColumnWidths(view, userWidths);
    } else if (autofit) {
        view.widthMode = 1;
    } else {
        view.widthMode = zone.horizontal_scroll ? 2 : 1;
    }
}

KivaUiTableView& buildTableViewForZone(KivaUiTableView& view, const KivaUiZoneDefinition& zone,
                                       std::vector<KivaUiTableColumn> columns, std::vector<KivaUiTableRow> rows,
                                       const KivaUiListZoneScrollState* state) {
    // Starts from an empty view, so nothing from an earlier build in the same object carries over.
    view = KivaUiTableView{};
    setTableViewSwitches(view, zone);
    setTableStyle(view, tableStyleFromZone(zone));
    setTableColumns(view, std::move(columns));
    setTableRows(view, std::move(rows));
    const std::vector<float> userWidths = tableUserWidths(state);
    chooseTableWidthMode(view, zone, userWidths, false);
    if (!userWidths.empty()) {
        setRequestedColumnWidths(view, userWidths);
    } else if (!zone.table_content_col_widths.empty()) {
        // A list that parses to nothing requests no widths at all.
        std::vector<float> listed = parseColumnWidthList(zone.table_content_col_widths);
        if (!listed.empty()) setRequestedColumnWidths(view, std::move(listed));
    }
    return view;
}

sf::FloatRect layoutTableViewInRect(KivaUiTableView& view, const sf::FloatRect& rect, float verticalOffset,
                                    float horizontalOffset) {
    const sf::FloatRect tableRect = tableRectBelowFilter(view, rect);
    setTableViewSize(view, tableRect.width, tableRect.height);
    // The offsets go in before arrangeTableView, which lays out the bars from the view as it then
    // stands.
    view.verticalRange.offset = verticalOffset;
    view.horizontalRange.offset = horizontalOffset;
    arrangeTableView(view, tableRect);
    return tableRect;
}

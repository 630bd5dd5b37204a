#pragma once
// A table view made straight from a zone and a column and row list, without
// the stored order, hidden columns, grouping or autofit of the full table
// build; the steps it shares with that build are the functions below.

#include "ui/model/zone_definition.hpp"
#include "ui/runtime/scroll_state.hpp"
#include "ui/runtime/tables/ui_table_view.hpp"

#include <SFML/Graphics/Rect.hpp>

#include <vector>

// The zone's header, resize, filter, sideways-scroll and width-clamp switches.
void setTableViewSwitches(KivaUiTableView& view, const KivaUiZoneDefinition& zone);
// The widths the player is dragging; empty while none are.
std::vector<float> tableUserWidths(const KivaUiListZoneScrollState* state);
// Dragged widths for every column are kept as they are; otherwise an autofit
// table, or one that does not scroll sideways, fits its columns to its width.
void chooseTableWidthMode(KivaUiTableView& view, const KivaUiZoneDefinition& zone, const std::vector<float>& userWidths,
                          bool autofit);
// A fresh view of the zone: switches, style, the columns and rows, and as
// widths the dragged ones, else the zone's width list when it gives any.
KivaUiTableView& buildTableViewForZone(KivaUiTableView& view, const KivaUiZoneDefinition& zone,
                                       std::vector<KivaUiTableColumn> columns, std::vector<KivaUiTableRow> rows,
                                       const KivaUiListZoneScrollState* state);
// Sizes the view to the rectangle, scrolled by the offsets, and lays out its
// bars; answers the rectangle the table takes (below the filter row).
sf::FloatRect layoutTableViewInRect(KivaUiTableView& view, const sf::FloatRect& rect, float verticalOffset,
                                    float horizontalOffset);

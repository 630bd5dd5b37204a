#pragma once
// The changes a user makes to a table's lasting state (sort, order, widths,
// hidden columns, filter), each naming the source the state was made for,
// and the column reordering rule. The caller saves the layout overrides
// right after each change.

#include "ui/model/layout_overrides.hpp"
#include "ui/model/zone_definition.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Left click on the filter toggle: a filter stored open closes, anything
// else opens it. True when the filter is now open.
bool toggleTableFilterOpen(KivaUiTableViewState& state, std::string_view sourceName);
// Right click on the filter toggle: per-column fields (1) <-> one field (0),
// starting from the stored layout, else the zone's.
void toggleTableFilterLayout(KivaUiTableViewState& state, const KivaUiZoneDefinition& zone,
                             std::string_view sourceName);
// Left click on a match-mode toggle. With per-column fields and a column key
// the column's own mode switches, else the table's one mode.
void toggleTableMatchMode(KivaUiTableViewState& state, const KivaUiZoneDefinition& zone, std::string_view sourceName,
                          std::string_view columnKey);

// Header click: same column ascending -> descending -> unsorted -> ascending;
// another column starts ascending. "icon" never sorts (false, no change).
bool toggleTableSortState(KivaUiTableViewState& state, const KivaUiZoneDefinition& zone, std::string_view sourceName,
                          std::string_view columnKey);
// The same cycle on the zone's own sort settings, as the editor's preview
// uses it; nothing is saved.
void cycleZoneTableSort(KivaUiZoneDefinition& zone, std::string_view columnKey);
void storeColumnsMenuChoice(KivaUiTableViewState& state, std::string_view sourceName, bool autofit,
                            const std::vector<std::string>& columnKeys, const std::vector<std::uint8_t>& visibleFlags);
void storeDraggedColumnWidths(KivaUiTableViewState& state, std::string_view sourceName,
                              const std::vector<std::string>& shownKeys, const std::vector<float>& widths);
void storeColumnOrder(KivaUiTableViewState& state, std::string_view sourceName, const std::vector<std::string>& order);

std::vector<std::string> reorderVisibleColumns(const std::vector<std::string>& order,
                                               const std::vector<std::string>& visible, int from, int to);

// A columns-menu row press: the last shown column cannot be hidden.
bool flipColumnsMenuFlag(std::vector<std::uint8_t>& flags, int index);

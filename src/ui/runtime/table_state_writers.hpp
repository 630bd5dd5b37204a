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

// Header click: same column ascending -> descending -> unsorted -> ascending;
// another column starts ascending. "icon" never sorts (false, no change).
bool toggleTableSortState(KivaUiTableViewState& state, const KivaUiZoneDefinition& zone, std::string_view sourceName,
                          std::string_view columnKey);
void storeColumnsMenuChoice(KivaUiTableViewState& state, std::string_view sourceName, bool autofit,
                            const std::vector<std::string>& columnKeys, const std::vector<std::uint8_t>& visibleFlags);
void storeDraggedColumnWidths(KivaUiTableViewState& state, std::string_view sourceName,
                              const std::vector<std::string>& shownKeys, const std::vector<float>& widths);
void storeColumnOrder(KivaUiTableViewState& state, std::string_view sourceName, const std::vector<std::string>& order);

std::vector<std::string> reorderVisibleColumns(const std::vector<std::string>& order,
                                               const std::vector<std::string>& visible, int from, int to);

// A columns-menu row press: the last shown column cannot be hidden.
bool flipColumnsMenuFlag(std::vector<std::uint8_t>& flags, int index);


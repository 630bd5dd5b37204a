/*
 * Applies a user's changes to a table's stored view state, and to the zone's own sort settings for
 * the cycle that bypasses it. A writer raises the has_ or sort_set flag next to the value it
 * stores, and a toggle falls back to the zone's setting while that flag or `present` is unset. The
 * toggles therefore work out the value in force first and stamp the state through markSource
 * afterwards, since the stamp sets `present`. Column reordering and the menu flag flip work on
 * plain lists and touch no state.
 */
#include "ui/runtime/tables/table_state_writers.hpp"

#include "ui/runtime/tables/table_content_layout.hpp"

#include <algorithm>

namespace {

void markSource(KivaUiTableViewState& state, std::string_view sourceName) {
    state.present = true;
    state.source = std::string(sourceName);
}

// The stored layout counts only when the state is present and its flag is set; a value left in an
// absent state is ignored.
int filterLayoutOf(const KivaUiTableViewState& state, const KivaUiZoneDefinition& zone) {
    return state.present && state.has_filter_layout ? state.filter_layout : zone.table_content_filter_layout;
}

int tableMatchOf(const KivaUiTableViewState& state, const KivaUiZoneDefinition& zone) {
    return state.present && state.has_match ? static_cast<int>(state.match) : zone.table_content_match;
}

}  // namespace

bool toggleTableFilterOpen(KivaUiTableViewState& state, std::string_view sourceName) {
    const bool close = state.present && state.has_filter_open && state.filter_open;
    markSource(state, sourceName);
    state.has_filter_open = true;
    state.filter_open = !close;
    return state.filter_open;
}

void toggleTableFilterLayout(KivaUiTableViewState& state, const KivaUiZoneDefinition& zone,
                             std::string_view sourceName) {
    // Read before markSource: once `present` is set, a leftover has_filter_layout would hide the
    // zone's setting.
    const int layout = filterLayoutOf(state, zone);
    markSource(state, sourceName);
    state.has_filter_layout = true;
    state.filter_layout = layout == 1 ? 0 : 1;
}

void toggleTableMatchMode(KivaUiTableViewState& state, const KivaUiZoneDefinition& zone, std::string_view sourceName,
                          std::string_view columnKey) {
    const int layout = filterLayoutOf(state, zone);
    const int tableMode = tableMatchOf(state, zone);
    markSource(state, sourceName);
    if (layout == 1 && !columnKey.empty()) {
        const std::string key(columnKey);
        auto it = state.match_by_column.find(key);
        // A column without an entry of its own starts from the table's mode, so its first click
        // moves on from what the table used; state.match stays as it was.
        const int current = it != state.match_by_column.end() ? static_cast<int>(it->second) : tableMode;
        state.match_by_column[key] = static_cast<KivaUiMatchMode>(nextMatchMode(current));
    } else {
        state.has_match = true;
        state.match = static_cast<KivaUiMatchMode>(nextMatchMode(tableMode));
    }
}

bool toggleTableSortState(KivaUiTableViewState& state, const KivaUiZoneDefinition& zone, std::string_view sourceName,
                          std::string_view columnKey) {
    // Refused before markSource, so the state is not even stamped with the source.
    if (columnKey.empty() || columnKey == "icon") return false;
    std::string current = zone.table_content_sort;
    int dir = zone.table_content_sort_dir == 1 ? 1 : 0;
    // An empty stored sort with sort_set still overrides the zone's, which is how "unsorted" is
    // remembered. With nothing stored and the zone sorting "name" ascending, a first click on
    // "name" goes straight to descending.
    if (state.present && state.sort_set) {
        current = state.sort;
        dir = state.sort_dir == 1 ? 1 : 0;
    }
    markSource(state, sourceName);
    state.sort_set = true;
    if (current == columnKey && dir == 0) {
        state.sort = std::string(columnKey);
        state.sort_dir = 1;
    } else if (current == columnKey) {
        state.sort.clear();
        state.sort_dir = 0;
    } else {
        state.sort = std::string(columnKey);
        state.sort_dir = 0;
    }
    return true;
}

void cycleZoneTableSort(KivaUiZoneDefinition& zone, std::string_view columnKey) {
    if (columnKey.empty() || columnKey == "icon") return;
    if (zone.table_content_sort != columnKey) {
        zone.table_content_sort = std::string(columnKey);
        zone.table_content_sort_dir = 0;
    } else if (zone.table_content_sort_dir == 1) {
        zone.table_content_sort.clear();
        zone.table_content_sort_dir = 0;
    } else {
        zone.table_content_sort_dir = 1;
    }
}

void storeColumnsMenuChoice(KivaUiTableViewState& state, std::string_view sourceName, bool autofit,
                            const std::vector<std::string>& columnKeys, const std::vector<std::uint8_t>& visibleFlags) {
    markSource(state, sourceName);
    state.has_autofit = true;
    state.autofit = autofit;
    // The hidden list is rebuilt whole, not merged. A key without a flag counts as shown: keys a,
    // b, c with flags 1, 0 store just b.
    std::vector<std::string> hidden;
    for (std::size_t i = 0; i < columnKeys.size(); ++i)
        if (i < visibleFlags.size() && visibleFlags[i] == 0) hidden.push_back(columnKeys[i]);
    state.has_hidden = true;
    state.hidden = joinComma(hidden);
}

void storeDraggedColumnWidths(KivaUiTableViewState& state, std::string_view sourceName,
                              const std::vector<std::string>& shownKeys, const std::vector<float>& widths) {
    markSource(state, sourceName);
    state.has_autofit = true;
    state.autofit = false;
    state.has_widths = true;
    // Merges by key, so widths stored earlier for columns not shown now survive; surplus keys or
    // widths are ignored.
    for (std::size_t i = 0; i < shownKeys.size() && i < widths.size(); ++i) state.widths[shownKeys[i]] = widths[i];
}

void storeColumnOrder(KivaUiTableViewState& state, std::string_view sourceName, const std::vector<std::string>& order) {
    markSource(state, sourceName);
    state.has_order = true;
    state.order = joinComma(order);
}

std::vector<std::string> reorderVisibleColumns(const std::vector<std::string>& order,
                                               const std::vector<std::string>& visible, int from, int to) {
    // A bad `from` returns the order unchanged, while a bad `to` is clamped below.
    if (from < 0 || from >= static_cast<int>(visible.size())) return order;
    std::vector<std::string> moved = visible;
    std::string key = std::move(moved[static_cast<std::size_t>(from)]);
    moved.erase(moved.begin() + from);
    // `to` is a gap counted before the removal, so gaps to the right of the taken column shift by
    // one; moving 0 to gap 1 changes nothing.
    if (from < to) --to;
    to = std::clamp(to, 0, static_cast<int>(moved.size()));
    moved.insert(moved.begin() + to, std::move(key));
    std::vector<std::string> out = order;
    std::size_t next = 0;
    // Refills the slots that visible keys held, so hidden columns keep their places. Order a, b,
    // c, d with b hidden, from 0 to 2: the visible keys become c, a, d and the result is c, b, a,
    // d.
    for (auto& k : out)
        if (std::find(visible.begin(), visible.end(), k) != visible.end() && next < moved.size()) k = moved[next++];
    return out;
}

bool flipColumnsMenuFlag(std::vector<std::uint8_t>& flags, int index) {
    if (index < 0 || index >= static_cast<int>(flags.size())) return false;
    auto& flag = flags[static_cast<std::size_t>(index)];
    if (flag == 1) {
        if (std::count(flags.begin(), flags.end(), std::uint8_t{1}) <= 1) return false;
        flag = 0;
    } else {
        flag = 1;
    }
    return true;
}

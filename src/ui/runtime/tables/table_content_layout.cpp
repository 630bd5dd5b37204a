/*
 * Builds the layout of a table zone from source data, the zone's settings, the stored view state
 * and live input. The build runs as a fixed chain of steps over one TableAssembly: columns are
 * ordered and hidden, rows filtered, sorted and given group headers, widths and row height worked
 * out, and then columns and rows are moved into the view. Arranging the view at its scroll offsets
 * is a separate last stage. The helpers before the chain hold the list, filter and compare rules,
 * and scrolling to a selection works on a view already built.
 */
#include "ui/runtime/tables/table_content_layout.hpp"

#include "base/localisation.hpp"
#include "ui/model/layout_overrides.hpp"
#include "ui/model/zone_key_groups.hpp"
#include "base/text_util.hpp"
#include "ui/runtime/game_hooks.hpp"
#include "ui/runtime/tables/table_text_measure.hpp"
#include "ui/runtime/tables/table_view_for_zone.hpp"
#include "widgets/styled_text.hpp"
#include "widgets/utf8_fold.hpp"
#include "platform/text_trim.hpp"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <map>
#include <numeric>
#include <set>

namespace {

bool contains(const std::vector<std::string>& list, std::string_view key) {
    return std::find(list.begin(), list.end(), key) != list.end();
}

// The row's cells in the order `from` names them; a cell named once is moved,
// not copied, and the row keeps its cells when the order is already theirs.
void pickCells(std::vector<KivaUiTableCell>& cells, const std::vector<int>& from) {
    const int n = static_cast<int>(cells.size());
    // Only an exact identity of the same length may return early; a row with too few or too many
    // cells still has to be brought to the length of `from`.
    bool same = from.size() == cells.size();
    for (std::size_t i = 0; same && i < from.size(); ++i) same = from[i] == static_cast<int>(i);
    if (same) return;
    std::vector<KivaUiTableCell> out;
    out.reserve(from.size());
    for (std::size_t k = 0; k < from.size(); ++k) {
        const int index = from[k];
        const auto first = static_cast<std::size_t>(std::find(from.begin(), from.end(), index) - from.begin());
        // An index the row does not have gives a blank cell, so a short row is padded and cell k
        // belongs to column k afterwards. Cells A, B, C with {2, 0, 2, 5} become C, A, a copy of
        // C, and a blank.
        if (index < 0 || index >= n)
            out.push_back(KivaUiTableCell{});
        else if (first < k)
            out.push_back(out[first]);  // named again: a copy of the moved cell
        else
            out.push_back(std::move(cells[static_cast<std::size_t>(index)]));
    }
    cells = std::move(out);
}

}  // namespace

// Trims each piece and drops empty ones, so "a, ,b," gives a and b, and an empty text gives an
// empty list.
std::vector<std::string> splitCommaList(std::string_view text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = text.find(',', start);
        const std::size_t end = comma == std::string_view::npos ? text.size() : comma;
        const std::string_view piece = trimmedView(text.substr(start, end - start), kBlanks);
        if (!piece.empty()) out.emplace_back(piece);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return out;
}

// The named keys come first, then the rest in their own order. Unknown and repeated names are
// dropped: keys a, b, c with "c,x,c" give c, a, b. No key is lost, so a column added to a source
// later still shows up with an old order text.
std::vector<std::string> resolveColumnOrder(const std::vector<std::string>& keys, std::string_view orderText) {
    std::vector<std::string> out;
    out.reserve(keys.size());
    for (auto& named : splitCommaList(orderText))
        if (contains(keys, named) && !contains(out, named)) out.push_back(std::move(named));
    for (const auto& key : keys)
        if (!contains(out, key)) out.push_back(key);
    return out;
}

// The items "", a, "", b give "a,,b"; splitCommaList reads that back as a and b.
std::string joinComma(const std::vector<std::string>& keys) {
    std::string out;
    // Empty items at the front add nothing; one in the middle leaves two commas.
    for (const std::string& key : keys) {
        if (!out.empty()) out.push_back(',');
        out += key;
    }
    return out;
}

// Only the integer at the front of the text counts. Whether one was read is not reported, and the
// value starts at 0.
long long tableCellNumber(std::string_view text) {
    long long value = 0;
    (void)readLeadingInteger(text, value, nullptr, kBlanks);
    return value;
}

int compareTableCellTexts(std::string_view a, std::string_view b, bool numeric) {
    if (numeric) {
        const long long x = tableCellNumber(a);
        const long long y = tableCellNumber(b);
        // Compared rather than subtracted, as the difference of two long long values can overflow.
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    const int c = utf8FoldCompare(a, b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Mode 1 matches at the start and 2 at the end; any other value, 0 included, matches anywhere.
bool tableCellMatches(std::string_view cellText, std::string_view filterText, int mode) {
    if (mode == 1) return utf8StartsWithFolded(cellText, filterText);
    if (mode == 2) return utf8EndsWithFolded(cellText, filterText);
    return utf8ContainsFolded(cellText, filterText);
}

// One matching text column is enough to keep the row. `columns` must be in the order of the row's
// cells; given the shown columns, a hidden text cannot match. A row with only icon cells fails any
// filter that is not empty.
bool rowFailsUnifiedFilter(const KivaUiTableRow& row, const std::vector<KivaUiTableColumn>& columns,
                           std::string_view filterText, int mode) {
    if (filterText.empty()) return false;
    const std::size_t n = std::min(columns.size(), row.cells.size());
    for (std::size_t c = 0; c < n; ++c)
        if (columns[c].kind != KivaUiTableCellKind::icon && tableCellMatches(row.cells[c].text, filterText, mode))
            return false;
    return true;
}

// Every filled field must match, unlike the unified filter, where one column is enough. Fields and
// modes are indexed like the columns; an empty or missing field tests nothing, and a missing mode
// means a match anywhere.
bool rowFailsColumnFilters(const KivaUiTableRow& row, const std::vector<KivaUiTableColumn>& columns,
                           const std::vector<std::string>& fields, const std::vector<int>& modes) {
    const std::size_t n = std::min(columns.size(), row.cells.size());
    for (std::size_t c = 0; c < n; ++c) {
        if (columns[c].kind == KivaUiTableCellKind::icon || c >= fields.size() || fields[c].empty()) continue;
        const int mode = c < modes.size() ? modes[c] : 0;
        if (!tableCellMatches(row.cells[c].text, fields[c], mode)) return true;
    }
    return false;
}

// Serves as the less-than of a sort, so equal rows must answer false both ways. The group rank is
// compared first and ignores `descending`, which turns only the order inside a group.
bool compareTableRows(const KivaUiTableRow& a, const KivaUiTableRow& b, const std::vector<std::string>& groupOrder,
                      int sortColumn, bool numeric, bool descending) {
    if (!groupOrder.empty()) {
        // Unlisted groups (and rows without one) come after every listed group.
        auto rank = [&](const std::string& group) {
            return static_cast<std::size_t>(std::find(groupOrder.begin(), groupOrder.end(), group) -
                                            groupOrder.begin());
        };
        const std::size_t ra = rank(a.groupLabel), rb = rank(b.groupLabel);
        if (ra != rb) return ra < rb;
    }
    // Without a sort column, rows of one group count as equal, and a stable sort leaves them in
    // their order.
    if (sortColumn < 0) return false;
    static const std::string kEmpty;
    const auto c = static_cast<std::size_t>(sortColumn);
    // A row too short for the sort column compares as an empty text.
    const std::string& ta = c < a.cells.size() ? a.cells[c].text : kEmpty;
    const std::string& tb = c < b.cells.size() ? b.cells[c].text : kEmpty;
    const int order = compareTableCellTexts(ta, tb, numeric);
    return descending ? order > 0 : order < 0;
}

void applyTableScroll(const sf::FloatRect& tableRect, KivaUiTableView& view, KivaUiListZoneScrollState& state) {
    if (!state.scrollToSelection) return;
    const bool dragging = state.verticalBarDragged || state.horizontalBarDragged || state.resizing ||
                          state.headerPressed || state.verticalBar.dragging;
    const std::size_t n = view.rows.size();
    // Returns with scrollToSelection still set, so the request waits until the drag has ended or a
    // row is selected.
    if (dragging || state.selectedRow < 0 || n == 0) return;
    // The rows share one height, so it follows from the content height and the row count. With
    // rows of 20, a body of 100 and offset 0, selected row 7 spans 140 to 160 and the offset
    // becomes 160 - 100 = 60. A row already in full view changes nothing.
    const float h = tableContentHeight(view) / static_cast<float>(n);
    const float top = static_cast<float>(state.selectedRow) * h;
    const float offset = view.verticalRange.offset;
    const float body = std::max(0.f, tableRect.height - tableHeaderArea(view));
    if (top < offset)
        view.verticalRange.offset = top;
    else if (top + h > offset + body)
        view.verticalRange.offset = std::max(0.f, top + h - body);
    // The view was arranged with the old offset, so its placement has to be worked out again.
    arrangeTableView(view, tableRect);
    // Revealed once: the player may scroll away from the selection again.
    state.scrollToSelection = false;
}

// Fills `hit` only on success; a cell no more than 1 wide or high takes no press.
bool classifyFilterCellHit(const KivaUiTableLayout& layout, float px, float py, const sf::FloatRect& cell, int column,
                           KivaUiTableHit& hit) {
    if (cell.width <= 1.f || cell.height <= 1.f || !cell.contains(px, py)) return false;
    hit.column = column;
    // The toggle lies inside the filter cell, so it is tested first; otherwise the field would
    // take its presses.
    if (layout.matchChooser && isOnMatchModeToggle(cell, px, py)) {
        hit.kind = KivaUiTablePart::matchToggle;
        // A column outside the per-column list, such as -1, gets the common match mode.
        const bool own = column >= 0 && column < static_cast<int>(layout.columnMatchModes.size());
        hit.matchMode = own ? layout.columnMatchModes[static_cast<std::size_t>(column)] : layout.matchMode;
        return true;
    }
    hit.kind = KivaUiTablePart::filterField;
    return true;
}

void clearSelectedRowKeys(KivaUiListZoneScrollState& state) {
    state.selectedRowKey.clear();
    state.selectedColumnKey.clear();
}

// Swapping with an empty vector gives the memory back; clear() alone would keep the capacity.
void clearTableRows(std::vector<KivaUiTableRow>& rows) { std::vector<KivaUiTableRow>().swap(rows); }

KivaUiListZoneScrollState& editorListScrollState(KivaUiListScrollStateMap& editorStates, std::string_view key) {
    return listScrollStateFor(editorStates, std::string(key));
}

namespace {

// What the steps of one table build share.
struct TableAssembly {
    // The references belong to the caller, and the steps reorder, filter and finally move out the
    // rows of `data`, so an assembly serves one build.
    KivaUiTableLayout& layout;
    const KivaUiZoneDefinition& zone;
    KivaUiTableSourceData& data;
    const KivaUiTableLiveInput* live = nullptr;  // null without a scroll state
    const KivaUiTableViewState* state = nullptr;
    std::vector<std::string> defaultKeys{};
    std::map<std::string, float> widthOf{};
    std::vector<std::string> zoneOrder{};
    std::vector<std::string> hidden{};
    std::vector<KivaUiTableColumn> ordered{};
    // Indexes into `ordered`, not `shown`, so a hidden column can still group the rows.
    std::vector<int> groupColumns{};
    std::vector<KivaUiTableColumn> shown{};
    std::string sortKey{};
    bool descending = false;
    // An index into `shown`, or -1 when the rows are not sorted by a column.
    int sortColumn = -1;
    std::vector<std::string> groupOrder{};
    KivaUiTableStyle style{};
    float lineHeight = 0.f;
    int iconLines = 1;
    int maxLines = 1;
    unsigned fontSize = 1;
    bool resizing = false;
    bool autofit = false;
    bool overflow = false;
};

// Column keys in default order with their widths, then the zone's order and widths.
void takeDefaultAndZoneColumns(TableAssembly& a) {
    for (const auto& column : a.data.columns) {
        a.defaultKeys.push_back(column.key);
        a.widthOf.emplace(column.key, column.width);
    }
    const KivaUiZoneDefinition& zone = a.zone;
    // Starts from the source's own order; the zone's text may name only some columns, and the
    // others follow.
    a.zoneOrder = zone.table_content_column_order.empty()
                      ? a.defaultKeys
                      : resolveColumnOrder(a.defaultKeys, zone.table_content_column_order);
    // Widths are matched by position in the zone's order, not the source's: order "b,a" with
    // widths 50 and 80 gives b 50 and a 80. Surplus numbers are ignored, and columns without one
    // keep the source's width.
    if (!zone.table_content_col_widths.empty()) {
        const auto numbers = parseColumnWidthList(zone.table_content_col_widths);
        for (std::size_t i = 0; i < numbers.size() && i < a.zoneOrder.size(); ++i)
            a.widthOf[a.zoneOrder[i]] = numbers[i];
    }
}

// The stored state; one made for another source is ignored entirely.
void findStoredState(TableAssembly& a, const KivaUiTableViewState* storedState) {
    // A preview shows the zone's own settings, so it ignores the stored state. A state with an
    // empty source name fits any source.
    const KivaUiTableViewState* state = a.data.preview ? nullptr : storedState;
    if (state && (!state->present || (!state->source.empty() && state->source != a.layout.sourceName))) state = nullptr;
    a.state = state;
}

// The effective order, the hidden list and the stored widths.
void applyStoredOrderAndWidths(TableAssembly& a) {
    const KivaUiTableViewState* state = a.state;
    // The has_ flags tell "stored as empty" from "not stored": a stored empty hidden list shows
    // every column, even those the zone hides.
    a.layout.columnOrder = state && state->has_order ? resolveColumnOrder(a.defaultKeys, state->order) : a.zoneOrder;
    a.hidden =
        splitCommaList(state && state->has_hidden ? std::string_view(state->hidden) : a.zone.table_content_hidden);
    // Stored widths come after the zone's, so they win. Keys the source no longer has are skipped.
    if (state && state->has_widths)
        for (const auto& [key, width] : state->widths)
            if (a.widthOf.count(key)) a.widthOf[key] = width;
}

// Columns in display order; cells follow.
void orderColumns(TableAssembly& a) {
    // Records for each display position the source column it came from. The rows' cells then
    // follow the same list, so cell i belongs to ordered[i] from here on.
    std::vector<int> sourceIndex;
    for (const auto& key : a.layout.columnOrder) {
        for (std::size_t i = 0; i < a.data.columns.size(); ++i) {
            if (a.data.columns[i].key != key) continue;
            a.ordered.push_back(a.data.columns[i]);
            a.ordered.back().width = a.widthOf[key];
            sourceIndex.push_back(static_cast<int>(i));
            break;
        }
    }
    for (auto& row : a.data.rows) pickCells(row.cells, sourceIndex);
}

// Each row's group label: the texts of its group columns.
void labelGroups(TableAssembly& a) {
    // The label follows the display order of the columns, not the order in the group setting.
    // Empty texts are left out, so "Axe", "" and "Rare" give "Axe, Rare". A row whose group texts
    // are all empty keeps an empty label and belongs to no group.
    const std::vector<std::string> groupKeys = splitCommaList(a.zone.table_content_group);
    for (std::size_t i = 0; i < a.ordered.size(); ++i)
        if (contains(groupKeys, a.ordered[i].key)) a.groupColumns.push_back(static_cast<int>(i));
    if (a.groupColumns.empty()) return;
    for (auto& row : a.data.rows) {
        std::string label;
        for (int c : a.groupColumns) {
            if (c >= static_cast<int>(row.cells.size())) continue;
            const auto& text = row.cells[static_cast<std::size_t>(c)].text;
            if (text.empty()) continue;
            if (!label.empty()) label += ", ";
            label += text;
        }
        row.groupLabel = std::move(label);
    }
}

// The shown columns; at least one stays.
void pickShownColumns(TableAssembly& a) {
    std::vector<int> shownIndex;
    for (std::size_t i = 0; i < a.ordered.size(); ++i) {
        if (contains(a.hidden, a.ordered[i].key)) continue;
        a.shown.push_back(a.ordered[i]);
        shownIndex.push_back(static_cast<int>(i));
    }
    // With every column hidden, the first in display order is shown, so later steps have a column
    // to work with unless the source has none.
    if (a.shown.empty() && !a.ordered.empty()) {
        a.shown.push_back(a.ordered.front());
        shownIndex.push_back(0);
    }
    for (const auto& column : a.shown) a.layout.visibleColumnKeys.push_back(column.key);
    // From here on cell i belongs to shown[i]; filtering, sorting and measuring all index the
    // cells that way.
    for (auto& row : a.data.rows) pickCells(row.cells, shownIndex);
}

// The zone's own filter switch has the last word: with it off, neither an open state nor a preview
// shows a filter. The layout and match choices come from the stored state when it has them, else
// from the zone.
void setFilterFlags(TableAssembly& a) {
    const KivaUiTableViewState* state = a.state;
    const KivaUiZoneDefinition& zone = a.zone;
    KivaUiTableLayout& layout = a.layout;
    const bool stateFilterOpen = state && state->has_filter_open && state->filter_open;
    const bool previewOpen = a.data.preview && a.live && a.live->previewFilterOpen;
    layout.filterShown = zone.table_content_filter && (stateFilterOpen || previewOpen);
    const int filterLayout =
        state && state->has_filter_layout ? state->filter_layout : zone.table_content_filter_layout;
    layout.columnFilters = layout.filterShown && filterLayout == 1;
    layout.matchChooser = layout.filterShown && zone.table_content_match_ui == 1;
    layout.matchMode = state && state->has_match ? static_cast<int>(state->match) : zone.table_content_match;
    // Each shown column starts with the common mode, then a stored mode for its key replaces it.
    // The list is therefore as long as `shown`, which the column filters and the hit test index.
    layout.columnMatchModes.assign(a.shown.size(), layout.matchMode);
    if (state)
        for (std::size_t i = 0; i < a.shown.size(); ++i) {
            auto it = state->match_by_column.find(a.shown[i].key);
            if (it != state->match_by_column.end()) layout.columnMatchModes[i] = static_cast<int>(it->second);
        }
}

// Filtering keeps the order of the rows that stay.
void filterRows(TableAssembly& a) {
    const KivaUiTableLayout& layout = a.layout;
    // The filter texts come from the live input, so without one the rows stay whole even if the
    // filter is shown.
    if (!layout.filterShown || !a.live) return;
    auto& rows = a.data.rows;
    auto drop = [&](auto&& fails) { rows.erase(std::remove_if(rows.begin(), rows.end(), fails), rows.end()); };
    if (layout.columnFilters)
        drop([&](const KivaUiTableRow& row) {
            return rowFailsColumnFilters(row, a.shown, a.live->columnFilterTexts, layout.columnMatchModes);
        });
    else
        drop([&](const KivaUiTableRow& row) {
            return rowFailsUnifiedFilter(row, a.shown, a.live->singleFilterText, layout.matchMode);
        });
}

// The sort column: a stored sort with an empty key means unsorted.
void findSortColumn(TableAssembly& a) {
    // A stored sort replaces both the key and the direction of the zone, so the two never mix.
    a.sortKey = a.zone.table_content_sort;
    a.descending = a.zone.table_content_sort_dir == 1;
    if (a.state && a.state->sort_set) {
        a.sortKey = a.state->sort;
        a.descending = a.state->sort_dir == 1;
    }
    // No match below, as when the sort column is hidden, leaves sortColumn at -1 and the rows
    // unsorted.
    if (a.sortKey.empty() || a.sortKey == "icon") return;
    for (std::size_t i = 0; i < a.shown.size(); ++i)
        if (a.shown[i].key == a.sortKey) {
            a.sortColumn = static_cast<int>(i);
            return;
        }
}

// The distinct group labels in the order of first appearance.
void collectGroupOrder(TableAssembly& a) {
    // Runs after filtering, so a group with no rows left is not listed, and before sorting, since
    // the comparison ranks groups by this list.
    if (a.groupColumns.empty()) return;
    for (const auto& row : a.data.rows)
        if (!row.groupLabel.empty() && !contains(a.groupOrder, row.groupLabel)) a.groupOrder.push_back(row.groupLabel);
}

// A stable sort by group, then by the sort column.
void sortRows(TableAssembly& a) {
    if (a.groupColumns.empty() && a.sortColumn < 0) return;
    const bool numeric = a.sortColumn >= 0 && a.shown[static_cast<std::size_t>(a.sortColumn)].numeric;
    // Stability keeps equal rows in source order. Labels B, A, none, B sort to B, B, A, none, as
    // groups rank by first appearance and rows without one go last.
    std::stable_sort(a.data.rows.begin(), a.data.rows.end(), [&](const KivaUiTableRow& x, const KivaUiTableRow& y) {
        return compareTableRows(x, y, a.groupOrder, a.sortColumn, numeric, a.descending);
    });
}

// A header row before each run of rows of one group.
void insertGroupHeaders(TableAssembly& a) {
    // Needs sorted rows: each group is then a single run and gets one header. Unsorted rows would
    // repeat a header whenever a label came back.
    if (a.groupColumns.empty()) return;
    std::vector<KivaUiTableRow> withHeaders;
    withHeaders.reserve(a.data.rows.size() + a.groupOrder.size());
    std::string previous;
    for (auto& row : a.data.rows) {
        // Rows without a group get no header of their own.
        if (row.groupLabel.empty()) {
            previous.clear();
        } else if (row.groupLabel != previous) {
            KivaUiTableRow header;
            // A header stands for no source row, so it carries -1 and has no cells; code that
            // reads cells by column has to check their count or isGroup.
            header.sourceIndex = -1;
            header.isGroup = true;
            header.groupLabel = row.groupLabel;
            withHeaders.push_back(std::move(header));
            previous = row.groupLabel;
        }
        // Moved only after the label was copied to the header and to `previous`.
        withHeaders.push_back(std::move(row));
    }
    a.data.rows = std::move(withHeaders);
}

// The style and the line heights of icons and wrapped texts.
void takeStyleAndLines(TableAssembly& a) {
    a.style = tableStyleFromZone(a.zone);
    a.lineHeight = static_cast<float>(a.style.fontSize) + 2.f;
    const bool hasIcon =
        std::any_of(a.shown.begin(), a.shown.end(), [](const auto& c) { return c.kind == KivaUiTableCellKind::icon; });
    // The lines an icon 32 high needs: font size 14 gives lines of 16 and 2 of them, size 12 gives
    // lines of 14 and 3.
    a.iconLines = hasIcon && a.lineHeight > 0.f ? std::max(1, static_cast<int>(std::ceil(32.f / a.lineHeight))) : 1;
    a.maxLines = std::max(1, a.zone.table_content_max_lines);
    // Clamped before the cast, as a negative size would turn into a huge unsigned one.
    a.fontSize = static_cast<unsigned>(std::clamp(a.style.fontSize, 1, 512));
}

// The narrowest width at which the text wraps into at most maxLines lines,
// between minW and pref.
float narrowestWrappedWidth(const sf::Font* font, unsigned fontSize, const std::string& text, float minW, float pref,
                            int maxLines) {
    // Bisection: minW is known to be too narrow once the first test fails, so `lo` stays too
    // narrow and `hi` moves only to widths that fit. Ten halvings bring a span of 1024 down to 1.
    // If the text does not fit even at pref, which a column maximum can cause, no step lowers `hi`
    // and pref comes back.
    auto lines = [&](float width) { return wrappedLineCount(text, font, fontSize, width); };
    if (lines(minW) <= maxLines) return minW;
    float lo = minW, hi = pref;
    for (int k = 0; k < 10; ++k) {
        const float mid = (lo + hi) / 2.f;
        if (lines(mid) <= maxLines)
            hi = mid;
        else
            lo = mid;
    }
    return hi;
}

// Each shown column's preferred width and the least it may shrink to.
void measureColumnWidths(const TableAssembly& a, const sf::Font* font, std::vector<float>& preferred,
                         std::vector<float>& minimal) {
    const std::vector<KivaUiTableColumn>& shown = a.shown;
    const float minW = std::max(a.zone.table_content_col_min, 1.f);
    const float maxW = a.zone.table_content_col_max;
    // A maximum of 0 or less means no limit, and one below the minimum is raised to it.
    auto limit = [&](float w) { return maxW > 0.f ? std::min(w, std::max(minW, maxW)) : w; };
    preferred.assign(shown.size(), 0.f);
    minimal.assign(shown.size(), 0.f);
    // Texts are measured once per font and size, not once per build.
    KivaTableTextMeasures* measures = tableTextMeasures(font, a.fontSize);
    auto textWidth = [&](const std::string& text) {
        // Without measures each text counts as 0 wide, so columns fall back to their minimum
        // widths.
        return measures && !text.empty() ? measureTableText(*measures, text).width : 0.f;
    };
    for (std::size_t c = 0; c < shown.size(); ++c) {
        if (shown[c].kind == KivaUiTableCellKind::icon) {
            // An icon column has one width for both, so it gives nothing away when space is short.
            preferred[c] = minimal[c] = limit(std::max(36.f, minW));
            continue;
        }
        // The title and each cell get 8 of padding, and the widest sets the preferred width. Group
        // headers are left out, as they have no cells.
        float pref = std::max(minW, textWidth(shown[c].title) + 8.f);
        for (const auto& row : a.data.rows)
            if (!row.isGroup && c < row.cells.size()) pref = std::max(pref, textWidth(row.cells[c].text) + 8.f);
        pref = limit(pref);
        float need = minW;
        for (const auto& row : a.data.rows) {
            if (row.isGroup || c >= row.cells.size()) continue;
            const std::string& text = row.cells[c].text;
            // With one line per row nothing wraps, so the row asks for the full preferred width.
            float rowNeed = pref;
            if (measures && !text.empty() && a.maxLines != 1 && pref > minW + 0.5f)
                rowNeed = narrowestWrappedWidth(font, a.fontSize, text, minW, pref, a.maxLines);
            need = std::max(need, rowNeed);
        }
        preferred[c] = pref;
        // Keeps the minimal width between minW and the preferred one, as distributeColumnWidths
        // interpolates between the two.
        minimal[c] = std::max(minW, std::min(pref, need));
    }
}

// The width the columns may fill: the inner width less the filter controls'
// reserve, and less a scroll bar when the rows overflow the body.
float availableColumnWidth(const TableAssembly& a) {
    const KivaUiZoneDefinition& zone = a.zone;
    float reserve = 4.f;
    // Depends on the zone's filter setting, not on whether the filter is open, so opening it does
    // not change this reserve. An inner width of 400 without a match chooser leaves 372, or 362
    // when the rows overflow.
    if (zone.table_content_filter) reserve = zone.table_content_match_ui == 1 ? 84.f : 28.f;
    float available = std::max(32.f, a.layout.innerRect.width - reserve);
    float bodyH = a.layout.innerRect.height;
    if (a.layout.filterShown) bodyH -= a.style.filterRowHeight;
    bodyH = std::max(1.f, bodyH - a.style.headerHeight);
    // Uses the style's row height before setRowHeight raises it, and counts at least one row for
    // an empty table.
    const float rowsH = a.style.rowHeight * static_cast<float>(std::max<std::size_t>(a.data.rows.size(), 1));
    if (rowsH > bodyH + 0.5f) available = std::max(32.f, available - 10.f);
    return available;
}

// Shares the available width out: text columns stretch, icon columns keep
// their width; an overflow shrinks text columns towards their minimum.
void distributeColumnWidths(TableAssembly& a, const std::vector<float>& preferred, const std::vector<float>& minimal,
                            float available) {
    std::vector<KivaUiTableColumn>& shown = a.shown;
    float total = 0.f, stretch = 0.f, fixed = 0.f, minSum = 0.f;
    for (std::size_t c = 0; c < shown.size(); ++c) {
        total += preferred[c];
        if (shown[c].kind == KivaUiTableCellKind::icon) {
            fixed += preferred[c];
        } else {
            stretch += preferred[c];
            minSum += minimal[c];
        }
    }
    // What is left for text columns once the icons have their width; it can be negative when the
    // icons alone are too wide.
    const float freeW = available - fixed;
    std::vector<float> result(preferred);
    a.overflow = total > available + 0.5f;
    if (!a.overflow) {
        // Text columns grow in proportion: with 316 available, an icon of 36 and texts of 40 and
        // 100, the free 280 is twice the 140 wanted, so they get 80 and 200. With icon columns
        // alone, those share the whole width instead.
        if (stretch > 0.5f) {
            for (std::size_t c = 0; c < shown.size(); ++c)
                if (shown[c].kind != KivaUiTableCellKind::icon)
                    result[c] = preferred[c] * std::max(freeW, 0.f) / stretch;
        } else if (total > 0.5f) {
            for (std::size_t c = 0; c < shown.size(); ++c) result[c] = available * preferred[c] / total;
        }
    } else if (minSum > 0.5f && minSum <= freeW) {
        for (std::size_t c = 0; c < shown.size(); ++c) {
            if (shown[c].kind == KivaUiTableCellKind::icon) continue;
            // Each column gets its minimum plus a share of the spare width by how far it was to
            // shrink. Free width 220, preferred 100 and 180, minimal 60 and 100: the spare 60 over
            // a span of 120 gives 80 and 140. A span near 0 would divide by almost nothing, so the
            // minima are taken.
            result[c] = stretch - minSum > 0.5f
                            ? minimal[c] + (freeW - minSum) * (preferred[c] - minimal[c]) / (stretch - minSum)
                            : minimal[c];
        }
    } else if (freeW > 0.5f && minSum > 0.5f) {
        // Even the minima do not fit, so they are scaled down together: 60 and 100 in a free width
        // of 80 become 30 and 50.
        for (std::size_t c = 0; c < shown.size(); ++c)
            if (shown[c].kind != KivaUiTableCellKind::icon) result[c] = freeW * minimal[c] / minSum;
    } else if (total > 0.5f) {
        // The icons leave no room, or there are no text columns, so icon columns shrink in the
        // same proportion as the rest.
        for (std::size_t c = 0; c < shown.size(); ++c)
            result[c] = available * minimal[c] / std::max(minSum + fixed, 1.f);
    }
    for (std::size_t c = 0; c < shown.size(); ++c) shown[c].width = result[c];
}

// Autofit, skipped while a column divider is dragged.
void autofitColumns(TableAssembly& a, const sf::Font* font) {
    a.resizing = a.live && a.live->resizing;
    // Leaves `autofit` and `overflow` false, so during the drag rows get one text line and the
    // widths come from the drag.
    if (a.resizing) return;
    a.autofit = a.state && a.state->has_autofit ? a.state->autofit : a.zone.table_content_autofit;
    if (!a.autofit || a.shown.empty()) return;
    std::vector<float> preferred, minimal;
    measureColumnWidths(a, font, preferred, minimal);
    distributeColumnWidths(a, preferred, minimal, availableColumnWidth(a));
}

// Rows grow to their icon or to the wrapped lines an overflowing autofit needs.
void setRowHeight(TableAssembly& a) {
    // Only an overflow squeezes columns below their preferred width, so only then do texts need
    // more than one line. With font size 14 and 3 lines the height is at least 3 * 16 + 4 = 52;
    // the style's own height is kept if larger.
    const int linesPerRow = a.autofit && a.overflow ? a.maxLines : 1;
    a.style.rowHeight =
        std::max(a.style.rowHeight, a.lineHeight * static_cast<float>(std::max(a.iconLines, linesPerRow)) + 4.f);
    a.style.linesPerRow = linesPerRow;
}

// Hands the finished style, columns and rows to a fresh view. `shown` and the data's rows are
// moved from here, so later steps must read view.columns and view.rows, and widths and row height
// have to be final before this.
void fillTableView(TableAssembly& a) {
    const KivaUiZoneDefinition& zone = a.zone;
    KivaUiTableView& view = a.layout.view;
    view = KivaUiTableView{};
    setTableViewSwitches(view, zone);
    view.filterShown = a.layout.filterShown;
    view.columnFilters = a.layout.columnFilters;
    setTableStyle(view, a.style);
    setTableColumns(view, std::move(a.shown));
    setTableRows(view, std::move(a.data.rows));
}

void chooseWidthMode(TableAssembly& a) {
    // `live` may be null, but `resizing` is true only when it is set, so the read of dragWidths is
    // guarded.
    chooseTableWidthMode(a.layout.view, a.zone, a.resizing ? a.live->dragWidths : std::vector<float>{}, a.autofit);
}

void markSortAndDrop(TableAssembly& a) {
    KivaUiTableView& view = a.layout.view;
    if (a.sortColumn >= 0) {
        view.sortColumn = a.sortColumn;
        view.sortDescending = a.descending;
    }
    // The drop mark needs a header press in progress; a leftover drop column alone does not show
    // one.
    if (a.live && a.live->headerPressed && a.live->dropColumn >= 0) view.dropColumn = a.live->dropColumn;
}

// The selected row by key, and what the scroll state learns of the columns.
void keepScrollState(TableAssembly& a, KivaUiTableLiveOutput* liveOut) {
    if (!a.live) return;
    KivaUiTableView& view = a.layout.view;
    // The selection is followed by row key, as filtering, sorting and group headers change the row
    // numbers. A selected row that was filtered out gives -1, and an empty key selects nothing, so
    // rows without a key are not matched.
    int selected = -1;
    if (!a.live->selectedRowKey.empty())
        for (std::size_t i = 0; i < view.rows.size(); ++i)
            if (view.rows[i].key == a.live->selectedRowKey) {
                selected = static_cast<int>(i);
                break;
            }
    view.selectedRow = selected;
    if (!liveOut) return;
    liveOut->selectedRow = selected;
    liveOut->visibleColumnKeys = a.layout.visibleColumnKeys;
    liveOut->columnOrderKeys = a.layout.columnOrder;
    liveOut->columnLabels.clear();
    // Labels cover hidden columns too and run parallel to columnOrderKeys, not to
    // visibleColumnKeys.
    for (const auto& column : a.ordered)
        liveOut->columnLabels.push_back(column.menuLabel.empty() ? column.title : column.menuLabel);
    // Counted from the view, as `shown` has been moved away by now.
    liveOut->columnFilterCount = a.layout.columnFilters ? view.columns.size() : 0;
}

}  // namespace

void assembleTableContentLayout(KivaUiTableLayout& layout, const KivaUiZoneDefinition& zone,
                                const sf::FloatRect& zoneRect, KivaUiTableSourceData data,
                                const KivaUiTableViewState* storedState, const KivaUiTableLiveInput* live,
                                KivaUiTableLiveOutput* liveOut, const sf::Font* font, float verticalOffset,
                                float horizontalOffset) {
    assembleUnarrangedTableContentLayout(layout, zone, zoneRect, std::move(data), storedState, live, liveOut, font);
    // An unknown source leaves `built` false and an empty view, so there is nothing to arrange.
    if (layout.built) arrangeTableContentLayout(layout, verticalOffset, horizontalOffset);
}

void arrangeTableContentLayout(KivaUiTableLayout& layout, float verticalOffset, float horizontalOffset) {
    // Kept apart from the build so that new scroll offsets can be applied without filtering,
    // sorting and measuring again.
    layout.tableRect = layoutTableViewInRect(layout.view, layout.innerRect, verticalOffset, horizontalOffset);
}

void assembleUnarrangedTableContentLayout(KivaUiTableLayout& layout, const KivaUiZoneDefinition& zone,
                                          const sf::FloatRect& zoneRect, KivaUiTableSourceData data,
                                          const KivaUiTableViewState* storedState, const KivaUiTableLiveInput* live,
                                          KivaUiTableLiveOutput* liveOut, const sf::Font* font) {
    // A reused layout lets go of the rows of its last build first.
    clearTableRows(layout.view.rows);
    layout = KivaUiTableLayout{};
    layout.innerRect = tableInnerRect(zoneRect);
    // Stops with only innerRect set and `built` false; liveOut is not touched, so it keeps its
    // former values.
    if (data.source < 0 || data.source > 5) return;
    layout.sourceName = tableContentSourceName(data.source);
    layout.emptyText = std::move(data.emptyText);
    layout.built = true;

    // Live input without a scroll state counts as none: no filter texts, drag widths or selection
    // are read, and liveOut is not written.
    TableAssembly a{layout, zone, data, live && live->hasScrollState ? live : nullptr};
    // The order of the steps matters. Groups are labelled while hidden columns still have their
    // cells; filtering comes before the group order is collected, and that before sorting; headers
    // need the sorted runs. Line heights and widths must be known before the row height, and the
    // view is filled only when all of these are settled. The steps after it work on the view.
    takeDefaultAndZoneColumns(a);
    findStoredState(a, storedState);
    applyStoredOrderAndWidths(a);
    orderColumns(a);
    labelGroups(a);
    pickShownColumns(a);
    setFilterFlags(a);
    filterRows(a);
    findSortColumn(a);
    collectGroupOrder(a);
    sortRows(a);
    insertGroupHeaders(a);
    takeStyleAndLines(a);
    autofitColumns(a, font);
    setRowHeight(a);
    fillTableView(a);
    chooseWidthMode(a);
    markSortAndDrop(a);
    keepScrollState(a, liveOut);
}

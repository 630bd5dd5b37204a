/*
 * Builds a table ready to draw from a zone's settings, its source data, the stored view state and
 * the live input. Column order and widths come first, then group labels, hidden columns,
 * filtering, sorting, group headers and autofit, and the result is handed to the view and
 * arranged. The steps depend on that order: cells are picked again whenever the columns change, so
 * that one index means the same column in both, and autofit measures just the rows and columns
 * that are left. Stored state wins over the zone's settings where it holds a value. The small
 * helpers parse key lists and compare, match and measure cell texts.
 */
#include "ui/runtime/table_content_layout.hpp"

#include "base/localisation.hpp"
#include "ui/model/layout_overrides.hpp"
#include "ui/model/zone_key_groups.hpp"
#include "base/text_util.hpp"
#include "ui/runtime/table_text_measure.hpp"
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

using tavri::platform::trimmedView;
using tavri::platform::kBlanks;

namespace {

bool contains(const std::vector<std::string>& list, std::string_view key) {
    return std::find(list.begin(), list.end(), key) != list.end();
}

// The result has one cell for each entry of `from`, blank where the row has none, so short rows
// still line up with their columns.
std::vector<KivaUiTableCell> pickCells(const std::vector<KivaUiTableCell>& cells, const std::vector<int>& from) {
    std::vector<KivaUiTableCell> out;
    out.reserve(from.size());
    for (int index : from) {
        if (index >= 0 && index < static_cast<int>(cells.size()))
            out.push_back(cells[static_cast<std::size_t>(index)]);
        else
            out.push_back(KivaUiTableCell{});
    }
    return out;
}

}  // namespace

// Blank pieces are dropped: "a, ,b," gives a and b. After a trailing comma `start` equals the
// size, which the loop allows; the last piece is then empty and the search for a comma ends the
// loop.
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

// Puts the named keys first and the others after them in their old order, so no column is lost by
// an incomplete list. With keys name, price, note, the text "price,foo,price" gives price, name,
// note: unknown and repeated names are ignored.
std::vector<std::string> applyColumnOrder(const std::vector<std::string>& keys, std::string_view orderText) {
    std::vector<std::string> out;
    out.reserve(keys.size());
    for (auto& named : splitCommaList(orderText))
        if (contains(keys, named) && !contains(out, named)) out.push_back(std::move(named));
    for (const auto& key : keys)
        if (!contains(out, key)) out.push_back(key);
    return out;
}

std::string joinComma(const std::vector<std::string>& keys) {
    std::string out;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (i) out.push_back(',');
        out += keys[i];
    }
    return out;
}

// The caller is not told whether a number was found.
long long tableCellNumber(std::string_view text) {
    long long value = 0;
    (void)readLeadingInteger(text, value, nullptr, kBlanks);
    return value;
}

// Numbers are compared, not subtracted, so values far apart cannot overflow. By number 9 comes
// before 10, where by text it would come after.
int compareTableCellTexts(std::string_view a, std::string_view b, bool numeric) {
    if (numeric) {
        const long long x = tableCellNumber(a);
        const long long y = tableCellNumber(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    const int c = utf8FoldCompare(a, b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Mode 1 matches the start of the cell and mode 2 its end; any other value looks for the text
// anywhere in it.
bool tableCellMatches(std::string_view cellText, std::string_view filterText, int mode) {
    if (mode == 1) return utf8StartsWithFolded(cellText, filterText);
    if (mode == 2) return utf8EndsWithFolded(cellText, filterText);
    return utf8ContainsFolded(cellText, filterText);
}

// The answer is one line when there is nothing to measure or no usable width, so callers can
// multiply it by a line height.
int wrappedLineCount(std::string_view text, const sf::Font* font, unsigned fontSize, float width) {
    if (text.empty() || !font || width <= 1.f) return 1;
    return wrappedLineCountOfWords(measureTableTextWords(text, font, fontSize), width);
}

// Price alone is marked numeric, so a sort on it goes by value. The icon column has kind 1, which
// filtering passes over and autofit keeps apart from the text columns.
std::vector<KivaUiTableColumn> tradeTableColumns() {
    std::vector<KivaUiTableColumn> columns(5);
    columns[0] = {tr("game.trade.col.icon", ""), 36.f, 1, "icon", false, {}};
    columns[1] = {tr("game.trade.col.name", "Item"), 0.f, 0, "name", false, {}};
    columns[2] = {tr("game.trade.col.rarity", "Rarity"), 72.f, 0, "rarity", false, {}};
    columns[3] = {tr("game.trade.col.price", "Price"), 64.f, 0, "price", true, {}};
    columns[4] = {tr("game.trade.col.note", "Note"), 120.f, 0, "note", false, {}};
    return columns;
}

// `data` is taken by value because its rows are reordered, cut down and finally moved into the
// view. `liveOut` is filled just when live input with a scroll state is given; otherwise it is
// left as it was.
void assembleTableContentLayout(KivaUiTableLayout& layout, const KivaUiZoneDefinition& zone,
                                const sf::FloatRect& zoneRect, KivaUiTableSourceData data,
                                const KivaUiTableViewState* storedState, const KivaUiTableLiveInput* live,
                                KivaUiTableLiveOutput* liveOut, const sf::Font* font, float verticalOffset,
                                float horizontalOffset) {
    layout = KivaUiTableLayout{};
    layout.innerRect = tableInnerRect(zoneRect);
    // An unknown source ends here with the inner rectangle set but no view built.
    if (data.source < 0 || data.source > 5) return;
    layout.sourceName = tableContentSourceName(data.source);
    layout.emptyText = std::move(data.emptyText);
    layout.built = true;
    // Live input without a scroll state counts as none, which turns off filtering by text, width
    // dragging and the selection below.
    if (live && !live->hasScrollState) live = nullptr;

    // Default order and widths, then the zone's order and widths.
    std::vector<std::string> defaultKeys;
    std::map<std::string, float> widthOf;
    for (const auto& column : data.columns) {
        defaultKeys.push_back(column.key);
        // emplace keeps the first width should a key come twice.
        widthOf.emplace(column.key, column.width);
    }
    const std::vector<std::string> zoneOrder = zone.table_content_column_order.empty()
                                                   ? defaultKeys
                                                   : applyColumnOrder(defaultKeys, zone.table_content_column_order);
    if (!zone.table_content_col_widths.empty()) {
        const auto numbers = parseColumnWidthList(zone.table_content_col_widths);
        // The zone's widths go by place in the zone's own order, not the source's: with the order
        // price, name the numbers 80 and 200 make price 80 wide. They are tied to keys here, so a
        // stored order can move the columns later and the widths follow. Numbers beyond the last
        // column are ignored.
        for (std::size_t i = 0; i < numbers.size() && i < zoneOrder.size(); ++i) widthOf[zoneOrder[i]] = numbers[i];
    }

    // A state made for another source is ignored entirely.
    const KivaUiTableViewState* state = data.preview ? nullptr : storedState;
    // A state that names no source fits any of them.
    if (state && (!state->present || (!state->source.empty() && state->source != layout.sourceName))) state = nullptr;

    // A stored order is completed from the source's default order, not from the zone's, so columns
    // it does not name follow in default order.
    layout.columnOrder = state && state->has_order ? applyColumnOrder(defaultKeys, state->order) : zoneOrder;
    // A stored list replaces the zone's list outright; an empty stored one therefore hides
    // nothing, even if the zone hides columns.
    const std::vector<std::string> hidden =
        splitCommaList(state && state->has_hidden ? std::string_view(state->hidden) : zone.table_content_hidden);
    // Widths for keys the source does not have are passed over.
    if (state && state->has_widths)
        for (const auto& [key, width] : state->widths)
            if (widthOf.count(key)) widthOf[key] = width;

    // Columns in display order; cells follow.
    std::vector<KivaUiTableColumn> ordered;
    std::vector<int> sourceIndex;
    for (const auto& key : layout.columnOrder) {
        for (std::size_t i = 0; i < data.columns.size(); ++i) {
            if (data.columns[i].key != key) continue;
            ordered.push_back(data.columns[i]);
            ordered.back().width = widthOf[key];
            sourceIndex.push_back(static_cast<int>(i));
            break;
        }
    }
    // The cells get the same new order as the columns; without this, texts would stand under the
    // wrong titles.
    for (auto& row : data.rows) row.cells = pickCells(row.cells, sourceIndex);

    // Group labels.
    const std::vector<std::string> groupKeys = splitCommaList(zone.table_content_group);
    // Grouping is settled before hidden columns are dropped, so a hidden column can still group
    // the rows.
    std::vector<int> groupColumns;
    for (std::size_t i = 0; i < ordered.size(); ++i)
        if (contains(groupKeys, ordered[i].key)) groupColumns.push_back(static_cast<int>(i));
    if (!groupColumns.empty()) {
        for (auto& row : data.rows) {
            std::string label;
            for (int c : groupColumns) {
                if (c >= static_cast<int>(row.cells.size())) continue;
                const auto& text = row.cells[static_cast<std::size_t>(c)].text;
                // Blank cells add nothing to the label, not even a comma. A row whose group cells
                // are all blank keeps an empty label and counts as ungrouped.
                if (text.empty()) continue;
                if (!label.empty()) label += ", ";
                label += text;
            }
            row.groupLabel = std::move(label);
        }
    }

    // Shown columns; at least one stays.
    std::vector<KivaUiTableColumn> shown;
    std::vector<int> shownIndex;
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        if (contains(hidden, ordered[i].key)) continue;
        shown.push_back(ordered[i]);
        shownIndex.push_back(static_cast<int>(i));
    }
    // With all columns hidden the first in display order comes back, so a source that has columns
    // does not end up with an empty table.
    if (shown.empty() && !ordered.empty()) {
        shown.push_back(ordered.front());
        shownIndex.push_back(0);
    }
    for (const auto& column : shown) layout.visibleColumnKeys.push_back(column.key);
    // These indices count within the ordered columns, so this second pick must come after the
    // first one.
    for (auto& row : data.rows) row.cells = pickCells(row.cells, shownIndex);

    // Filter flags.
    const bool stateFilterOpen = state && state->has_filter_open && state->filter_open;
    // A preview ignores stored state, so its filter row opens through the live input instead.
    const bool previewOpen = data.preview && live && live->previewFilterOpen;
    layout.filterShown = zone.table_content_filter && (stateFilterOpen || previewOpen);
    const int filterLayout =
        state && state->has_filter_layout ? state->filter_layout : zone.table_content_filter_layout;
    layout.columnFilters = layout.filterShown && filterLayout == 1;
    layout.matchChooser = layout.filterShown && zone.table_content_match_ui == 1;
    layout.matchMode = state && state->has_match ? static_cast<int>(state->match) : zone.table_content_match;
    // Each shown column starts with the table's match mode; a mode stored for its key then
    // replaces it.
    layout.columnMatchModes.assign(shown.size(), layout.matchMode);
    if (state)
        for (std::size_t i = 0; i < shown.size(); ++i) {
            auto it = state->match_by_column.find(shown[i].key);
            if (it != state->match_by_column.end()) layout.columnMatchModes[i] = static_cast<int>(it->second);
        }

    // Filtering keeps the order of the rows that stay.
    if (layout.filterShown && live) {
        // Filter texts count just while the filter row is shown, so closing it brings the rows
        // back even if texts are still held.
        auto& rows = data.rows;
        if (layout.columnFilters) {
            const auto& texts = live->columnFilterTexts;
            rows.erase(std::remove_if(rows.begin(), rows.end(),
                                      [&](const KivaUiTableRow& row) {
                                          for (std::size_t c = 0; c < shown.size(); ++c) {
                                              // Text c belongs to shown column c. An empty box
                                              // accepts any row, and a row must pass all the
                                              // filled ones to stay.
                                              if (shown[c].kind == 1 || c >= texts.size() || texts[c].empty())
                                                  continue;
                                              if (c >= row.cells.size()) continue;
                                              if (!tableCellMatches(row.cells[c].text, texts[c],
                                                                    layout.columnMatchModes[c]))
                                                  return true;
                                          }
                                          return false;
                                      }),
                       rows.end());
        } else if (!live->singleFilterText.empty()) {
            rows.erase(std::remove_if(rows.begin(), rows.end(),
                                      [&](const KivaUiTableRow& row) {
                                          // With a single box one matching cell is enough to keep
                                          // the row, and the table's own match mode is used for
                                          // all columns.
                                          const std::size_t n = std::min(shown.size(), row.cells.size());
                                          for (std::size_t c = 0; c < n; ++c) {
                                              if (shown[c].kind == 1) continue;
                                              if (tableCellMatches(row.cells[c].text, live->singleFilterText,
                                                                   layout.matchMode))
                                                  return false;
                                          }
                                          return true;
                                      }),
                       rows.end());
        }
    }

    // Sort column: a stored sort with an empty key means unsorted.
    std::string sortKey = zone.table_content_sort;
    bool descending = zone.table_content_sort_dir == 1;
    // A stored sort replaces both key and direction, so the zone's sort does not come back when
    // the user has cleared it.
    if (state && state->sort_set) {
        sortKey = state->sort;
        descending = state->sort_dir == 1;
    }
    // The key is looked up among the shown columns, so sorting by a hidden column leaves the rows
    // in source order. The index also tells the view which column is sorted.
    int sortColumn = -1;
    if (!sortKey.empty() && sortKey != "icon")
        for (std::size_t i = 0; i < shown.size(); ++i)
            if (shown[i].key == sortKey) {
                sortColumn = static_cast<int>(i);
                break;
            }

    // Groups rank by first appearance after filtering: rows labelled B, A, B give the order B, A.
    // A group with no rows left gets no place here and no header later.
    std::vector<std::string> groupOrder;
    if (!groupColumns.empty())
        for (const auto& row : data.rows)
            if (!row.groupLabel.empty() && !contains(groupOrder, row.groupLabel)) groupOrder.push_back(row.groupLabel);

    if (!groupColumns.empty() || sortColumn >= 0) {
        auto groupRank = [&](const std::string& label) -> std::size_t {
            // Ungrouped rows rank behind the last group.
            if (label.empty()) return groupOrder.size();
            return static_cast<std::size_t>(std::find(groupOrder.begin(), groupOrder.end(), label) -
                                            groupOrder.begin());
        };
        const bool numeric = sortColumn >= 0 && shown[static_cast<std::size_t>(sortColumn)].numeric;
        // With no sort column this wraps to a huge index, but the comparison returns before using
        // it.
        const auto sc = static_cast<std::size_t>(sortColumn);
        static const std::string kEmpty;
        // A stable sort keeps equal rows in source order, and when only groups are compared it
        // keeps the order inside each group. Descending swaps the test rather than reversing the
        // result, so ties keep their order there too.
        std::stable_sort(data.rows.begin(), data.rows.end(), [&](const KivaUiTableRow& a, const KivaUiTableRow& b) {
            if (!groupColumns.empty()) {
                const std::size_t ra = groupRank(a.groupLabel), rb = groupRank(b.groupLabel);
                if (ra != rb) return ra < rb;
            }
            if (sortColumn < 0) return false;
            const std::string& ta = sc < a.cells.size() ? a.cells[sc].text : kEmpty;
            const std::string& tb = sc < b.cells.size() ? b.cells[sc].text : kEmpty;
            const int c = compareTableCellTexts(ta, tb, numeric);
            return descending ? c > 0 : c < 0;
        });
    }

    if (!groupColumns.empty()) {
        std::vector<KivaUiTableRow> withHeaders;
        withHeaders.reserve(data.rows.size() + groupOrder.size());
        // The sort has brought each group's rows together, so a change of label marks the start of
        // a group and each group gets one header.
        std::string previous;
        for (auto& row : data.rows) {
            if (row.groupLabel.empty()) {
                previous.clear();
            } else if (row.groupLabel != previous) {
                KivaUiTableRow header;
                // A header stands for no row of the source.
                header.sourceIndex = -1;
                header.isGroup = true;
                header.groupLabel = row.groupLabel;
                withHeaders.push_back(std::move(header));
                previous = row.groupLabel;
            }
            withHeaders.push_back(std::move(row));
        }
        data.rows = std::move(withHeaders);
    }

    // Style, line heights and autofit.
    KivaUiTableStyle style = tableStyleFromZone(zone);
    const float lineHeight = static_cast<float>(style.fontSize) + 2.f;
    const bool hasIcon = std::any_of(shown.begin(), shown.end(), [](const auto& c) { return c.kind == 1; });
    // The 32 pixels of an icon are turned into whole text lines: at font size 12 a line is 14
    // high, 32 / 14 is 2.3, so the row must hold three lines.
    const int iconLines = hasIcon && lineHeight > 0.f ? std::max(1, static_cast<int>(std::ceil(32.f / lineHeight))) : 1;
    const int maxLines = std::max(1, zone.table_content_max_lines);
    // The clamp comes before the cast, as a negative size would turn into a huge unsigned one.
    const unsigned fontSize = static_cast<unsigned>(std::clamp(style.fontSize, 1, 512));

    const bool resizing = live && live->resizing;
    bool autofit = false;
    bool overflow = false;
    // Autofit rests during a width drag, or it would overwrite the widths being dragged.
    if (!resizing) {
        autofit = state && state->has_autofit ? state->autofit : zone.table_content_autofit;
        if (autofit && !shown.empty()) {
            const float minW = std::max(zone.table_content_col_min, 1.f);
            const float maxW = zone.table_content_col_max;
            // A maximum of zero or less means no limit, and one below the minimum gives way to it:
            // with 60 and 40 the column may be 60 wide.
            auto limit = [&](float w) { return maxW > 0.f ? std::min(w, std::max(minW, maxW)) : w; };
            std::vector<float> preferred(shown.size()), minimal(shown.size());
            // Texts are measured once per font and size, not once per build.
            KivaTableTextMeasures* measures = tableTextMeasures(font, fontSize);
            auto textWidth = [&](const std::string& text) {
                return measures && !text.empty() ? measureTableText(*measures, text).width : 0.f;
            };
            for (std::size_t c = 0; c < shown.size(); ++c) {
                if (shown[c].kind == 1) {
                    preferred[c] = minimal[c] = limit(std::max(36.f, minW));
                    continue;
                }
                // The preferred width holds the title and the widest cell on one line, plus 8
                // pixels, as far as the limit allows. Group headers do not count, so a long label
                // does not widen the first column.
                float pref = std::max(minW, textWidth(shown[c].title) + 8.f);
                for (const auto& row : data.rows)
                    if (!row.isGroup && c < row.cells.size())
                        pref = std::max(pref, textWidth(row.cells[c].text) + 8.f);
                pref = limit(pref);
                float need = minW;
                for (const auto& row : data.rows) {
                    if (row.isGroup || c >= row.cells.size()) continue;
                    const std::string& text = row.cells[c].text;
                    float rowNeed = pref;
                    // If only one line is allowed, wrapping cannot save width and the cell asks
                    // for the full preferred width.
                    if (measures && !text.empty() && maxLines != 1 && pref > minW + 0.5f) {
                        const std::vector<float>& words = measureTableText(*measures, text).words;
                        auto lines = [&](float width) { return width <= 1.f ? 1 : wrappedLineCountOfWords(words, width); };
                        if (lines(minW) <= maxLines) {
                            rowNeed = minW;
                        } else {
                            float lo = minW, hi = pref;
                            // Halves the range ten times, which brings 512 pixels down to half a
                            // pixel. `hi` moves just to widths whose text fits in the allowed
                            // lines, so it is the one to take; if no tried width fits, it stays at
                            // the preferred width.
                            for (int k = 0; k < 10; ++k) {
                                const float mid = (lo + hi) / 2.f;
                                if (lines(mid) <= maxLines)
                                    hi = mid;
                                else
                                    lo = mid;
                            }
                            rowNeed = hi;
                        }
                    }
                    need = std::max(need, rowNeed);
                }
                preferred[c] = pref;
                // Keeps minimal between minW and the preferred width, so the sums and differences
                // below are not negative.
                minimal[c] = std::max(minW, std::min(pref, need));
            }
            float reserve = 4.f;
            // The reserve depends on the filter being enabled, not on its row being open, so
            // opening the row does not change it.
            if (zone.table_content_filter) reserve = zone.table_content_match_ui == 1 ? 84.f : 28.f;
            float available = std::max(32.f, layout.innerRect.width - reserve);
            float bodyH = layout.innerRect.height;
            if (layout.filterShown) bodyH -= style.filterRowHeight;
            bodyH = std::max(1.f, bodyH - style.headerHeight);
            const float rowsH = style.rowHeight * static_cast<float>(std::max<std::size_t>(data.rows.size(), 1));
            // Rows taller than the body cost 10 pixels of width: 20 rows of 24 make 480, which is
            // too much for a body of 400. The half pixel keeps rounding from tipping the choice.
            if (rowsH > bodyH + 0.5f) available = std::max(32.f, available - 10.f);

            float total = 0.f, stretch = 0.f, fixed = 0.f, minSum = 0.f;
            for (std::size_t c = 0; c < shown.size(); ++c) {
                total += preferred[c];
                if (shown[c].kind == 1) {
                    fixed += preferred[c];
                } else {
                    stretch += preferred[c];
                    minSum += minimal[c];
                }
            }
            // Kind 1 columns keep their width in the cases below as long as they leave room, so
            // the text columns share what remains. This can be negative.
            const float freeW = available - fixed;
            std::vector<float> result(preferred);
            overflow = total > available + 0.5f;
            if (!overflow) {
                if (stretch > 0.5f) {
                    // Spare width is shared in proportion: with 364 free, columns preferring 100
                    // and 160 become 140 and 224.
                    for (std::size_t c = 0; c < shown.size(); ++c)
                        if (shown[c].kind != 1) result[c] = preferred[c] * std::max(freeW, 0.f) / stretch;
                } else if (total > 0.5f) {
                    // Without text columns the icon columns alone fill the width.
                    for (std::size_t c = 0; c < shown.size(); ++c) result[c] = available * preferred[c] / total;
                }
            } else if (minSum > 0.5f && minSum <= freeW) {
                for (std::size_t c = 0; c < shown.size(); ++c) {
                    if (shown[c].kind == 1) continue;
                    // Each column gets its minimum and a share of the rest by how far it could
                    // still grow. With 200 free, minimums 60 and 80 and preferred widths 100 and
                    // 200, the spare 60 splits into 15 and 45, giving 75 and 125. When minimums
                    // and preferred widths almost agree there is nothing to share, and the test
                    // avoids dividing by nearly zero.
                    result[c] = stretch - minSum > 0.5f ? minimal[c] + (freeW - minSum) * (preferred[c] - minimal[c]) /
                                                                           (stretch - minSum)
                                                        : minimal[c];
                }
            } else if (freeW > 0.5f && minSum > 0.5f) {
                // Not even the minimums fit, so they shrink in proportion: minimums 60 and 80 with
                // 70 free become 30 and 40.
                for (std::size_t c = 0; c < shown.size(); ++c)
                    if (shown[c].kind != 1) result[c] = freeW * minimal[c] / minSum;
            } else if (total > 0.5f) {
                // The icon columns leave no room for text, so here they shrink as well; their
                // minimum equals their preferred width, which makes the divisor the sum of all
                // minimums.
                for (std::size_t c = 0; c < shown.size(); ++c)
                    result[c] = available * minimal[c] / std::max(minSum + fixed, 1.f);
            }
            for (std::size_t c = 0; c < shown.size(); ++c) shown[c].width = result[c];
        }
    }

    // Rows grow to several lines just when autofit had to squeeze the columns; otherwise each text
    // has one line.
    const int linesPerRow = autofit && overflow ? maxLines : 1;
    // The style's height is a lower bound. Two lines of 16 need 2 * 16 + 4 = 36, so a style height
    // of 24 is raised to 36.
    style.rowHeight = std::max(style.rowHeight,
                               lineHeight * static_cast<float>(std::max(iconLines, linesPerRow)) + 4.f);
    style.linesPerRow = linesPerRow;

    KivaUiTableView& view = layout.view;
    view = KivaUiTableView{};
    view.showHeader = zone.table_content_show_header;
    view.columnResize = zone.table_content_col_resize;
    view.filterEnabled = zone.table_content_filter;
    view.filterShown = layout.filterShown;
    view.columnFilters = layout.columnFilters;
    view.horizontalScroll = zone.horizontal_scroll;
    view.clampWidths = zone.column_width_clamp;
    setTableStyle(view, style);
    // The columns and rows are moved from here on, so later steps must read view.columns and
    // view.rows instead of `shown` and data.rows.
    setTableColumns(view, std::move(shown));
    setTableRows(view, std::move(data.rows));

    // `resizing` implies that `live` is set. Dragged widths go by position, so they are dropped
    // when their number no longer matches the shown columns.
    if (resizing && live->dragWidths.size() == view.columns.size()) {
        view.widthMode = 2;
        setRequestedColumnWidths(view, live->dragWidths);
    } else if (autofit) {
        // Autofit has already divided the available width, so it takes mode 1 even in a zone that
        // scrolls sideways.
        view.widthMode = 1;
    } else {
        view.widthMode = zone.horizontal_scroll ? 2 : 1;
    }
    if (sortColumn >= 0) {
        view.sortColumn = sortColumn;
        view.sortDescending = descending;
    }
    if (live && live->headerPressed && live->dropColumn >= 0) view.dropColumn = live->dropColumn;

    if (live) {
        // The selection is found again by row key, as sorting, filtering and group headers shift
        // the indices. It is -1 when nothing is selected or the selected row was filtered out.
        int selected = -1;
        if (!live->selectedRowKey.empty())
            for (std::size_t i = 0; i < view.rows.size(); ++i)
                if (view.rows[i].key == live->selectedRowKey) {
                    selected = static_cast<int>(i);
                    break;
                }
        view.selectedRow = selected;
        if (liveOut) {
            liveOut->selectedRow = selected;
            liveOut->visibleColumnKeys = layout.visibleColumnKeys;
            liveOut->columnOrderKeys = layout.columnOrder;
            liveOut->columnLabels.clear();
            // Labels cover the hidden columns too, in the same order as columnOrderKeys, so the
            // two lists can be read side by side. A column without a menu label gives its title.
            for (const auto& column : ordered)
                liveOut->columnLabels.push_back(column.menuLabel.empty() ? column.title : column.menuLabel);
            // Zero stands for a closed filter row or a single box for the whole table.
            liveOut->columnFilterCount = layout.columnFilters ? view.columns.size() : 0;
        }
    }

    // The table below the filter row, sized and arranged.
    layout.tableRect = tableRectBelowFilter(view, layout.innerRect);
    setTableViewSize(view, layout.tableRect.width, layout.tableRect.height);
    // The view was built anew above, so the caller's scroll offsets have to be put back before the
    // table is arranged.
    view.verticalRange.offset = verticalOffset;
    view.horizontalRange.offset = horizontalOffset;
    arrangeTableView(view, layout.tableRect);
}

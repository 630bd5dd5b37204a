/*
 * Answers geometric questions about a table by arithmetic on the view and a rectangle: where
 * columns, filter cells and scroll bars lie, and which row, header cell or divider a point hits.
 * The setters store style, columns and rows; arrangeTableView then settles column widths, scroll
 * ranges and bars together. Hit tests that need column positions recompute view.widths from the
 * rectangle they are given, so they agree with the picture only if they get the rectangle the
 * table was arranged in. Horizontal positions also depend on the scroll offset left in the view.
 */
#include "ui/runtime/tables/ui_table_view.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// Smallest width, in pixels, of the default and keep-widths rules. Proportional widths, and a
// table too narrow for all its columns, go below it.
constexpr float kMinColumn = 32.f;
// Thickness of both scroll bars, and of the edge strips where a scrollable table reports no row.
constexpr float kBar = 10.f;

// A colour set in the zone comes out opaque whatever its alpha; the fallback keeps its own alpha.
sf::Color zoneColorOr(const KivaUiColor& color, sf::Color fallback) {
    if (!color.set) return fallback;
    return sf::Color(color.r, color.g, color.b, 255);
}

float sumOf(const std::vector<float>& values) { return std::accumulate(values.begin(), values.end(), 0.f); }

// Columns may run past the table only with horizontal scrolling on and clamping off. As
// clampWidths starts true, switching on horizontalScroll alone still squeezes the columns to fit.
bool freeOverflow(const KivaUiTableView& view) { return view.horizontalScroll && !view.clampWidths; }

// Takes the excess from the columns in proportion to how far each stands above 32 px. Widths 132
// and 82 in 164 px are 50 too wide with 100 + 50 of room, so they lose about 33.3 and 16.7 and end
// near 98.7 and 65.3.
void shrinkToFit(std::vector<float>& widths, float available) {
    if (widths.empty() || available <= 0.f) return;
    float sum = sumOf(widths);
    if (sum <= available + 0.5f) return;
    const float count = static_cast<float>(widths.size());
    // Not even minimum columns fit, so the width is split evenly: three columns in 60 px get 20
    // each.
    if (available <= kMinColumn * count) {
        std::fill(widths.begin(), widths.end(), available / count);
        return;
    }
    // Bounded: every pass takes the whole excess or runs out of room.
    for (int pass = 0; pass < 64; ++pass) {
        // Both callers pass widths of at least 32, so here the room exceeds the excess and the
        // first pass settles it, up to rounding.
        const float excess = sum - available;
        if (excess <= 0.05f) break;
        float room = 0.f;
        for (float w : widths) room += std::max(0.f, w - kMinColumn);
        if (room <= 0.05f) break;
        const float take = std::min(room, excess);
        for (float& w : widths)
            if (w > kMinColumn) w -= (w - kMinColumn) / room * take;
        sum = sumOf(widths);
    }
}

// Takes the bar width as an argument because arrangeTableView is still finding out whether there
// is a bar. With a width of 300, a 10 px bar and the filter button's 24 px, 300 - 10 - 24 - 4
// leaves 262. The floor of 1 keeps the result positive for the width rules.
float columnsAvailable(const KivaUiTableView& view, float w, float vbar) {
    return std::max(1.f, std::max(0.f, w - vbar) - (view.filterEnabled ? 24.f : 0.f) - 4.f);
}

// Left edge of the first column: 2 px inside the table, moved left by the scroll offset, so it can
// lie outside the rectangle.
float columnStart(const KivaUiTableView& view, const sf::FloatRect& rect) {
    return rect.left + 2.f - view.horizontalRange.offset;
}

// For a 22 px header the band runs from 2 to 22 px below the top, both ends included.
bool inHeaderBand(const KivaUiTableView& view, const sf::FloatRect& rect, float py) {
    return py >= rect.top + 2.f && py <= rect.top + 2.f + std::max(view.style.headerHeight - 2.f, 0.f);
}

// Overwrites view.widths, which is why even plain hit tests take the view as non-const.
void prepareWidths(KivaUiTableView& view, const sf::FloatRect& rect) {
    computeTableColumnWidths(view, tableColumnsAvailableWidth(view, rect));
}

// The range takes the offset; a bar that can scroll clamps it as well.
void setAxisOffset(KivaScrollRange& range, KivaScrollBar& bar, float offset) {
    range.offset = offset;
    clampScrollRange(range);
    if (scrollBarCanScroll(bar)) {
        bar.offset = range.offset;
        clampScrollBar(bar);
        // The bar's clamp has the last word; copying it back keeps range and bar at the same
        // offset.
        range.offset = bar.offset;
    }
}

}  // namespace

KivaUiColor tableGroupRowColor(const KivaUiZoneDefinition& zone) {
    if (zone.table_content_group_bg.set) return zone.table_content_group_bg;
    KivaUiColor header = zone.table_content_header_bg;
    // With neither a group nor a header colour in the zone, the default style's header colour is
    // the base.
    if (!header.set) {
        const sf::Color fallback = KivaUiTableStyle{}.headerBg;
        header = {fallback.r, fallback.g, fallback.b, true, 255};
    }
    // The product is computed as int, so 255 * 55 does not wrap, and the division rounds down: 100
    // gives 55, 41 gives 22.
    const auto darker = [](std::uint8_t channel) { return static_cast<std::uint8_t>(channel * 55 / 100); };
    return {darker(header.r), darker(header.g), darker(header.b), true, header.a};
}

KivaUiTableStyle tableStyleFromZone(const KivaUiZoneDefinition& zone) {
    KivaUiTableStyle style;
    // Used for the row height only: without a font size or a row height, rows are 14 + 4 = 18 px
    // high while the text size below falls back to 12.
    const int fontPx = zone.font_px == 0 ? 14 : zone.font_px;
    style.rowHeight =
        zone.list_row_height >= 1 ? static_cast<float>(zone.list_row_height) : static_cast<float>(fontPx) + 4.f;
    style.headerHeight =
        zone.table_content_header_row_height >= 1 ? static_cast<float>(zone.table_content_header_row_height) : 22.f;
    style.filterRowHeight = style.rowHeight;
    style.fontSize = zone.font_px != 0 ? zone.font_px : 12;
    style.headerBg = zoneColorOr(zone.table_content_header_bg, style.headerBg);
    const KivaUiColor group = tableGroupRowColor(zone);
    // Unlike the colours taken through zoneColorOr, the group colour keeps its alpha.
    style.groupBg = sf::Color(group.r, group.g, group.b, group.a);
    style.headerText = zoneColorOr(zone.table_content_header_text, style.headerText);
    // Row colours have two fallbacks: the zone's idle answer colour for plain rows and its pressed
    // one for alternate rows, then the default style.
    if (zone.table_content_row_bg.set)
        style.rowBg = zoneColorOr(zone.table_content_row_bg, style.rowBg);
    else
        style.rowBg = zoneColorOr(zone.answer_idle_bg, style.rowBg);
    if (zone.table_content_row_alt_bg.set)
        style.rowAltBg = zoneColorOr(zone.table_content_row_alt_bg, style.rowAltBg);
    else
        style.rowAltBg = zoneColorOr(zone.answer_pressed_bg, style.rowAltBg);
    // Only a hover colour from the zone gets alpha 220; the default one stays as the style defines
    // it.
    if (zone.answer_hover_bg.set) {
        style.hoverBg = zoneColorOr(zone.answer_hover_bg, style.hoverBg);
        style.hoverBg.a = 220;
    }
    style.text = zoneColorOr(zone.text_color, style.text);
    style.grid = zoneColorOr(zone.table_content_grid_color, style.grid);
    return style;
}

// Leaves a 2 px border on each side. The minimum of 8 wins in tiny zones, so a zone 6 px wide
// gives a rectangle that sticks out of it.
sf::FloatRect tableInnerRect(const sf::FloatRect& zoneRect) {
    return {zoneRect.left + 2.f, zoneRect.top + 2.f, std::max(zoneRect.width - 4.f, 8.f),
            std::max(zoneRect.height - 4.f, 8.f)};
}

void setTableStyle(KivaUiTableView& view, const KivaUiTableStyle& style) { view.style = style; }

void setTableColumns(KivaUiTableView& view, std::vector<KivaUiTableColumn> columns) {
    view.columns = std::move(columns);
    view.widths.resize(view.columns.size(), 0.f);
    // Requested widths are matched to columns by position only, so a different column count drops
    // them. With the same count they stay, even if the columns themselves changed.
    if (view.requestedWidths.size() != view.columns.size()) view.requestedWidths.clear();
}

void setTableRows(KivaUiTableView& view, std::vector<KivaUiTableRow> rows) { view.rows = std::move(rows); }

void setRequestedColumnWidths(KivaUiTableView& view, std::vector<float> widths) {
    view.requestedWidths = std::move(widths);
}

void setTableVerticalOffset(KivaUiTableView& view, float offset) {
    setAxisOffset(view.verticalRange, view.verticalBar, offset);
}

void setTableHorizontalOffset(KivaUiTableView& view, float offset) {
    setAxisOffset(view.horizontalRange, view.horizontalBar, offset);
}

// Updates the vertical range only, and without room for a horizontal bar. Style, rows and the
// header and filter flags must be set before, as content and header heights are read from them.
void setTableViewSize(KivaUiTableView& view, float width, float height) {
    view.viewWidth = std::max(width, 1.f);
    view.viewHeight = std::max(height, 1.f);
    view.verticalRange.content = tableContentHeight(view);
    view.verticalRange.view = std::max(0.f, view.viewHeight - tableHeaderArea(view));
    clampScrollRange(view.verticalRange);
}

float tableHeaderArea(const KivaUiTableView& view) {
    if (view.showHeader) return view.style.headerHeight;
    // Without a header the filter button still needs a strip of its own: 20 px high, 2 px from the
    // top.
    return view.filterEnabled ? 24.f : 0.f;
}

float tableContentHeight(const KivaUiTableView& view) {
    // An empty table counts as one row high.
    if (view.rows.empty()) return view.style.rowHeight;
    return view.style.rowHeight * static_cast<float>(view.rows.size());
}

float tableVerticalBarWidth(const KivaUiTableView& view, const sf::FloatRect& rect) {
    // Compares with the body height before a horizontal bar is taken off; arrangeTableView takes
    // it off in its second pass.
    return tableContentHeight(view) > std::max(0.f, rect.height - tableHeaderArea(view)) + 0.5f ? kBar : 0.f;
}

float tableColumnsAvailableWidth(const KivaUiTableView& view, const sf::FloatRect& rect) {
    return std::max(1.f, rect.width - tableVerticalBarWidth(view, rect) - (view.filterEnabled ? 24.f : 0.f) - 4.f);
}

// Recomputes view.widths on the way when horizontal scrolling is on. Half a pixel of overflow is
// tolerated, so rounding in the widths does not bring up a bar.
float tableHorizontalBarHeight(KivaUiTableView& view, const sf::FloatRect& rect) {
    if (!view.horizontalScroll) return 0.f;
    const float available = tableColumnsAvailableWidth(view, rect);
    computeTableColumnWidths(view, available);
    return sumOf(view.widths) > available + 0.5f ? kBar : 0.f;
}

sf::FloatRect tableBodyRect(KivaUiTableView& view, const sf::FloatRect& rect) {
    const float header = tableHeaderArea(view);
    return {rect.left, rect.top + header, rect.width,
            std::max(0.f, rect.height - header - tableHorizontalBarHeight(view, rect))};
}

sf::FloatRect tableRectBelowFilter(const KivaUiTableView& view, const sf::FloatRect& inner) {
    if (!view.filterShown) return inner;
    const float f = view.style.filterRowHeight;
    return {inner.left, inner.top + f, inner.width, std::max(0.f, inner.height - f)};
}

sf::FloatRect tableUnifiedFilterRect(const KivaUiTableView& view, const sf::FloatRect& inner) {
    if (!view.filterShown) return {};
    return {inner.left, inner.top, inner.width, view.style.filterRowHeight};
}

sf::FloatRect tableFilterCellRect(KivaUiTableView& view, const sf::FloatRect& inner, int index) {
    if (!view.filterShown || view.style.filterRowHeight <= 0.f) return {};
    if (index < 0 || index >= static_cast<int>(view.columns.size())) return {};
    // Without column filters there is a single cell, index 0, as wide as the table.
    if (!view.columnFilters) {
        if (index != 0) return {};
        return tableUnifiedFilterRect(view, inner);
    }
    if (view.columns[static_cast<std::size_t>(index)].kind == KivaUiTableCellKind::icon) return {};
    // Widths are taken for the table below the filter row, because its smaller height decides
    // whether a vertical bar takes 10 px from the columns. The full height could give cells that
    // miss their columns.
    const sf::FloatRect below = tableRectBelowFilter(view, inner);
    prepareWidths(view, below);
    float start = columnStart(view, below);
    for (int i = 0; i < index; ++i) start += view.widths[static_cast<std::size_t>(i)];
    return {start, inner.top, view.widths[static_cast<std::size_t>(index)], view.style.filterRowHeight};
}

sf::FloatRect tableFilterToggleRect(const KivaUiTableView& view, const sf::FloatRect& rect) {
    if (!view.filterEnabled) return {};
    const float h = view.showHeader ? std::max(18.f, view.style.headerHeight - 4.f) : 20.f;
    // Sits left of the vertical bar, in the 24 px kept free of columns: a table 300 wide with a
    // bar has the button from 266 to 288.
    return {rect.left + rect.width - tableVerticalBarWidth(view, rect) - 24.f, rect.top + 2.f, 22.f, h};
}

int tableColumnDividerAt(KivaUiTableView& view, const sf::FloatRect& rect, float px, float py) {
    const int count = static_cast<int>(view.columns.size());
    if (!view.columnResize || !view.showHeader || count < 2 || !inHeaderBand(view, rect, py)) return -1;
    prepareWidths(view, rect);
    float edge = columnStart(view, rect);
    // The right edge of the last column is no divider. Within 5 px on either side counts as a hit,
    // and where two dividers are close the left one wins.
    for (int i = 0; i + 1 < count; ++i) {
        edge += view.widths[static_cast<std::size_t>(i)];
        if (std::fabs(px - edge) <= 5.f) return i;
    }
    return -1;
}

int tableHeaderCellAt(KivaUiTableView& view, const sf::FloatRect& rect, float px, float py) {
    if (view.columns.empty() || !view.showHeader || !inHeaderBand(view, rect, py)) return -1;
    // The filter button and the dividers take precedence over the header cell beneath them, so a
    // press near a divider is not also taken for a press on a column.
    if (tableFilterToggleRect(view, rect).contains(px, py)) return -1;
    if (tableColumnDividerAt(view, rect, px, py) >= 0) return -1;
    prepareWidths(view, rect);
    float start = columnStart(view, rect);
    for (std::size_t i = 0; i < view.columns.size(); ++i) {
        const float w = view.widths[i];
        if (px >= start && px < start + w) return static_cast<int>(i);
        start += w;
    }
    return -1;
}

// Gives the position a dropped column would take, switching at the middle of each column. With
// widths 100 and 60 starting at 2, x below 52 gives 0, below 132 gives 1, and beyond that 2, the
// column count.
int tableColumnInsertIndexAt(KivaUiTableView& view, const sf::FloatRect& rect, float px) {
    if (view.columns.empty()) return 0;
    prepareWidths(view, rect);
    float start = columnStart(view, rect);
    for (std::size_t i = 0; i < view.columns.size(); ++i) {
        const float w = view.widths[i];
        if (px < start + w / 2.f) return static_cast<int>(i);
        start += w;
    }
    return static_cast<int>(view.columns.size());
}

int tableRowAtPoint(KivaUiTableView& view, const sf::FloatRect& rect, float px, float py) {
    if (!(px >= rect.left && px < rect.left + rect.width)) return -1;
    const float header = tableHeaderArea(view);
    const float hbar = tableHorizontalBarHeight(view, rect);
    const float bodyTop = rect.top + header;
    const float bodyH = std::max(0.f, rect.height - header - hbar);
    if (!(py >= bodyTop && py < bodyTop + bodyH)) return -1;
    const float rowH = view.style.rowHeight;
    if (rowH <= 0.f) return -1;
    // Uses the ranges left by the last layout; a point over a bar belongs to the bar, not to the
    // row under it.
    if (scrollRangeCanScroll(view.verticalRange) && px >= rect.left + rect.width - kBar) return -1;
    if (scrollRangeCanScroll(view.horizontalRange) && py >= rect.top + rect.height - kBar) return -1;
    // With the body at 22, offset 30 and 18 px rows, y = 40 gives (40 - 22 + 30) / 18 = 2.67, so
    // row 2.
    const float index = std::floor((py - bodyTop + view.verticalRange.offset) / rowH);
    if (index < 0.f || index >= static_cast<float>(view.rows.size())) return -1;
    return static_cast<int>(index);
}

int tableColumnAtBodyPoint(KivaUiTableView& view, const sf::FloatRect& rect, float px, float py) {
    if (tableRowAtPoint(view, rect, px, py) < 0) return -1;
    prepareWidths(view, rect);
    float start = columnStart(view, rect);
    for (std::size_t i = 0; i < view.columns.size(); ++i) {
        // A point in the small margin left of the first column counts as column 0; one right of
        // the last column gives -1.
        if (px - start < view.widths[i]) return static_cast<int>(i);
        start += view.widths[i];
    }
    return -1;
}

const KivaUiTableRow* tableRowByIndex(const KivaUiTableView& view, int index) {
    if (index < 0 || index >= static_cast<int>(view.rows.size())) return nullptr;
    // Points into view.rows, so it does not survive the next setTableRows.
    return &view.rows[static_cast<std::size_t>(index)];
}

std::vector<float> tableColumnWidths(const KivaUiTableView& view) { return view.widths; }

// Fills view.widths from the requested or own widths, where zero or less means no fixed width.
// Mode 1 scales, mode 2 keeps, and otherwise fixed columns keep theirs and the others share the
// rest.
void computeTableColumnWidths(KivaUiTableView& view, float available) {
    const std::size_t count = view.columns.size();
    std::vector<float> source(count, 0.f);
    // Requested widths go to the first columns; the rest keep their own.
    const std::vector<float>& requested = view.requestedWidths;
    for (std::size_t i = 0; i < count; ++i) source[i] = i < requested.size() ? requested[i] : view.columns[i].width;
    std::vector<float>& widths = view.widths;
    widths.assign(count, 0.f);
    if (count == 0) return;

    if (view.widthMode == 1) {
        const bool allPositive = std::all_of(source.begin(), source.end(), [](float w) { return w > 0.f; });
        const float sum = sumOf(source);
        // Sources 100 and 300 in 200 px become 50 and 150, with no 32 px minimum. One column
        // without a positive width sends the whole table to the default rule below.
        if (allPositive && sum > 0.f) {
            for (std::size_t i = 0; i < count; ++i) widths[i] = std::max(1.f, available * source[i] / sum);
            return;
        }
    } else if (view.widthMode == 2) {
        for (std::size_t i = 0; i < count; ++i) widths[i] = source[i] > kMinColumn ? source[i] : kMinColumn;
        if (!freeOverflow(view)) shrinkToFit(widths, available);
        return;
    }
    float used = 0.f;
    int k = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (source[i] > 0.f) {
            widths[i] = std::max(kMinColumn, source[i]);
            used += widths[i];
        } else {
            ++k;
        }
    }
    if (k > 0) {
        // With 300 px available, one fixed column of 100 and two open ones, the open ones get 100
        // each. Their share never drops under 32, so the sum can exceed the table until
        // shrinkToFit corrects it.
        float rest = std::max(available - used, 0.f);
        if (freeOverflow(view)) rest = std::max(available - used, kMinColumn * static_cast<float>(k));
        const float share = std::max(kMinColumn, rest / static_cast<float>(k));
        for (std::size_t i = 0; i < count; ++i)
            if (!(source[i] > 0.f)) widths[i] = share;
    }
    if (!freeOverflow(view)) shrinkToFit(widths, available);
}

void arrangeTableView(KivaUiTableView& view, const sf::FloatRect& rect) {
    const float header = tableHeaderArea(view);
    float vbar = 0.f, hbar = 0.f;
    float available = 1.f;
    // Each bar takes room from the other axis, so the first pass measures without bars and the
    // second repeats with those the first one found.
    for (int pass = 0; pass < 2; ++pass) {
        available = columnsAvailable(view, rect.width, vbar);
        computeTableColumnWidths(view, available);
        resizeScrollRange(view.verticalRange, tableContentHeight(view), std::max(0.f, rect.height - header - hbar));
        resizeScrollRange(view.horizontalRange, sumOf(view.widths), available);
        const float nextV = scrollRangeCanScroll(view.verticalRange) ? kBar : 0.f;
        const float nextH = view.horizontalScroll && scrollRangeCanScroll(view.horizontalRange) ? kBar : 0.f;
        vbar = nextV;
        hbar = nextH;
    }
    const float bodyH = std::max(0.f, rect.height - header - hbar);
    if (vbar > 0.f) {
        configureScrollBar(view.verticalBar, false, {rect.left + rect.width - kBar, rect.top + header, kBar, bodyH},
                           view.verticalRange.content, view.verticalRange.view);
        // The offset goes from range to bar, is clamped there and comes back, so rows and thumb
        // show the same position.
        view.verticalBar.offset = view.verticalRange.offset;
        clampScrollBar(view.verticalBar);
        view.verticalRange.offset = view.verticalBar.offset;
    } else {
        view.verticalBar = KivaScrollBar{};
    }
    if (hbar > 0.f) {
        const float trackW = std::max(0.f, rect.width - vbar);
        configureScrollBar(view.horizontalBar, true, {rect.left, rect.top + rect.height - kBar, trackW, kBar},
                           sumOf(view.widths), std::max(1.f, trackW - 4.f));
        view.horizontalBar.offset = view.horizontalRange.offset;
        clampScrollBar(view.horizontalBar);
        view.horizontalRange.offset = view.horizontalBar.offset;
    } else {
        view.horizontalBar = KivaScrollBar{};
        // Without a horizontal bar an old offset would leave the columns shifted with no way to
        // scroll back.
        view.horizontalRange.offset = 0.f;
    }
}

bool beginTableColumnResizeAt(KivaUiTableView& view, const sf::FloatRect& rect, float px, float py) {
    const int divider = tableColumnDividerAt(view, rect, px, py);
    if (divider < 0) return false;
    view.resizing = true;
    view.resizeDivider = divider;
    view.resizeStartX = px;
    view.resizeStartWidths = view.widths;
    // The divider test has just refreshed view.widths. Copying them all to the requested widths
    // fixes every column at its present size, so columns that shared the rest do not move when a
    // neighbour is resized.
    view.requestedWidths = view.widths;
    return true;
}

bool scrollTableByWheel(KivaUiTableView& view, float delta) {
    return scrollRangeByWheel(view.verticalRange, delta, view.style.rowHeight);
}

bool isOnMatchModeToggle(const sf::FloatRect& rect, float px, float py) {
    // Same limits as in rectAfterMatchModeToggle, and they must stay equal: at 37 px the 21 px
    // strip still leaves 16 for the field.
    if (rect.width < 37.f || rect.height < 16.f) return false;
    return sf::FloatRect(rect.left, rect.top, 21.f, rect.height).contains(px, py);
}

sf::FloatRect rectAfterMatchModeToggle(const sf::FloatRect& rect) {
    if (rect.width < 37.f || rect.height < 16.f) return rect;
    return {rect.left + 21.f, rect.top, std::max(rect.width - 21.f, 1.f), rect.height};
}

// Any mode other than 0 goes back to 0.
int nextMatchMode(int mode) { return mode == 0 ? 1 : 0; }

/*
 * Draws a table in layers: frame, clipped rows, header, filter button and then scroll bars. Column
 * widths are computed first because both rows and header read them through the shared layout,
 * which holds pointers into the view. noTexts also leaves out the header and filter button, while
 * the scroll bars ignore both flags.
 */
#include "ui/runtime/ui_table_draw.hpp"

#include "widgets/dialog_frame.hpp"
#include "widgets/widget_clip.hpp"

#include <algorithm>

void drawTableView(KivaUiTableView& view, sf::RenderTarget& target, const sf::FloatRect& rect,
                   const KivaDrawTextFn& drawText, const sf::Font* font, int hoveredRow, const KivaDrawIconFn& drawIcon,
                   bool noBackgrounds, bool noTexts) {
    if (!drawText) return;
    // The scroll bar takes 10, the filter button 24 and the edges 4. A width of 300 with both
    // leaves 262 for the columns; the minimum of 1 covers very narrow tables.
    const float vbar = scrollRangeCanScroll(view.verticalRange) ? 10.f : 0.f;
    const float available = std::max(1.f, rect.width - vbar - (view.filterEnabled ? 24.f : 0.f) - 4.f);
    computeTableColumnWidths(view, available);
    if (!noBackgrounds) drawRect(target, rect, sf::Color(20, 24, 32, 250), view.style.frame);

    KivaTableDrawLayout draw;
    draw.style = &view.style;
    draw.columns = &view.columns;
    draw.columnWidths = &view.widths;
    draw.rows = &view.rows;
    draw.sortColumn = view.sortColumn;
    draw.sortDescending = view.sortDescending;
    draw.columnDropIndex = view.dropColumn;
    draw.selectedRow = view.selectedRow;

    float sum = 0.f;
    for (float w : view.widths) sum += w;
    // With horizontal scrolling rows may be wider than the view, but never narrower, so the row
    // area is filled even when the columns are small.
    const float rowWidth = view.horizontalScroll ? std::max(sum, available) : available;
    const sf::FloatRect body = tableBodyRect(view, rect);
    drawWidgetClipped(target, body, [&] {
        drawTableRows(target, draw, body, view.verticalRange.offset, view.horizontalRange.offset, rowWidth, hoveredRow,
                      noBackgrounds, noTexts, font, drawText, drawIcon);
    });
    if (!noTexts && view.showHeader && !view.columns.empty()) {
        const sf::FloatRect header{rect.left + 2.f, rect.top + 2.f, available,
                                   std::max(view.style.headerHeight - 2.f, 0.f)};
        if (!noBackgrounds) drawRect(target, header, view.style.headerBg, sf::Color::Transparent);
        // The header uses the same horizontal offset as the rows, which keeps its cells above
        // their columns.
        drawWidgetClipped(target, header, [&] {
            drawTableHeaderCells(target, draw, header, view.horizontalRange.offset, font, drawText);
        });
    }
    if (!noTexts && view.filterEnabled) {
        const sf::FloatRect button = tableFilterToggleRect(view, rect);
        drawRect(target, button, view.style.headerBg, view.style.grid);
        const float cx = button.left + button.width / 2.f;
        const float widths[3] = {14.f, 10.f, 6.f};
        const float tops[3] = {4.f, 9.f, 14.f};
        // Three centred bars of shrinking width: with cx at 100 the first runs from 93 to 107, the
        // last from 97 to 103.
        for (int i = 0; i < 3; ++i)
            drawRect(target, {cx - widths[i] / 2.f, button.top + tops[i], widths[i], 2.f}, sf::Color(210, 220, 235),
                     sf::Color::Transparent);
    }
    if (vbar > 0.f) drawScrollBar(view.verticalBar, target);
    if (view.horizontalScroll && scrollBarCanScroll(view.horizontalBar)) drawScrollBar(view.horizontalBar, target);
}

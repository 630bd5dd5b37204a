/*
 * Draws a table view: drawTableView settles the column widths, points a draw layout at the view's
 * own columns, widths and rows, and passes that to the row and header painters. Fills come first
 * and icons and texts after them, then the filter button and the scroll bars on top. Body and
 * header are each clipped to their own rectangle, so scrolled content cannot spill over. The frame
 * fill leaves out pixels that opaque fills will cover, which holds only while both use the same
 * geometry. The match-mode toggle is a separate drawing for filter fields.
 */
#include "ui/runtime/tables/ui_table_draw.hpp"

#include "base/logical_screen.hpp"
#include "widgets/dialog_frame.hpp"
#include "widgets/rect_batch.hpp"
#include "widgets/widget_clip.hpp"

#include <algorithm>
#include <cmath>

namespace {

// World coordinates are device pixels: no scaled logical screen, no view
// that moves or scales, so a whole world pixel is a whole device pixel.
bool drawsInDevicePixels(const sf::RenderTarget& target) {
    const sf::Vector2u size = target.getSize();
    if (logicalTargetSize(target) != size) return false;
    const sf::View& view = target.getView();
    if (view.getRotation() != 0.f) return false;
    const sf::IntRect port = target.getViewport(view);
    const sf::Vector2f topLeft = view.getCenter() - view.getSize() / 2.f;
    // Compared exactly, in size and origin: a view 800 wide on a port 1600 wide fails, and so does
    // one shifted by half a pixel.
    return static_cast<float>(port.width) == view.getSize().x && static_cast<float>(port.height) == view.getSize().y &&
           static_cast<float>(port.left) == topLeft.x && static_cast<float>(port.top) == topLeft.y;
}

// What the frame fill may leave out: the pixels the opaque header and row
// fills drawn after it cover anyway.
std::vector<sf::IntRect> frameFillHoles(const sf::RenderTarget& target, const KivaTableDrawLayout& draw,
                                        const sf::FloatRect& body, const KivaUiTableView& view, float rowWidth,
                                        int hoveredRow, const sf::FloatRect* header) {
    std::vector<sf::IntRect> holes;
    // No holes means the whole frame is filled, which is right at any scale; the holes merely save
    // drawing.
    if (!drawsInDevicePixels(target)) return holes;
    // A translucent header lets the frame fill show through, so that fill must stay under it.
    if (header && view.style.headerBg.a == 255) {
        // Rounded inwards so that only wholly covered pixels are left out: an extent from 10.4 to
        // 50.7 gives a hole from 11 to 50.
        const float left = std::ceil(header->left), top = std::ceil(header->top);
        const float right = std::floor(header->left + header->width);
        const float bottom = std::floor(header->top + header->height);
        if (right > left && bottom > top)
            holes.emplace_back(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                               static_cast<int>(bottom - top));
    }
    opaqueTableRowAreas(draw, body, view.verticalRange.offset, view.horizontalRange.offset, rowWidth, hoveredRow,
                        holes);
    return holes;
}

}  // namespace

void drawClipped(sf::RenderTarget& target, const sf::FloatRect& rect, const std::function<void()>& draw) {
    // Rounded outwards so that no partly covered pixel is cut off: left 10.4 and width 20.2 give
    // 10 to 31, 21 wide.
    const float left = std::floor(rect.left);
    const float top = std::floor(rect.top);
    const float right = std::ceil(rect.left + std::max(rect.width, 0.f));
    const float bottom = std::ceil(rect.top + std::max(rect.height, 0.f));
    // A zero-sized area stays empty after the rounding and draws nothing.
    const float w = rect.width > 0.f ? right - left : 0.f;
    const float h = rect.height > 0.f ? bottom - top : 0.f;
    drawWidgetClipped(target, {left, top, w, h}, draw);
}

void fillRectRounded(sf::RenderTarget& target, float x, float y, float w, float h, sf::Color colour) {
    // Written as a negated comparison so that a NaN size is refused as well as one below a pixel.
    if (!(w >= 1.f) || !(h >= 1.f)) return;
    drawRect(target, {std::round(x), std::round(y), std::round(w), std::round(h)}, colour, sf::Color::Transparent);
}

KivaUiMatchToggleDraw drawMatchModeToggle(sf::RenderTarget& target, const sf::FloatRect& rect, int mode, bool enabled,
                                          bool active) {
    // Starts as "no toggle": an early return leaves the field the whole rectangle.
    KivaUiMatchToggleDraw out{rect, false};
    if (!enabled || rect.width < 37.f || rect.height < 16.f) return out;
    const float x = rect.left, y = rect.top, w = rect.width, h = rect.height;
    fillRectRounded(target, x, y, w, h, active ? sf::Color(55, 65, 90) : sf::Color(38, 42, 52));
    const sf::Color edge(120, 130, 160);
    fillRectRounded(target, x, y, w, 1.f, edge);
    fillRectRounded(target, x, y + h - 1.f, w, 1.f, edge);
    fillRectRounded(target, x, y, 1.f, h, edge);
    fillRectRounded(target, x + w - 1.f, y, 1.f, h, edge);

    const float bx = std::round(x + 3.f);
    // Centres the icon's 14-pixel box in the height; a height of 22 puts it 4 below the top.
    const float by = std::round(y + (h - 14.f) / 2.f);
    const sf::Color icon(214, 224, 238);
    // Mode 1 shows an upright with two arms; every other value shows a hollow square with a dot in
    // it.
    if (mode == 1) {
        fillRectRounded(target, bx + 1.f, by + 1.f, 2.f, 12.f, icon);
        fillRectRounded(target, bx + 3.f, by + 2.f, 9.f, 2.f, icon);
        fillRectRounded(target, bx + 3.f, by + 7.f, 6.f, 2.f, icon);
    } else {
        fillRectRounded(target, bx + 1.f, by + 1.f, 12.f, 1.f, icon);
        fillRectRounded(target, bx + 1.f, by + 12.f, 12.f, 1.f, icon);
        fillRectRounded(target, bx + 1.f, by + 1.f, 1.f, 12.f, icon);
        fillRectRounded(target, bx + 12.f, by + 1.f, 1.f, 12.f, icon);
        fillRectRounded(target, bx + 5.f, by + 5.f, 4.f, 4.f, icon);
    }
    fillRectRounded(target, std::round(x + 20.f), y + 3.f, 1.f, std::max(h - 6.f, 1.f), sf::Color(96, 108, 132));
    // The field gets what remains beside the toggle, so its text must be placed in fieldRect and
    // not in the rectangle passed in.
    out.fieldRect = rectAfterMatchModeToggle(rect);
    out.drawn = true;
    return out;
}

void drawTableView(KivaUiTableView& view, sf::RenderTarget& target, const sf::FloatRect& rect,
                   const KivaDrawTextFn& drawText, const sf::Font* font, int hoveredRow, const KivaDrawIconFn& drawIcon,
                   bool noBackgrounds, bool noTexts, const sf::Font* textFont) {
    if (!drawText) return;
    const float vbar = scrollRangeCanScroll(view.verticalRange) ? 10.f : 0.f;
    // A width of 300 with a vertical bar and the filter button leaves 300 - 10 - 24 - 4 = 262 for
    // the columns.
    const float available = std::max(1.f, rect.width - vbar - (view.filterEnabled ? 24.f : 0.f) - 4.f);
    // Changes the view's widths on each draw, and must run before the sum below, which decides how
    // wide the rows are.
    computeTableColumnWidths(view, available);

    KivaTableDrawLayout draw;
    // The layout borrows pointers into the view, so the view has to stay put until the last
    // painter is done.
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
    // With sideways scrolling the rows span all columns but never less than the space there is:
    // with 262 available, a sum of 400 gives 400 and a sum of 150 gives 262.
    const float rowWidth = view.horizontalScroll ? std::max(sum, available) : available;
    const sf::FloatRect body = tableBodyRect(view, rect);
    // noTexts drops the header altogether, its fills included, not just its titles.
    const bool header = !noTexts && view.showHeader && !view.columns.empty();
    // Inset by 2 at the top and 2 less in height, so its bottom edge still lies at headerHeight
    // below the table's top.
    const sf::FloatRect headerRect{rect.left + 2.f, rect.top + 2.f, available,
                                   std::max(view.style.headerHeight - 2.f, 0.f)};
    // Every untextured fill first, then the icons and texts: switching between
    // them is what a frame pays for most.
    if (!noBackgrounds) {
        // The holes are computed with the same offsets, row width and hovered row as the row fills
        // below. If the two differed, pixels left out here could stay unpainted.
        KivaRectBatch frame;
        addBatchFillExcept(
            frame, rect, sf::Color(20, 24, 32, 250),
            frameFillHoles(target, draw, body, view, rowWidth, hoveredRow, header ? &headerRect : nullptr));
        // The outline follows the fill in the batch, or the fill would cover it.
        addBatchRect(frame, rect, sf::Color::Transparent, view.style.frame);
        if (header) addBatchRect(frame, headerRect, view.style.headerBg, sf::Color::Transparent);
        drawRectBatch(target, frame);
    }
    if (!noBackgrounds)
        drawClipped(target, body, [&] {
            drawTableRowFills(target, draw, body, view.verticalRange.offset, view.horizontalRange.offset, rowWidth,
                              hoveredRow);
        });
    if (header)
        drawClipped(target, headerRect,
                    [&] { drawTableHeaderFills(target, draw, headerRect, view.horizontalRange.offset); });
    // Runs even when both switches are set; the painter is told through them what to leave out.
    drawClipped(target, body, [&] {
        drawTableRowContents(target, draw, body, view.verticalRange.offset, view.horizontalRange.offset, rowWidth,
                             noBackgrounds, noTexts, font, drawText, drawIcon, textFont);
    });
    if (header)
        drawClipped(target, headerRect, [&] {
            drawTableHeaderTexts(target, draw, headerRect, view.horizontalRange.offset, font, drawText, textFont);
        });
    if (!noTexts && view.filterEnabled) {
        const sf::FloatRect button = tableFilterToggleRect(view, rect);
        KivaRectBatch batch;
        addBatchRect(batch, button, view.style.headerBg, view.style.grid);
        // Three bars centred on the button and narrowing downwards make a funnel; with the centre
        // at 50 they start at 43, 45 and 47.
        const float cx = button.left + button.width / 2.f;
        const float widths[3] = {14.f, 10.f, 6.f};
        const float tops[3] = {4.f, 9.f, 14.f};
        for (int i = 0; i < 3; ++i)
            addBatchRect(batch, {cx - widths[i] / 2.f, button.top + tops[i], widths[i], 2.f}, sf::Color(210, 220, 235),
                         sf::Color::Transparent);
        drawRectBatch(target, batch);
    }
    if (vbar > 0.f) drawScrollBar(view.verticalBar, target);
    if (view.horizontalScroll && scrollBarCanScroll(view.horizontalBar)) drawScrollBar(view.horizontalBar, target);
}

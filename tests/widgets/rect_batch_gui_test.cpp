// Rectangles gathered into one draw give the pixels that drawing each one
// gives: fills and outlines at fractional positions, overlapping with alpha,
// and negative sizes.
#include "gui_fixture.hpp"
#include "widgets/rect_batch.hpp"
#include "widgets/rect_draw.hpp"
#include "widgets/table_view.hpp"

#include <SFML/Graphics/RectangleShape.hpp>

#include <cmath>
#include <vector>

namespace {

using tavri::test::GuiTest;

// Both passes draw from the same list of these, so any difference comes from the way of drawing.
struct Box {
    sf::FloatRect rect;
    sf::Color fill, outline;
};

}  // namespace

// Draws one list of boxes twice on the same target, first one call at a time and then as a batch,
// and asks for equal pixels. The boxes overlap with alpha, so the batch has to keep the order in
// which they were added.
TEST_F(GuiTest, ABatchOfRectanglesDrawsWhatEachDrawsAlone) {
    std::vector<Box> boxes;
    // A table-like stack: rows whose alpha outlines meet, lines across them.
    for (int i = 0; i < 8; ++i)
        boxes.push_back({{12.4f, 10.f + 23.f * static_cast<float>(i), 301.7f, 22.f},
                         i % 2 ? sf::Color(36, 42, 52, 250) : sf::Color(28, 32, 40),
                         i == 3 ? sf::Color(90, 100, 120, 255) : sf::Color(90, 100, 120, 80)});
    // Lines one pixel wide at fractional positions, where a small rounding difference would move a
    // whole column of pixels.
    for (float x : {55.5f, 130.25f, 211.75f, 299.5f})
        boxes.push_back({{x, 11.f, 1.f, 180.f}, sf::Color(60, 68, 82, 200), sf::Color::Transparent});
    // Fill and outline are both translucent, and the next box overlaps this one, so the order of
    // blending shows in the result.
    boxes.push_back({{400.3f, 40.6f, 77.7f, 33.3f}, sf::Color(200, 40, 40, 128), sf::Color(240, 240, 0, 128)});
    boxes.push_back({{420.f, 50.f, 60.f, 60.f}, sf::Color::Transparent, sf::Color(0, 200, 255)});
    // Negative sizes extend back from the corner: this box covers x from 459.5 to 500 and y from
    // 179.75 to 200.
    boxes.push_back({{500.f, 200.f, -40.5f, -20.25f}, sf::Color(0, 180, 90), sf::Color::Transparent});

    for (const Box& b : boxes) drawRect(rt, b.rect, b.fill, b.outline);
    capture("rects_one_by_one");
    // A copy is needed because the next capture overwrites img.
    const sf::Image alone = img;

    // The second pass must start from the same black, or translucent colours would blend over the
    // first picture.
    rt.clear(sf::Color::Black);
    KivaRectBatch batch;
    for (const Box& b : boxes) addBatchRect(batch, b.rect, b.fill, b.outline);
    drawRectBatch(rt, batch);
    // Drawing also empties the batch, so the same object can be filled again without repeating old
    // rectangles.
    EXPECT_EQ(batch.vertices.getVertexCount(), 0u);
    capture("rects_batched");

    int differing = 0;
    for (unsigned y = 0; y < 480; ++y)
        for (unsigned x = 0; x < 640; ++x)
            if (alone.getPixel(x, y) != img.getPixel(x, y)) ++differing;
    EXPECT_EQ(differing, 0);
    EXPECT_NE(at(100, 20), sf::Color::Black);  // something was drawn
}

namespace {

// Stripes of changing colour, so that a pixel blended twice or not at all shows.
void drawStripes(sf::RenderTarget& target) {
    // Stripes 7 px wide cover the full width; the last starts at 637 and is cut off by the target.
    // Red and green change with x while blue stays at 90, which the test with holes relies on. At
    // x = 294 the colour is (294 % 251, 882 % 253, 90) = (43, 123, 90).
    KivaRectBatch stripes;
    for (int x = 0; x < 640; x += 7)
        addBatchFill(stripes, static_cast<float>(x), 0.f, 7.f, 480.f,
                     sf::Color(static_cast<sf::Uint8>(x % 251), static_cast<sf::Uint8>(x * 3 % 253), 90));
    drawRectBatch(target, stripes);
}

// Both images must be 640 by 480, the fixture's size. Colours are compared exactly, alpha
// included, with no tolerance.
int differingPixels(const sf::Image& a, const sf::Image& b) {
    int differing = 0;
    for (unsigned y = 0; y < 480; ++y)
        for (unsigned x = 0; x < 640; ++x)
            if (a.getPixel(x, y) != b.getPixel(x, y)) ++differing;
    return differing;
}

}  // namespace

TEST_F(GuiTest, AClearFillDrawsTheOutlineARectangleShapeDraws) {
    // A whole-pixel box, a fractional one, one with no width and a single pixel. The last two
    // still have an outline to draw although there is little or nothing inside.
    const std::vector<sf::FloatRect> rects{{20.f, 20.f, 200.f, 120.f},
                                           {240.4f, 30.6f, 150.3f, 90.7f},
                                           {30.5f, 200.5f, 0.f, 40.f},
                                           {400.f, 300.f, 1.f, 1.f}};
    drawStripes(rt);
    for (const sf::FloatRect& r : rects) {
        sf::RectangleShape s({r.width, r.height});
        s.setPosition(r.left, r.top);
        s.setFillColor(sf::Color::Transparent);
        // With alpha 200, a corner covered by two sides of the outline would blend twice and
        // differ from the shape.
        s.setOutlineColor(sf::Color(90, 70, 110, 200));
        s.setOutlineThickness(1.f);
        rt.draw(s);
    }
    capture("clear_fill_shapes");
    const sf::Image shapes = img;

    rt.clear(sf::Color::Black);
    drawStripes(rt);
    // drawRect takes no thickness; its outline has to match the shape's 1 px on the outside.
    for (const sf::FloatRect& r : rects) drawRect(rt, r, sf::Color::Transparent, sf::Color(90, 70, 110, 200));
    capture("clear_fill_rects");
    EXPECT_EQ(differingPixels(shapes, img), 0);
}

// The rectangles drawn as quads give the pixels of the shape they stand for:
// outlines out and in, fractional corners, translucent colours over
// stripes; sizes a quad cannot stand for are drawn as the shape.
TEST_F(GuiTest, RectanglesDrawWhatTheirShapesDraw) {
    // As with the SFML shape, a positive thickness grows outward from the rectangle and a negative
    // one inward.
    struct Case {
        sf::FloatRect rect;
        sf::Color fill, outline;
        float thickness;
    };
    const sf::Color half(240, 200, 60, 128);
    const std::vector<Case> cases{
        {{20.f, 20.f, 120.f, 60.f}, sf::Color(30, 60, 200, 200), half, 1.f},
        {{160.4f, 22.6f, 100.3f, 50.7f}, sf::Color(200, 60, 30, 120), half, 2.f},
        {{280.f, 20.f, 90.f, 70.f}, sf::Color(40, 160, 80, 230), sf::Color(140, 170, 220), -2.f},
        {{390.5f, 20.5f, 80.f, 60.f}, sf::Color(60, 60, 60, 90), sf::Color(90, 100, 120, 160), -1.f},
        {{20.f, 120.f, 100.f, 40.f}, sf::Color::Transparent, half, -1.f},
        {{140.f, 120.f, 100.f, 40.f}, sf::Color(10, 200, 200, 100), sf::Color::Transparent, 0.f},
        {{260.f, 120.f, 3.f, 40.f}, sf::Color(200, 200, 10, 150), half, -2.f},  // inward wider than half
        {{300.f, 120.f, 0.f, 40.f}, sf::Color(200, 0, 200), half, 1.f},         // no width
        {{400.f, 180.f, -40.5f, -20.25f}, sf::Color(0, 180, 90), half, 1.f},    // negative size
    };
    drawStripes(rt);
    // Kept as the picture with nothing on it, for the last check of this test.
    capture("stripes");
    const sf::Image stripes = img;
    for (const Case& c : cases) {
        sf::RectangleShape s({c.rect.width, c.rect.height});
        s.setPosition(c.rect.left, c.rect.top);
        s.setFillColor(c.fill);
        s.setOutlineColor(c.outline);
        s.setOutlineThickness(c.thickness);
        rt.draw(s);
    }
    capture("outlined_shapes");
    const sf::Image shapes = img;

    rt.clear(sf::Color::Black);
    drawStripes(rt);
    for (const Case& c : cases) drawOutlinedRect(rt, c.rect, c.fill, c.outline, c.thickness);
    capture("outlined_rects");
    EXPECT_EQ(differingPixels(shapes, img), 0);
    // Equal images alone would also pass if both passes drew nothing. The first four fills cover
    // about 23400 pixels, so 20000 is a bound that real drawing clears.
    EXPECT_GT(differingPixels(stripes, img), 20000);  // the rectangles were drawn
}

// A fill may leave out areas that opaque rectangles will cover later, and the final picture must
// not change. That holds only if each hole stays within the pixels its cover fills completely.
TEST_F(GuiTest, AFillWithHolesUnderOpaqueFillsGivesThePixelsOfTheWholeFill) {
    const sf::FloatRect frame{10.3f, 12.6f, 600.4f, 440.5f};
    const sf::Color frameFill(20, 24, 32, 250);
    // Opaque rows that reach past the frame, a hole over two of them, one at
    // the frame's edge; the fractional rows keep their part pixels under the fill.
    std::vector<sf::FloatRect> covers;
    // Each row spans x from 14.5 to 604.7, and its hole takes only 15 to 604, leaving the part
    // pixels at both ends to the frame's fill. The last row ends at 459, below the frame's edge at
    // 453.1.
    for (int i = 0; i < 12; ++i) covers.push_back({14.5f, 40.f + 35.f * static_cast<float>(i), 590.2f, 34.f});
    covers.push_back({0.f, 0.f, 300.f, 30.f});
    // The second hole is narrower than its row, the third begins left of the frame at 10.3, and
    // the fourth runs past its right edge at 610.7, so holes also need clipping to the frame.
    std::vector<sf::IntRect> holes{{15, 40, 589, 34}, {20, 75, 500, 34}, {10, 13, 290, 17}, {605, 400, 50, 50}};
    for (int i = 2; i < 12; ++i) holes.push_back({15, 40 + 35 * i, 589, 34});
    const auto drawCovers = [&] {
        KivaRectBatch batch;
        for (const sf::FloatRect& c : covers) addBatchRect(batch, c, sf::Color(40, 46, 58), sf::Color::Transparent);
        // This opaque square covers the fourth hole exactly.
        addBatchFill(batch, 605.f, 400.f, 50.f, 50.f, sf::Color(200, 30, 30));
        drawRectBatch(rt, batch);
    };

    drawStripes(rt);
    KivaRectBatch whole;
    addBatchFill(whole, frame.left, frame.top, frame.width, frame.height, frameFill);
    drawRectBatch(rt, whole);
    drawCovers();
    capture("fill_whole");
    const sf::Image plain = img;

    rt.clear(sf::Color::Black);
    drawStripes(rt);
    KivaRectBatch cut;
    addBatchFillExcept(cut, frame, frameFill, holes);
    drawRectBatch(rt, cut);
    // Capturing does not clear the target, so the covers drawn next land on this same picture.
    capture("fill_with_holes_alone");
    // Read now, since the next capture replaces img. The point lies in the first hole, x 15 to 604
    // and y 40 to 74.
    const sf::Color underHole = img.getPixel(300, 60);
    drawCovers();
    capture("fill_with_holes");
    EXPECT_EQ(differingPixels(plain, img), 0);
    // The hole was left out: before the rows, the stripes showed through it.
    EXPECT_NE(underHole, plain.getPixel(300, 60));
    // Blue 90 belongs to the stripes, so the frame's fill never touched this pixel.
    EXPECT_EQ(underHole.b, 90);
}

TEST_F(GuiTest, RowFillsDrawnOpaqueFirstGiveThePixelsOfEachRowInTurn) {
    KivaUiTableStyle style;
    style.rowHeight = 21.f;
    style.hoverBg = sf::Color(70, 90, 130, 220);  // a translucent hovered row
    std::vector<KivaUiTableColumn> columns(3);
    const std::vector<float> widths{120.5f, 90.25f, 200.f};
    std::vector<KivaUiTableRow> rows(20);
    rows[4].isGroup = true;
    // The layout holds pointers to these locals, so they must outlive the draw call.
    KivaTableDrawLayout layout;
    layout.style = &style;
    layout.columns = &columns;
    layout.columnWidths = &widths;
    layout.rows = &rows;
    layout.selectedRow = 7;
    const sf::FloatRect body{30.f, 40.f, 420.f, 300.f};
    const float scrollY = 13.f, scrollX = 2.5f, rowWidth = 408.7f;
    const int hover = 5;

    // Each row in turn, as rectangles drawn one by one.
    drawStripes(rt);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const float y = std::round(static_cast<float>(i) * style.rowHeight + body.top - scrollY);
        // Rows fully outside the body are skipped, but partly visible ones are drawn whole. Row 0
        // starts at 27, above the body's top of 40, and row 14 at 321 is the last before the limit
        // of 340.
        if (y + style.rowHeight < body.top || y > body.top + body.height) continue;
        const sf::FloatRect rr(body.left + 2.f - scrollX, y, rowWidth, style.rowHeight - 1.f);
        const int ii = static_cast<int>(i);
        // Group rows take the grid colour as outline and have no column lines.
        if (rows[i].isGroup) {
            drawRect(rt, rr, style.groupBg, style.grid);
            continue;
        }
        // Hover is tested before selection, so a row that is both looks hovered.
        if (ii == hover)
            drawRect(rt, rr, style.hoverBg, sf::Color(90, 100, 120, 255));
        else if (ii == layout.selectedRow)
            drawRect(rt, rr, style.selectedBg, sf::Color(90, 100, 120, 255));
        else
            drawRect(rt, rr, i % 2 == 0 ? style.rowBg : style.rowAltBg, sf::Color(90, 100, 120, 80));
        float cx = rr.left;
        // The last column gets no line. The others sit on the final pixel of their column: 29.5 +
        // 120.5 - 1 = 149, then 150 + 90.25 - 1 = 239.25.
        for (std::size_t j = 0; j + 1 < columns.size(); ++j) {
            drawRect(rt, {cx + widths[j] - 1.f, y + 1.f, 1.f, style.rowHeight - 3.f}, style.grid,
                     sf::Color::Transparent);
            cx += widths[j];
        }
    }
    capture("row_fills_one_by_one");
    const sf::Image oneByOne = img;

    rt.clear(sf::Color::Black);
    drawStripes(rt);
    drawTableRowFills(rt, layout, body, scrollY, scrollX, rowWidth, hover);
    capture("row_fills_opaque_first");
    EXPECT_EQ(differingPixels(oneByOne, img), 0);
    // Row 1 starts at round(21 + 40 - 13) = 48, and x = 200 falls between the two column lines, so
    // only the row's fill is found here.
    EXPECT_EQ(at(200, 50), style.rowAltBg);  // row 1, opaque over the stripes
}

// The table zones' small drawing helpers, checked pixel by pixel in a real
// render texture.
#include "ui/runtime/tables/ui_table_draw.hpp"

#include <gtest/gtest.h>

#include <SFML/Graphics/RenderTexture.hpp>

namespace {

// Draws with the table helpers into off-screen textures and reads single pixels back, mostly on
// both sides of an edge, to pin down rounding, clipping and icon shapes. Canvas starts out black,
// so a black pixel means that nothing was drawn there. Drawing has to come before image(), which
// finishes the texture and returns a copy. The last test draws a whole table into a larger texture
// of its own.
struct Canvas {
    sf::RenderTexture tex;
    Canvas() {
        // EXPECT rather than ASSERT, because a fatal assertion returns from the function and
        // cannot be used in a constructor.
        EXPECT_TRUE(tex.create(100, 60));
        tex.clear(sf::Color::Black);
    }
    sf::Image image() {
        tex.display();
        return tex.getTexture().copyToImage();
    }
};

const sf::Color kRed(255, 0, 0);

}  // namespace

TEST(TableDrawHelpers, ClipRoundsOutwardNestsAndRestoresTheView) {
    Canvas c;
    const sf::View before = c.tex.getView();
    // The fill covers the whole canvas, so only the clip decides what turns red. Its right edge is
    // 10.5 + 20.2 = 30.7, rounded up to 31, which makes column 30 the last one inside.
    drawClipped(c.tex, {10.5f, 10.5f, 20.2f, 5.2f}, [&] { fillRectRounded(c.tex, 0, 0, 100, 60, kRed); });
    EXPECT_EQ(c.tex.getView().getViewport(), before.getViewport());
    EXPECT_EQ(c.tex.getView().getCenter(), before.getCenter());
    // Outward rounding: columns 10..30 and rows 10..15 are inside.
    const sf::Image img = c.image();
    EXPECT_EQ(img.getPixel(10, 10), kRed);
    EXPECT_EQ(img.getPixel(30, 15), kRed);
    EXPECT_EQ(img.getPixel(31, 12), sf::Color::Black);
    EXPECT_EQ(img.getPixel(9, 12), sf::Color::Black);
    EXPECT_EQ(img.getPixel(20, 16), sf::Color::Black);

    Canvas n;
    // The clips share only columns 30 to 49 and rows 10 to 19. The inner one must narrow the outer
    // one, not replace it, or (55, 15) would turn red.
    drawClipped(n.tex, {10, 10, 40, 40}, [&] {
        drawClipped(n.tex, {30, 0, 60, 20}, [&] { fillRectRounded(n.tex, 0, 0, 100, 60, kRed); });
    });
    const sf::Image nested = n.image();
    EXPECT_EQ(nested.getPixel(35, 15), kRed);
    EXPECT_EQ(nested.getPixel(55, 15), sf::Color::Black);  // outside the outer clip
    EXPECT_EQ(nested.getPixel(35, 25), sf::Color::Black);  // outside the inner clip

    bool ran = false;
    // A clip with a negative width is empty, so the callback must not run at all.
    drawClipped(n.tex, {10, 10, -5, 10}, [&] { ran = true; });
    EXPECT_FALSE(ran);
}

TEST(TableDrawHelpers, RoundedFillSnapsAndSkipsSubPixelSizes) {
    Canvas c;
    fillRectRounded(c.tex, 4.6f, 5.4f, 3.2f, 2.0f, kRed);  // (5, 5, 3, 2)
    // A width of 0.9 would round to 1, so the size has to be tested before rounding or a stray
    // column would appear at 50.
    fillRectRounded(c.tex, 50, 50, 0.9f, 10, kRed);
    const sf::Image img = c.image();
    EXPECT_EQ(img.getPixel(5, 5), kRed);
    EXPECT_EQ(img.getPixel(7, 6), kRed);
    EXPECT_EQ(img.getPixel(8, 5), sf::Color::Black);
    EXPECT_EQ(img.getPixel(5, 7), sf::Color::Black);
    EXPECT_EQ(img.getPixel(4, 5), sf::Color::Black);
    EXPECT_EQ(img.getPixel(50, 55), sf::Color::Black);
}

TEST(TableDrawHelpers, MatchToggleDrawsItsIconAndLeavesTheFieldRect) {
    const sf::Color icon(214, 224, 238), idle(38, 42, 52), active(55, 65, 90), edge(120, 130, 160),
        separator(96, 108, 132);
    // Cell (10, 10, 60, 20): bx = 13, by = 13.
    Canvas contains;
    // The toggle takes the cell's first 21 columns, including the separator at 30; the field keeps
    // the rest, from 31 with a width of 60 - 21 = 39.
    auto r = drawMatchModeToggle(contains.tex, {10, 10, 60, 20}, 0, true, false);
    EXPECT_TRUE(r.drawn);
    EXPECT_EQ(r.fieldRect, sf::FloatRect(31, 10, 39, 20));
    sf::Image img = contains.image();
    EXPECT_EQ(img.getPixel(10, 10), edge);
    EXPECT_EQ(img.getPixel(69, 29), edge);
    EXPECT_EQ(img.getPixel(50, 20), idle);
    EXPECT_EQ(img.getPixel(14, 14), icon);  // square outline corner
    EXPECT_EQ(img.getPixel(25, 25), icon);
    EXPECT_EQ(img.getPixel(16, 16), idle);  // hollow between outline and centre
    EXPECT_EQ(img.getPixel(19, 19), icon);  // centre square
    EXPECT_EQ(img.getPixel(30, 13), separator);
    EXPECT_EQ(img.getPixel(30, 12), idle);

    Canvas starts;
    drawMatchModeToggle(starts.tex, {10, 10, 60, 20}, 1, true, true);
    img = starts.image();
    EXPECT_EQ(img.getPixel(14, 20), icon);  // the upright bar
    // Each bar is checked at its last column and the one after: 9 long from column 16 ends at 24,
    // 6 long ends at 21.
    EXPECT_EQ(img.getPixel(24, 15), icon);  // top bar, 9 long
    EXPECT_EQ(img.getPixel(25, 15), active);
    EXPECT_EQ(img.getPixel(21, 20), icon);  // lower bar, 6 long
    EXPECT_EQ(img.getPixel(22, 20), active);
    EXPECT_EQ(img.getPixel(19, 19), active);  // no centre square

    // Too small or switched off: nothing drawn, the cell comes back whole.
    for (const auto& [rect, enabled] :
         {std::pair{sf::FloatRect(10, 10, 36, 20), true}, std::pair{sf::FloatRect(10, 10, 60, 15), true},
          std::pair{sf::FloatRect(10, 10, 60, 20), false}}) {
        Canvas none;
        const auto out = drawMatchModeToggle(none.tex, rect, 0, enabled, true);
        EXPECT_FALSE(out.drawn);
        EXPECT_EQ(out.fieldRect, rect);
        // This pixel lies inside the cell's border, where a drawn toggle would have left its
        // background.
        EXPECT_EQ(none.image().getPixel(12, 12), sf::Color::Black);
    }
}

#include "ui/runtime/tables/ui_table_view.hpp"

#include <cstdlib>

// The whole table: frame, rows, header, funnel button and a horizontal bar for
// columns that keep their widths past the available width.
TEST(TableDrawHelpers, TableViewDrawsItsPartsAndNothingWithoutText) {
    auto makeView = [] {
        KivaUiTableView v;
        KivaUiTableColumn a, b;
        a.key = "a";
        a.width = 200;
        b.key = "b";
        b.width = 200;
        setTableColumns(v, {a, b});
        std::vector<KivaUiTableRow> rows(3);
        for (auto& r : rows) r.cells.resize(2);
        setTableRows(v, std::move(rows));
        v.widthMode = 2;
        v.horizontalScroll = true;
        v.clampWidths = false;
        v.filterEnabled = true;
        return v;
    };
    const sf::FloatRect rect{10, 10, 300, 180};
    // Draws no glyphs but is still a callable function, unlike the empty one passed at the end,
    // with which the table draws nothing.
    const KivaDrawTextFn noText = [](std::string_view, float, float, unsigned, sf::Color, const char*) {};
    auto draw = [&](const KivaDrawTextFn& text, bool noBackgrounds) {
        sf::RenderTexture tex;
        EXPECT_TRUE(tex.create(320, 200));
        tex.clear(sf::Color::Black);
        KivaUiTableView v = makeView();
        // Size and arrangement come first, because the bar height and the column widths checked
        // below depend on them. The columns need 400 of the 300 available and must keep their 200
        // each.
        setTableViewSize(v, rect.width, rect.height);
        arrangeTableView(v, rect);
        EXPECT_FLOAT_EQ(tableHorizontalBarHeight(v, rect), 10.f);
        EXPECT_EQ(v.widths, (std::vector<float>{200, 200}));
        drawTableView(v, tex, rect, text, nullptr, -1, {}, noBackgrounds, false);
        tex.display();
        return tex.getTexture().copyToImage();
    };

    const sf::Image full = draw(noText, false);
    // Colour channels are promoted to int before subtracting, so differences can go negative
    // without wrapping. The tolerance covers blending: (20, 24, 32) at alpha 250 on black may come
    // out as (19, 23, 31), a total difference of 3.
    auto near = [](sf::Color a, sf::Color b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) <= 3;
    };
    EXPECT_TRUE(near(full.getPixel(100, 150), sf::Color(20, 24, 32)));  // below the rows, alpha 250 on black
    const sf::Color firstRow = full.getPixel(100, 40);
    EXPECT_TRUE(firstRow == sf::Color(40, 46, 58) || firstRow == sf::Color(36, 42, 52));
    EXPECT_EQ(full.getPixel(20, 25), sf::Color(45, 52, 68));             // header
    EXPECT_EQ(full.getPixel(297, 16), sf::Color(210, 220, 235));         // funnel's top bar, button at (286, 12)
    // The bar is 10 high at the bottom of a table that ends at 190, so row 185 runs through it.
    EXPECT_FALSE(near(full.getPixel(100, 185), sf::Color(20, 24, 32)));  // the horizontal bar's track

    EXPECT_EQ(draw(noText, true).getPixel(100, 150), sf::Color::Black);
    // Even the funnel, which is a shape and not text, stays away without a text function.
    const sf::Image none = draw({}, false);
    EXPECT_EQ(none.getPixel(100, 150), sf::Color::Black);
    EXPECT_EQ(none.getPixel(297, 16), sf::Color::Black);
}

// Cell texts gathered into one draw: the pixels are those of each text drawn
// through its own clip, glyphs cut on every side included.
#include "gui_fixture.hpp"
#include "widgets/clipped_text_batch.hpp"
#include "widgets/table_view.hpp"
#include "widgets/widget_clip.hpp"

namespace {

using tavri::test::GuiTest;

class ClippedTextBatchTest : public GuiTest {
protected:
    sf::Image frame() {
        // display must come before the copy, since SFML brings the texture up to date with what
        // was drawn only then.
        rt.display();
        return rt.getTexture().copyToImage();
    }
    // Number of pixels that differ between two frames.
    static int differing(const sf::Image& a, const sf::Image& b) {
        // The loops run over the size of the first image, so the second must be at least as large;
        // both come from the same target here.
        int n = 0;
        for (unsigned y = 0; y < a.getSize().y; ++y)
            for (unsigned x = 0; x < a.getSize().x; ++x)
                if (a.getPixel(x, y) != b.getPixel(x, y)) ++n;
        return n;
    }
};

struct ClipCase {
    const char* name;
    sf::FloatRect outer;  // zero size: no outer clip
    sf::FloatRect clip;
};

}  // namespace

TEST_F(ClippedTextBatchTest, GatheredTextsMatchTheClippedDraws) {
    const std::string text = "Жёлтый quill 42";
    const sf::Vector2f at(40.f, 30.f);
    const unsigned size = 16;
    const sf::Color colour(230, 210, 120);
    // The text starts at 40, 30 with size 16, so each clip passes through the letters. In the
    // nested case the two rectangles share only x from 52 to 130 and y from 36 to 44, and that
    // shared part is what both ways of drawing must respect.
    const ClipCase cases[] = {
        {"cut on the left", {}, {44.f, 20.f, 200.f, 40.f}},
        {"cut on the right", {}, {30.f, 20.f, 57.f, 40.f}},
        {"cut at the top", {}, {30.f, 41.f, 200.f, 30.f}},
        {"cut at the bottom", {}, {30.f, 20.f, 200.f, 22.f}},
        {"every side, fractional", {}, {47.3f, 38.6f, 60.4f, 9.7f}},
        {"nested in an outer clip", {52.f, 0.f, 300.f, 44.f}, {30.f, 36.f, 100.f, 30.f}},
    };
    // The outer clip is set first and the inner one inside its callback, so both are in force
    // while the text is drawn or gathered.
    const auto clipped = [&](const ClipCase& c, const std::function<void()>& draw) {
        if (c.outer.width > 0.f)
            drawWidgetClipped(rt, c.outer, [&] { drawWidgetClipped(rt, c.clip, draw); });
        else
            drawWidgetClipped(rt, c.clip, draw);
    };
    rt.clear(sf::Color::Black);
    drawText(text, at.x, at.y, size, colour, nullptr);
    // The unclipped frame is kept for comparison, to show that each case really cuts something.
    const sf::Image whole = frame();
    for (const ClipCase& c : cases) {
        SCOPED_TRACE(c.name);
        rt.clear(sf::Color::Black);
        clipped(c, [&] { drawText(text, at.x, at.y, size, colour, nullptr); });
        const sf::Image scissored = frame();

        rt.clear(sf::Color::Black);
        KivaClippedTextBatch batch{&font, size};
        bool gathered = false;
        // The text is gathered while the clip is in force but drawn after it has ended. The batch
        // must therefore take the clip into account when the text is added, because nothing cuts
        // the letters at the draw.
        clipped(c, [&] { gathered = addClippedText(batch, rt, text, at, size, colour); });
        EXPECT_TRUE(gathered);
        drawClippedTextBatch(rt, batch);
        // Drawing empties the batch, so it can be filled again without repeating the old letters.
        EXPECT_EQ(batch.letters.getVertexCount(), 0u);
        const sf::Image batched = frame();

        // Without this check a clip that missed the letters would make the comparison below pass
        // for no reason.
        EXPECT_GT(differing(scissored, whole), 0) << "the clip cuts letters";
        EXPECT_EQ(differing(scissored, batched), 0);
    }
}

TEST_F(ClippedTextBatchTest, WhatItCannotDrawAlikeIsLeftToTheCaller) {
    // A batch has one font and one size, fixed when it is made. A refused text adds no vertices,
    // so the caller can draw it another way without it appearing twice.
    KivaClippedTextBatch batch{&font, 12};
    EXPECT_FALSE(addClippedText(batch, rt, "abc", {10.f, 10.f}, 14, sf::Color::White));  // another size
    sf::View scaled(sf::FloatRect(0.f, 0.f, 320.f, 240.f));                              // twice as large
    rt.setView(scaled);
    EXPECT_FALSE(addClippedText(batch, rt, "abc", {10.f, 10.f}, 12, sf::Color::White));
    // The default view has to be back before the last call, which would otherwise be refused for
    // the scaling.
    rt.setView(rt.getDefaultView());
    KivaClippedTextBatch noFont{nullptr, 12};
    EXPECT_FALSE(addClippedText(noFont, rt, "abc", {10.f, 10.f}, 12, sf::Color::White));
    EXPECT_EQ(batch.letters.getVertexCount(), 0u);
    EXPECT_TRUE(addClippedText(batch, rt, "abc", {10.f, 10.f}, 12, sf::Color::White));
    EXPECT_EQ(batch.letters.getVertexCount(), 12u);  // three letters, four corners each
}

// A table whose narrow, fractional columns cut their texts: drawn with the
// texts gathered, it is the table drawn a text at a time.
TEST_F(ClippedTextBatchTest, TableRowsDrawTheSameWithTheirTextsGathered) {
    KivaUiTableStyle st;
    st.fontSize = 13;
    std::vector<KivaUiTableColumn> cols(3);
    // The columns add up to 190.1, more than the 170 of the body, so texts are cut by the body's
    // side as well as by their own columns.
    std::vector<float> widths = {61.7f, 38.4f, 90.f};
    std::vector<KivaUiTableRow> rows(6);
    for (int i = 0; i < 6; ++i)
        rows[i].cells = {KivaUiTableCell{KivaUiTableCellKind::text, "Заклинание " + std::to_string(i), 0, i == 3},
                         KivaUiTableCell{KivaUiTableCellKind::text, "verbum longum", 0, false},
                         KivaUiTableCell{KivaUiTableCellKind::text, std::to_string(i * 7), 0, false}};
    // This row becomes a group with a long label, so the comparison covers that kind of row along
    // with the ordinary cells.
    rows[2].isGroup = true;
    rows[2].groupLabel = "Школа огня, очень длинная";
    KivaTableDrawLayout l;
    // The layout keeps only pointers, so the style, columns, widths and rows must outlive each
    // draw.
    l.style = &st;
    l.columns = &cols;
    l.columnWidths = &widths;
    l.rows = &rows;
    const sf::FloatRect body(20.5f, 100.f, 170.f, 97.f);  // the last row is cut by the body
    // The two runs differ only in this pointer: null draws each text through drawText, and a font
    // lets the texts be gathered.
    const auto draw = [&](const sf::Font* textFont) {
        rt.clear(sf::Color::Black);
        drawWidgetClipped(rt, body, [&] {
            drawTableRowFills(rt, l, body, 3.f, 0.f, 190.f, 1);
            drawTableRowContents(rt, l, body, 3.f, 0.f, 190.f, false, false, &font, drawText, {}, textFont);
        });
        return frame();
    };
    const sf::Image oneByOne = draw(nullptr);
    const sf::Image gathered = draw(&font);
    EXPECT_EQ(differing(oneByOne, gathered), 0);
    rt.clear(sf::Color::Black);
    // The table is compared with a black frame, since two empty frames would also be equal to each
    // other.
    EXPECT_GT(differing(oneByOne, frame()), 200) << "the texts were drawn";
}

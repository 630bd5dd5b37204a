#include "gui_fixture.hpp"
#include "support/temp_dir.hpp"
#include "widgets/color_picker.hpp"
#include "widgets/graphic_draw.hpp"
#include "widgets/ref_picker.hpp"
#include "widgets/table_view.hpp"
#include "world/texture_store.hpp"

#include <algorithm>
#include <filesystem>
#include <string>

namespace {

using tavri::test::GuiTest;

// A 16 x 16 image whose left half is red and right half green, top row blue.
void writeTile(const std::filesystem::path& root, const char* name) {
    sf::Image img;
    img.create(16, 16, sf::Color(200, 0, 0));
    for (unsigned y = 0; y < 16; ++y)
        for (unsigned x = 8; x < 16; ++x) img.setPixel(x, y, sf::Color(0, 200, 0));
    for (unsigned x = 0; x < 16; ++x) img.setPixel(x, 0, sf::Color(0, 0, 200));
    std::filesystem::create_directories(root / "tga" / "menuimg");
    img.saveToFile((root / "tga" / "menuimg" / name).string());
}

class GraphicTest : public GuiTest {
protected:
    tavri::test::TempDir dir;
    KivaTextureStore store;
    void SetUp() override {
        GuiTest::SetUp();
        writeTile(dir.path(), "tile.png");
        sf::Image wide;
        wide.create(100, 50, sf::Color(250, 250, 0));
        wide.saveToFile((dir.path() / "tga" / "menuimg" / "wide.png").string());
        initTextureStore(store, dir.path());
    }
};

TEST_F(GraphicTest, TilesRepeatAndMirror) {
    drawGraphic(rt, "tile.png|0,0,16,16|tile|0,0|repeat", {20, 20, 40, 20}, &store, std::nullopt, 0, 255, std::nullopt,
                std::nullopt);
    drawGraphic(rt, "tile.png|0,0,16,16|tile|0,0|mirror", {20, 100, 40, 20}, &store, sf::FloatRect(20, 100, 40, 20), 0,
                255, std::nullopt, std::nullopt);
    capture("graphic_tiles");
    // Repeat: three columns, the third reaching 8 px past the zone (no clip).
    EXPECT_EQ(at(21, 25), sf::Color(200, 0, 0));
    EXPECT_EQ(at(21 + 16, 25), sf::Color(200, 0, 0));
    EXPECT_EQ(at(20 + 32 + 12, 25), sf::Color(0, 200, 0));
    EXPECT_EQ(at(20 + 32 + 12, 20 + 16 + 5), sf::Color(0, 200, 0));  // second row
    // Mirror: column 1 flipped left to right, still covering x 16..32.
    EXPECT_EQ(at(20 + 16 + 2, 105), sf::Color(0, 200, 0));
    EXPECT_EQ(at(20 + 16 + 12, 105), sf::Color(200, 0, 0));
    // Row 1 flipped vertically: its blue line at the bottom of the cell.
    EXPECT_EQ(at(22, 100 + 16 + 15 - 12), at(22, 100 + 16 + 3));
    // The clip keeps the third column inside the zone.
    EXPECT_EQ(at(20 + 40 + 3, 105), sf::Color::Black);
}

// A tiny tile over a large zone is grown until the tile count fits the cap,
// still covering the zone; ordinary tiles keep their size.
TEST_F(GraphicTest, TileCountsStayUnderTheirCap) {
    const struct {
        float boxW, boxH, tileW, tileH;
        bool grown;
    } cases[] = {{40, 20, 16, 16, false},   {1600, 900, 16, 16, false}, {16384, 16384, 1, 1, true},
                 {16384, 2, 0.1f, 1, true}, {3, 16384, 1, 0.5f, true},  {0, 20, 16, 16, false}};
    for (const auto& c : cases) {
        const KivaTileGrid g = graphicTileGrid(c.boxW, c.boxH, c.tileW, c.tileH);
        EXPECT_LE(static_cast<long long>(g.cols) * g.rows, kMaxGraphicTiles) << c.boxW << "x" << c.boxH;
        if (c.boxW > 0) {
            EXPECT_GE(g.tileW * static_cast<float>(g.cols), c.boxW);
            EXPECT_GE(g.tileH * static_cast<float>(g.rows), c.boxH);
        }
        EXPECT_EQ(g.tileW > std::max(c.tileW, 1.f), c.grown) << c.boxW << "x" << c.boxH;
    }
    // Drawn: a 1 px tile over the whole target still fills it.
    drawGraphic(rt, "tile.png|0,0,1,1|tile|0,0|repeat|10", {0, 0, 16384, 16384}, &store, sf::FloatRect(0, 0, 640, 480),
                0, 255, std::nullopt, std::nullopt);
    capture("graphic_tiles_capped");
    EXPECT_EQ(at(5, 5), sf::Color(0, 0, 200));
    EXPECT_EQ(at(300, 300), sf::Color(0, 0, 200));
}

TEST_F(GraphicTest, NineSliceFitAspectAndRefusals) {
    drawGraphic(rt, "wide.png|0,0,100,50|fit_aspect|0,0|repeat", {200, 20, 60, 60}, &store, std::nullopt, 0, 255,
                std::nullopt, std::nullopt);
    drawGraphic(rt, "tile.png|0,0,16,16|nine|0,0|repeat|100|8,8,8,8", {300, 20, 10, 40}, &store, std::nullopt, 0, 255,
                std::nullopt, std::nullopt);
    // Refused: crop past the image, alpha 0, empty rect, escaping path.
    drawGraphic(rt, "tile.png|20,0,8,8|c", {400, 20, 40, 40}, &store, std::nullopt, 0, 255, std::nullopt, std::nullopt);
    drawGraphic(rt, "tile.png", {450, 20, 40, 40}, &store, std::nullopt, 0, 0, std::nullopt, std::nullopt);
    drawGraphic(rt, "../../tile.png", {500, 20, 40, 40}, &store, std::nullopt, 0, 255, std::nullopt, std::nullopt);
    capture("graphic_nine_fit");
    EXPECT_EQ(at(259, 49), sf::Color(250, 250, 0));  // 60 x 30 at the corner
    EXPECT_EQ(at(230, 55), sf::Color::Black);        // not centred
    // 10 px wide nine-slice: left 5 px from the red half, right 5 px from the green half.
    EXPECT_EQ(at(302, 24), sf::Color(200, 0, 0));
    EXPECT_EQ(at(302, 40), sf::Color::Black);  // no middle row: the insets take the whole source
    EXPECT_EQ(at(307, 56), sf::Color(0, 200, 0));
    EXPECT_EQ(count(sf::Color::Black, 400, 20, 540, 60), 140 * 40);
}

// Where each placement puts a 20 x 10 crop with offset 7,5 in a 60 x 40
// rectangle at 40,40: exact, the anchors, fit and fit_aspect move by the
// offset, nine keeps to the rectangle.
TEST_F(GraphicTest, EachPlacementTakesTheOffsetByItsRule) {
    const struct {
        const char* placement;
        sf::IntRect drawn;
    } cases[] = {
        {"exact", {47, 45, 20, 10}}, {"tl", {47, 45, 20, 10}},  {"c", {67, 60, 20, 10}},
        {"br", {87, 75, 20, 10}},    {"fit", {47, 45, 60, 40}}, {"fit_aspect", {47, 45, 60, 30}},
        {"nine", {40, 40, 60, 40}},
    };
    const sf::Color yellow(250, 250, 0);
    for (const auto& c : cases) {
        rt.clear(sf::Color::Black);
        drawGraphic(rt, std::string("wide.png|0,0,20,10|") + c.placement + "|7,5|repeat|100|0,0,0,0", {40, 40, 60, 40},
                    &store, std::nullopt, 0, 255, std::nullopt, std::nullopt);
        capture(std::string("graphic_offset_") + c.placement);
        int left = 640, top = 480, right = -1, bottom = -1;
        for (unsigned y = 0; y < 200; ++y)
            for (unsigned x = 0; x < 200; ++x)
                if (at(x, y) == yellow) {
                    left = std::min(left, static_cast<int>(x));
                    top = std::min(top, static_cast<int>(y));
                    right = std::max(right, static_cast<int>(x) + 1);
                    bottom = std::max(bottom, static_cast<int>(y) + 1);
                }
        EXPECT_EQ(sf::IntRect(left, top, right - left, bottom - top), c.drawn) << c.placement;
    }
}

TEST_F(GuiTest, TableRowsHeaderAndCells) {
    KivaUiTableStyle st;
    std::vector<KivaUiTableColumn> cols(2);
    cols[0].title = "Name";
    cols[1].title = "Count";
    std::vector<float> widths = {100, 60};
    std::vector<KivaUiTableRow> rows(5);
    for (int i = 0; i < 5; ++i)
        rows[i].cells = {KivaUiTableCell{KivaUiTableCellKind::text, "row " + std::to_string(i), 0, i == 4}, {}};
    rows[2].isGroup = true;
    rows[2].groupLabel = "Group";
    rows[3].cells[1] = KivaUiTableCell{KivaUiTableCellKind::icon, "", 7, false};
    KivaTableDrawLayout l;
    l.style = &st;
    l.columns = &cols;
    l.columnWidths = &widths;
    l.rows = &rows;
    l.sortColumn = 1;
    l.selectedRow = 1;
    l.columnDropIndex = 9;
    std::vector<std::pair<sf::FloatRect, int>> icons;
    const sf::FloatRect body(20, 100, 200, 200);
    drawTableRowFills(rt, l, body, 0, 0, 180, 0);
    drawTableRowContents(rt, l, body, 0, 0, 180, false, false, &font, drawText,
                         [&](const sf::FloatRect& r, int id) { icons.emplace_back(r, id); });
    drawTableHeaderFills(rt, l, {20, 70, 200, 22}, 0);
    drawTableHeaderTexts(rt, l, {20, 70, 200, 22}, 0, &font, drawText);
    capture("table_view");
    EXPECT_EQ(at(150, 100 + 20), sf::Color(70, 90, 130));         // hovered row 0
    EXPECT_EQ(at(150, 122 + 20), sf::Color(52, 64, 88));          // selected row 1
    EXPECT_EQ(at(150, 144 + 20), sf::Color(24, 28, 37));          // group row keeps its fill
    EXPECT_EQ(at(190, 166 + 20), sf::Color(36, 42, 52));          // row 3 odd: alternate fill
    EXPECT_EQ(at(20 + 2 + 99, 122 + 10), sf::Color(60, 68, 82));  // column separator
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(icons[0].second, 7);
    EXPECT_FLOAT_EQ(icons[0].first.width, 17);
    EXPECT_EQ(at(20 + 160 - 1, 80), sf::Color(220, 200, 120));  // drop marker at the right end
}

TEST(TableCellText, LinesEllipsisAndBreaks) {
    sf::Font font;
    ASSERT_TRUE(font.loadFromFile(tavri::test::kDejaVu));
    KivaUiTableStyle st;
    st.fontSize = 12;
    KivaTableDrawLayout l;
    l.style = &st;
    std::vector<std::string> lines;
    KivaDrawTextFn record = [&](std::string_view t, float, float, unsigned, sf::Color, const char*) {
        lines.emplace_back(t);
    };
    auto run = [&](std::string_view text, float rowH, int maxLines, const sf::Font* f, float w = 200) {
        lines.clear();
        st.linesPerRow = maxLines;
        drawTableCellText(l, {0, 0, w, rowH - 1}, {0, 0, w, rowH - 1}, text, false, f, record);
        return lines;
    };
    EXPECT_EQ(run("a\nb\nc", 22, 0, nullptr).size(), 1u);
    EXPECT_EQ(run("a\nb\nc", 32, 0, nullptr).size(), 2u);
    EXPECT_EQ(run("a\nb\nc", 31, 0, nullptr).size(), 1u);
    EXPECT_EQ(run("one\ntwo\nthree", 100, 2, &font), (std::vector<std::string>{"one", "two..."}));
    EXPECT_EQ(run("one\ntwo\nthree", 100, 0, &font).size(), 3u);
    EXPECT_EQ(run("a\n\nb", 40, 0, nullptr), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(run("\n", 40, 0, nullptr).empty());
    // Words break after the last blank that fits; further blanks are skipped.
    const auto w = run("aaaa bbbb  cccc", 100, 0, nullptr, 4 + 4 + 12 * 0.55f * 10);
    ASSERT_GE(w.size(), 2u);
    EXPECT_EQ(w[0], "aaaa bbbb ");
    EXPECT_EQ(w[1], "cccc");
}

TEST_F(GuiTest, ColorPickerGallery) {
    KivaColorPicker p;
    KivaColorPickerRequest r;
    r.title = "Цвет";
    r.color = KivaUiColor{255, 0, 0, true, 255};
    r.usedColors.push_back(KivaPickedColor{KivaUiColor{255, 0, 0, true, 255}, 255, false});
    openColorPicker(p, r);
    ASSERT_TRUE(rt.create(800, 600));
    rt.clear();
    const sf::FloatRect screen(0, 0, 800, 600);
    drawColorPicker(p, rt, screen, drawText, &font);
    capture("color_picker");
    const KivaColorPickerLayout l = layoutColorPicker(p, screen);
    // The plane: top-left cell nearly pure red, bottom row nearly black.
    const sf::Color tl = at(l.plane.left + 3, l.plane.top + 12);  // clear of the marker
    EXPECT_GT(tl.r, 230);
    EXPECT_LT(tl.g, 40);
    const sf::Color bottom = at(l.plane.left + 100, l.plane.top + l.plane.height - 2);
    EXPECT_LT(bottom.r + bottom.g + bottom.b, 30);
    // The used swatch equal to the edited colour is highlighted.
    const sf::FloatRect s = l.usedSwatches[0];
    EXPECT_EQ(at(s.left - 1, s.top + 9), sf::Color(255, 220, 90));
    EXPECT_EQ(at(s.left + 9, s.top + 9), sf::Color(255, 0, 0));
}

TEST_F(GuiTest, RefPickerGallery) {
    KivaRefPicker p;
    KivaRefPickerRequest r;
    r.title = "Предмет";
    r.columnTitles = {"Name", "Kind"};
    r.rows = {{"1", {"Меч", "weapon"}}, {"2", {"Щит", "armour"}}};
    r.currentKey = "2";
    const sf::FloatRect screen(0, 0, 640, 480);
    openRefPicker(p, screen, r);
    drawRefPicker(p, rt, screen, drawText, &font);
    capture("ref_picker");
    const KivaRefPickerLayout l = layoutRefPicker(p, screen);
    // Row 1 is the current row and selected: the selection fill wins.
    const sf::Color sel = at(l.rowsArea.left + l.rowsArea.width - 8, l.rowsArea.top + 22 + 10);
    EXPECT_TRUE(tavri::test::near(sel, sf::Color(63, 80, 114), 4))
        << int(sel.r) << "," << int(sel.g) << "," << int(sel.b);
    EXPECT_EQ(at(l.rowsArea.left + 1, l.rowsArea.top + 22 + 10), sf::Color(100, 150, 110));  // current row outline
}

}  // namespace

// Item id cells and shop cell numbers as a window shows them: the money
// text, the counted sprites with their green badge, the red buy price.
#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <climits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/commands/item_id_cell.hpp"
#include "ui/runtime/draw_context.hpp"
#include "ui_runtime/runtime_fixture.hpp"
#include "ui_runtime/window_grab.hpp"
#include "ui/runtime/zone_draw_basics.hpp"
#include "world/item_catalog.hpp"
#include "world/item_graphics.hpp"

namespace {

// The window is created on the first call and shared by the tests that draw. Pixels and clear
// colour therefore carry over from one draw to the next, which is why centreAfter clears it first.
sf::RenderWindow& sharedWindow() {
    static sf::RenderWindow window(sf::VideoMode(200, 60), "item id cell test", sf::Style::None);
    return window;
}

struct DrawnText {
    std::string text;
    float x = 0.f;
    float y = 0.f;
    unsigned size = 0;
    sf::Color colour;
};

// The sprite colours differ from each other and from the black background, so a single pixel tells
// which sprite was drawn, if any.
const sf::Color kSprite13(200, 40, 40);
const sf::Color kSprite16(40, 40, 200);
const sf::Color kOtherSprite(250, 250, 250);

// One plain-coloured sheet per sprite; texts are recorded, not drawn.
struct CellFixture {
    KivaUiGameDrawContext ctx;
    // The texture hook hands out pointers to these members, so they have to live as long as the
    // context that draws with them.
    sf::Texture red, blue, white;
    KivaItemGraphics graphics;
    std::unique_ptr<KivaItemCatalog> catalog = std::make_unique<KivaItemCatalog>();
    std::vector<DrawnText> texts;

    CellFixture() {
        auto fill = [](sf::Texture& t, sf::Color c) {
            sf::Image image;
            image.create(8, 8, c);
            t.loadFromImage(image);
        };
        fill(red, kSprite13);
        fill(blue, kSprite16);
        fill(white, kOtherSprite);
        graphics.loaded = true;
        // Runs before the assignments below, so that whatever it sets up cannot replace the test's
        // own hooks.
        initGameDrawContext(ctx);
        ctx.window = &sharedWindow();
        ctx.itemGraphics = &graphics;
        // The hook captures this, so a fixture has to stay where it was built; the tests keep it
        // as a local and never copy it. Any sprite other than 13 and 16 comes out as the white
        // sheet.
        ctx.itemTextureFor = [this](int sprite) { return sprite == 13 ? &red : sprite == 16 ? &blue : &white; };
        // An item's index serves as its sprite number, so a case can read the sprite straight from
        // the id.
        ctx.itemSpriteIndexFor = [](int index) { return index; };
        // Recording the text instead of drawing it also keeps glyphs off the pixel that
        // centreAfter reads.
        ctx.drawText = [this](std::string_view text, float x, float y, unsigned size, sf::Color colour, const char*) {
            texts.push_back({std::string(text), x, y, size, colour});
        };
        ctx.itemCatalog = catalog.get();
        installItemIdCells(ctx.game);
    }
    // The cell spans 10 to 50 both ways, so (30, 30) is its centre, and black there means that no
    // picture was drawn. Texts of the previous call are dropped first, so f.texts describes this
    // id alone.
    sf::Color centreAfter(int id) {
        texts.clear();
        sharedWindow().clear(sf::Color::Black);
        drawItemIdIcon(ctx, {10.f, 10.f, 40.f, 40.f}, id, 1);
        return tavri::test::grabWindow(sharedWindow()).getPixel(30, 30);
    }
};

TEST(ItemIdCellGui, EachIdRangeDrawsItsPictureOrText) {
    CellFixture f;
    struct Case {
        int id;
        sf::Color centre;
        std::optional<std::string> text;
        sf::Color textColour;
    };
    const sf::Color none = sf::Color::Black;
    const sf::Color green(0, 255, 0);
    const sf::Color money(240, 230, 180);
    // The ids sit on both sides of each boundary. Up to 999 an id is an ordinary item, from 1000
    // the number itself is the text, and from 2000 the last two digits are a count: 2042 is sprite
    // 13 with 42, 2142 is sprite 16 with 42. From 2200 on ids are ordinary items again, and zero
    // or below draws nothing.
    const std::vector<Case> cases = {
        {0, none, std::nullopt, {}},
        {-1, none, std::nullopt, {}},
        {INT_MIN, none, std::nullopt, {}},
        {999, kOtherSprite, std::nullopt, {}},
        {1000, none, "1000", money},
        {1500, none, "1500", money},
        {2000, kSprite13, std::nullopt, {}},  // a count of 0 shows no badge
        {2042, kSprite13, "42", green},
        {2142, kSprite16, "42", green},
        {2199, kSprite16, "99", green},
        {2200, kOtherSprite, std::nullopt, {}},
        {INT_MAX, kOtherSprite, std::nullopt, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(f.centreAfter(c.id), c.centre);
        if (!c.text) {
            EXPECT_TRUE(f.texts.empty());
            continue;
        }
        // Exactly one text is required, so a badge drawn twice would fail as well.
        ASSERT_EQ(f.texts.size(), 1u);
        EXPECT_EQ(f.texts[0].text, *c.text);
        EXPECT_EQ(f.texts[0].colour, c.textColour);
    }
}

TEST(ItemIdCellGui, MoneyTextSitsLeftAtAThirdOfTheCell) {
    CellFixture f;
    (void)f.centreAfter(1500);
    ASSERT_EQ(f.texts.size(), 1u);
    // The text starts 4 to the right of the cell's left edge at 10.
    EXPECT_EQ(f.texts[0].x, 14.f);
    EXPECT_EQ(f.texts[0].y, 24.f);  // 10 + 0.35 x 40
    EXPECT_EQ(f.texts[0].size, 12u);
}

TEST(ItemIdCellGui, ShopCellsShowTheBuyPriceBelowAnyCount) {
    CellFixture f;
    KivaItemCatalogEntry& priced = f.catalog->entries[7];
    priced.eName = "Sword";
    priced.fields[kItemRealCost] = 250;
    f.catalog->entries[8].eName = "Stone";  // no price
    f.catalog->loaded = true;
    // The cell's x and y differ, so a mix-up of the two would show. Texts are expected at x = 20 +
    // 3, the first line at y = 30 + 2 and the second 11 lower.
    const sf::FloatRect cell(20.f, 30.f, 40.f, 40.f);
    struct Case {
        int index;
        int count;
        std::vector<std::pair<std::string, float>> lines;  // text, y
    };
    // Without a count the price moves up to the first line. Index 1007 must not be taken for item
    // 7, and a count is shown even when the catalogue has no such item, as INT_MAX shows. Negative
    // indexes and counts draw nothing.
    const std::vector<Case> cases = {
        {7, 0, {{"250", 32.f}}},
        {7, 3, {{"3", 32.f}, {"250", 43.f}}},
        {8, 0, {}},
        {8, 5, {{"5", 32.f}}},
        {0, 0, {}},
        {-1, 0, {}},
        {1007, 0, {}},
        {INT_MAX, INT_MAX, {{std::to_string(INT_MAX), 32.f}}},
        {INT_MIN, INT_MIN, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.index) + "/" + std::to_string(c.count));
        f.texts.clear();
        drawItemCellNumbers(f.ctx, cell, c.index, c.count);
        ASSERT_EQ(f.texts.size(), c.lines.size());
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            EXPECT_EQ(f.texts[i].text, c.lines[i].first);
            EXPECT_EQ(f.texts[i].x, 23.f);
            EXPECT_EQ(f.texts[i].y, c.lines[i].second);
            EXPECT_EQ(f.texts[i].size, 10u);
        }
        // The price is the last line drawn for item 7, with or without a count above it, so back()
        // is the text whose colour has to be red.
        if (c.index == 7 && !f.texts.empty()) {
            EXPECT_EQ(f.texts.back().colour, sf::Color(255, 100, 100));
        }
    }
}

TEST(ItemIdCellGui, TheShopGridPricesItsGoodsButNotTheBag) {
    CellFixture f;
    f.catalog->entries[7].eName = "Sword";
    f.catalog->entries[7].fields[kItemRealCost] = 90;
    f.catalog->loaded = true;
    const KivaUiWindowDefinition window = tavri::test::window("shop", 200, 60);
    KivaUiZoneDefinition grid = tavri::test::zone("grid", 0, 0, 120, 40, KivaUiZoneKind::inventory_full);
    grid.show_borders = false;
    // Only the middle slot holds an item, so a single price is expected. With cells 40 wide, slot
    // 1 starts at 40 and its text at 40 + 3 = 43.
    const auto indexOf = [](int slot) { return slot == 1 ? 7 : 0; };
    drawItemIndexGrid(f.ctx, {0.f, 0.f, 120.f, 40.f}, grid, window, 3, 1, 0, indexOf, false, true, false);
    ASSERT_EQ(f.texts.size(), 1u);
    EXPECT_EQ(f.texts[0].text, "90");
    EXPECT_EQ(f.texts[0].x, 43.f);
    f.texts.clear();
    // The same grid and items with the last two flags swapped: nothing may be priced, although the
    // item has a cost.
    drawItemIndexGrid(f.ctx, {0.f, 0.f, 120.f, 40.f}, grid, window, 3, 1, 0, indexOf, false, false, true);
    EXPECT_TRUE(f.texts.empty());
}

}  // namespace

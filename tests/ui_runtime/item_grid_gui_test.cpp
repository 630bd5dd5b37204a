// The item grids as a window shows them: the cell walk, the bench and
// showcase dimming, and sprites drawn without a size-table rectangle.
#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <array>
#include <vector>

#include "runtime_fixture.hpp"
#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/zone_draw_basics.hpp"
#include "window_grab.hpp"
#include "world/item_graphics.hpp"

using namespace tavri::test;

namespace {

sf::RenderWindow& sharedWindow() {
    static sf::RenderWindow window(sf::VideoMode(240, 60), "item grid test", sf::Style::None);
    return window;
}

const sf::Color kCellBg(100, 100, 100);
const sf::Color kCellBgSeen(86, 86, 86);  // drawn at alpha 220 over black

// White sprites for every index; the size table is loaded but has no
// rectangle for them, so each sprite is the whole texture.
struct GridFixture {
    KivaUiGameDrawContext ctx;
    KivaUiWindowDefinition window = tavri::test::window("bag", 240, 60);
    KivaUiZoneDefinition grid = zone("grid", 0, 0, 100, 40, KivaUiZoneKind::inventory_full);
    sf::Texture texture;
    KivaItemGraphics graphics;
    std::array<int, 3> benchSlots{-1, -1, -1};
    std::array<int, 3> benchItems{0, 0, 0};
    std::vector<KivaItemInstance> items;

    GridFixture() {
        sf::Image white;
        white.create(8, 8, sf::Color::White);
        texture.loadFromImage(white);
        graphics.loaded = true;
        initGameDrawContext(ctx);
        ctx.window = &sharedWindow();
        ctx.itemTextureFor = [this](int) { return &texture; };
        ctx.itemSpriteIndexFor = [](int index) { return index; };
        ctx.itemGraphics = &graphics;
        ctx.benchBagSlots = &benchSlots;
        ctx.itemCreation = &benchItems;
        grid.bg_color = KivaUiColor{kCellBg.r, kCellBg.g, kCellBg.b, true, 255};
        grid.show_borders = false;
    }
    sf::Image draw(int columns, bool ownBag) {
        sharedWindow().clear(sf::Color::Black);
        drawItemInstanceGrid(
            ctx, {0.f, 0.f, 100.f, 40.f}, grid, window, columns, 1, 0,
            [this](int slot) -> const KivaItemInstance* {
                if (slot < 0 || slot >= static_cast<int>(items.size())) return nullptr;
                const KivaItemInstance& item = items[static_cast<std::size_t>(slot)];
                return item.StdIdx > 0 ? &item : nullptr;
            },
            ownBag);
        return grabWindow(sharedWindow());
    }
};

bool closeTo(sf::Color a, sf::Color b) {
    auto d = [](int x, int y) { return x > y ? x - y : y - x; };
    return d(a.r, b.r) <= 3 && d(a.g, b.g) <= 3 && d(a.b, b.b) <= 3;
}

KivaItemInstance itemOf(int index, int count) {
    KivaItemInstance item;
    item.StdIdx = index;
    item.Count = count;
    return item;
}

// The middle of the sprite square of cell `c` of a 3-column grid 100 wide:
// cells start at 0, 33.3 and 66.7, squares 6 in from there.
sf::Color spriteOf(const sf::Image& image, int c) {
    return image.getPixel(static_cast<unsigned>(100.f * static_cast<float>(c) / 3.f + 17.f), 20);
}

}  // namespace

TEST(ItemGridGui, CellsFollowFractionalWidthsAndNoColumnsDrawNothing) {
    GridFixture f;
    f.items = {itemOf(1, 1), itemOf(2, 1), itemOf(3, 1)};
    const sf::Image three = f.draw(3, true);
    for (int c = 0; c < 3; ++c) EXPECT_EQ(spriteOf(three, c), sf::Color::White) << c;
    // The second square begins 6 past 33.3: x 39 is still the cell's background.
    EXPECT_TRUE(closeTo(three.getPixel(38, 20), kCellBgSeen));
    EXPECT_EQ(three.getPixel(40, 20), sf::Color::White);
    const sf::Image none = f.draw(0, true);
    EXPECT_EQ(none.getPixel(17, 20), sf::Color::Black);
    EXPECT_EQ(none.getPixel(2, 2), sf::Color::Black);
}

TEST(ItemGridGui, BenchAndShowcaseDimTheOwnBagOnly) {
    enum Look { bare, white, dimmed };
    struct Case {
        const char* what;
        std::vector<KivaItemInstance> items;
        std::array<int, 3> benchSlots, benchItems;
        int showcased;
        bool ownBag;
        std::array<Look, 3> looks;
    } cases[] = {
        {"count 0 on the bench",
         {itemOf(1, 1), itemOf(2, 0), itemOf(3, 0)},
         {1, -1, -1},
         {5, 0, 0},
         -1,
         true,
         {white, dimmed, white}},
        {"bench item in an empty slot", {itemOf(1, 1)}, {-1, -1, 2}, {0, 0, 7}, -1, true, {white, bare, dimmed}},
        {"bench place without an item",
         {itemOf(1, 1), itemOf(2, 0)},
         {1, -1, -1},
         {0, 0, 0},
         -1,
         true,
         {white, white, bare}},
        {"on the showcase",
         {itemOf(1, 1), itemOf(2, 3), itemOf(3, 1)},
         {-1, -1, -1},
         {0, 0, 0},
         1,
         true,
         {white, dimmed, white}},
        {"a ground pile's slot of the same number",
         {itemOf(1, 1), itemOf(2, 0), itemOf(3, 1)},
         {1, -1, -1},
         {5, 0, 0},
         2,
         false,
         {white, white, white}},
    };
    const sf::Color colours[] = {kCellBgSeen, sf::Color::White, sf::Color(135, 135, 135)};
    for (const Case& c : cases) {
        GridFixture f;
        f.items = c.items;
        f.benchSlots = c.benchSlots;
        f.benchItems = c.benchItems;
        const int showcased = c.showcased;
        f.ctx.game.bagSlotOnShowcase = [showcased](int slot) { return slot == showcased; };
        const sf::Image image = f.draw(3, c.ownBag);
        for (int cell = 0; cell < 3; ++cell) {
            const sf::Color want = colours[c.looks[static_cast<std::size_t>(cell)]];
            const sf::Color got = spriteOf(image, cell);
            EXPECT_TRUE(closeTo(got, want)) << c.what << ", cell " << cell << ": " << int(got.r);
        }
    }
}

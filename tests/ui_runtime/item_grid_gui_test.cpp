// The item grids as a window shows them: the cell walk, the bench and
// showcase dimming, sprites drawn without a size-table rectangle, and the
// pieces gathered by texture leaving the pixels of cells drawn one by one.
#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <array>
#include <vector>

#include "game/commands/item_cells.hpp"
#include "runtime_fixture.hpp"
#include "support/demo_root.hpp"
#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/zone_draw_basics.hpp"
#include "ui/runtime/zone_renderer.hpp"
#include "widgets/rect_draw.hpp"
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

namespace {

// Icons with see-through borders, soft edges and a colour gradient, on two
// sheets, so a piece drawn out of its order shows.
sf::Image patternedIcon(sf::Uint8 tone) {
    sf::Image image;
    image.create(16, 16, sf::Color::Transparent);
    for (unsigned y = 2; y < 15; ++y)
        for (unsigned x = 1; x < 14; ++x)
            image.setPixel(x, y,
                           sf::Color(static_cast<sf::Uint8>(x * 16), tone, static_cast<sf::Uint8>(y * 15),
                                     static_cast<sf::Uint8>(x == 1 || y == 14 ? 90 : 255)));
    return image;
}

}  // namespace

TEST(ItemGridGui, GridsGatheredByTextureLeaveThePixelsOfCellsDrawnOneByOne) {
    const std::unique_ptr<TempDir> root = makeDemoRoot();
    KivaUiFontSet fonts;
    ASSERT_TRUE(loadUiFonts(fonts, root->path()));
    std::array<sf::Texture, 2> sheets;
    ASSERT_TRUE(sheets[0].loadFromImage(patternedIcon(40)));
    ASSERT_TRUE(sheets[1].loadFromImage(patternedIcon(220)));
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(200, 110));

    GridFixture f;
    f.ctx.renderTargetOverride = &target;
    f.ctx.fonts = &fonts;
    f.ctx.itemTextureFor = [&sheets](int sprite) { return &sheets[static_cast<std::size_t>(sprite % 2)]; };
    f.ctx.markedBagSlot = 2;
    f.ctx.game.bagSlotOnShowcase = [](int slot) { return slot == 5; };
    installItemCells(f.ctx.game);
    f.grid.show_borders = true;
    f.benchSlots = {6, -1, -1};
    f.benchItems = {3, 0, 0};
    for (int i = 0; i < 10; ++i) {
        KivaItemInstance item = itemOf(1 + i % 3, i == 6 ? 0 : 1 + (i * 7) % 120);
        item.Rarity = i % 6;
        f.items.push_back(item);
    }
    // Fractional cells, so frames and outlines fall between pixels.
    const sf::FloatRect rect(3.f, 2.f, 190.5f, 101.f);
    const int columns = 5, rows = 2;
    const auto itemAt = [&f](int slot) -> const KivaItemInstance* {
        return slot >= 0 && slot < static_cast<int>(f.items.size()) ? &f.items[static_cast<std::size_t>(slot)]
                                                                     : nullptr;
    };
    const auto grab = [&target](const std::function<void()>& draw) {
        target.clear(sf::Color(20, 30, 40));
        draw();
        target.display();
        return target.getTexture().copyToImage();
    };

    const sf::Image gathered =
        grab([&] { drawItemInstanceGrid(f.ctx, rect, f.grid, f.window, columns, rows, 0, itemAt, true); });
    EXPECT_EQ(f.ctx.itemBatch, nullptr);
    // The same cells, each piece drawn on its own in the grid's order.
    const sf::Image oneByOne = grab([&] {
        const sf::Color fill(kCellBg.r, kCellBg.g, kCellBg.b,
                             static_cast<sf::Uint8>(zoneFillAlpha(f.window, true)));
        const float cw = rect.width / columns, ch = rect.height / rows;
        for (int slot = 0; slot < columns * rows; ++slot) {
            const sf::FloatRect cell(rect.left + cw * static_cast<float>(slot % columns),
                                     rect.top + ch * static_cast<float>(slot / columns), cw, ch);
            drawRect(target, cell, fill, sf::Color(120, 100, 80));
            if (slot == f.ctx.markedBagSlot)
                drawRect(target, cell, sf::Color(255, 220, 80, 55), sf::Color(255, 230, 90));
            const KivaItemInstance* item = itemAt(slot);
            if (!item) continue;
            drawItemInstanceCell(f.ctx, cell, *item, 1, true);
            if (slot == 6 || slot == 5) drawSlotDimOverlay(f.ctx, cell);
        }
    });
    ASSERT_EQ(gathered.getSize(), oneByOne.getSize());
    const auto differing = [](const sf::Image& a, const sf::Image& b) {
        int n = 0;
        for (unsigned y = 0; y < a.getSize().y; ++y)
            for (unsigned x = 0; x < a.getSize().x; ++x) n += a.getPixel(x, y) != b.getPixel(x, y) ? 1 : 0;
        return n;
    };
    EXPECT_EQ(differing(gathered, oneByOne), 0);
    // The counts and dots are there to compare.
    f.ctx.game.drawItemCellMarks = nullptr;
    const sf::Image unmarked =
        grab([&] { drawItemInstanceGrid(f.ctx, rect, f.grid, f.window, columns, rows, 0, itemAt, true); });
    EXPECT_GT(differing(gathered, unmarked), 100);
}

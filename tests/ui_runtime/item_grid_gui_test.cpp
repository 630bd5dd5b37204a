// The item grids as a window shows them: the cell walk, the bench and
// showcase dimming, sprites drawn without a size-table rectangle, and the
// pieces gathered by texture leaving the pixels of cells drawn one by one.
#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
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

// The window is a function-local static, created on the first call. It keeps the pixels of the
// last drawing, so GridFixture::draw clears it before each grid.
sf::RenderWindow& sharedWindow() {
    static sf::RenderWindow window(sf::VideoMode(240, 60), "item grid test", sf::Style::None);
    return window;
}

const sf::Color kCellBg(100, 100, 100);
const sf::Color kCellBgSeen(86, 86, 86);  // drawn at alpha 220 over black

// White sprites for every index; the size table is loaded but has no
// rectangle for them, so each sprite is the whole texture.
struct GridFixture {
    // ctx keeps raw pointers to the members below and lambdas that capture this, so a fixture must
    // stay where it was built: a copy would still point into the first one.
    KivaUiGameDrawContext ctx;
    KivaUiWindowDefinition window = tavri::test::window("bag", 240, 60);
    KivaUiZoneDefinition grid = zone("grid", 0, 0, 100, 40, KivaUiZoneKind::inventory_full);
    sf::Texture texture;
    KivaItemGraphics graphics;
    // The two arrays run in parallel: benchSlots[i] is the bag slot that bench place i refers to,
    // with -1 for none, and benchItems[i] is the item index lying there, with 0 for none.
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
    // Clears to black, draws one row of cells and returns the window's pixels. The slot callback
    // answers null past the end of items and for a StdIdx of 0 or less, so a short items list
    // leaves empty cells.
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
    // The order matters: a Look is the index into the colours array below, so bare is 0, white 1
    // and dimmed 2.
    enum Look { bare, white, dimmed };
    // In the first case bench place 0 names bag slot 1 and holds item 5, so cell 1 is dimmed; cell
    // 2 has count 0 as well but no bench place, so it stays white. In the second, slot 2 is past
    // the end of items, yet bench place 2 puts item 7 there, dimmed. In the last, ownBag is false,
    // so neither bench nor showcase has an effect.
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
        // A showcased value of -1 equals none of the slots 0 to 2, so those cases have nothing on
        // the showcase.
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
    // The largest values, 13 * 16 = 208 for red and 14 * 15 = 210 for blue, still fit a byte.
    // Column 1 and row 14 get alpha 90 as the soft edges; tone is the green channel and tells the
    // two sheets apart.
    for (unsigned y = 2; y < 15; ++y)
        for (unsigned x = 1; x < 14; ++x)
            image.setPixel(x, y,
                           sf::Color(static_cast<sf::Uint8>(x * 16), tone, static_cast<sf::Uint8>(y * 15),
                                     static_cast<sf::Uint8>(x == 1 || y == 14 ? 90 : 255)));
    return image;
}

// A grid over two patterned sheets with the demo fonts, drawn into a render
// texture; fractional cells, so frames and outlines fall between pixels.
struct GatheredGrid : GridFixture {
    // Members are destroyed in reverse order, so the demo folder, declared first, outlives the
    // fonts loaded from it.
    std::unique_ptr<TempDir> root = makeDemoRoot();
    KivaUiFontSet fonts;
    std::array<sf::Texture, 2> sheets;
    sf::RenderTexture target;
    const sf::FloatRect rect{3.f, 2.f, 190.5f, 101.f};
    static constexpr int columns = 5, rows = 2;

    GatheredGrid() {
        EXPECT_TRUE(loadUiFonts(fonts, root->path()));
        EXPECT_TRUE(sheets[0].loadFromImage(patternedIcon(40)));
        EXPECT_TRUE(sheets[1].loadFromImage(patternedIcon(220)));
        EXPECT_TRUE(target.create(200, 110));
        ctx.renderTargetOverride = &target;
        ctx.fonts = &fonts;
        // Odd and even sprite numbers lie on different sheets, so neighbouring cells keep
        // switching texture: items 1, 2, 3 use sheets 1, 0, 1.
        ctx.itemTextureFor = [this](int sprite) { return &sheets[static_cast<std::size_t>(sprite % 2)]; };
        installItemCells(ctx.game);
        grid.show_borders = true;
    }
    // Slots run left to right, then down: slot 7 is column 2, row 1, so its cell starts at 3 + 2 *
    // 38.1 = 79.2 and 2 + 50.5 = 52.5.
    sf::FloatRect cell(int slot) const {
        const float cw = rect.width / columns, ch = rect.height / rows;
        return {rect.left + cw * static_cast<float>(slot % columns), rect.top + ch * static_cast<float>(slot / columns),
                cw, ch};
    }
    // The cell's frame as the grid draws it.
    void frame(int slot) {
        drawRect(target, cell(slot),
                 sf::Color(kCellBg.r, kCellBg.g, kCellBg.b, static_cast<sf::Uint8>(zoneFillAlpha(window, true))),
                 sf::Color(120, 100, 80));
    }
    // display() has to come before the copy, because a render texture's contents are only up to
    // date in its texture after that call.
    sf::Image grab(const std::function<void()>& draw) {
        target.clear(sf::Color(20, 30, 40));
        draw();
        target.display();
        return target.getTexture().copyToImage();
    }
    // Counts pixels that differ in any channel, alpha included, with no tolerance. It walks the
    // size of a, so b must be at least as large; images from grab share one size.
    static int differing(const sf::Image& a, const sf::Image& b) {
        int n = 0;
        for (unsigned y = 0; y < a.getSize().y; ++y)
            for (unsigned x = 0; x < a.getSize().x; ++x) n += a.getPixel(x, y) != b.getPixel(x, y) ? 1 : 0;
        return n;
    }
};

}  // namespace

TEST(ItemGridGui, GridsGatheredByTextureLeaveThePixelsOfCellsDrawnOneByOne) {
    GatheredGrid f;
    f.ctx.markedBagSlot = 2;
    f.ctx.game.bagSlotOnShowcase = [](int slot) { return slot == 5; };
    f.benchSlots = {6, -1, -1};
    f.benchItems = {3, 0, 0};
    for (int i = 0; i < 10; ++i) {
        KivaItemInstance item = itemOf(1 + i % 3, i == 6 ? 0 : 1 + (i * 7) % 120);
        item.Rarity = i % 6;
        f.items.push_back(item);
    }
    const auto itemAt = [&f](int slot) -> const KivaItemInstance* {
        return slot >= 0 && slot < static_cast<int>(f.items.size()) ? &f.items[static_cast<std::size_t>(slot)]
                                                                    : nullptr;
    };
    const auto gather = [&] {
        drawItemInstanceGrid(f.ctx, f.rect, f.grid, f.window, f.columns, f.rows, 0, itemAt, true);
    };
    const sf::Image gathered = f.grab(gather);
    // The batch must be gone from the context after the grid, or the single drawItemCell calls
    // below could be gathered too instead of drawn at once.
    EXPECT_EQ(f.ctx.itemBatch, nullptr);
    // The same cells, each piece drawn on its own in the grid's order.
    const sf::Image oneByOne = f.grab([&] {
        // The layers of a cell go frame, mark, item, dimming. Slot 2 carries the mark, slot 5 is
        // dimmed for the showcase and slot 6 for the bench.
        for (int slot = 0; slot < f.columns * f.rows; ++slot) {
            f.frame(slot);
            if (slot == f.ctx.markedBagSlot)
                drawRect(f.target, f.cell(slot), sf::Color(255, 220, 80, 55), sf::Color(255, 230, 90));
            drawItemCell(f.ctx, f.cell(slot), *itemAt(slot), 1, true);
            if (slot == 6 || slot == 5) drawSlotDimOverlay(f.ctx, f.cell(slot));
        }
    });
    EXPECT_EQ(GatheredGrid::differing(gathered, oneByOne), 0);
    // The counts and dots are there to compare.
    f.ctx.game.drawItemCellMarks = nullptr;
    // Equal images would also result if neither drawing had any marks. Drawing again without the
    // marks callback must change over 100 pixels, which shows they were there.
    EXPECT_GT(GatheredGrid::differing(gathered, f.grab(gather)), 100);
}

// A shop's goods: icons, the chosen good's gold frame, the price bands and
// their labels, and the numbers drawn through the text callback over them.
TEST(ItemGridGui, AShopGridGatheredByTextureLeavesThePixelsOfCellsDrawnOneByOne) {
    GatheredGrid f;
    KivaUiNpcShopView shop;
    // Goods repeat every three slots, and the chosen good is matched by item index, not by slot:
    // buyIndex 2 puts gold frames on slots 1, 4 and 7. Slot 3 costs 0 and so gets no band or
    // label; slot 4 costs 5 + 4 * 97 = 393.
    for (int slot = 0; slot < 8; ++slot) {
        shop.items[static_cast<std::size_t>(slot)] = 1 + slot % 3;
        shop.prices[static_cast<std::size_t>(slot)] = slot == 3 ? 0 : 5 + slot * 97;
    }
    shop.buyIndex = 2;
    f.ctx.npcShop = &shop;
    const sf::Font& font = *defaultUiFont(f.fonts);
    // Numbers over cell 4 only, in a colour of their own.
    f.ctx.drawText = [&f, &font](std::string_view s, float x, float y, unsigned size, sf::Color colour, const char*) {
        sf::Text text(sf::String(std::string(s)), font, size);
        text.setFillColor(colour);
        text.setPosition(x, y);
        f.target.draw(text);
    };
    // The rectangles are compared exactly, so the numbers appear only if the grid computes cell 4
    // with the same float results as cell().
    f.ctx.game.drawItemCellNumbers = [&f](const KivaUiGameDrawContext& ctx, const sf::FloatRect& cell, int, int) {
        if (cell == f.cell(4)) ctx.drawText("42", cell.left + 3.f, cell.top + 2.f, 10, sf::Color(90, 250, 250), "");
    };
    const auto goodAt = [&shop](int slot) {
        return slot >= 0 && slot < 30 ? shop.items[static_cast<std::size_t>(slot)] : 0;
    };
    const sf::Image gathered = f.grab(
        [&] { drawItemIndexGrid(f.ctx, f.rect, f.grid, f.window, f.columns, f.rows, 0, goodAt, false, true, false); });
    const sf::Image oneByOne = f.grab([&] {
        for (int slot = 0; slot < f.columns * f.rows; ++slot) {
            const sf::FloatRect cell = f.cell(slot);
            f.frame(slot);
            const int good = goodAt(slot);
            if (good <= 0) continue;
            drawItemIcon(f.ctx, cell, good, 1);
            if (good == shop.buyIndex)
                drawRect(f.target, {cell.left + 1.f, cell.top + 1.f, cell.width - 2.f, cell.height - 2.f},
                         sf::Color::Transparent, sf::Color(255, 220, 90));
            const int price = shop.prices[static_cast<std::size_t>(slot)];
            if (price > 0) {
                drawRect(f.target, {cell.left + 1.f, cell.top + cell.height - 14.f, cell.width - 2.f, 13.f},
                         sf::Color(0, 0, 0, 170), sf::Color::Transparent);
                sf::Text label(std::to_string(price) + "gp", font, 11);
                label.setFillColor(sf::Color(255, 215, 90));
                // Subtracting the bounds' top cancels the empty space above the glyphs, so the
                // label starts about 1 below the band's top; rounding keeps the text on whole
                // pixels.
                label.setPosition(std::round(cell.left + 3.f),
                                  std::round(cell.top + cell.height - 14.f - label.getLocalBounds().top + 1.f));
                f.target.draw(label);
            }
            f.ctx.game.drawItemCellNumbers(f.ctx, cell, good, 0);
        }
    });
    EXPECT_EQ(GatheredGrid::differing(gathered, oneByOne), 0);
    // The numbers drawn over cell 4 are on top of its icon.
    int numbers = 0;
    for (unsigned y = 0; y < gathered.getSize().y; ++y)
        for (unsigned x = 0; x < gathered.getSize().x; ++x) {
            // Looks for the callback's colour of 90, 250, 250. Icon pixels cannot pass: fully
            // opaque blue ends at 13 * 15 = 195, and the row with 210 is blended in at alpha 90.
            const sf::Color c = gathered.getPixel(x, y);
            numbers += c.r < 130 && c.g > 200 && c.b > 200 ? 1 : 0;
        }
    EXPECT_GT(numbers, 5);
}

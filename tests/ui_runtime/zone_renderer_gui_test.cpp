/*
 * Draws zones into a real window and checks the colours of pixels read back from it. Most tests go
 * through ZoneFixture, whose draw context they change step by step; a field set for one draw stays
 * set for the next draws of that test. Each draw starts from a black window, so a black pixel
 * means that nothing visible was painted there. The last test instead draws the whole default
 * interface through a runtime and also writes the picture to disk, under the working directory.
 */
#include <gtest/gtest.h>

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <cmath>
#include <filesystem>

#include "runtime_fixture.hpp"
#include "ui/model/default_profile.hpp"
#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/game_frame.hpp"
#include "ui/runtime/open_surface.hpp"
#include "ui/runtime/open_windows.hpp"
#include "ui/runtime/zone_renderer.hpp"
#include "window_grab.hpp"

using namespace tavri::test;

namespace {

// One window is made on first use and shared by the tests that follow, so its content carries over
// until somebody clears it.
sf::RenderWindow& sharedWindow() {
    static sf::RenderWindow window(sf::VideoMode(320, 200), "zone renderer test", sf::Style::None);
    return window;
}

sf::Image grab(sf::RenderWindow& window) { return grabWindow(window); }

struct ZoneFixture {
    KivaUiGameDrawContext ctx;
    // The function needs its full name here, because inside the struct the plain name means this
    // member.
    KivaUiWindowDefinition window = tavri::test::window("w", 320, 200);
    ZoneFixture() {
        ctx.window = &sharedWindow();
        sharedWindow().clear(sf::Color::Black);
    }
    sf::Image draw(const KivaUiZoneDefinition& zone, const sf::FloatRect& rect) {
        sharedWindow().clear(sf::Color::Black);
        drawZone(ctx, window, zone, rect, nullptr, "w:w0:" + zone.system_name);
        return grab(sharedWindow());
    }
};

}  // namespace

TEST(ZoneRendererGui, BarsStayInsideTheirZoneForAnyValues) {
    ZoneFixture f;
    auto bar = zone("hp", 0, 0, 100, 10, KivaUiZoneKind::progress_bar);
    bar.show_borders = false;
    const sf::FloatRect r(10, 10, 100, 10);
    struct Case {
        int value, max;
        int filledUpTo;  // first x that stays black, relative to the zone
    };
    // With a zone 100 wide the fill is value / max * 100, held between 0 and 100: 50 of 100 fills
    // 50, 200 of 100 stops at 100 and -5 gives 0. A maximum of 0 must not divide; 7 of 0 shows a
    // full bar. The cases with INT32 limits would go wrong if the product or difference were
    // worked out in int.
    const Case cases[] = {{50, 100, 50},       {200, 100, 100},           {-5, 100, 0},     {7, 0, 100},
                          {INT32_MAX, 1, 100}, {INT32_MIN, INT32_MAX, 0}, {1, INT32_MAX, 0}};
    for (const auto& c : cases) {
        f.ctx.hp = c.value;
        f.ctx.hpMax = c.max;
        const sf::Image img = f.draw(bar, r);
        // The bar starts at x 10, so a fill of 50 makes x 59 the last red pixel and x 60 the first
        // black one. An empty bar has no last red pixel and a full one has no black pixel inside
        // the zone, hence the two conditions.
        if (c.filledUpTo > 0) {
            EXPECT_EQ(img.getPixel(10 + c.filledUpTo - 1, 15), sf::Color(190, 40, 40)) << c.value;
        }
        if (c.filledUpTo < 100) {
            EXPECT_EQ(img.getPixel(10 + c.filledUpTo, 15), sf::Color::Black) << c.value;
        }
        EXPECT_EQ(img.getPixel(110, 15), sf::Color::Black) << c.value;  // never past the zone
    }
}

TEST(ZoneRendererGui, TitleAlphaAndHoverBackgrounds) {
    ZoneFixture f;
    auto title = zone("t", 0, 0, 50, 20, KivaUiZoneKind::title);
    // White over black makes the opacity readable from the pixel: an alpha of 240 leaves a grey of
    // 240.
    title.bg_color = KivaUiColor{255, 255, 255, true, 255};
    // Not transparent: opacity 235 + 5 = 240.
    EXPECT_EQ(f.draw(title, {0, 0, 50, 20}).getPixel(25, 10), sf::Color(240, 240, 240));

    auto button = zone("b", 0, 0, 50, 20, KivaUiZoneKind::button);
    button.show_borders = false;
    button.hover_bg = KivaUiColor{0, 255, 0, true, 255};
    button.pressed_bg = KivaUiColor{255, 0, 0, true, 255};
    const sf::FloatRect r(0, 0, 50, 20);
    EXPECT_EQ(f.draw(button, r).getPixel(25, 10), sf::Color::Black);  // pointer unknown
    f.ctx.pointerKnown = true;
    f.ctx.pointerX = 25;
    f.ctx.pointerY = 10;
    EXPECT_EQ(f.draw(button, r).getPixel(25, 10), sf::Color(0, 220, 0));
    f.ctx.pointerPressed = true;
    // The pointer is still over the button, so the pressed colour must win over the hover colour.
    EXPECT_EQ(f.draw(button, r).getPixel(25, 10), sf::Color(220, 0, 0));
    // A busy interface turns off both backgrounds, although the pointer is still there and
    // pressed.
    f.ctx.interfaceBusy = true;
    EXPECT_EQ(f.draw(button, r).getPixel(25, 10), sf::Color::Black);
    f.ctx.interfaceBusy = false;
    // On the right edge the pointer is outside.
    f.ctx.pointerX = 50;
    // The zone covers x 0 up to but not including 50, so x 49 would still count as inside.
    EXPECT_EQ(f.draw(button, r).getPixel(25, 10), sf::Color::Black);
}

TEST(ZoneRendererGui, ItemSlotsAndMissingData) {
    ZoneFixture f;
    // A slot named with another prefix draws nothing, not even its frame.
    auto odd = zone("slot7", 0, 0, 40, 40, KivaUiZoneKind::inventory_slot);
    // The blue background would show in the middle pixel if the frame were drawn, which tells the
    // two names apart.
    odd.bg_color = KivaUiColor{0, 0, 255, true, 255};
    EXPECT_EQ(f.draw(odd, {0, 0, 40, 40}).getPixel(20, 20), sf::Color::Black);
    auto slot = odd;
    slot.system_name = "inv_7";
    EXPECT_NE(f.draw(slot, {0, 0, 40, 40}).getPixel(20, 20), sf::Color::Black);
    // Item textures missing: the frame only, no failure.
    std::vector<int> bag(30, 0);
    // The only filled place is 17, so the item number 100 can be found only by adding the page
    // offset to the slot's number, 7 + 10.
    bag[17] = 100;
    f.ctx.bagItemIndices = &bag;
    f.ctx.bagPageOffset = 10;
    int asked = -1;
    f.ctx.itemSpriteIndexFor = [&](int index) {
        asked = index;
        return 3;
    };
    f.ctx.itemTextureFor = [](int) -> const sf::Texture* { return nullptr; };
    f.draw(slot, {0, 0, 40, 40});
    EXPECT_EQ(asked, 100);  // bag slot 7 + page offset 10
    // A graphic zone whose race text does not read draws only its frame.
    auto graphic = zone("g", 0, 0, 40, 40, KivaUiZoneKind::graphic);
    graphic.entity_id = "Character.Race";
    bool preview = false;
    f.ctx.textValueProvider = [](std::string_view) { return std::optional<std::string>("abc"); };
    // Only records that the preview was asked for; the race text decides that, "abc" giving no
    // number and "2" giving one.
    f.ctx.game.drawCharacterPreviewZone = [&](const KivaUiGameDrawContext&, const sf::FloatRect&, int, int,
                                              const KivaUiZoneDefinition&) { preview = true; };
    f.draw(graphic, {0, 0, 40, 40});
    EXPECT_FALSE(preview);
    f.ctx.textValueProvider = [](std::string_view) { return std::optional<std::string>("2"); };
    f.draw(graphic, {0, 0, 40, 40});
    EXPECT_TRUE(preview);
}

// Blanks after the prefix are skipped and reading stops at the first character that is no digit,
// so "3a" gives 3. No digits, a number too large for the result, or a text shorter than the prefix
// gives -1. The figure's eight directions, 0 to 7, wrap round at both ends.
TEST(ZoneRendererGui, ParseIndexSuffixAndFigureTurns) {
    EXPECT_EQ(parseIndexSuffix("inv_ 12", "inv_"), 12);
    EXPECT_EQ(parseIndexSuffix("inv_x", "inv_"), -1);
    EXPECT_EQ(parseIndexSuffix("inv_3a", "inv_"), 3);
    EXPECT_EQ(parseIndexSuffix("inv_99999999999", "inv_"), -1);
    EXPECT_EQ(parseIndexSuffix("in", "inv_"), -1);
    KivaUiZoneDefinition z;
    z.graphic_figure_dir = 7;
    EXPECT_EQ(rotateFigureDirection(z, 1), 0);
    z.graphic_figure_dir = 0;
    EXPECT_EQ(rotateFigureDirection(z, -1), 7);
}

TEST(ZoneRendererGui, DefaultProfileInGameScreenshot) {
    Fixture f;
    f.load(buildDefaultInterfaceProfile(1280, 720));
    // As large as the screen size the profile was built for, so positions in the surfaces are also
    // pixel positions in the picture.
    static sf::RenderWindow window(sf::VideoMode(1280, 720), "default profile", sf::Style::None);
    KivaUiGameDrawContext ctx;
    ctx.window = &window;
    ctx.runtime = f.rt.get();
    ctx.hp = 650;
    ctx.hpMax = 1000;
    ctx.mana = 220;
    ctx.manaMax = 500;
    KivaUiGameFrameInputs in;
    in.window = &window;
    in.drawContext = &ctx;
    in.runtime = f.rt.get();
    std::vector<KivaUiOpenSurface> surfaces;
    collectOpenSurfaces(*f.rt, surfaces);
    ASSERT_FALSE(surfaces.empty());
    window.clear(sf::Color::Black);
    drawGameInterface(in);
    window.clear(sf::Color::Black);
    drawGameInterface(in);  // the second frame comes from the cached images
    const sf::Image shot = grab(window);
    // Saving does not create the folder, so it has to exist first.
    std::filesystem::create_directories("screenshots");
    EXPECT_TRUE(shot.saveToFile("screenshots/default_profile_in_game.png"));
    // Every open window that draws a frame shows its outline on its left edge.
    int checked = 0;
    for (const auto& s : surfaces) {
        if (!s.window || s.window->type == KivaUiWindowType::game_area || !s.window->show_borders) continue;
        const int x = static_cast<int>(std::lround(s.rect.left));
        // Halfway down the edge, away from the corners.
        const int y = static_cast<int>(std::lround(s.rect.top + s.rect.height / 2));
        // getPixel does not check its range, so edges outside the picture are skipped.
        if (x < 0 || y < 0 || x >= 1280 || y >= 720) continue;
        const sf::Color c = shot.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
        EXPECT_TRUE(c == sf::Color(90, 100, 120) || c == sf::Color(140, 170, 220)) << s.window->system_name;
        ++checked;
    }
    // Without this the test would pass even if each surface had been skipped.
    EXPECT_GT(checked, 0);
}

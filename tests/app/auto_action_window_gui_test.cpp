// The side panel's "Добыча" button in the running offline client: the
// window of automatic fishing and mining opens beside the side panel, not
// over it, and each of its rows shows its own item, picture and name, from
// the demo catalogue; a crystal's three sizes keep their relative size. A
// crystal colour switched off dims its picture through a grey tint, which
// leaves the ground around the picture as it was.
#include "demo/demo_registry.hpp"
#include "ui/runtime/open_surface.hpp"

#include "app_script.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace tavri::test;

namespace {

class AutoActionWindowApp : public DemoRootAppTest {
protected:
    void SetUp() override {
        DemoRootAppTest::SetUp();
        std::string error;
        ASSERT_TRUE(tavri::demo::writeDemoInterfaceSelection(root->path(), error)) << error;
    }
};

std::optional<sf::FloatRect> openWindowRect(const KivaApplication& app, const std::string& name) {
    std::vector<KivaUiOpenSurface> surfaces;
    collectOpenSurfaces(app.runtime, surfaces);
    for (const KivaUiOpenSurface& s : surfaces)
        if (s.window && s.window->system_name == name) return s.rect;
    return std::nullopt;
}

// The picture square of a row of an auto-action zone (rows 28 high, the
// picture 4 in and 2 down, 24 wide).
sf::IntRect iconOfRow(const sf::FloatRect& zone, int row) {
    return {static_cast<int>(zone.left) + 4, static_cast<int>(zone.top) + row * 28 + 2, 24, 24};
}

int differingPixels(const sf::Image& shot, const sf::IntRect& a, const sf::IntRect& b) {
    int differing = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (!near(shot.getPixel(static_cast<unsigned>(a.left + x), static_cast<unsigned>(a.top + y)),
                      shot.getPixel(static_cast<unsigned>(b.left + x), static_cast<unsigned>(b.top + y)), 16))
                ++differing;
    return differing;
}

// Pixels of a cell unlike its top left corner, the window's ground.
int inkPixels(const sf::Image& shot, const sf::IntRect& cell) {
    const sf::Color ground = shot.getPixel(static_cast<unsigned>(cell.left), static_cast<unsigned>(cell.top));
    int ink = 0;
    for (int y = cell.top; y < cell.top + cell.height; ++y)
        for (int x = cell.left; x < cell.left + cell.width; ++x)
            if (!near(shot.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)), ground, 24)) ++ink;
    return ink;
}

// Offline, a press on the side panel's "Добыча" button, and a frame with
// the harvest window drawn.
std::vector<AppStep> openHarvestWindowSteps() {
    return {enterOfflineWithTenCellView,
            [](KivaApplication& app) {
                const sf::Vector2i button = centreOfZone(app, "side_panel", "btn_auto_action");
                pressAt(app, button.x, button.y);
                return true;
            },
            [](KivaApplication& app) { return openWindowRect(app, "auto_action").has_value(); },
            [](KivaApplication&) { return true; }};
}

TEST_F(AutoActionWindowApp, TheHarvestWindowOpensBesideTheSidePanelWithEachItemsPictureAndName) {
    std::vector<std::string> drawn;
    std::optional<sf::FloatRect> window, side;
    sf::FloatRect fish, ores, colours, sizes;
    sf::Image shot;
    bool finished = false;
    std::vector<AppStep> steps = openHarvestWindowSteps();
    steps.insert(steps.begin() + 1, [&](KivaApplication& app) {
        recordDrawnTexts(app, drawn);
        return true;
    });
    steps.push_back([&](KivaApplication& app) {
        window = openWindowRect(app, "auto_action");
        side = openWindowRect(app, "side_panel");
        fish = zoneRectOf(app, "auto_action", "auto_fish");
        ores = zoneRectOf(app, "auto_action", "auto_metal");
        colours = zoneRectOf(app, "auto_action", "auto_color");
        sizes = zoneRectOf(app, "auto_action", "auto_size");
        shot = screenshot(app, "auto_action_window.png");
        return true;
    });
    runAppScript(steps, 900, &finished);
    ASSERT_TRUE(finished);
    ASSERT_TRUE(window && side);
    EXPECT_FALSE(window->intersects(*side)) << window->left << "+" << window->width << " against " << side->left;

    for (const char* name : {"Мелкая рыба", "Крупная рыба", "Волшебная рыба", "Медная руда", "Оловянная руда",
                             "Мифриловая руда", "Серебряная руда", "Золотая руда", "Железная руда", "Метеоритная руда",
                             "голубой", "зелёный", "красный", "синий"})
        EXPECT_TRUE(wasDrawn(drawn, name)) << name;

    // No two pictures alike: three fish, seven ores, four crystal colours.
    std::vector<sf::IntRect> icons;
    for (int row = 0; row < 3; ++row) icons.push_back(iconOfRow(fish, row));
    for (int row = 0; row < 7; ++row) icons.push_back(iconOfRow(ores, row));
    for (int row = 0; row < 4; ++row) icons.push_back(iconOfRow(colours, row));
    for (std::size_t a = 0; a < icons.size(); ++a)
        for (std::size_t b = a + 1; b < icons.size(); ++b)
            EXPECT_GT(differingPixels(shot, icons[a], icons[b]), 8) << "pictures " << a << " and " << b;

    // A crystal's three sizes at one scale: small, medium and large grow.
    for (int row = 0; row < 4; ++row) {
        std::vector<int> covered;
        for (int size = 0; size < 3; ++size)
            covered.push_back(inkPixels(shot, sf::IntRect(static_cast<int>(sizes.left + sizes.width) - (3 - size) * 28,
                                                          static_cast<int>(sizes.top) + row * 28 + 2, 24, 24)));
        EXPECT_LT(covered[0], covered[1]) << "row " << row;
        EXPECT_LT(covered[1], covered[2]) << "row " << row;
    }
}

TEST_F(AutoActionWindowApp, AColourSwitchedOffDimsItsPictureAndNotTheGroundAroundIt) {
    sf::IntRect icon;
    sf::Image lit, dimmed;
    int mineColor = -1;
    bool finished = false;
    std::vector<AppStep> steps = openHarvestWindowSteps();
    steps.insert(steps.end(), {[&](KivaApplication& app) {
                                   EXPECT_EQ(app.game.autoActions.mineColor & 1, 1) << "the first colour starts on";
                                   const sf::FloatRect colours = zoneRectOf(app, "auto_action", "auto_color");
                                   icon = iconOfRow(colours, 0);
                                   lit = screenshot(app, "auto_action_colour_on.png");
                                   // A press on the first colour's row switches it off.
                                   pressAt(app, static_cast<int>(colours.left + colours.width / 2.f),
                                           static_cast<int>(colours.top + 14.f));
                                   return true;
                               },
                               [](KivaApplication&) { return true; },
                               [&](KivaApplication& app) {
                                   mineColor = app.game.autoActions.mineColor;
                                   dimmed = screenshot(app, "auto_action_colour_off.png");
                                   return true;
                               }});
    runAppScript(steps, 900, &finished);
    ASSERT_TRUE(finished);
    ASSERT_EQ(mineColor & 1, 0);
    // The ground beside the cell, and what the tint (150, 150, 150, 140)
    // makes of a picture pixel over it.
    const sf::Color ground = lit.getPixel(static_cast<unsigned>(icon.left - 3), static_cast<unsigned>(icon.top + 12));
    const auto tinted = [&](sf::Color c) {
        const auto mix = [](int g, int v) { return static_cast<sf::Uint8>((g * 115 + v * 150 / 255 * 140) / 255); };
        return sf::Color(mix(ground.r, c.r), mix(ground.g, c.g), mix(ground.b, c.b));
    };
    int groundPixels = 0, groundKept = 0, picturePixels = 0, pictureTinted = 0;
    for (int y = icon.top; y < icon.top + icon.height; ++y)
        for (int x = icon.left; x < icon.left + icon.width; ++x) {
            const sf::Color before = lit.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
            const sf::Color after = dimmed.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
            if (near(before, ground, 1)) {
                ++groundPixels;
                groundKept += near(after, ground, 2);
            } else if (!near(before, ground, 60)) {
                ++picturePixels;
                pictureTinted += near(after, tinted(before), 8);
            }
        }
    ASSERT_GT(groundPixels, 20) << "the picture leaves some of its cell free";
    ASSERT_GT(picturePixels, 20);
    EXPECT_EQ(groundKept, groundPixels);
    // Most picture pixels are opaque; their edges blend with the ground.
    EXPECT_GT(pictureTinted * 10, picturePixels * 7) << pictureTinted << " of " << picturePixels;
}

}  // namespace

/*
 * Runs the clip scopes, the clipboard, the system cursors and the window chrome against real SFML
 * targets and windows, so it needs a working display. The clip checks draw white over black
 * through one or more scopes and then read single pixels back. The chrome check takes one window
 * through a fixed sequence of mode and size changes, where each step starts from the state the
 * last one left.
 */
#include "platform/clip.hpp"
#include "platform/clipboard.hpp"
#include "platform/system_cursor.hpp"
#include "platform/window_chrome.hpp"

#include <SFML/Graphics.hpp>

#include <gtest/gtest.h>

namespace {

// Opens the clips one inside the other, fills the whole area with white and returns the pixels, so
// white marks what the clips let through.
sf::Image drawClipped(const std::vector<sf::FloatRect>& clips, sf::Vector2u logical = {100, 50}) {
    sf::RenderTexture rt;
    EXPECT_TRUE(rt.create(200, 100));  // real pixels: twice the logical size
    // The view spreads 100 x 50 logical units over 200 x 100 pixels, so a logical coordinate is
    // doubled to find its pixel.
    rt.setView(sf::View(sf::FloatRect(0, 0, static_cast<float>(logical.x), static_cast<float>(logical.y))));
    rt.clear(sf::Color::Black);
    // The scopes must all be alive during the draw, because a clip ends when its scope is
    // destroyed.
    std::vector<std::unique_ptr<KivaClipScope>> scopes;
    bool visible = true;
    for (const auto& c : clips) {
        scopes.push_back(std::make_unique<KivaClipScope>(rt, c, logical));
        // The innermost scope answers for the whole nest, so the last value is the one kept.
        visible = scopes.back()->visible();
    }
    if (visible) {
        // Reaches from -500 to 500 on both axes, far past the target, so any black left over comes
        // from the clip.
        sf::RectangleShape all({1000.f, 1000.f});
        all.setPosition(-500.f, -500.f);
        all.setFillColor(sf::Color::White);
        rt.draw(all);
    }
    scopes.clear();
    rt.display();
    return rt.getTexture().copyToImage();
}

TEST(Clip, DrawsOnlyInsideTheRectangleAndNestedClipsIntersect) {
    sf::Image one = drawClipped({{10, 10, 20, 10}});
    EXPECT_EQ(one.getPixel(25, 25), sf::Color::White);  // logical (12, 12)
    EXPECT_EQ(one.getPixel(19, 25), sf::Color::Black);  // logical (9.5, 12)
    EXPECT_EQ(one.getPixel(61, 25), sf::Color::Black);  // past x = 30
    EXPECT_EQ(one.getPixel(25, 41), sf::Color::Black);  // past y = 20

    // The overlap is x 25 to 30 and y 10 to 20, which is pixels 50 to 60 by 20 to 40.
    sf::Image nested = drawClipped({{10, 10, 20, 10}, {25, 0, 50, 50}});
    EXPECT_EQ(nested.getPixel(25, 25), sf::Color::Black);
    EXPECT_EQ(nested.getPixel(55, 25), sf::Color::White);  // logical (27.5, 12)

    // x 10 to 30 and x 50 to 60 do not meet, so neither rectangle may show any white.
    sf::Image empty = drawClipped({{10, 10, 20, 10}, {50, 0, 10, 10}});
    EXPECT_EQ(empty.getPixel(25, 25), sf::Color::Black);
    EXPECT_EQ(empty.getPixel(105, 5), sf::Color::Black);
}

TEST(Clip, ScopeRestoresTheView) {
    sf::RenderTexture rt;
    ASSERT_TRUE(rt.create(64, 64));
    // An off-centre view unlike the default one, so a scope that merely reset the target to its
    // default view would fail below.
    sf::View before(sf::FloatRect(3, 4, 50, 60));
    rt.setView(before);
    {
        KivaClipScope s(rt, {0, 0, 10, 10}, {64, 64});
        EXPECT_TRUE(s.visible());
        EXPECT_EQ(rt.getView().getSize(), sf::Vector2f(10, 10));
    }
    EXPECT_EQ(rt.getView().getCenter(), before.getCenter());
    EXPECT_EQ(rt.getView().getSize(), before.getSize());
}

TEST(Clipboard, RoundTripThroughTheSystemClipboard) {
    sf::RenderWindow keepDisplay(sf::VideoMode(32, 32), "clipboard");
    const std::string text = "  Привет\tмир \n";
    EXPECT_TRUE(setClipboardText(text.data(), text.size()));
    std::string out;
    ASSERT_TRUE(getClipboardText(out, 100));
    // Reading back cleans the text as pasting does: the ends are trimmed and the tab becomes a
    // space.
    EXPECT_EQ(out, "Привет мир");
    // Empty text is refused with false.
    EXPECT_FALSE(setClipboardText("", 0));
}

TEST(SystemCursor, EveryTypeGivesACursor) {
    for (int t = 0; t <= 8; ++t) EXPECT_NE(loadSystemCursor(t), nullptr) << t;
}

TEST(WindowChrome, ModesRecreateTheWindowKeepingItsSize) {
    sf::RenderWindow w(sf::VideoMode(640, 480), "chrome", sf::Style::Default);
    registerChromeWindow(w, "chrome");
    setChromeFrameSettings(w, 60, true);
    EXPECT_EQ(windowChromeKind(w), kChromeResizable);
    ASSERT_TRUE(setWindowChrome(w, kChromeBorderless));
    EXPECT_TRUE(w.isOpen());
    EXPECT_EQ(windowChromeKind(w), kChromeBorderless);
    // Changing the mode recreates the window, so the size has to be carried over; it is checked
    // after both directions.
    EXPECT_EQ(w.getSize(), sf::Vector2u(640, 480));
    ASSERT_TRUE(setWindowChrome(w, kChromeResizable));
    EXPECT_EQ(w.getSize(), sf::Vector2u(640, 480));

    KivaWorkAreaAndFrame wa = getWorkAreaAndFrame(w);
    ASSERT_TRUE(wa.valid);
    EXPECT_GT(wa.workWidth, 0);
    EXPECT_GE(wa.frameTop, 0);
    EXPECT_TRUE(getMonitorRect(w).valid);
    EXPECT_FALSE(isWindowMaximized(w));
    EXPECT_EQ(resizeEdgeUnderCursor(w), 0);

    // A request for 0 x 0 must still leave a client area at least one pixel wide.
    resizeClientArea(w, 0, 0);
    KivaClientSize cs = getClientSize(w);
    EXPECT_TRUE(cs.valid);
    EXPECT_GE(cs.width, 1);

    setWindowMinimumSize(w, 640, 480);
    // Width and height are both input and output: 300 x 200 is raised to the 640 x 480 minimum,
    // and true reports that the minimum applied.
    unsigned width = 300, height = 200;
    EXPECT_TRUE(enforceWindowMinimumSize(w, width, height));
    EXPECT_EQ(width, 640u);
    EXPECT_EQ(height, 480u);
    forgetChromeWindow(w);

    // A window that was never created has nothing to query, so the getters answer with valid unset
    // and the mode change returns false.
    sf::RenderWindow closed;
    EXPECT_FALSE(getWorkAreaAndFrame(closed).valid);
    EXPECT_FALSE(getClientSize(closed).valid);
    EXPECT_FALSE(setWindowChrome(closed, kChromeBorderless));
}

}  // namespace

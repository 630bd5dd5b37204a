// Presses on a figure in the running client where the window shows it: in
// a window of the design size with the playfield letterboxed, in a smaller
// window scaled by the interface scale, and in full screen. The press goes
// in window pixels through the frame loop's translation to the logical
// screen, and the figure the player sees under the pointer is the one taken.
#include "app/window_modes.hpp"
#include "base/logical_screen.hpp"
#include "net/world_peer_fixture.hpp"
#include "platform/input_event.hpp"
#include "ui/runtime/runtime.hpp"

#include "app_script.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace tavri::test;

namespace {

// Player figure 1's body, as the other player is drawn.
const sf::Color kPlayerBody(50, 90, 200);
constexpr int kRival = 1500;

class FigurePressApp : public DemoRootAppTest {
protected:
    void SetUp() override {
        DemoRootAppTest::SetUp();
        peer.setReply("VR", PeerReply::ofText(worldReplyText("", player(1001, "Hero", 86, 63) + ";" +
                                                                     player(kRival, "Rival", 89, 63)) +
                                              "\r\n"));
        peer.setReply("ST", PeerReply::ofText(statsReply(150, 50) + "\r\n"));
    }
    WirePeer peer;
};

// A window event in window pixels, handed on as the frame loop does: made
// logical, then routed.
void sendWindowEvent(KivaApplication& app, const sf::Event& e) {
    KivaInputEvent input;
    if (!translateSfmlEvent(e, input)) return;
    mapEventToLogical(input);
    routeWindowEvent(app, input);
}

void clickWindowPixel(KivaApplication& app, sf::Vector2i p) {
    sf::Event e;
    e.type = sf::Event::MouseButtonPressed;
    e.mouseButton.button = sf::Mouse::Left;
    e.mouseButton.x = p.x;
    e.mouseButton.y = p.y;
    sendWindowEvent(app, e);
    e.type = sf::Event::MouseButtonReleased;
    sendWindowEvent(app, e);
}

// The middle of the other player's body in the window's last frame: the
// body-coloured pixels right of the player in the playfield's middle.
std::optional<sf::Vector2i> rivalInShot(KivaApplication& app, const std::string& file) {
    const sf::Image shot = screenshot(app, file);
    const sf::Vector2u real = app.window->getSize();
    const sf::Vector2u logical = getLogicalSize();
    const float kx = static_cast<float>(real.x) / static_cast<float>(logical.x);
    const float ky = static_cast<float>(real.y) / static_cast<float>(logical.y);
    const sf::FloatRect field = gameAreaPlayfieldRect(app);
    const float cellX = field.width / appCameraViewRect(app).width * 20.f * kx;
    const int centreX = static_cast<int>((field.left + field.width / 2.f) * kx);
    const int right = std::min(static_cast<int>((field.left + field.width) * kx), static_cast<int>(real.x));
    const int top = std::max(static_cast<int>(field.top * ky), 0);
    const int bottom = std::min(static_cast<int>((field.top + field.height) * ky), static_cast<int>(real.y));
    long sx = 0, sy = 0, n = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = centreX + static_cast<int>(1.5f * cellX); x < right; ++x)
            if (near(shot.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)), kPlayerBody, 14)) {
                sx += x;
                sy += y;
                ++n;
            }
    if (n < 4) return std::nullopt;
    return sf::Vector2i(static_cast<int>(sx / n), static_cast<int>(sy / n));
}

// The cells under the two logical pixels on either side of the drawn left
// edge of the other player's cell, along the row through its middle.
std::pair<int, int> cellsBesideRivalEdge(const KivaApplication& app) {
    const sf::FloatRect area = gameAreaPlayfieldRect(app), view = appCameraViewRect(app);
    const float k = area.width / view.width;  // logical pixels per world pixel
    const float edge = area.left + (89.f * 20.f - view.left) * k;
    const float row = area.top + (63.5f * 20.f - view.top) * area.height / view.height;
    const float inside = std::ceil(edge - 0.5f);  // the first pixel whose middle is in the cell
    int before = 0, after = 0, y = 0;
    if (!pointerCell(app, {inside - 1.f, row}, before, y) || !pointerCell(app, {inside, row}, after, y)) return {};
    return {before, after};
}

struct Shown {
    std::string setup;
    sf::Vector2u real, logical;
    bool found = false;
    int magicTarget = -1;
    int nextCellTarget = -1;
    std::pair<int, int> edgeCells;
};

TEST_F(FigurePressApp, APressWhereTheOtherPlayerIsShownTakesHimInEveryWindowSize) {
    struct Setup {
        std::string name;
        std::function<void(KivaApplication&)> apply;
        sf::Vector2u real;
    };
    const std::vector<Setup> setups = {
        // Design size, the playfield filling the game area's height with a
        // letterbox on either side.
        {"letterboxed", [](KivaApplication&) { setPlayfieldFill(1); }, {1600, 900}},
        // Smaller than the design size, shown at an interface scale of 125.
        {"scaled",
         [](KivaApplication& app) {
             setUiScale(125);
             app.window->setSize({1100, 700});
         },
         {1100, 700}},
        // The whole screen, still at 125.
        {"full screen",
         [](KivaApplication& app) {
             (void)toggleBorderlessWindow(*app.window, app.runtime, app.windowModes, true, true, &app.transients);
         },
         sf::Vector2u(static_cast<unsigned>(getDesktopSize().x), static_cast<unsigned>(getDesktopSize().y))},
    };
    std::vector<Shown> shown;
    std::size_t next = 0;
    int settle = 0;
    std::vector<AppStep> steps = {
        signInWithViewStep(peer.port(), 6),
        [](KivaApplication& app) {
            if (!app.inGame || !isConnected(app.connection) || app.gameArea.width < 2.f) return false;
            for (const KivaVrEntity& e : app.world.snapshot.entities)
                if (e.id == kRival) {
                    app.runtime.input.modifierKeys = [] {
                        KivaUiModifiers m;
                        m.ctrl = true;  // the magic target gesture
                        return m;
                    };
                    return true;
                }
            return false;
        },
    };
    steps.push_back([&](KivaApplication& app) {
        if (settle == 0) setups[next].apply(app);
        // The resize settles after its debounce and a few frames.
        if (++settle < 20 || app.window->getSize() != setups[next].real || app.pendingResize) return false;
        settle = 0;
        Shown s;
        s.setup = setups[next].name;
        s.real = app.window->getSize();
        s.logical = getLogicalSize();
        s.edgeCells = cellsBesideRivalEdge(app);
        app.game.targets.magicTargetId = -1;
        if (const auto at = rivalInShot(app, "figure_press_" + std::to_string(next) + ".png")) {
            s.found = true;
            clickWindowPixel(app, *at);
            s.magicTarget = app.game.targets.magicTargetId;
            // Two cells beyond him nobody stands.
            app.game.targets.magicTargetId = -1;
            const float cell = 2.f * 20.f * gameAreaPlayfieldRect(app).width / appCameraViewRect(app).width *
                               static_cast<float>(s.real.x) / static_cast<float>(s.logical.x);
            clickWindowPixel(app, {at->x + static_cast<int>(cell), at->y});
            s.nextCellTarget = app.game.targets.magicTargetId;
        }
        shown.push_back(s);
        return ++next == setups.size();
    });
    bool done = false;
    EXPECT_EQ(runAppScript(steps, 1500, &done), 0);
    ASSERT_TRUE(done);
    ASSERT_EQ(shown.size(), setups.size());
    for (const Shown& s : shown) {
        SCOPED_TRACE(s.setup);
        ASSERT_TRUE(s.found);
        EXPECT_EQ(s.magicTarget, kRival);
        EXPECT_NE(s.nextCellTarget, kRival);
        EXPECT_EQ(s.edgeCells, std::make_pair(88, 89));
    }
    EXPECT_EQ(shown[0].real, shown[0].logical);
    EXPECT_NE(shown[1].real, shown[1].logical);
    EXPECT_EQ(shown[1].logical, sf::Vector2u(880, 560));
    EXPECT_NE(shown[2].real, shown[2].logical);
}

}  // namespace

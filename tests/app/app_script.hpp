#pragma once
// Drives the running client frame by frame: a step runs after a frame and
// returns true when it is done (the next one runs after the next frame); synthetic window events go through the
// client's own routing.

#include "app/application.hpp"
#include "base/logical_screen.hpp"
#include "base/settings.hpp"
#include "base/startup_log.hpp"
#include "app/event_routing.hpp"
#include "app/game_screen_draw.hpp"
#include "app/sign_in.hpp"
#include "app/walking.hpp"
#include "net/vr_poll_worker.hpp"
#include "platform/input_event.hpp"
#include "ui/runtime/open_surface.hpp"
#include "ui/runtime/window_stack.hpp"
#include "widgets/drawn_text_observer.hpp"
#include "widgets/popup_menu.hpp"
#include "support/cwd_guard.hpp"
#include "support/demo_root.hpp"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Window/Event.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace tavri::test {

// The window pixel over a map cell's centre, found through the client's own
// pointer rule; none when the cell is not on screen.
inline std::optional<sf::Vector2i> pixelOfCell(const KivaApplication& app, int x, int y) {
    std::optional<sf::Vector2i> first, last;
    for (int py = 0; py < 900; py += 2)
        for (int px = 0; px < 1600; px += 2) {
            int cx = 0, cy = 0;
            if (!pointerCell(app, {static_cast<float>(px), static_cast<float>(py)}, cx, cy) || cx != x || cy != y)
                continue;
            if (!first) first = sf::Vector2i(px, py);
            last = sf::Vector2i(px, py);
        }
    if (!first) return std::nullopt;
    return sf::Vector2i((first->x + last->x) / 2, (first->y + last->y) / 2);
}

// A client test on a fresh demo data root that is also the current
// directory, with default settings before and after and its own start-up log.
class DemoRootAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetSettingsToDefaults();
        std::filesystem::current_path(root->path());
        setStartupLogPathForTesting(root->path() / "startup.log");
    }
    void TearDown() override {
        resetSettingsToDefaults();
        setLogicalSize(1600, 900);
    }
    std::unique_ptr<TempDir> root = makeDemoRoot();
    CwdGuard cwd;
};

using AppStep = std::function<bool(KivaApplication&)>;

// Runs the client through the steps; the window closes after the last one
// or after `maxFrames`. Returns the exit status; `finished` tells whether
// every step was done.
inline int runAppScript(std::vector<AppStep> steps, int maxFrames, bool* finished = nullptr,
                        std::function<void(KivaApplication&)> atClose = {}) {
    std::size_t next = 0;
    int frames = 0;
    KivaAppRunOptions options;
    options.onFrame = [&](KivaApplication& app) {
        ++frames;
        if (next < steps.size() && app.window->isOpen() && steps[next](app)) ++next;  // one step a frame at most
        if (next == steps.size() || frames >= maxFrames) {
            if (atClose) atClose(app);
            if (app.window->isOpen()) app.window->close();
        }
    };
    const int status = runApplication(options);
    if (finished) *finished = next == steps.size();
    return status;
}

// The frame loop's world poll runs on a thread of its own. With none asked
// for or under way, every line a step sends is the step's own: the next poll
// is asked for in the next frame at the soonest.
inline bool worldPollQuiet(KivaApplication& app) {
    KivaVrPollWorker& poller = app.connection.vrPoller;
    std::lock_guard<std::mutex> guard(poller.mutex);
    return !poller.pending && !poller.busy;
}

// From now on every text the client draws is also noted in `drawn`, which
// must outlive the client.
inline void recordDrawnTexts(KivaApplication& app, std::vector<std::string>& drawn) {
    KivaDrawTextFn draw = app.drawText;
    app.drawText = [&drawn, draw](std::string_view text, float x, float y, unsigned size, sf::Color colour,
                                  const char* font) {
        drawn.emplace_back(text);
        if (draw) draw(text, x, y, size, colour, font);
    };
}

inline bool wasDrawn(const std::vector<std::string>& drawn, std::string_view text) {
    for (const std::string& d : drawn)
        if (d == text) return true;
    return false;
}

// The window event as the frame loop hands it on: translated, or dropped.
inline void sendEvent(KivaApplication& app, const sf::Event& event) {
    KivaInputEvent input;
    if (translateSfmlEvent(event, input)) routeWindowEvent(app, input);
}

inline void pressAt(KivaApplication& app, int x, int y, bool release = true,
                    sf::Mouse::Button button = sf::Mouse::Left) {
    sf::Event e;
    e.type = sf::Event::MouseButtonPressed;
    e.mouseButton.button = button;
    e.mouseButton.x = x;
    e.mouseButton.y = y;
    sendEvent(app, e);
    if (release) {
        e.type = sf::Event::MouseButtonReleased;
        sendEvent(app, e);
    }
}

// An NPC marker put into the world at a cell, and a press on it: the way a
// test opens that NPC's dialogue.
inline void pressNpcAt(KivaApplication& app, int x, int y) {
    KivaVrEntity npc;
    npc.isNpcMarker = true;
    npc.tileX = x;
    npc.tileY = y;
    app.world.snapshot.entities.push_back(npc);
    const auto at = pixelOfCell(app, x, y);
    EXPECT_TRUE(at.has_value());
    if (at) pressAt(app, at->x, at->y);
}

// A vertical wheel turn at a point of the window.
inline sf::Event wheelEventAt(float x, float y, float delta) {
    sf::Event e;
    e.type = sf::Event::MouseWheelScrolled;
    e.mouseWheelScroll.wheel = sf::Mouse::VerticalWheel;
    e.mouseWheelScroll.delta = delta;
    e.mouseWheelScroll.x = static_cast<int>(x);
    e.mouseWheelScroll.y = static_cast<int>(y);
    return e;
}

inline void rightClickAt(KivaApplication& app, int x, int y) { pressAt(app, x, y, true, sf::Mouse::Right); }

inline void releaseAt(KivaApplication& app, int x, int y) {
    sf::Event e;
    e.type = sf::Event::MouseButtonReleased;
    e.mouseButton.button = sf::Mouse::Left;
    e.mouseButton.x = x;
    e.mouseButton.y = y;
    sendEvent(app, e);
}

// A pointer move to a window pixel, with whatever buttons are down.
inline void movePointerTo(KivaApplication& app, int x, int y) {
    sf::Event e;
    e.type = sf::Event::MouseMoved;
    e.mouseMove.x = x;
    e.mouseMove.y = y;
    sendEvent(app, e);
}

inline void pressKey(KivaApplication& app, sf::Keyboard::Key key, bool control = false, bool alt = false,
                     bool shift = false) {
    sf::Event e;
    e.type = sf::Event::KeyPressed;
    e.key = {};
    e.key.code = key;
    e.key.control = control;
    e.key.alt = alt;
    e.key.shift = shift;
    sendEvent(app, e);
}

// A step: enters the demo world offline (no account name, key 1), then
// shows ten cells on each side of the figure. True once in the game.
inline bool enterOfflineWithTenCellView(KivaApplication& app) {
    if (app.inGame) {
        setVisSizeX(10);
        setVisSizeY(10);
        return true;
    }
    setTextFieldText(app.signIn.accountField, "");
    pressKey(app, sf::Keyboard::Num1);
    return false;
}

inline void pressControlKey(KivaApplication& app, sf::Keyboard::Key key) {
    sf::Event e;
    e.type = sf::Event::KeyPressed;
    e.key = {};
    e.key.code = key;
    e.key.control = true;
    sendEvent(app, e);
}

inline void typeText(KivaApplication& app, const std::string& ascii) {
    for (char c : ascii) {
        sf::Event e;
        e.type = sf::Event::TextEntered;
        e.text.unicode = static_cast<unsigned char>(c);
        sendEvent(app, e);
    }
}

inline void closeWindowEvent(KivaApplication& app) {
    sf::Event e;
    e.type = sf::Event::Closed;
    sendEvent(app, e);
}

// The window's last shown frame, saved beside the test executable.
inline sf::Image screenshot(KivaApplication& app, const std::string& fileName) {
    sf::Texture texture;
    const sf::Vector2u size = app.window->getSize();
    texture.create(size.x, size.y);
    texture.update(*app.window);
    sf::Image image = texture.copyToImage();
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) image.saveToFile((exe.parent_path() / fileName).string());
    return image;
}

// The player's pixel: the middle of the playfield inside the game area.
inline sf::Vector2i playerPixel(const KivaApplication& app) {
    const sf::FloatRect r = gameAreaPlayfieldRect(app);
    return {static_cast<int>(r.left + r.width / 2.f), static_cast<int>(r.top + r.height / 2.f)};
}

inline bool near(sf::Color a, sf::Color b, int tolerance = 4) {
    auto d = [](int x, int y) { return x > y ? x - y : y - x; };
    return d(a.r, b.r) <= tolerance && d(a.g, b.g) <= tolerance && d(a.b, b.b) <= tolerance;
}

// Whether some pixel of the rectangle has about the colour.
inline bool rectHoldsColour(const sf::Image& image, const sf::FloatRect& r, sf::Color colour, int tolerance = 8) {
    for (unsigned y = static_cast<unsigned>(r.top); y < static_cast<unsigned>(r.top + r.height); ++y)
        for (unsigned x = static_cast<unsigned>(r.left); x < static_cast<unsigned>(r.left + r.width); ++x)
            if (near(image.getPixel(x, y), colour, tolerance)) return true;
    return false;
}

// Whether two screenshots agree over a rectangle, within a step or two.
inline bool rectsAlike(const sf::Image& a, const sf::Image& b, const sf::FloatRect& r) {
    for (unsigned y = static_cast<unsigned>(r.top); y < static_cast<unsigned>(r.top + r.height); ++y)
        for (unsigned x = static_cast<unsigned>(r.left); x < static_cast<unsigned>(r.left + r.width); ++x)
            if (!near(a.getPixel(x, y), b.getPixel(x, y), 2)) return false;
    return true;
}

// A 160 x 26 zone of a probe window, `y` down from its top.
inline KivaUiZoneDefinition probeZone(const std::string& name, float y, KivaUiZoneKind kind) {
    KivaUiZoneDefinition z;
    z.system_name = name;
    z.kind = kind;
    z.x = 20;
    z.y = y;
    z.w = 160;
    z.h = 26;
    return z;
}

// A borderless window at a fixed place with an opaque ground, for zones a
// test looks at pixel by pixel.
inline KivaUiWindowDefinition groundedWindow(const std::string& name, const sf::FloatRect& at, sf::Color ground) {
    KivaUiWindowDefinition w;
    w.system_name = name;
    w.placement = KivaUiWindowPlacement::fixed;
    w.fixed_x = at.left;
    w.fixed_y = at.top;
    w.width = at.width;
    w.height = at.height;
    w.show_borders = false;
    w.bg_color = makeUiColor(ground.r, ground.g, ground.b);
    w.transparent = true;  // with the full opacity
    w.opacity = 255;
    return w;
}

// Adds a window the test built to the loaded profile and opens it.
inline bool addAndOpenWindow(KivaApplication& app, const KivaUiWindowDefinition& window) {
    app.runtime.profile.windows.push_back(window);
    rebuildRuntimeWindows(app.runtime);
    return openRuntimeWindow(app.runtime, findWindowIndex(app.runtime, window.system_name), std::nullopt, true, true);
}

// Enters the game as `name` from the character list, on a loopback game
// server at `port` (no account call).
inline void signInAs(KivaApplication& app, const std::string& name, int port) {
    app.signIn.accountName = "acc";
    app.signIn.password = "secret";
    app.signIn.characters = {KivaAccountCharacter{name, "127.0.0.1", "demo", port}};
    app.signIn.selectedRow = 0;
    app.screen = 1;
    enterSelectedCharacter(app);
}

inline void signInAsHero(KivaApplication& app, int port) { signInAs(app, "Hero", port); }

// The logical rectangle of a zone of an open window.
// The first step of an online test: once the map art is ready, a view of
// `vis` cells each way and the sign-in as "Hero" against the peer's port.
inline AppStep signInWithViewStep(int port, int vis = 10) {
    return [port, vis](KivaApplication& app) {
        if (!app.mapImagesReady) return false;
        setVisSizeX(vis);
        setVisSizeY(vis);
        signInAsHero(app, port);
        return true;
    };
}

inline sf::FloatRect zoneRectOf(const KivaApplication& app, const std::string& window, const std::string& zone) {
    const auto r = findZoneRect(app.runtime, window, zone);
    EXPECT_TRUE(r.has_value()) << window << "/" << zone;
    return r.value_or(sf::FloatRect());
}

inline sf::Vector2i centreOfZone(const KivaApplication& app, const std::string& window, const std::string& zone) {
    const sf::FloatRect r = zoneRectOf(app, window, zone);
    return {static_cast<int>(r.left + r.width / 2.f), static_cast<int>(r.top + r.height / 2.f)};
}

// Two steps: the texts the next frame draws inside the window (or its zone,
// when named) go to `out`, which must outlive the steps.
inline std::vector<AppStep> drawnTextsOf(const std::string& window, std::vector<std::string>& out,
                                         const std::string& zone = {}) {
    auto drawn = std::make_shared<std::vector<std::pair<std::string, sf::FloatRect>>>();
    return {[drawn](KivaApplication&) {
                // Every surface draws its texts each frame: the next frame's texts are all the screen shows.
                setUiSurfaceDrawCache(false);
                drawn->clear();
                setDrawnTextObserver([drawn](std::string_view text, const sf::FloatRect& at) {
                    drawn->emplace_back(std::string(text), at);
                });
                return true;
            },
            [drawn, window, zone, &out](KivaApplication& app) {
                setDrawnTextObserver({});
                setUiSurfaceDrawCache(true);
                std::vector<KivaUiOpenSurface> surfaces;
                collectOpenSurfaces(app.runtime, surfaces);
                for (const KivaUiOpenSurface& s : surfaces) {
                    if (!s.window || s.window->system_name != window) continue;
                    const sf::FloatRect area = zone.empty() ? s.rect : zoneRectOf(app, window, zone);
                    for (const auto& [text, at] : *drawn)
                        if (area.intersects(at)) out.push_back(text);
                }
                return true;
            }};
}

// The middle of an open popup menu's row, found with the menu's own hit test.
inline sf::Vector2i popupMenuRowCentre(const KivaPopupMenu& menu, int row) {
    const sf::FloatRect b = popupMenuBounds(menu);
    const float x = b.left + b.width / 2.f;
    float top = -1.f, bottom = -1.f;
    for (float y = b.top; y < b.top + b.height; y += 1.f)
        if (popupMenuRowAt(menu, x, y) == row) {
            if (top < 0.f) top = y;
            bottom = y;
        }
    EXPECT_GE(top, 0.f) << "no row " << row;
    return {static_cast<int>(x), static_cast<int>((top + bottom) / 2.f)};
}

}  // namespace tavri::test

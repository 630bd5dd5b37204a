// Every Alt combination of the README's key table in the running client,
// sent as a keyboard sends it (the press, the character it types, the
// release), routed as window events or through the X server: each does what
// the table says, types nothing into the chat line, and an arrow afterwards
// still walks.
#include "base/settings.hpp"
#include "demo/demo_registry.hpp"
#include "game/chat/chat_state.hpp"
#include "ui/runtime/runtime.hpp"
#include "widgets/text_field.hpp"

#include "alt_key_steps.hpp"
#include "event_peer_app.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

// After gtest: Xlib defines macros (None, Bool) that gtest spells as names.
#include <X11/Xlib.h>
#include <X11/keysym.h>

using namespace tavri::test;

namespace {

// Offline or against a loopback game server, with the chat line left alone
// or clicked into and typed in.
struct AltKeysCase {
    bool online = false;
    bool typing = false;
    bool throughX = false;  // the keys go to the window through the X server
};

class AltKeysApp : public DemoPeerAppTest, public ::testing::WithParamInterface<AltKeysCase> {};

const KivaChatViewState* mainView(const KivaApplication& app) {
    for (const auto& [key, view] : app.game.chat.views)
        if (key.find("chat_all") != std::string::npos) return &view;
    return nullptr;
}

// The same keys as the X server hands them to the window; the frame loop
// reads them in the next frame.
void xKeyEvent(Display* d, ::Window w, int type, KeySym sym, unsigned state) {
    XKeyEvent e{};
    e.type = type;
    e.display = d;
    e.window = w;
    e.root = DefaultRootWindow(d);
    e.time = CurrentTime;
    e.same_screen = True;
    e.keycode = XKeysymToKeycode(d, sym);
    e.state = state;
    XSendEvent(d, w, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, reinterpret_cast<XEvent*>(&e));
}

void xKeys(const KivaApplication& app, KeySym sym, bool withAlt) {
    Display* d = XOpenDisplay(nullptr);
    ASSERT_NE(d, nullptr);
    const auto w = static_cast<::Window>(app.window->getSystemHandle());
    if (withAlt) xKeyEvent(d, w, KeyPress, XK_Alt_L, 0);
    const unsigned state = withAlt ? Mod1Mask : 0;
    xKeyEvent(d, w, KeyPress, sym, state);
    xKeyEvent(d, w, KeyRelease, sym, state);
    if (withAlt) xKeyEvent(d, w, KeyRelease, XK_Alt_L, Mod1Mask);
    XFlush(d);
    XCloseDisplay(d);
}

bool still(const KivaApplication& app) { return !app.world.walk.moving; }

// What a key says it does, read before and after it.
using Reading = std::function<std::string(const KivaApplication&)>;

std::string flag(bool on) { return on ? "on" : "off"; }
Reading windowShown(std::string name) {
    return [name](const KivaApplication& app) { return flag(isWindowOpen(app.runtime, name)); };
}

struct AltKey {
    const char* what;
    sf::Keyboard::Key code;
    KeySym sym;
    char typed;
    Reading reading;
    bool pressedAgain = false;  // the second press undoes the first before the arrow
};

// The composer lies at the bottom of the chat zone.
void clickIntoComposer(KivaApplication& app) {
    const sf::FloatRect zone = zoneRectOf(app, "chat", "chat_all");
    pressAt(app, static_cast<int>(zone.left + zone.width / 2.f), static_cast<int>(zone.top + zone.height - 8.f));
}

TEST_P(AltKeysApp, EachAltKeyOfTheTableDoesItsJobTypesNothingAndLeavesTheArrowsWalking) {
    const bool typing = GetParam().typing;
    const std::string line = typing ? "hi" : "";
    const AltKey keys[] = {
        {"Alt+N names", sf::Keyboard::N, XK_n, 'n', [](const KivaApplication&) { return flag(getShowPlayerNames()); }},
        {"Alt+G guild names", sf::Keyboard::G, XK_g, 'g',
         [](const KivaApplication&) { return flag(getShowGuildNames()); }},
        {"Alt+K hit-point bars", sf::Keyboard::K, XK_k, 'k',
         [](const KivaApplication&) { return flag(getShowAllHp()); }},
        {"Alt+P particles", sf::Keyboard::P, XK_p, 'p',
         [](const KivaApplication&) { return flag(getShowMagicParticles()); }},
        {"Alt+T transparent layer", sf::Keyboard::T, XK_t, 't',
         [](const KivaApplication&) { return flag(getMapOverlayTransparent()); }},
        {"Alt+I bag", sf::Keyboard::I, XK_i, 'i', windowShown("bag")},
        {"Alt+E equipment", sf::Keyboard::E, XK_e, 'e', windowShown("equip")},
        {"Alt+C stats", sf::Keyboard::C, XK_c, 'c', windowShown("stats")},
        {"Alt+O settings", sf::Keyboard::O, XK_o, 'o', windowShown("settings")},
        {"Alt+B spellbook", sf::Keyboard::B, XK_b, 'b', windowShown("spellbook")},
        // A sitting player turns on an arrow; the second Alt+S stands him up.
        {"Alt+S sit", sf::Keyboard::S, XK_s, 's',
         [](const KivaApplication& app) { return flag(app.world.walk.sitting); }, true},
        {"Alt+R follow the pointer", sf::Keyboard::R, XK_r, 'r',
         [](const KivaApplication& app) { return flag(app.routing.mouseFollow); }},
        {"Alt+Enter full screen", sf::Keyboard::Enter, XK_Return, '\r',
         [](const KivaApplication&) { return std::to_string(getWindowMode()); }, true},
        {"Alt+A administrator tools", sf::Keyboard::A, XK_a, 'a', windowShown("admin_tools")},
    };
    struct Seen {
        std::string before, after, composer = "?";
        bool composerFocused = true;
        std::optional<sf::Vector2i> step;  // the cell walked by the arrow
    };
    Seen seen[std::size(keys)];
    int frames = 0;
    std::vector<AppStep> steps;
    if (GetParam().online) {
        steps = {signInWithViewStep(peer.port()),
                 [](KivaApplication& app) { return app.inGame && isConnected(app.connection); }};
    } else {
        steps = {enterOfflineWithTenCellView};
    }
    steps.insert(steps.end(), {still, [&](KivaApplication& app) {
                                   if (!mainView(app)) return false;
                                   if (typing) {
                                       clickIntoComposer(app);
                                       typeText(app, line);
                                   }
                                   return true;
                               }});
    const bool throughX = GetParam().throughX;
    auto combination = [throughX](KivaApplication& app, const AltKey& k) {
        if (throughX)
            xKeys(app, k.sym, true);
        else
            altCombination(app, k.code, k.typed);
    };
    int startX = 0, startY = 0;
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        const AltKey& k = keys[i];
        steps.push_back([&, k, i](KivaApplication& app) {
            seen[i].before = k.reading(app);
            combination(app, k);
            frames = 0;
            return true;
        });
        // A full-screen switch settles over a few frames.
        steps.push_back([&, k, i](KivaApplication& app) {
            if (++frames < 3 || app.pendingResize) return false;
            seen[i].after = k.reading(app);
            const KivaChatViewState* view = mainView(app);
            seen[i].composer = view ? view->composer.text : "<no chat>";
            seen[i].composerFocused = anyChatComposerFocused(app.game.chat);
            if (k.pressedAgain) combination(app, k);
            frames = 0;
            return true;
        });
        // Back and forth by turns, so the figure stays near where it began;
        // up and down while the chat line keeps left and right for its caret.
        steps.push_back([&, i](KivaApplication& app) {
            if (++frames < 3 || app.pendingResize || !still(app)) return false;
            startX = app.world.walk.tileX;
            startY = app.world.walk.tileY;
            const bool forth = i % 2 == 0;
            if (throughX) {
                xKeys(app, typing ? (forth ? XK_Down : XK_Up) : (forth ? XK_Right : XK_Left), false);
            } else {
                const sf::Keyboard::Key arrow = typing ? (forth ? sf::Keyboard::Down : sf::Keyboard::Up)
                                                       : (forth ? sf::Keyboard::Right : sf::Keyboard::Left);
                sendKey(app, sf::Event::KeyPressed, arrow, false);
                sendKey(app, sf::Event::KeyReleased, arrow, false);
            }
            frames = 0;
            return true;
        });
        steps.push_back([&, i](KivaApplication& app) {
            const sf::Vector2i walked(app.world.walk.tileX - startX, app.world.walk.tileY - startY);
            if (walked != sf::Vector2i() && still(app)) seen[i].step = walked;
            return seen[i].step.has_value() || ++frames > 90;
        });
    }
    bool done = false;
    EXPECT_EQ(runAppScript(steps, 2000, &done), 0);
    ASSERT_TRUE(done);
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        SCOPED_TRACE(keys[i].what);
        EXPECT_NE(seen[i].after, seen[i].before);
        EXPECT_EQ(seen[i].composer, line);
        EXPECT_EQ(seen[i].composerFocused, typing);
        const int way = i % 2 == 0 ? 1 : -1;
        EXPECT_EQ(seen[i].step, std::optional<sf::Vector2i>(typing ? sf::Vector2i(0, way) : sf::Vector2i(way, 0)));
    }
}

class HeldKeysApp : public DemoPeerAppTest {};

// One more press of a held key as the display's auto-repeat sends it, with
// the character it types (none for 0).
void repeatKey(KivaApplication& app, sf::Keyboard::Key code, bool alt, char typed) {
    sendKey(app, sf::Event::KeyPressed, code, alt);
    if (typed) typeText(app, std::string(1, typed));
}

// A key whose binding opens, closes or switches something acts once however
// long it is held, and types nothing until it is released, even with Alt let
// go first; an arrow held keeps stepping.
TEST_F(HeldKeysApp, AHeldBindingActsOnceAndTypesNothingWhileAHeldArrowKeepsStepping) {
    constexpr int kRepeats = 7;
    bool adminBefore = true, adminAfter = false, namesBefore = false, namesAfter = false;
    std::string composerAfterAltA = "?", composerAfterN = "?";
    int startX = 0, walked = 0;
    std::vector<AppStep> steps = {enterOfflineWithTenCellView, still,
                                  // Right held: a repeat every third frame.
                                  [&](KivaApplication& app) {
                                      if (!mainView(app)) return false;
                                      startX = app.world.walk.tileX;
                                      repeatKey(app, sf::Keyboard::Right, false, 0);
                                      return true;
                                  },
                                  [&, frames = 0](KivaApplication& app) mutable {
                                      walked = app.world.walk.tileX - startX;
                                      if (walked < 3 && ++frames < 600) {
                                          if (frames % 3 == 0) repeatKey(app, sf::Keyboard::Right, false, 0);
                                          return false;
                                      }
                                      sendKey(app, sf::Event::KeyReleased, sf::Keyboard::Right, false);
                                      return true;
                                  },
                                  still,
                                  [&](KivaApplication& app) {
                                      adminBefore = isWindowOpen(app.runtime, "admin_tools");
                                      sendKey(app, sf::Event::KeyPressed, sf::Keyboard::LAlt, false);
                                      repeatKey(app, sf::Keyboard::A, true, 'a');
                                      return true;
                                  }};
    // Alt+A held: a repeat a frame.
    for (int i = 0; i < kRepeats; ++i)
        steps.push_back([](KivaApplication& app) {
            repeatKey(app, sf::Keyboard::A, true, 'a');
            return true;
        });
    steps.push_back([&](KivaApplication& app) {
        sendKey(app, sf::Event::KeyReleased, sf::Keyboard::A, true);
        sendKey(app, sf::Event::KeyReleased, sf::Keyboard::LAlt, true);
        adminAfter = isWindowOpen(app.runtime, "admin_tools");
        composerAfterAltA = mainView(app)->composer.text;
        // Alt+N into the chat line, Alt let go, N still held.
        clickIntoComposer(app);
        namesBefore = getShowPlayerNames();
        sendKey(app, sf::Event::KeyPressed, sf::Keyboard::LAlt, false);
        repeatKey(app, sf::Keyboard::N, true, 'n');
        sendKey(app, sf::Event::KeyReleased, sf::Keyboard::LAlt, true);
        return true;
    });
    for (int i = 0; i < kRepeats; ++i)
        steps.push_back([](KivaApplication& app) {
            repeatKey(app, sf::Keyboard::N, false, 'n');
            return true;
        });
    steps.push_back([&](KivaApplication& app) {
        sendKey(app, sf::Event::KeyReleased, sf::Keyboard::N, false);
        namesAfter = getShowPlayerNames();
        composerAfterN = mainView(app)->composer.text;
        return true;
    });
    bool done = false;
    EXPECT_EQ(runAppScript(steps, 2000, &done), 0);
    ASSERT_TRUE(done);
    EXPECT_GE(walked, 3);
    EXPECT_FALSE(adminBefore);
    EXPECT_TRUE(adminAfter);  // toggled once, not once per repeat
    EXPECT_EQ(composerAfterAltA, "");
    EXPECT_NE(namesAfter, namesBefore);
    EXPECT_EQ(composerAfterN, "");
}

INSTANTIATE_TEST_SUITE_P(Cases, AltKeysApp,
                         ::testing::Values(AltKeysCase{false, false, false}, AltKeysCase{false, true, false},
                                           AltKeysCase{true, false, false}, AltKeysCase{true, true, false},
                                           AltKeysCase{false, false, true}, AltKeysCase{true, true, true}),
                         [](const ::testing::TestParamInfo<AltKeysCase>& info) {
                             return std::string(info.param.online ? "Online" : "Offline") +
                                    (info.param.typing ? "TypingInTheChat" : "ChatUntouched") +
                                    (info.param.throughX ? "ThroughX" : "");
                         });

}  // namespace

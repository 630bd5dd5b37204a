// The demo's chat window in the running client against a loopback game
// server: tabs pressed where the drawer puts them, lines typed into the
// composer and sent with Enter, the confirmations of the second Enter, the
// coloured lines the server sends, the chat_clear key, and the F-key macros
// kept in client_settings.cfg.
#include "game/commands/game_screen.hpp"
#include "app/routing_support.hpp"
#include "demo/demo_registry.hpp"
#include "game/chat/chat_layout.hpp"
#include "game/chat/chat_state.hpp"
#include "game/controls/control_bindings.hpp"
#include "net/world_peer_fixture.hpp"
#include "platform/clipboard.hpp"
#include "render/status_feed.hpp"
#include "support/wire_peer.hpp"
#include "ui/runtime/window_stack.hpp"
#include "widgets/text_field.hpp"
#include "widgets/widget_clock.hpp"

#include "event_peer_app.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <deque>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>

using namespace tavri::test;

namespace {

// Text or ground colours that the pixel checks look for in the screenshots: the first on the
// selected tab, the second on a chat line that the server sent on channel 0.
const sf::Color kCurrentTab(58, 68, 92);
const sf::Color kChannelZero(255, 0, 255);

// Runs the whole client against a scripted peer. A test hands over a list of steps; a step that
// returns false is run again later, and one that returns true lets the next follow, so a step can
// wait on the network or give the client a frame to draw. The helpers work out where to click from
// the live layout, feed in events, and read the results back from the application state, the
// peer's received lines or a screenshot.
class ChatWindowApp : public EventPeerAppTest {
protected:
    // The base set-up comes first because the root directory and the peer are used here. The
    // interface selection and the reply must be in place before a test starts the client.
    void SetUp() override {
        EventPeerAppTest::SetUp();
        std::string error;
        ASSERT_TRUE(tavri::demo::writeDemoInterfaceSelection(root->path(), error)) << error;
        peer.setReply("ST", PeerReply::ofText(statsReply(150, 50) + "\r\n"));
        // The real clock plus what the test skips ahead.
        setWidgetClockSource([this] {
            // The lambda holds this fixture and reads skippedNs at every call, so a later skip
            // takes effect at once while real time still runs underneath it.
            const auto now = std::chrono::steady_clock::now().time_since_epoch();
            return std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() + skippedNs;
        });
    }
    void TearDown() override {
        // Drops the clock lambda before the fixture it points to is destroyed; a widget reading
        // the clock afterwards would otherwise go through a dangling pointer.
        setWidgetClockSource({});
        DemoRootAppTest::TearDown();
    }
    // Moves the widgets' clock forward without waiting: skip(0.5) adds 500,000,000 nanoseconds.
    // Skips add up over a test.
    void skip(double seconds) { skippedNs += static_cast<std::int64_t>(seconds * 1e9); }
    // How many times the peer received exactly this line. The line end is added here, so callers
    // pass the line without it, and a line with more text before or after does not count.
    std::size_t sent(const std::string& line) const {
        const auto lines = peer.lines();
        return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line + "\r\n"));
    }
    // Counts chat lines by their first two characters, whatever follows, so it also catches a chat
    // line that no exact check in a test asks about.
    std::size_t chatLinesSent() const {
        const auto lines = peer.lines();
        return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
            return l.rfind("AC", 0) == 0 || l.rfind("GC", 0) == 0 || l.rfind("PC", 0) == 0;
        }));
    }
    // Compares only the start of each status line, so text after that sentence does not matter.
    // The feed may already hold such lines, so tests compare against an earlier count.
    static std::size_t noRecipientNotices(const KivaApplication& app) {
        return static_cast<std::size_t>(
            std::count_if(app.statusFeed.lines.begin(), app.statusFeed.lines.end(),
                          [](const KivaStatusFeedLine& l) { return l.text.rfind("Не выбран адресат.", 0) == 0; }));
    }
    // The chat zone's layout as the drawer computes it this frame.
    static KivaChatLayout chatLayout(KivaApplication& app) {
        KivaChatLayout layout;
        const sf::FloatRect rect = zoneRectOf(app, "chat", "chat_all");
        for (const KivaUiWindowDefinition& w : app.runtime.profile.windows) {
            if (w.system_name != "chat") continue;
            for (const KivaUiZoneDefinition& z : w.zones) {
                if (z.system_name != "chat_all") continue;
                // A copy of the view goes into the computation, so whatever it does to the view
                // leaves the running client's own state alone.
                KivaChatViewState view = mainView(app);
                EXPECT_TRUE(computeChatLayout(z, rect, view, &app.fonts, layout));
            }
        }
        return layout;
    }
    // Returns a copy of the first view whose key contains the zone's name, or a default view when
    // there is none. It is a snapshot: read it again after each event, and change the view through
    // app.game.chat.views instead.
    static KivaChatViewState mainView(const KivaApplication& app) {
        for (const auto& [key, view] : app.game.chat.views)
            if (key.find("chat_all") != std::string::npos) return view;
        return {};
    }
    // Tabs are equally wide and counted from 0. With the zone's left at 100 and tabs 50 wide, tab
    // 4 gives 100 + 4.5 * 50 = 325. Fractions are cut off, as events carry whole pixels.
    static sf::Vector2i tabCentre(const KivaChatLayout& l, int tab) {
        return {static_cast<int>(l.zoneRect.left + (static_cast<float>(tab) + 0.5f) * l.tabWidth),
                static_cast<int>(l.tabsRect.top + l.tabsRect.height / 2.f)};
    }
    static void pressTab(KivaApplication& app, int tab) {
        const sf::Vector2i p = tabCentre(chatLayout(app), tab);
        pressAt(app, p.x, p.y);
    }
    static void focusComposer(KivaApplication& app) {
        const sf::FloatRect c = chatLayout(app).composerRect;
        pressAt(app, static_cast<int>(c.left + c.width / 2.f), static_cast<int>(c.top + c.height / 2.f));
    }
    static void pressKeyWith(KivaApplication& app, sf::Keyboard::Key code, bool shift, bool alt) {
        sf::Event e;
        e.type = sf::Event::KeyPressed;
        // Clears every modifier, including control, which this helper does not take. The zeroed
        // code would mean the A key, so the real code has to be set after this line.
        e.key = {};
        e.key.code = code;
        e.key.shift = shift;
        e.key.alt = alt;
        sendEvent(app, e);
    }
    // Signs in and waits until the demo's chat is open and drawn.
    std::vector<AppStep> enterGame() {
        // Three steps: sign in, wait for the game and its connection, then wait until the chat
        // zone has a rectangle and a view exists. Without the last wait mainView could hand back
        // an empty default view.
        return {signInWithViewStep(peer.port()),
                [](KivaApplication& app) { return app.inGame && isConnected(app.connection); },
                [](KivaApplication& app) {
                    return findZoneRect(app.runtime, "chat", "chat_all").has_value() && !app.game.chat.views.empty();
                }};
    }
    // Reads the bytes as they are, without line-end conversion, so tests can search for exact
    // newlines. A file that cannot be opened gives an empty string.
    std::string settingsText() const {
        std::ifstream in(root->path() / "client_settings.cfg", std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // Shared by skip and the clock lambda. GoogleTest builds a new fixture for each test, so every
    // test starts from 0.
    std::int64_t skippedNs = 0;
};

// Whether some pixel of the rectangle is near the colour.
bool anyPixelNear(const sf::Image& shot, const sf::FloatRect& r, sf::Color colour) {
    // The right and bottom edges are left out, and fractions are cut off: left 10.6 and width 20
    // scan columns 10 to 29. An empty rectangle gives false. The rectangle must lie inside the
    // image, because getPixel does not check its coordinates.
    for (int y = static_cast<int>(r.top); y < static_cast<int>(r.top + r.height); ++y)
        for (int x = static_cast<int>(r.left); x < static_cast<int>(r.left + r.width); ++x)
            if (near(shot.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)), colour, 10)) return true;
    return false;
}

TEST_F(ChatWindowApp, TypedLinesGoOutByTheirTabsAfterTheirConfirmationsAndChatClearEmptiesTheChat) {
    std::size_t notices = 0;
    std::size_t historyBefore = 0;
    bool echoShownInPrivateTab = false;
    // A value that is no tab pressed here, so the check for tab 4 cannot pass unless the step
    // stored something.
    KivaChatTab tabAfterPress = 255;
    KivaChatLayout layout;
    sf::Image withLine, cleared;
    std::vector<AppStep> steps = enterGame();
    const std::vector<AppStep> script = {
        // Private tab, no recipient: the first Enter only warns.
        [&](KivaApplication& app) {
            pressTab(app, 4);
            tabAfterPress = mainView(app).tab;
            focusComposer(app);
            typeText(app, "hello");
            // Taken before Enter, so that the echo of the sent line can later be recognised as
            // exactly one more entry.
            historyBefore = app.game.chat.history.size();
            pressKey(app, sf::Keyboard::Enter);
            notices = noRecipientNotices(app);
            EXPECT_EQ(chatLinesSent(), 0u);
            return true;
        },
        // A second Enter within two seconds sends it as area chat.
        [&](KivaApplication& app) {
            // One second keeps the second Enter inside the two-second window, with a second to
            // spare for the frames that really pass.
            skip(1.0);
            pressKey(app, sf::Keyboard::Enter);
            return true;
        },
        [&](KivaApplication& app) {
            // The wait stands first because a step that returns false runs again from its top;
            // typing before it would put the text in more than once.
            if (sent("AChello0000") != 1u) return false;
            // The size test comes first and guarantees at least one entry, which back() needs.
            echoShownInPrivateTab = app.game.chat.history.size() == historyBefore + 1 &&
                                    app.game.chat.history.back().showInPrivateTab &&
                                    app.game.chat.history.back().text.ends_with("hello");
            typeText(app, "again");
            // A new line needs its own confirmation: this Enter only warns, although the line
            // before it was just confirmed.
            pressKey(app, sf::Keyboard::Enter);
            return true;
        },
        // Three seconds later the next Enter warns again.
        [&](KivaApplication& app) {
            skip(3.0);
            pressKey(app, sf::Keyboard::Enter);
            // One notice for the first Enter on "again" and one for the Enter after the skip. The
            // Enter that confirmed "hello" added none.
            EXPECT_EQ(noRecipientNotices(app), notices + 2);
            EXPECT_EQ(chatLinesSent(), 1u);
            // One Backspace for each of the five letters of "again". The tabs share one view and
            // its composer, so leftover letters would end up in front of the next line typed.
            for (int i = 0; i < 5; ++i) pressKey(app, sf::Keyboard::BackSpace);  // the refused line stays: erase it
            EXPECT_TRUE(mainView(app).composer.text.empty());
            return true;
        },
        // The area tab sends at once, as area chat.
        [&](KivaApplication& app) {
            // The area tab puts its own words before the text, so this "hello" arrives as a
            // different line from the one confirmed on the private tab, and the exact counts keep
            // the two apart.
            pressTab(app, 1);
            EXPECT_EQ(mainView(app).tab, 1);
            focusComposer(app);
            typeText(app, "hello");
            pressKey(app, sf::Keyboard::Enter);
            return true;
        },
        [&](KivaApplication&) { return sent("ACtek sa hello0000") == 1u; },
        // '/g' on the first tab leaves its channel: a second Enter sends it.
        [&](KivaApplication& app) {
            pressTab(app, 0);
            focusComposer(app);
            typeText(app, "/g hi");
            pressKey(app, sf::Keyboard::Enter);
            // The command prefix is not part of what goes out: "/g hi" is to arrive as "GChi", and
            // not before the confirming Enter.
            EXPECT_EQ(sent("GChi"), 0u);
            skip(0.5);
            pressKey(app, sf::Keyboard::Enter);
            return true;
        },
        [&](KivaApplication& app) {
            // The server's line is sent only after the client's has arrived, and only once, since
            // the step does not run again after returning true.
            if (sent("GChi") != 1u) return false;
            send("00Ann - hello all");
            return true;
        },
        [](KivaApplication& app) {
            return !app.game.chat.history.empty() && app.game.chat.history.back().channel == 0;
        },
        [](KivaApplication&) { return true; },
        [&](KivaApplication& app) {
            // Layout and screenshot are taken in the same step, so the rectangles match the
            // picture when the pixels are checked after the run.
            layout = chatLayout(app);
            withLine = screenshot(app, "chat_window_line.png");
            // chat_clear on a key of the player's choice.
            EXPECT_TRUE(applyControlsSetting(app.game.controls, "hotkey.chat_clear", "Alt+L"));
            pressKeyWith(app, sf::Keyboard::L, false, true);
            return true;
        },
        [](KivaApplication& app) { return app.game.chat.history.empty(); }, [](KivaApplication&) { return true; },
        [&](KivaApplication& app) {
            cleared = screenshot(app, "chat_window_cleared.png");
            return true;
        }};
    steps.insert(steps.end(), script.begin(), script.end());
    bool finished = false;
    runAppScript(steps, 1500, &finished);
    // Stops here if a step never got through, because the values below would then still be their
    // initial ones.
    ASSERT_TRUE(finished);
    EXPECT_EQ(tabAfterPress, 4);
    EXPECT_GE(notices, 1u);
    EXPECT_TRUE(echoShownInPrivateTab);
    EXPECT_EQ(sent("AChello0000"), 1u);
    EXPECT_EQ(sent("ACagain0000"), 0u);
    // The three are "hello" from the private tab, "hello" from the area tab and "hi" by '/g'. The
    // total also rules out a chat line in a form not named above.
    EXPECT_EQ(chatLinesSent(), 3u);
    EXPECT_TRUE(peer.frameErrors().empty());

    // The first tab is the current one; the line from the server is magenta.
    ASSERT_GT(layout.tabWidth, 0.f);
    const unsigned below = static_cast<unsigned>(layout.tabsRect.top + layout.tabsRect.height - 2.f);
    // Samples 2 pixels inside the tab's left edge and 2 above the row's lower edge: with the zone
    // at 100 and tabs 50 wide, tab 1 is read at x = 152.
    auto tabPixel = [&](int tab) {
        return withLine.getPixel(
            static_cast<unsigned>(layout.zoneRect.left + static_cast<float>(tab) * layout.tabWidth + 2.f), below);
    };
    EXPECT_TRUE(near(tabPixel(0), kCurrentTab));
    EXPECT_FALSE(near(tabPixel(1), kCurrentTab));
    EXPECT_TRUE(anyPixelNear(withLine, layout.messageRect, kChannelZero));
    // The check before this one found magenta in the same rectangle, so a miss here means the line
    // is gone, not that the wrong area was searched.
    EXPECT_FALSE(anyPixelNear(cleared, layout.messageRect, kChannelZero));
}

// A resizable chat shows the vertical-resize cursor on its top edge, not
// in the middle of its lines.
TEST_F(ChatWindowApp, TheTopEdgeOfAResizableChatShowsTheResizeCursor) {
    std::vector<bool> shown;
    sf::FloatRect rect;
    std::vector<AppStep> steps = enterGame();
    steps.push_back([&](KivaApplication& app) {
        // Sets the flag in the profile the client has already loaded, so it holds for this run
        // only and the interface file stays as written.
        for (KivaUiWindowDefinition& w : app.runtime.profile.windows)
            for (KivaUiZoneDefinition& z : w.zones)
                if (w.system_name == "chat" && z.system_name == "chat_all") z.chat_allow_resize = true;
        rect = zoneRectOf(app, "chat", "chat_all");
        return true;
    });
    // One step for each height below the zone's top: 2 pixels is on the edge, 60 is among the
    // lines. dy is captured by value because the loop variable is gone by the time the step runs.
    for (const float dy : {2.f, 60.f})
        steps.push_back([&, dy](KivaApplication& app) {
            sf::Mouse::setPosition({static_cast<int>(rect.left + rect.width / 2.f), static_cast<int>(rect.top + dy)},
                                   *app.window);
            shown.push_back(
                updateInterfaceCursor(*app.window, app.runtime, app.game, app.defaultFont, gamePointerEnv(app)));
            return true;
        });
    bool finished = false;
    runAppScript(steps, 1500, &finished);
    ASSERT_TRUE(finished);
    // Compares order and length too, so each of the two steps must have stored exactly one answer.
    EXPECT_EQ(shown, (std::vector<bool>{true, false}));
}

TEST_F(ChatWindowApp, ShiftFKeyStoresAMacroTheSlotsZoneShowsAndAnFKeySendsOne) {
    {
        // Appends before the client starts and closes the file at the end of the block, so the
        // text is written out by the time the settings are read. The leading newline keeps the
        // macro on its own line if the file does not end in one.
        std::ofstream out(root->path() / "client_settings.cfg", std::ios::binary | std::ios::app);
        out << "\nchat_macro_f5=gl hf~\n";
    }
    KivaUiWindowDefinition macros;
    macros.system_name = "macro_probe";
    macros.fixed_x = 900;
    macros.fixed_y = 100;
    macros.width = 300;
    macros.height = 300;
    KivaUiZoneDefinition slots = probeZone("slots", 20, KivaUiZoneKind::chat_macro_slots);
    // Twelve rows of 22 pixels, 264 in all, which is the row height the comparison at the end
    // counts with.
    slots.h = 12 * 22;
    macros.zones.push_back(slots);
    sf::FloatRect rows;
    sf::Image before, after;
    std::string pasted;
    std::vector<AppStep> steps = enterGame();
    const std::vector<AppStep> script = {[&](KivaApplication& app) {
                                             EXPECT_TRUE(addAndOpenWindow(app, macros));
                                             setWindowVisible(app.runtime, "chat", true,
                                                              false);  // the rebuild closed the standing windows
                                             return true;
                                         },
                                         [](KivaApplication&) { return true; },
                                         [&](KivaApplication& app) {
                                             rows = zoneRectOf(app, "macro_probe", "slots");
                                             before = screenshot(app, "chat_macros_before.png");
                                             focusComposer(app);
                                             // The extra spaces are deliberate: the macro is to be
                                             // stored as "hi there", with the ends trimmed and the
                                             // inner run reduced to one space.
                                             typeText(app, "  hi  there ");
                                             pressKeyWith(app, sf::Keyboard::F3, true, false);
                                             return true;
                                         },
                                         [](KivaApplication&) { return true; },
                                         [&](KivaApplication& app) {
                                             after = screenshot(app, "chat_macros_after.png");
                                             pressKey(app, sf::Keyboard::Escape);
                                             pressKey(app, sf::Keyboard::F5);
                                             return true;
                                         },
                                         [&](KivaApplication&) { return sent("ACgl hf0000") == 1u; },
                                         // 300 characters on the platform clipboard: the empty composer takes 180.
                                         // A spell macro is cast, not typed: the composer kept its text.
                                         [&](KivaApplication& app) {
                                             const std::string text(300, 'x');
                                             EXPECT_TRUE(setClipboardText(text.data(), text.size()));
                                             // Works on the client's own views by reference, since
                                             // mainView only gives a copy. Text left in the
                                             // composer would take up part of the 180 characters.
                                             for (auto& [key, view] : app.game.chat.views)
                                                 if (key.find("chat_all") != std::string::npos)
                                                     setTextFieldText(view.composer, "");
                                             focusComposer(app);
                                             sf::Event e;
                                             e.type = sf::Event::KeyPressed;
                                             e.key = {};
                                             e.key.code = sf::Keyboard::V;
                                             // Built by hand because pressKeyWith has no parameter
                                             // for control.
                                             e.key.control = true;
                                             sendEvent(app, e);
                                             pasted = mainView(app).composer.text;
                                             return true;
                                         }};
    steps.insert(steps.end(), script.begin(), script.end());
    bool finished = false;
    runAppScript(steps, 1500, &finished);
    ASSERT_TRUE(finished);
    EXPECT_EQ(pasted, std::string(180, 'x'));

    // The file holds the new macro beside the loaded one, after the saves at exit too.
    const std::string text = settingsText();
    // The newlines on both sides make the search match a whole line, so a macro with anything
    // added after its text would not pass.
    EXPECT_NE(text.find("\nchat_macro_f3=hi there\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nchat_macro_f5=gl hf~\n"), std::string::npos) << text;

    // Only the F3 row (the third of 22 pixels) changed on screen.
    auto rowChanged = [&](int row) {
        // Rows count from 0, so row 2, the F3 slot, covers pixels 44 to 65 below the zone's top.
        // The comparison is exact; one differing pixel is enough.
        for (int y = 0; y < 22; ++y)
            for (int x = 0; x < static_cast<int>(rows.width); ++x) {
                const unsigned px = static_cast<unsigned>(rows.left) + static_cast<unsigned>(x);
                const unsigned py = static_cast<unsigned>(rows.top) + static_cast<unsigned>(row * 22 + y);
                if (before.getPixel(px, py) != after.getPixel(px, py)) return true;
            }
        return false;
    };
    // The neighbours above and below must stay the same, which shows that the change is in the one
    // slot and not a redraw of the whole list.
    EXPECT_FALSE(rowChanged(1));
    EXPECT_TRUE(rowChanged(2));
    EXPECT_FALSE(rowChanged(3));
}

}  // namespace

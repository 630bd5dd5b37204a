// Keys and presses in the running client while a window has the focus or
// the chat composer is typed in: the ordinary windows of the demo keep the
// walk going, a key combination a hotkey took types nothing, and the
// composer keeps only the keys it edits with.
#include "demo/demo_registry.hpp"
#include "game/chat/chat_state.hpp"
#include "ui/runtime/runtime.hpp"
#include "widgets/text_field.hpp"

#include "alt_key_steps.hpp"
#include "event_peer_app.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

using namespace tavri::test;

namespace {

// Each test gets a fresh client whose root has the demo interface written into it. The tests run
// their actions as script steps and copy what they saw into locals, which are checked after the
// script ends.
class FocusKeysApp : public EventPeerAppTest {
protected:
    // The base set-up has to run first, since root is dereferenced here. A failed write stops the
    // test before its body and prints the reason.
    void SetUp() override {
        EventPeerAppTest::SetUp();
        std::string error;
        ASSERT_TRUE(tavri::demo::writeDemoInterfaceSelection(root->path(), error)) << error;
    }
    // Counts the lines the peer received that begin with AC, GC or PC. rfind from position 0
    // matches only at the start, so the same letters further into a line do not count.
    std::size_t chatLinesSent() const {
        const auto lines = peer.lines();
        return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
            return l.rfind("AC", 0) == 0 || l.rfind("GC", 0) == 0 || l.rfind("PC", 0) == 0;
        }));
    }
};

// Picks the first view whose key contains "chat_all", or null while there is none. The pointer
// leads into the application's own views, so callers look it up anew instead of keeping it between
// steps.
const KivaChatViewState* mainView(const KivaApplication& app) {
    for (const auto& [key, view] : app.game.chat.views)
        if (key.find("chat_all") != std::string::npos) return &view;
    return nullptr;
}

// The placeholder for a missing view differs from an empty composer, so a comparison with ""
// cannot pass merely because no chat exists.
std::string composerText(const KivaApplication& app) {
    const KivaChatViewState* view = mainView(app);
    return view ? view->composer.text : "<no chat>";
}

// A key tapped as the window sends it: the press, the character it types,
// the release.
void typeCombination(KivaApplication& app, sf::Keyboard::Key key, char typed, bool alt) {
    // The press goes before the character, so the client has already handled the hotkey when the
    // text event arrives. The character is sent even with Alt held; a typed value of 0 sends none.
    pressKey(app, key, false, alt);
    if (typed) typeText(app, std::string(1, typed));
    sendKey(app, sf::Event::KeyReleased, key, alt);
}

// The composer lies at the bottom of the chat zone.
void clickIntoComposer(KivaApplication& app) {
    const sf::FloatRect zone = zoneRectOf(app, "chat", "chat_all");
    pressAt(app, static_cast<int>(zone.left + zone.width / 2.f), static_cast<int>(zone.top + zone.height - 8.f));
}

// Also used as a script step of its own, to hold the script until the figure has arrived.
bool still(const KivaApplication& app) { return !app.world.walk.moving; }

// The step a key asked for: the walk goal one cell off the figure, if any.
std::optional<sf::Vector2i> askedStep(const KivaApplication& app) {
    // Goal minus current cell, not limited to one cell: a figure at x 10 with its goal at x 11
    // gives (1, 0), a goal at x 7 gives (-3, 0). Read it in the same step as the key press, before
    // the walk catches up with its goal.
    const KivaLocalWalkState& w = app.world.walk;
    if (w.walkToX == w.tileX && w.walkToY == w.tileY) return std::nullopt;
    return sf::Vector2i(w.walkToX - w.tileX, w.walkToY - w.tileY);
}

TEST_F(FocusKeysApp, TheBagOrEquipmentInFocusStopsNeitherTheWalkKeysNorPlayfieldPresses) {
    struct Opener {
        const char* what;
        const char* window;
        const char* button;  // none: Alt+I
    };
    const Opener openers[] = {
        {"bag by Alt+I", "bag", nullptr},
        {"bag by its button", "bag", "btn_bag"},
        {"equipment by its button", "equip", "btn_equip"},
    };
    struct Seen {
        bool focused = false;
        std::optional<sf::Vector2i> keyStep;
        int pressWalked = 0;  // cells west after the press
    };
    Seen seen[std::size(openers)];
    // Shared by the three rounds, which run one after another; the press step sets both anew.
    int startX = 0, frames = 0;
    std::vector<AppStep> steps = {enterOfflineWithTenCellView, still};
    for (std::size_t i = 0; i < std::size(openers); ++i) {
        const Opener& o = openers[i];
        // The lambda runs long after this loop has ended, so the index must be captured by value;
        // the result arrays outlive the script and are taken by reference.
        steps.push_back([&, o, i](KivaApplication& app) {
            if (o.button) {
                const sf::Vector2i b = centreOfZone(app, "side_panel", o.button);
                pressAt(app, b.x, b.y);
            } else {
                typeCombination(app, sf::Keyboard::I, 'i', true);
            }
            // Focus is noted before the walk key is pressed, so a pass proves the key was sent
            // with the window in focus.
            seen[i].focused = isWindowOpen(app.runtime, o.window) && focusedWindowName(app.runtime) == o.window;
            pressKey(app, sf::Keyboard::Right);
            seen[i].keyStep = askedStep(app);
            return true;
        });
        // The key's one-cell walk must end first, or startX would be taken in mid-walk and the
        // count of cells would be off.
        steps.push_back(still);
        steps.push_back([&, i](KivaApplication& app) {
            startX = app.world.walk.tileX;
            frames = 0;
            // Three cells west of where the key step ended: from x 10 the key leads to 11 and the
            // press to 8. With no pixel for that cell nothing is pressed, and the round later
            // fails with 0 cells walked.
            const std::optional<sf::Vector2i> target = pixelOfCell(app, startX - 3, app.world.walk.tileY);
            if (!target) return true;
            sf::Event move;
            move.type = sf::Event::MouseMoved;
            move.mouseMove.x = target->x;
            move.mouseMove.y = target->y;
            // The pointer is moved ahead of the press, and the next step releases wherever
            // app.routing.pointer then stands.
            sendEvent(app, move);
            pressAt(app, target->x, target->y, false);  // released a frame later, as a hand does
            return true;
        });
        steps.push_back([&](KivaApplication& app) {
            const sf::Vector2f at = app.routing.pointer;
            releaseAt(app, static_cast<int>(at.x), static_cast<int>(at.y));
            return true;
        });
        steps.push_back([&, i](KivaApplication& app) {
            // Arrival ends the wait, as does the 151st try, so a figure that never walks shows up
            // as a wrong count for its opener and the remaining rounds still run.
            seen[i].pressWalked = startX - app.world.walk.tileX;
            return (seen[i].pressWalked == 3 && still(app)) || ++frames > 150;
        });
        steps.push_back([o](KivaApplication& app) {
            // Closed before the next round, because the side panel's bag button would shut a bag
            // left open instead of opening it.
            setWindowVisible(app.runtime, o.window, false, false);
            return true;
        });
    }
    bool done = false;
    EXPECT_EQ(runAppScript(steps, 1500, &done), 0);
    ASSERT_TRUE(done);
    for (std::size_t i = 0; i < std::size(openers); ++i) {
        SCOPED_TRACE(openers[i].what);
        EXPECT_TRUE(seen[i].focused);
        EXPECT_EQ(seen[i].keyStep, std::optional<sf::Vector2i>(sf::Vector2i(1, 0)));
        EXPECT_EQ(seen[i].pressWalked, 3);
    }
}

TEST_F(FocusKeysApp, AltIThatOpensAndClosesTheBagTypesNothingAndEnterSendsNothing) {
    // The starting values are the opposite of what is expected below, so a value that was never
    // recorded cannot pass.
    bool openedThenClosed = false;
    std::string afterToggles = "?", afterEnter = "?", focusedText = "?";
    bool composerFocusedAfterToggles = true, bagOpenFromComposer = false;
    std::vector<AppStep> steps = {signInWithViewStep(peer.port()),
                                  [](KivaApplication& app) { return app.inGame && isConnected(app.connection); },
                                  [](KivaApplication& app) { return mainView(app) != nullptr; },
                                  [&](KivaApplication& app) {
                                      typeCombination(app, sf::Keyboard::I, 'i', true);
                                      // Looked at between the two combinations: a hotkey that did
                                      // nothing would also leave the bag closed at the end.
                                      const bool opened = isWindowOpen(app.runtime, "bag");
                                      typeCombination(app, sf::Keyboard::I, 'i', true);
                                      openedThenClosed = opened && !isWindowOpen(app.runtime, "bag");
                                      afterToggles = composerText(app);
                                      composerFocusedAfterToggles = anyChatComposerFocused(app.game.chat);
                                      // Had an 'i' slipped into the composer, Enter could send it;
                                      // the peer's lines are counted at the end for that reason.
                                      pressKey(app, sf::Keyboard::Enter);
                                      afterEnter = composerText(app);
                                      return true;
                                  },
                                  // Typing in the composer, Alt+I opens the bag and types nothing.
                                  [&](KivaApplication& app) {
                                      clickIntoComposer(app);
                                      typeText(app, "hi");
                                      // A leaked character would make the text "hii" instead of
                                      // "hi".
                                      typeCombination(app, sf::Keyboard::I, 'i', true);
                                      bagOpenFromComposer = isWindowOpen(app.runtime, "bag");
                                      focusedText = composerText(app);
                                      return true;
                                  },
                                  // Two polls of the world later, nothing went out as chat.
                                  [](KivaApplication& app) { return worldPollQuiet(app); },
                                  [](KivaApplication& app) { return worldPollQuiet(app); }};
    bool done = false;
    EXPECT_EQ(runAppScript(steps, 900, &done), 0);
    ASSERT_TRUE(done);
    EXPECT_TRUE(openedThenClosed);
    EXPECT_EQ(afterToggles, "");
    EXPECT_FALSE(composerFocusedAfterToggles);
    EXPECT_EQ(afterEnter, "");
    EXPECT_TRUE(bagOpenFromComposer);
    EXPECT_EQ(focusedText, "hi");
    EXPECT_EQ(chatLinesSent(), 0u);
}

// After a click into the composer, the keys it edits with stay its own; the
// other walk keys walk.
TEST_F(FocusKeysApp, TheComposerKeepsItsCaretKeysAndTheOtherWalkKeysWalk) {
    // An empty step means that the composer keeps the key and no walk is asked for.
    struct Case {
        const char* what;
        sf::Keyboard::Key key;
        bool shift;
        std::optional<sf::Vector2i> step;
    };
    // y grows downwards, so PageUp is the diagonal up and right, (1, -1), and PageDown the one
    // down and right, (1, 1).
    const Case cases[] = {
        {"Up", sf::Keyboard::Up, false, sf::Vector2i(0, -1)},
        {"Down", sf::Keyboard::Down, false, sf::Vector2i(0, 1)},
        {"PageUp", sf::Keyboard::PageUp, false, sf::Vector2i(1, -1)},
        {"PageDown", sf::Keyboard::PageDown, false, sf::Vector2i(1, 1)},
        {"Left moves the caret", sf::Keyboard::Left, false, std::nullopt},
        {"Right moves the caret", sf::Keyboard::Right, false, std::nullopt},
        {"Home moves the caret", sf::Keyboard::Home, false, std::nullopt},
        {"End moves the caret", sf::Keyboard::End, false, std::nullopt},
        {"Shift+Up recalls a sent line", sf::Keyboard::Up, true, std::nullopt},
    };
    struct Seen {
        bool focused = false;
        std::optional<sf::Vector2i> step;
        bool stillFocused = false;
        std::string text;
    };
    Seen seen[std::size(cases)];
    std::vector<AppStep> steps = {enterOfflineWithTenCellView, still};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        steps.push_back([&, c, i](KivaApplication& app) {
            // Clicked again for every case, so no case relies on the key before it having left the
            // focus in place.
            clickIntoComposer(app);
            seen[i].focused = anyChatComposerFocused(app.game.chat);
            // Typed only into an empty composer; otherwise the second case would already read
            // "abab".
            if (const KivaChatViewState* view = mainView(app); view && view->composer.text.empty()) typeText(app, "ab");
            pressKey(app, c.key, false, false, c.shift);
            seen[i].step = askedStep(app);
            seen[i].stillFocused = anyChatComposerFocused(app.game.chat);
            seen[i].text = composerText(app);
            return true;
        });
        // Passes at once after a caret key; after a walk key it lets the figure arrive, so the
        // next case starts with no step pending.
        steps.push_back(still);
    }
    bool done = false;
    EXPECT_EQ(runAppScript(steps, 1200, &done), 0);
    ASSERT_TRUE(done);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_TRUE(seen[i].focused);
        EXPECT_EQ(seen[i].step, cases[i].step);
        EXPECT_TRUE(seen[i].stillFocused);
        // Holds for the walk keys as well: they move the figure without editing the line. Nothing
        // is sent in this test, so Shift+Up has no line to put in place of "ab".
        EXPECT_EQ(seen[i].text, "ab");
    }
}

}  // namespace

// Entering the game in the running client: what a loopback game server
// receives at entry, the entry that waits for the map images, the start-up
// log that switches itself off after ten entries, the combat-quit window's
// two answers, and Escape out of the two editors.
#include "app/application.hpp"
#include "app/sign_in.hpp"
#include "app/title_screen.hpp"
#include "base/settings.hpp"
#include "base/settings_schema.hpp"
#include "base/startup_log.hpp"
#include "ui/runtime/runtime.hpp"
#include "support/wire_peer.hpp"

#include "app_script.hpp"
#include "online_app_fixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

using namespace tavri::test;

namespace {

// Adds a scripted server peer to the demo application fixture. The online tests first set the
// peer's replies, then run a list of steps that starts with logIn(), wait until the player is in
// the game over a live connection, and compare the requests the peer recorded. A step that returns
// false is run again later, so waiting is written as an early return false.
class GameEntryTest : public DemoRootAppTest {
protected:
    // Requests after the login, without their line ends.
    std::vector<std::string> codes() const {
        std::vector<std::string> out;
        // Each received line keeps its place in the result, even one that is empty once stripped,
        // so an index taken from peer.lines() is valid here too. "SP0" with its line end becomes
        // plain "SP0"; the empty() test comes first because back() on an empty string is
        // undefined.
        for (std::string line : peer.lines()) {
            while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
            out.push_back(line);
        }
        return out;
    }
    std::size_t countOf(const std::string& code) const {
        const auto all = codes();
        return static_cast<std::size_t>(std::count(all.begin(), all.end(), code));
    }
    // Logs the peer's character in from the character list.
    AppStep logIn() {
        return [this](KivaApplication& app) {
            if (!app.mapImagesReady) return false;
            signInAsHero(app, peer.port());
            return true;
        };
    }
    // Has the shape of an AppStep and is passed as one to wait for the entry. The offline game
    // sets inGame too, so the connection is checked as well.
    static bool inGameOnline(KivaApplication& app) { return app.inGame && isConnected(app.connection); }
    WirePeer peer;
};

sf::Vector2i centre(const sf::FloatRect& r) {
    return {static_cast<int>(r.left + r.width / 2.f), static_cast<int>(r.top + r.height / 2.f)};
}

TEST_F(GameEntryTest, TheServerReceivesStatsStandPhaseWorldAndAttackModeInOrder) {
    struct Case {
        const char* name;
        bool worldShowsPlayer;
        std::size_t entryWorldRequests;
    };
    const std::vector<Case> cases = {{"the first world reply shows the player", true, 1},
                                     {"no world reply shows the player", false, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both replies hold one player; the second names only player 2002, so the client does not
        // find its own player 1001 in it and asks again.
        const std::string world = c.worldShowsPlayer ? worldReplyText("", player(1001, "Hero", 86, 63))
                                                     : worldReplyText("", player(2002, "Other", 80, 60));
        peer.setReply("VR", PeerReply::ofText(world + "\r\n"));
        peer.setReply("AM", PeerReply::ofText("OK\r\n"));
        // The peer keeps its lines from one case to the next. Remembering the count before the
        // login lets the second case drop the first one's requests, and it works as an index into
        // codes() because that list has one entry per line.
        const std::size_t before = peer.lines().size();
        std::vector<std::string> entry;
        bool done = false;
        std::vector<AppStep> steps = {logIn(), [&](KivaApplication& app) {
                                          if (!inGameOnline(app)) return false;
                                          const auto all = codes();
                                          entry.assign(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
                                          return true;
                                      }};
        EXPECT_EQ(runAppScript(steps, 600, &done), 0);
        ASSERT_TRUE(done);
        // A missing code gives entry.size(), which is not less than any position. So the
        // comparisons below also fail when ST or SP0 is absent; a missing VR passes them but is
        // caught by the count, which expects at least 1.
        auto at = [&](const std::string& code) { return std::find(entry.begin(), entry.end(), code) - entry.begin(); };
        ASSERT_LT(at("AM2"), static_cast<std::ptrdiff_t>(entry.size()));
        EXPECT_LT(at("ST"), at("SP0"));
        EXPECT_LT(at("SP0"), at("VR"));
        // The first world requests all come before the attack mode.
        const auto firstAm = entry.begin() + at("AM2");
        // ST, SP0, VR, AM2 counts 1, and four VR before AM2 count 4. Requests after the attack
        // mode are outside the range, so later world requests do not disturb the number.
        EXPECT_EQ(static_cast<std::size_t>(std::count(entry.begin(), firstAm, "VR")), c.entryWorldRequests);
        EXPECT_TRUE(peer.frameErrors().empty());
    }
}

// A login counts as an interface change, and a later change counts on from it.
TEST_F(GameEntryTest, ALoginCountsAsAnInterfaceChange) {
    peer.setReply("VR", PeerReply::ofText(worldReplyText("", player(1001, "Hero", 86, 63)) + "\r\n"));
    std::uint64_t entered = 0;
    bool done = false;
    std::vector<AppStep> steps = {logIn(), inGameOnline,
                                  [&](KivaApplication& app) {
                                      // Read once the player is in the game, then raised by hand
                                      // in the same step. The next step needs exactly one more,
                                      // such as 1 and then 2; a further change in between would
                                      // leave it returning false and the script unfinished.
                                      entered = revisionCounter(app.runtime, 2);
                                      EXPECT_GE(entered, 1u);  // the login applied
                                      markUiChanged(app.runtime, 2);
                                      return true;
                                  },
                                  [&](KivaApplication& app) { return revisionCounter(app.runtime, 2) == entered + 1; }};
    EXPECT_EQ(runAppScript(steps, 900, &done), 0);
    EXPECT_TRUE(done);
}

// Signs in while the images are loaded, then takes them away before the entry happens. That brings
// the client to the held entry: connected, enterWhenReady set, not yet in the game. Turning the
// preload on again must finish the entry without another login.
TEST_F(GameEntryTest, ALoginBeforeTheMapImagesAreLoadedEntersWhenThePreloadFinishes) {
    peer.setReply("VR", PeerReply::ofText(worldReplyText("", player(1001, "Hero", 86, 63)) + "\r\n"));
    bool done = false;
    std::vector<AppStep> steps = {logIn(),
                                  [](KivaApplication& app) {
                                      // The images are loading again and the preload is held still.
                                      app.mapImagesReady = false;
                                      // With the preload running, the images could be ready again
                                      // before the next step has seen the waiting state.
                                      app.mapImagePreloadEnabled = false;
                                      app.mapImageNext = 0;
                                      return true;
                                  },
                                  [](KivaApplication& app) {
                                      if (!app.enterWhenReady) return false;
                                      EXPECT_FALSE(app.inGame);
                                      EXPECT_TRUE(isConnected(app.connection));  // the session already runs
                                      app.mapImagePreloadEnabled = true;
                                      return true;
                                  },
                                  [](KivaApplication& app) {
                                      if (!app.mapImagesReady) return false;
                                      EXPECT_TRUE(app.inGame);
                                      EXPECT_FALSE(app.enterWhenReady);
                                      EXPECT_EQ(app.screen, 0);
                                      return true;
                                  }};
    EXPECT_EQ(runAppScript(steps, 900, &done), 0);
    EXPECT_TRUE(done);
    const std::string log = readFileText(root->path() / "startup.log");
    const auto waiting = log.find("[startup] waiting mapimg preload before enter");
    ASSERT_NE(waiting, std::string::npos);
    // Each search starts where the last one matched, which proves the order of the messages: a
    // ready message logged earlier than the waiting one does not count.
    const auto ready = log.find("[startup] mapimg preload ready", waiting);
    ASSERT_NE(ready, std::string::npos);
    EXPECT_NE(log.find("[startup] enter game screen", ready), std::string::npos);
}

TEST_F(GameEntryTest, TenEntriesSwitchTheStartupLogOff) {
    struct Case {
        int entries;
        bool logOnAfter;
    };
    // Nine and ten stand on the two sides of the limit: after the ninth counted entry the log must
    // still be on, after the tenth off.
    for (const Case c : {Case{9, true}, Case{10, false}}) {
        SCOPED_TRACE(c.entries);
        int entered = 0;
        bool logOn = false;
        int counted = 0;
        std::vector<AppStep> steps = {[](KivaApplication&) {
            // Each case starts with the log on and a count of 0. The first case ends with 9
            // counted entries, and if these carried over, the second would reach the limit on its
            // first entry.
            setLogStartupDiag(true);
            setStartupDiagOkEntries(0);
            return true;
        }};
        for (int i = 0; i < c.entries; ++i) {
            // The offline game by key 1, then back to the title.
            steps.push_back([&](KivaApplication& app) {
                pressKey(app, sf::Keyboard::Num1);
                entered += app.inGame ? 1 : 0;
                return true;
            });
            steps.push_back([](KivaApplication& app) {
                app.inGame = false;
                return true;
            });
        }
        bool done = false;
        EXPECT_EQ(runAppScript(steps, 200, &done,
                               [&](KivaApplication&) {
                                   logOn = getLogStartupDiag();
                                   counted = getStartupDiagOkEntries();
                               }),
                  0);
        EXPECT_TRUE(done);
        EXPECT_EQ(entered, c.entries);
        EXPECT_EQ(counted, c.entries);
        EXPECT_EQ(logOn, c.logOnAfter);
        // The two settings files are joined, so the check holds whichever of them stores the key.
        // It shows that the switch-off was written out and not just changed in memory.
        const std::string saved =
            readFileText(root->path() / kUserSettingsFileName) + readFileText(root->path() / kSystemSettingsFileName);
        EXPECT_NE(saved.find("log_startup_diag=" + std::string(c.logOnAfter ? "1" : "0")), std::string::npos);
    }
}

TEST_F(GameEntryTest, ARefusedQuitOpensTheCombatQuitWindowWhoseButtonsAnswerIt) {
    peer.setReply("VR", PeerReply::ofText(worldReplyText("", player(1001, "Hero", 86, 63)) + "\r\n"));
    peer.setReply("QR", PeerReply::ofText("-ERR1\r\n"));
    bool done = false;
    std::size_t quitsAtConfirm = 0;
    std::vector<AppStep> steps = {logIn(), inGameOnline,
                                  [](KivaApplication& app) {
                                      closeWindowEvent(app);
                                      EXPECT_TRUE(app.window->isOpen());
                                      EXPECT_TRUE(isWindowTypeOpen(app.runtime, KivaUiWindowType::combat_quit));
                                      EXPECT_TRUE(app.runtime.commandDispatcher("game:combat_quit_cancel"));
                                      EXPECT_FALSE(isWindowTypeOpen(app.runtime, KivaUiWindowType::combat_quit));
                                      EXPECT_EQ(app.connection.quitMode, 0);
                                      EXPECT_TRUE(inGameOnline(app));  // the player stays
                                      return true;
                                  },
                                  [&](KivaApplication& app) {
                                      closeWindowEvent(app);
                                      EXPECT_TRUE(isWindowTypeOpen(app.runtime, KivaUiWindowType::combat_quit));
                                      // Taken before the confirm command, so that comparing it
                                      // with the count after the run shows whether confirming sent
                                      // another QR. Two closing attempts give 2.
                                      quitsAtConfirm = countOf("QR");
                                      EXPECT_TRUE(app.runtime.commandDispatcher("game:combat_quit_confirm"));
                                      return !app.window->isOpen();  // quitting the program closes the window
                                  }};
    EXPECT_EQ(runAppScript(steps, 900, &done), 0);
    EXPECT_TRUE(done);
    EXPECT_EQ(quitsAtConfirm, 2u);
    EXPECT_EQ(countOf("QR"), 2u);  // the confirmation asks no second time
}

TEST_F(GameEntryTest, EscapeOrMenuLeavesEitherEditorForTheTitle) {
    for (const sf::FloatRect& button : {kTitleUiEditorRect, kTitleParticleEditorRect}) {
        bool done = false;
        sf::Color playBefore, playAfter;
        const sf::Vector2i play = centre(kTitlePlayRect);
        std::vector<AppStep> steps = {
            [&](KivaApplication& app) {
                if (!app.mapImagesReady) return false;
                // Taken before the press, while the title is still shown. The step repeats until
                // an editor has opened, so the picture and the press may happen more than once.
                playBefore = screenshot(app, "entry_title_before.png").getPixel(play.x, play.y);
                pressAt(app, centre(button).x, centre(button).y);
                return app.uiEditor.active || app.particleEditor.open;
            },
            [](KivaApplication& app) {
                // Which editor opened decides the way out; both ways must end in the same state,
                // with the editors closed, no game running and screen 0.
                if (app.particleEditor.open) {
                    // The particle editor is left by its Menu button.
                    const sf::FloatRect menu = computeEditorToolbarLayout(1600.f, app.defaultFont, true).menu;
                    pressAt(app, centre(menu).x, centre(menu).y);
                } else {
                    pressKey(app, sf::Keyboard::Escape);
                }
                EXPECT_FALSE(app.uiEditor.active);
                EXPECT_FALSE(app.particleEditor.open);
                EXPECT_FALSE(app.inGame);
                EXPECT_EQ(app.screen, 0);
                return true;
            },
            [&](KivaApplication& app) {
                playAfter = screenshot(app, "entry_title_after.png").getPixel(play.x, play.y);
                return true;
            }};
        EXPECT_EQ(runAppScript(steps, 300, &done), 0);
        EXPECT_TRUE(done);
        EXPECT_EQ(playAfter, playBefore);  // the title's Play button is drawn again
    }
}

}  // namespace

// The game commands in the running client against a loopback game server:
// the side panel's "Акк" leaves for the account screen, the attack-mode key
// asks for its mode, a dead character's commands send nothing but "Акк"
// still leaves (as restoring does), and borderless mode and back restores the client size.
#include "app/application.hpp"
#include "app/sign_in.hpp"
#include "base/localisation.hpp"
#include "base/settings.hpp"
#include "net/world_peer_fixture.hpp"
#include "support/wire_peer.hpp"

#include "app_script.hpp"

#include <SFML/Window/Event.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace tavri::test;

namespace {

// Each test builds a list of step callbacks, hands it to runAppScript and then checks the values
// the steps captured by reference. A step that returns false is run again, which is how the
// scripts wait for a state or count passes. The fixture owns the loopback peer, whose recorded
// lines show what the client sent. The two tests that need a server start from enterSteps, which
// sets the peer's replies before the client signs in; the other two enter with an empty account
// field and never touch the peer.
class DispatcherApp : public DemoRootAppTest {
protected:
    // Matches whole lines with the CR LF added here, so callers pass the bare text: sent("AM1")
    // counts "AM1\r\n" but not "AM10\r\n".
    std::size_t sent(const std::string& line) const {
        const auto lines = peer.lines();
        return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line + "\r\n"));
    }
    // rfind with position 0 can match at the start alone, so "AM" counts "AM1\r\n" but not a line
    // that has AM further in.
    std::size_t sentWithCode(const std::string& code) const {
        const auto lines = peer.lines();
        return static_cast<std::size_t>(
            std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(code, 0) == 0; }));
    }
    // Signs in to the peer's character with `hp` hit points in its stats.
    std::vector<AppStep> enterSteps(int hp) {
        // Both replies are set while the list is being built, before runAppScript starts, so the
        // first request already finds them.
        peer.setReply("VR", PeerReply::ofText(worldReplyText("", player(1001, "Hero", 86, 63)) + "\r\n"));
        peer.setReply("ST", PeerReply::ofText(statsReply(hp, 50) + "\r\n"));
        // The step captures this for the peer's port, so the list must not outlive the fixture. It
        // returns false until the map images are ready, then signs in once.
        return {[this](KivaApplication& app) {
                    if (!app.mapImagesReady) return false;
                    signInAsHero(app, peer.port());
                    return true;
                },
                [](KivaApplication& app) { return app.inGame && isConnected(app.connection); }};
    }
    WirePeer peer;
};

void pressCombo(KivaApplication& app, sf::Keyboard::Key key, bool ctrl, bool alt) {
    sf::Event e;
    e.type = sf::Event::KeyPressed;
    // Clears the whole key part of the event, so no modifier is left unset and just Ctrl and Alt
    // vary between callers.
    e.key = {};
    e.key.code = key;
    e.key.control = ctrl;
    e.key.alt = alt;
    sendEvent(app, e);
    e.type = sf::Event::KeyReleased;
    sendEvent(app, e);
}

// The button's centre is looked up when the step runs, not when the list is built, because the
// zone's place comes from the running client.
AppStep pressAccountButton() {
    return [](KivaApplication& app) {
        const sf::Vector2i at = centreOfZone(app, "side_panel", "btn_account");
        pressAt(app, at.x, at.y);
        return true;
    };
}

TEST_F(DispatcherApp, AttackModeKeyAsksForItsModeAndAccountButtonLeaves) {
    int modeAfterKey = -1;
    std::size_t attackBefore = 0;
    std::vector<AppStep> steps = enterSteps(150);
    steps.push_back([&](KivaApplication& app) {
        // Taken before the key press, so the later check measures the difference and does not
        // depend on what signing in sent.
        attackBefore = sent("AM1");
        pressCombo(app, sf::Keyboard::W, true, false);
        // Read in the same step as the key press: the mode must have changed by the time the
        // events are handled, without waiting for a later step.
        modeAfterKey = app.game.commandState.attackMode;
        return true;
    });
    steps.push_back(pressAccountButton());
    steps.push_back([](KivaApplication& app) { return !app.inGame; });
    bool done = false;
    EXPECT_EQ(runAppScript(steps, 900, &done), 0);
    ASSERT_TRUE(done);
    EXPECT_EQ(sent("AM1"), attackBefore + 1);
    EXPECT_EQ(modeAfterKey, 1);
    EXPECT_EQ(sent("QR"), 1u);
    EXPECT_TRUE(peer.frameErrors().empty());
}

TEST_F(DispatcherApp, ADeadCharactersCommandsSendNothingButRestoreAndAccountGoThrough) {
    std::size_t linesBefore = 0;
    std::vector<std::string> afterDeadCommands;
    std::vector<AppStep> steps = enterSteps(0);
    steps.push_back([&](KivaApplication& app) {
        EXPECT_EQ(app.world.walk.hp, 0);
        // One sum covers the key and both commands below: if it is 2 here, it must still be 2 in
        // the next step.
        linesBefore = sentWithCode("AM") + sentWithCode("VB") + sentWithCode("VM");
        pressCombo(app, sf::Keyboard::W, true, false);
        // The dispatcher returns true for a dead character too, so the result alone does not tell
        // whether a line was sent; the counts do.
        EXPECT_TRUE(app.runtime.commandDispatcher("view_bag"));
        EXPECT_TRUE(app.runtime.commandDispatcher("view_on_man"));
        return true;
    });
    std::size_t linesAfterDeadCommands = 0;
    std::size_t attackAfterRestore = 0;
    steps.push_back([&](KivaApplication& app) {
        // Counted in a later step than the commands, and before restoring, so nothing sent after
        // the revival gets into the sum.
        linesAfterDeadCommands = sentWithCode("AM") + sentWithCode("VB") + sentWithCode("VM");
        // Restoring passes the gate; the fresh stats bring the character back.
        peer.setReply("ST", PeerReply::ofText(statsReply(150, 50) + "\r\n"));
        // The 150 hit point reply must be in place before this command, or the stats fetched after
        // it would still say 0.
        EXPECT_TRUE(app.runtime.commandDispatcher("game:restore_player"));
        return true;
    });
    // The background sender asks for them; the frame loop shows the reply.
    steps.push_back([](KivaApplication& app) { return app.world.walk.hp == 150; });
    steps.push_back([&](KivaApplication& app) {
        pressCombo(app, sf::Keyboard::W, true, false);
        attackAfterRestore = sent("AM1");
        return true;
    });
    steps.push_back(pressAccountButton());
    steps.push_back([](KivaApplication& app) { return !app.inGame; });
    bool done = false;
    EXPECT_EQ(runAppScript(steps, 900, &done), 0);
    ASSERT_TRUE(done);
    EXPECT_EQ(linesAfterDeadCommands, linesBefore);
    EXPECT_EQ(sent("RS"), 1u);
    // A total for the whole run, not a difference: the press while dead must have added none and
    // the press after restoring exactly one.
    EXPECT_EQ(attackAfterRestore, 1u);
    EXPECT_EQ(sent("QR"), 1u);
}

TEST_F(DispatcherApp, BorderlessAndBackRestoresTheClientSize) {
    sf::Vector2u before, borderless, after;
    int modeWhileBorderless = -1;
    int waited = 0;
    const std::vector<AppStep> steps = {
        [](KivaApplication& app) {
            setTextFieldText(app.signIn.accountField, "");
            pressKey(app, sf::Keyboard::Num1);
            return app.inGame;
        },
        [&](KivaApplication& app) {
            before = app.window->getSize();
            pressCombo(app, sf::Keyboard::Return, false, true);
            // The mode is checked straight after the key, while the size is read some passes
            // later, once the window has really changed.
            modeWhileBorderless = getWindowMode();
            return true;
        },
        [&](KivaApplication& app) {
            if (++waited < 20) return false;  // the window manager settles
            borderless = app.window->getSize();
            pressCombo(app, sf::Keyboard::Return, false, true);
            // The next step shares this counter. Left at 20, it would go to 21 on the first call
            // and the size would be read without any wait.
            waited = 0;
            return true;
        },
        [&](KivaApplication& app) {
            if (++waited < 20) return false;
            after = app.window->getSize();
            return true;
        },
    };
    bool done = false;
    EXPECT_EQ(runAppScript(steps, 600, &done), 0);
    ASSERT_TRUE(done);
    EXPECT_EQ(modeWhileBorderless, 1);
    EXPECT_EQ(getWindowMode(), 0);
    EXPECT_EQ(after, before);
    EXPECT_NE(borderless, before);  // the monitor's size while borderless
}

// The question names its buttons as the title's question does: OK and
// Отмена, not the save dialogs' "Сохранить".
TEST_F(DispatcherApp, TheControlsResetCommandAsksForConfirmation) {
    // Starts as true, so the expected false can come only from the step that reads the flag.
    bool askedAtOnce = true;
    std::vector<std::string> drawn;
    const std::vector<AppStep> steps = {
        [](KivaApplication& app) {
            setTextFieldText(app.signIn.accountField, "");
            pressKey(app, sf::Keyboard::Num1);
            return app.inGame;
        },
        [&](KivaApplication& app) {
            EXPECT_TRUE(app.runtime.commandDispatcher("game:controls_reset"));
            askedAtOnce = app.routing.controlsResetConfirmOpen;  // the frame loop asks, not the command
            return true;
        },
        [&](KivaApplication& app) {
            if (!app.routing.controlsResetConfirmOpen) return false;
            // Recording starts once the question is open, so texts of earlier frames do not get
            // into the list. The list is filled by later drawing, hence the extra step below.
            recordDrawnTexts(app, drawn);
            return true;
        },
        [](KivaApplication&) { return true; },  // a frame drawn with the question
    };
    bool done = false;
    EXPECT_EQ(runAppScript(steps, 300, &done), 0);
    EXPECT_TRUE(done);
    EXPECT_FALSE(askedAtOnce);
    EXPECT_TRUE(wasDrawn(drawn, tr("game.controls.reset_confirm.body", "Control and all hotkeys will be reset.")));
    EXPECT_TRUE(wasDrawn(drawn, "OK"));
    EXPECT_TRUE(wasDrawn(drawn, "Отмена"));
    // The absence means something because the checks above prove that the question's own texts
    // were recorded.
    EXPECT_FALSE(wasDrawn(drawn, "Сохранить"));
}

}  // namespace

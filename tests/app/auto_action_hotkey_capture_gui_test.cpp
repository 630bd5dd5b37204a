// The auto actions' hotkeys in the running client, signed in to a loopback
// game server: a fishing hotkey assigned through the "Assign hotkey" prompt
// of the auto-action window is saved and then starts fishing, taken from the
// control and the spell cell that held it; and the controls learn the
// character's profession on entering the game.
#include "app/application.hpp"
#include "app/sign_in.hpp"
#include "base/localisation.hpp"
#include "demo/demo_registry.hpp"
#include "game/macros/auto_action_file.hpp"
#include "game/controls/control_bindings.hpp"
#include "game/controls/hotkey_prompt.hpp"
#include "game/controls/hotkey_registry.hpp"
#include "game/spells/spell_hud_model.hpp"
#include "net/world_peer_fixture.hpp"
#include "support/wire_peer.hpp"
#include "ui/runtime/window_stack.hpp"
#include "widgets/modal_prompt.hpp"
#include "world/player_stats.hpp"

#include "app_script.hpp"
#include "hotkey_prompt_steps.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

using namespace tavri::test;

namespace {

// The stats reply with the profession field set.
std::string statsWithProfession(int profession) {
    std::string reply = statsReply(150, 50);
    std::vector<std::string> fields;
    std::stringstream in(reply);
    // Splits at every colon and keeps empty fields between two colons, so each field's index stays
    // its position in the reply.
    for (std::string f; std::getline(in, f, ':');) fields.push_back(f);
    // The stats begin after 20 leading fields, so a stat's index is offset by 20. The access is
    // unchecked: statsReply must return more than 20 + kStatProfession fields.
    fields[20 + kStatProfession] = std::to_string(profession);
    std::string out;
    // The colon goes before each field but the first, so three fields a, b, c join as a:b:c.
    for (std::size_t i = 0; i < fields.size(); ++i) out += (i ? ":" : "") + fields[i];
    return out;
}

// Fixture for the online tests. SetUp prepares the interface selection, Hero's saved options and
// the peer's replies before a test runs the client; the helpers then sign in, count the lines the
// peer received and read the options back from disk.
class AutoActionHotkeyApp : public DemoRootAppTest {
protected:
    void SetUp() override {
        DemoRootAppTest::SetUp();
        std::string error;
        ASSERT_TRUE(tavri::demo::writeDemoInterfaceSelection(root->path(), error)) << error;
        std::filesystem::create_directories(root->path() / "autoaction");
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // the client starts. Alt+F is the value the first test expects to find already in the
        // prompt.
        std::ofstream(root->path() / "autoaction" / "Hero.cfg") << "fish_mask=5\nhotkey_fish_plain=Alt+F\n";
        peer.setReply("VR", PeerReply::ofText(worldReplyText("", player(1001, "Hero", 86, 63)) + "\r\n"));
        peer.setReply("ST", PeerReply::ofText(statsWithProfession(2) + "\r\n"));
    }
    // The step returns false until the map images are ready, and the script tries it again. It
    // signs in once, on the try that returns true. The lambda holds this, so it must run while the
    // fixture lives.
    AppStep enterOnline() {
        return [this](KivaApplication& app) {
            if (!app.mapImagesReady) return false;
            signInAsHero(app, peer.port());
            return true;
        };
    }
    static bool inGameOnline(KivaApplication& app) { return app.inGame && isConnected(app.connection); }
    std::size_t sent(const std::string& line) const {
        // One local copy of the lines, so that begin and end belong to the same container. The
        // whole line with its line ending must match, so a longer command that starts the same is
        // not counted.
        const auto lines = peer.lines();
        return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line + "\r\n"));
    }
    // The options file of the character as the server now names it (with its guild).
    std::string optionsFile(const KivaApplication& app) const {
        // A file that cannot be opened gives an empty string, so the caller's search for an option
        // then fails as an ordinary expectation.
        std::ifstream in(autoActionPath(root->path(), app.signIn.characterName));
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    WirePeer peer;
};

void sendKey(KivaApplication& app, sf::Keyboard::Key code, bool ctrl) {
    sf::Event e;
    e.type = sf::Event::KeyPressed;
    // SFML leaves a new event's data unset. Without this clearing, Alt, Shift and System could
    // hold stray values and the key would read as another combination.
    e.key = {};
    e.key.code = code;
    e.key.control = ctrl;
    sendEvent(app, e);
    e.type = sf::Event::KeyReleased;
    sendEvent(app, e);
}

// A press on the first row of the auto-action window's fishing hotkeys.
bool pressFirstFishKeyRow(KivaApplication& app) {
    // The zone's place is read at the moment of the press, so the auto-action window must already
    // have been opened by an earlier step.
    const sf::FloatRect keys = zoneRectOf(app, "auto_action", "auto_fish_keys");
    pressAt(app, static_cast<int>(keys.left + 20.f), static_cast<int>(keys.top + 5.f));
    return true;
}

TEST_F(AutoActionHotkeyApp, AHotkeyAssignedThroughThePromptIsSavedAndStartsFishing) {
    // Filled in by the step that sees the prompt open and read by the next one for its pixel
    // checks and the press on OK. It is declared outside the steps because they share it by
    // reference.
    KivaHotkeyPromptLayout layout;
    bool done = false;
    runAppScript(
        {enterOnline(), inGameOnline,
         [](KivaApplication& app) {
             EXPECT_TRUE(
                 openRuntimeWindow(app.runtime, findWindowIndex(app.runtime, "auto_action"), std::nullopt, true, true));
             return true;
         },
         pressFirstFishKeyRow,
         [&](KivaApplication& app) {
             const KivaModalPrompt& prompt = app.game.autoActionContext.prompt;
             EXPECT_TRUE(prompt.open);
             EXPECT_EQ(prompt.input, "Alt+F");
             const sf::Vector2u size = getLogicalSize();
             layout = hotkeyPromptLayout({0.f, 0.f, static_cast<float>(size.x), static_cast<float>(size.y)});
             // Sent while the prompt is open, so the combination becomes its input: Alt+F gives
             // way to Ctrl+G, which the next step checks.
             sendKey(app, sf::Keyboard::G, true);
             return true;
         },
         [&](KivaApplication& app) {
             const KivaModalPrompt& prompt = app.game.autoActionContext.prompt;
             EXPECT_EQ(prompt.input, "Ctrl+G");
             EXPECT_TRUE(prompt.okEnabled);
             // The controls' prompt is what shows: its panel and its green OK.
             const sf::Image image = screenshot(app, "auto_action_hotkey_prompt.png");
             // The layout's coordinates serve directly as image coordinates, so the screenshot has
             // to be at the logical size.
             const sf::Color ok =
                 image.getPixel(static_cast<unsigned>(layout.ok.left + 3), static_cast<unsigned>(layout.ok.top + 3));
             EXPECT_TRUE(near(ok, sf::Color(70, 110, 70))) << int(ok.r) << "," << int(ok.g) << "," << int(ok.b);
             const sf::Color panel = image.getPixel(static_cast<unsigned>(layout.panel.left + 300),
                                                    static_cast<unsigned>(layout.panel.top + 150));
             EXPECT_TRUE(near(panel, sf::Color(35, 38, 48), 8))
                 << int(panel.r) << "," << int(panel.g) << "," << int(panel.b);
             pressAt(app, static_cast<int>(layout.ok.left + 10), static_cast<int>(layout.ok.top + 10));
             return true;
         },
         [&](KivaApplication& app) {
             EXPECT_FALSE(app.game.autoActionContext.prompt.open);
             // The newline in the searched text ends the value, so a longer combination beginning
             // with Ctrl+G would not match.
             EXPECT_NE(optionsFile(app).find("hotkey_fish_plain=Ctrl+G\n"), std::string::npos) << optionsFile(app);
             // Neither the captured key nor OK may start fishing. With the count at 0 here, the
             // one line awaited below comes from the press that follows.
             EXPECT_EQ(sent("AUF1:K"), 0u);
             sendKey(app, sf::Keyboard::G, true);
             return true;
         },
         [&](KivaApplication&) { return sent("AUF1:K") == 1; }},
        600, &done);
    // The expectations inside the steps run only if the script reaches them. This check keeps a
    // stalled script from passing unnoticed.
    EXPECT_TRUE(done);
    EXPECT_EQ(sent("AUF1:K"), 1u);
    EXPECT_TRUE(peer.frameErrors().empty());
}

TEST_F(AutoActionHotkeyApp, TheControlsLearnTheCharactersProfessionOnEntering) {
    bool done = false;
    // A starting value that differs from the 2 in the stats reply, so a step that never ran cannot
    // look like a success.
    int profession = -5;
    const std::vector<KivaUiWindowDefinition>* windows = nullptr;
    runAppScript({enterOnline(), inGameOnline,
                  [&](KivaApplication& app) {
                      profession = app.game.controls.profession;
                      windows = app.game.controls.windowDefinitions;
                      // Compares addresses, not contents: the controls must point at the runtime
                      // profile's own window list. It is checked here, while the client is
                      // running.
                      EXPECT_EQ(windows, &app.runtime.profile.windows);
                      return true;
                  }},
                 600, &done);
    EXPECT_TRUE(done);
    EXPECT_EQ(profession, 2);
}

// A combination that a control and a spell panel cell hold: the auto
// action's prompt names both, and OK takes it from both, so the key then
// starts fishing alone.
TEST_F(AutoActionHotkeyApp, ThePromptNamesTheControlAndTheSpellCellHoldingTheKeyAndOkTakesItFromBoth) {
    std::vector<std::string> conflicts;
    bool done = false;
    runAppScript({enterOnline(), inGameOnline,
                  [](KivaApplication& app) {
                      KivaSpellHud& hud = app.game.spellPanels;
                      hud.panels.assign(1, KivaSpellPanel{});
                      hud.panels[0].rows = 1;
                      hud.panels[0].cols = 2;
                      // The cells must exist before one is written: one row of two columns gives
                      // indexes 0 and 1, and the next line fills the second.
                      growAllPanelCells(hud);
                      hud.panels[0].cells[1] = {"ignis", 0, -1, "Alt+N"};
                      // The test rests on this control holding Alt+N from the start; otherwise
                      // there would be only one holder to take the key from.
                      EXPECT_EQ(currentHotkeyCombo(app.game.controls, "show_player_names", false), "Alt+N");
                      EXPECT_TRUE(openRuntimeWindow(app.runtime, findWindowIndex(app.runtime, "auto_action"),
                                                    std::nullopt, true, true));
                      return true;
                  },
                  pressFirstFishKeyRow,
                  [&](KivaApplication& app) {
                      EXPECT_TRUE(app.game.autoActionContext.prompt.open);
                      // Ctrl is off and Alt is on, which makes Alt+N.
                      pressKey(app, sf::Keyboard::N, false, true);
                      return true;
                  },
                  [&](KivaApplication& app) {
                      acceptHotkeyPrompt(app, app.game.autoActionContext.prompt, "Alt+N", conflicts);
                      return true;
                  },
                  [&](KivaApplication& app) {
                      EXPECT_FALSE(app.game.autoActionContext.prompt.open);
                      EXPECT_EQ(currentHotkeyCombo(app.game.controls, "show_player_names", false), "");
                      EXPECT_EQ(app.game.spellPanels.panels[0].cells[1].hotkey, "");
                      // Only the cell's hotkey is cleared; its spell words stay.
                      EXPECT_EQ(app.game.spellPanels.panels[0].cells[1].words, "ignis");
                      EXPECT_NE(optionsFile(app).find("hotkey_fish_plain=Alt+N\n"), std::string::npos)
                          << optionsFile(app);
                      // The same combination again, now with the prompt closed and both former
                      // holders emptied, so it reaches the fishing action.
                      pressKey(app, sf::Keyboard::N, false, true);
                      return true;
                  },
                  [&](KivaApplication&) { return sent("AUF1:K") == 1; }},
                 600, &done);
    EXPECT_TRUE(done);
    // The label counts panels and cells from one: panels[0].cells[1] is shown as 1.2.
    const std::string cell = tr("game.spellbook.conflict.panel", "Panel cell") + " 1.2";
    // A count of exactly 1 catches both a holder left out of the prompt and one named twice.
    EXPECT_EQ(std::count(conflicts.begin(), conflicts.end(), controlLabel("show_player_names")), 1);
    EXPECT_EQ(std::count(conflicts.begin(), conflicts.end(), cell), 1) << cell;
    EXPECT_EQ(sent("AUF1:K"), 1u);
}

}  // namespace

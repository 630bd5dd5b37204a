// Spells cast from hotkeys and F-key chat macros in the running client: the
// loopback game server receives the words as an area chat line, and the
// macro being recorded gains a cast step.
#include "app/application.hpp"
#include "app/routing_support.hpp"
#include "app/sign_in.hpp"
#include "game/commands/gesture_bindings.hpp"
#include "game/macros/macro_recorder.hpp"
#include "game/macros/macro_state.hpp"
#include "game/spells/spell_cast.hpp"
#include "game/spells/spell_hud_input.hpp"
#include "net/world_peer_fixture.hpp"
#include "support/wire_peer.hpp"
#include "widgets/popup_menu.hpp"

#include "app_script.hpp"

#include <gtest/gtest.h>

#include <SFML/Window/Keyboard.hpp>

#include <algorithm>
#include <string>
#include <vector>

using namespace tavri::test;

namespace {

// Drives the client through scripted steps against a loopback peer and checks which key presses
// turn into spoken spell lines. Each test starts with the shared sign-in steps, then adds steps
// that change the app's state and send input, and copies results into locals that are compared
// after the run. Spell lines are recognised by their exact wire form, "AC" + words + "0000", so
// the words abc are looked for as ACabc0000. A step that returns false is tried again, so a
// waiting check must come before anything that should happen once.
class SpellHotkeyApp : public DemoRootAppTest {
protected:
    // The replies are set here, before any step can sign in and need them. The first step captures
    // `this`, so the list must not outlive the fixture.
    std::vector<AppStep> enterSteps() {
        peer.setReply("VR", PeerReply::ofText(worldReplyText("", player(1001, "Hero", 86, 63)) + "\r\n"));
        peer.setReply("ST", PeerReply::ofText(statsReply(150, 50) + "\r\n"));
        peer.setReply("AC", PeerReply::ofText("Hi\r\n"));
        return {[this](KivaApplication& app) {
                    if (!app.mapImagesReady) return false;
                    signInAsHero(app, peer.port());
                    return true;
                },
                [](KivaApplication& app) {
                    if (!app.inGame || !isConnected(app.connection)) return false;
                    app.world.attackTargetId = 0;
                    return true;
                }};
    }
    // Counts exact whole lines. The CRLF is added here, so callers pass the bare text, and a line
    // with further words is not counted.
    std::size_t sent(const std::string& line) const {
        const auto lines = peer.lines();
        return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line + "\r\n"));
    }
    // Counts by the two-letter prefix alone, whatever the words. Used beside sent(), it shows that
    // no other area line was said.
    std::size_t areaLines() const {
        const auto lines = peer.lines();
        return static_cast<std::size_t>(
            std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("AC", 0) == 0; }));
    }
    WirePeer peer;
};

// Goes through the client's event routing, unlike keyEvent, and pairs the press with a release so
// that no key stays down for the next call.
void sendKey(KivaApplication& app, sf::Keyboard::Key code, bool ctrl, bool alt = false, bool shift = false) {
    sf::Event e;
    e.type = sf::Event::KeyPressed;
    // Clears the whole key struct, since SFML's event data is a union and a field not set below,
    // such as system, would otherwise be indeterminate.
    e.key = {};
    e.key.code = code;
    e.key.control = ctrl;
    e.key.alt = alt;
    e.key.shift = shift;
    sendEvent(app, e);
    e.type = sf::Event::KeyReleased;
    sendEvent(app, e);
}

KivaInputEvent keyEvent(sf::Keyboard::Key code, bool ctrl = false, bool alt = false, bool shift = false) {
    KivaInputEvent key;
    key.kind = KivaInputKind::KeyPressed;
    key.key = code;
    key.control = ctrl;
    key.alt = alt;
    key.shift = shift;
    return key;
}

// The first panel holds a cell on `hotkey` with these words.
void bindFirstCell(KivaApplication& app, const std::string& hotkey, const std::string& words) {
    // The ASSERT checks return from this helper only, not from the step that called it, so a
    // failure is recorded and the caller goes on.
    KivaSpellHud& hud = app.game.spellPanels;
    ASSERT_FALSE(hud.panels.empty());
    growPanelCells(hud.panels[0]);
    ASSERT_FALSE(hud.panels[0].cells.empty());
    hud.panels[0].cells[0] = KivaSpellCell{words, 0, -1, hotkey};
}

TEST_F(SpellHotkeyApp, ACellHotkeyCastsItsWordsAndTheRecorderKeepsTheCast) {
    bool recording = false;
    std::vector<KivaMacroStep> recorded;
    std::string repeatWords;
    std::size_t afterMenuPress = 0;
    std::vector<AppStep> steps = enterSteps();
    steps.push_back([&](KivaApplication& app) {
        bindFirstCell(app, "Ctrl+1", "abc");
        KivaMacroEditorState& macros = app.game.macros;
        EXPECT_TRUE(createMacro(macros, "cast probe"));
        startMacroRecording(macros);
        recording = macros.recording;
        sendKey(app, sf::Keyboard::Num1, true);
        // Copied while recording is still on, because the cast must be in the macro once the key
        // is handled, not only after the stop.
        if (const KivaMacro* macro = currentMacro(macros)) recorded = macro->steps;
        repeatWords = lastSpellWords(app.game);
        stopMacroRecording(macros);
        return true;
    });
    steps.push_back([&](KivaApplication& app) {
        // While the slot menu is open no hotkey casts.
        app.game.spellHud.slotMenu.open = true;
        sendKey(app, sf::Keyboard::Num1, true);
        // Read in the same step as the press. The count after the run repeats the check and would
        // also catch a line that arrived late.
        afterMenuPress = sent("ACabc0000");
        app.game.spellHud.slotMenu.open = false;
        return true;
    });
    bool finished = false;
    runAppScript(steps, 600, &finished);
    ASSERT_TRUE(finished);
    EXPECT_TRUE(recording);
    EXPECT_EQ(sent("ACabc0000"), 1u);
    EXPECT_EQ(afterMenuPress, 1u);
    ASSERT_FALSE(recorded.empty());
    EXPECT_EQ(recorded.back().op, 11);
    EXPECT_EQ(recorded.back().words, "abc");
    EXPECT_EQ(repeatWords, "abc");
    EXPECT_TRUE(peer.frameErrors().empty());
}

TEST_F(SpellHotkeyApp, AFloatIconCastsWhenTheCellOnItsKeyHasNoWords) {
    std::vector<AppStep> steps = enterSteps();
    steps.push_back([&](KivaApplication& app) {
        // The empty cell is on the same key as the icon below. It must neither block the icon nor
        // send a line of its own.
        bindFirstCell(app, "Ctrl+1", "");
        KivaSpellFloatIcon icon;
        icon.words = "ice";
        icon.hotkey = "Ctrl+1";
        icon.x = 300.f;
        icon.y = 300.f;
        app.game.spellPanels.floatIcons.push_back(icon);
        sendKey(app, sf::Keyboard::Num1, true);
        // No modifier: a different combination.
        sendKey(app, sf::Keyboard::Num1, false);
        return true;
    });
    bool finished = false;
    runAppScript(steps, 600, &finished);
    ASSERT_TRUE(finished);
    EXPECT_EQ(sent("ACice0000"), 1u);
    // One line in all, the ice cast. Neither the wordless cell nor the unmodified 1 added another.
    EXPECT_EQ(areaLines(), 1u);
}

TEST_F(SpellHotkeyApp, FKeyMacrosEndingInTildeCastTheirWords) {
    struct Case {
        sf::Keyboard::Key key;
        bool alt, shift;
        const char* macro;
        // What the handler should return. It is not the same as having cast: a lone "~" is taken
        // although it has no words to say.
        bool taken;
    };
    const std::vector<Case> cases = {
        {sf::Keyboard::F3, true, false, "abc~", true},
        {sf::Keyboard::F5, false, false, "hello", false},
        {sf::Keyboard::F6, false, false, "~", true},
        {sf::Keyboard::F7, false, true, "xyz~", false},  // Shift+F-key stores macros
        {sf::Keyboard::Q, false, false, "", false},
    };
    std::vector<bool> taken;
    std::size_t linesAfterAltF3 = 0;
    std::vector<AppStep> steps = enterSteps();
    steps.push_back([&](KivaApplication& app) {
        for (const Case& c : cases) {
            // F3 gives slot 2 and F5 slot 4. Q comes before F1 in SFML's key order, so its slot is
            // negative and the range test keeps it from indexing the array.
            const int slot = c.key - sf::Keyboard::F1;
            if (slot >= 0 && slot < kChatMacroKeys) app.game.chatMacros[static_cast<std::size_t>(slot)] = c.macro;
            KivaSpellRuntimeContext context = buildSpellContext(app);
            taken.push_back(runChatMacroHotkey(keyEvent(c.key, false, c.alt, c.shift), context));
        }
        // Through the routing: Alt+F3 casts once more.
        sendKey(app, sf::Keyboard::F3, false, true);
        linesAfterAltF3 = areaLines();
        return true;
    });
    bool finished = false;
    runAppScript(steps, 600, &finished);
    ASSERT_TRUE(finished);
    ASSERT_EQ(taken.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(taken[i], cases[i].taken) << cases[i].macro;
    // One cast from the direct call in the loop and one from the routed Alt+F3, which finds abc~
    // still in slot 2.
    EXPECT_EQ(sent("ACabc0000"), 2u);
    EXPECT_EQ(linesAfterAltF3, 2u);  // "hello" and "~" said nothing
}

TEST_F(SpellHotkeyApp, SpellSlotZonesCastFromTheirHotkeyAndBecomeFKeyMacros) {
    bool opened = false;
    std::string f5Macro, f8Macro;
    std::vector<AppStep> steps = enterSteps();
    steps.push_back([&](KivaApplication& app) {
        KivaUiWindowDefinition w;
        w.system_name = "slot_probe";
        w.width = 300;
        w.height = 160;
        KivaUiZoneDefinition ctrl2 = probeZone("ctrl2", 10, KivaUiZoneKind::spell_slot);
        ctrl2.spell_cast_words = "zap";
        ctrl2.spell_catalog = 9999;  // not in the catalog: its own words
        ctrl2.clicks.push_back({});
        ctrl2.clicks.back().hotkey = "Ctrl+2";
        KivaUiZoneDefinition f5 = probeZone("f5", 40, KivaUiZoneKind::spell_slot);
        f5.spell_cast_words = "glow";
        f5.clicks.push_back({});
        f5.clicks.back().hotkey = "F5";
        KivaUiZoneDefinition f8 = probeZone("f8", 70, KivaUiZoneKind::spell_slot);  // no words
        f8.clicks.push_back({});
        f8.clicks.back().hotkey = "F8";
        w.zones = {ctrl2, f5, f8};
        opened = addAndOpenWindow(app, w);
        // Slots 4 and 7 belong to F5 and F8. They are emptied first, so text found there later
        // comes from the key presses.
        app.game.chatMacros[4].clear();
        app.game.chatMacros[7].clear();
        return true;
    });
    steps.push_back([&](KivaApplication& app) {
        sendKey(app, sf::Keyboard::Num2, true);
        sendKey(app, sf::Keyboard::F5, false);
        sendKey(app, sf::Keyboard::F8, false);
        f5Macro = app.game.chatMacros[4];
        f8Macro = app.game.chatMacros[7];
        return true;
    });
    bool finished = false;
    runAppScript(steps, 600, &finished);
    ASSERT_TRUE(finished);
    ASSERT_TRUE(opened);
    EXPECT_EQ(sent("ACzap0000"), 1u);
    EXPECT_EQ(sent("ACglow0000"), 1u);
    // The one F5 press did both: it said glow and left glow~ in the slot. F8, with no words, did
    // neither.
    EXPECT_EQ(f5Macro, "glow~");
    EXPECT_EQ(f8Macro, "");
    EXPECT_EQ(areaLines(), 2u);
}

// A click pending on the HUD is dropped by any other left press or release,
// also one the playfield or a window takes.
TEST_F(SpellHotkeyApp, LeftPressesAndReleasesElsewhereForgetAPendingClick) {
    std::vector<bool> forgotten;
    // Sets all three fields to values other than -1, which isForgotten takes as none pending, so a
    // partial reset would be noticed.
    auto pend = [](KivaApplication& app) {
        KivaSpellHudRuntime& r = app.game.spellHud;
        r.clickPanel = 0;
        r.clickCell = 2;
        r.clickFloat = 1;
    };
    auto isForgotten = [](const KivaApplication& app) {
        const KivaSpellHudRuntime& r = app.game.spellHud;
        return r.clickPanel == -1 && r.clickCell == -1 && r.clickFloat == -1;
    };
    std::vector<AppStep> steps = enterSteps();
    steps.push_back([&](KivaApplication& app) {
        pend(app);
        pressAt(app, 700, 400, false);
        forgotten.push_back(isForgotten(app));
        pend(app);
        releaseAt(app, 700, 400);
        forgotten.push_back(isForgotten(app));
        pend(app);
        // The counter-example: a right click leaves the pending click alone, hence the false at
        // the end of the expected list.
        rightClickAt(app, 700, 400);
        forgotten.push_back(isForgotten(app));
        return true;
    });
    bool finished = false;
    runAppScript(steps, 600, &finished);
    ASSERT_TRUE(finished);
    EXPECT_EQ(forgotten, (std::vector<bool>{true, true, false}));
}

}  // namespace

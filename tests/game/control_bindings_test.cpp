// Key combinations and the resolution of key presses into steps, actions
// and window hotkeys.
#include "game/controls/control_bindings.hpp"
#include "game/controls/key_combo.hpp"
#include "platform/input_event.hpp"
#include "ui/model/window_definition.hpp"

#include <SFML/Window/Keyboard.hpp>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// The order here is Ctrl, Alt, Shift, unlike the helper of the chat tests, which takes Shift first
// and has no Alt.
KivaInputEvent key(sf::Keyboard::Key code, bool ctrl = false, bool alt = false, bool shift = false) {
    KivaInputEvent e;
    e.kind = KivaInputKind::KeyPressed;
    e.key = code;
    e.control = ctrl;
    e.alt = alt;
    e.shift = shift;
    return e;
}

// A fresh table with every default entry written out, as after a reset.
class ControlBindingsTest : public ::testing::Test {
protected:
    KivaControlBindings controls;
    // The reset writes the default entries into the table, which the writing test below relies on.
    void SetUp() override { resetControlsToDefaults(controls); }
};

// Covers reading a combination, naming keys, matching an event and telling which combinations
// belong to the chat.
TEST(KeyComboTest, ParsingAndMatching) {
    bool c1, a1, s1, c2, a2, s2;
    int k1, k2;
    ASSERT_TRUE(parseKeyCombo("Shift+Ctrl+A", c1, a1, s1, k1));
    ASSERT_TRUE(parseKeyCombo("Ctrl+Shift+A", c2, a2, s2, k2));
    // The order of the modifiers makes no difference to the result.
    EXPECT_TRUE(c1 && s1 && !a1 && c1 == c2 && s1 == s2 && k1 == k2 && k1 == sf::Keyboard::A);
    // A combination needs a key besides its modifiers, and key names are exact: a small "a" and
    // "F13" are both refused.
    EXPECT_FALSE(parseKeyCombo("Ctrl+", c1, a1, s1, k1));
    EXPECT_FALSE(parseKeyCombo("Shift", c1, a1, s1, k1));
    EXPECT_FALSE(parseKeyCombo("a", c1, a1, s1, k1));
    EXPECT_FALSE(parseKeyCombo("F13", c1, a1, s1, k1));
    ASSERT_TRUE(parseKeyCombo("Ctrl+A+B", c1, a1, s1, k1));
    // With two plain keys the first one counts and the text is still accepted.
    EXPECT_EQ(k1, sf::Keyboard::A);
    EXPECT_EQ(keyNameToCode(keyCodeName(sf::Keyboard::Insert)), sf::Keyboard::Insert);
    // A modifier has no name as a key of its own, so it gives an empty string.
    EXPECT_EQ(keyCodeName(sf::Keyboard::LShift), "");

    EXPECT_TRUE(keyEventMatchesCombo("Ctrl+Q", key(sf::Keyboard::Q, true)));
    // The modifiers must match exactly: an extra Shift or Alt on the event is enough to refuse it.
    // An empty combination matches no key.
    EXPECT_FALSE(keyEventMatchesCombo("Ctrl+Q", key(sf::Keyboard::Q, true, false, true)));
    EXPECT_FALSE(keyEventMatchesCombo("Q", key(sf::Keyboard::Q, false, true)));
    EXPECT_FALSE(keyEventMatchesCombo("", key(sf::Keyboard::Q)));

    // Plain Enter belongs to the chat but Alt+Enter does not, so that one is free for the
    // fullscreen action. Up counts only with Shift, and V here only with Ctrl alone.
    EXPECT_FALSE(isChatKeyCombo("Alt+Enter"));
    EXPECT_TRUE(isChatKeyCombo("Enter"));
    EXPECT_TRUE(isChatKeyCombo("Shift+Up"));
    EXPECT_FALSE(isChatKeyCombo("Up"));
    EXPECT_TRUE(isChatKeyCombo("Ctrl+V"));
    EXPECT_FALSE(isChatKeyCombo("Ctrl+Shift+V"));
}

// Each row gives an event and the step or action it should resolve to. An empty action with no
// step means that the press is bound to nothing here.
TEST_F(ControlBindingsTest, DefaultsResolveStepsAndActions) {
    const struct {
        KivaInputEvent event;
        bool step;
        bool withCtrl;
        int direction;
        const char* action;
    } cases[] = {
        {key(sf::Keyboard::Up), true, false, 0, ""},
        {key(sf::Keyboard::Up, true), true, true, 0, ""},
        {key(sf::Keyboard::End), true, false, 5, ""},
        {key(sf::Keyboard::N, false, true), false, false, 0, "show_player_names"},
        {key(sf::Keyboard::F, false, true), false, false, 0, ""},  // the auto actions' key
        {key(sf::Keyboard::Q), false, false, 0, ""},               // combat mode only
        {key(sf::Keyboard::Q, true), false, false, 0, "attack_0"},
        {key(sf::Keyboard::Enter, false, true), false, false, 0, "fullscreen"},
        {key(sf::Keyboard::Up, true, false, true), false, false, 0, ""},
    };
    // All four fields are checked for each row, so a step must not also carry an action, nor an
    // action a direction.
    for (const auto& c : cases) {
        const KivaKeyBindingHit hit = resolveKeyBinding(controls, c.event);
        EXPECT_EQ(hit.stepMatched, c.step) << c.event.key;
        EXPECT_EQ(hit.withCtrl, c.withCtrl) << c.event.key;
        EXPECT_EQ(hit.direction, c.direction) << c.event.key;
        EXPECT_EQ(hit.actionId, c.action) << c.event.key;
    }
}

TEST_F(ControlBindingsTest, UserEntriesOverrideAndRemoveDefaults) {
    // An empty value removes the binding instead of bringing the default back. It takes away both
    // the plain step and the one with Ctrl, since the two come from a single entry.
    ASSERT_TRUE(applyControlsSetting(controls, "hotkey.move_n", ""));
    EXPECT_FALSE(resolveKeyBinding(controls, key(sf::Keyboard::Up)).stepMatched);
    EXPECT_FALSE(resolveKeyBinding(controls, key(sf::Keyboard::Up, true)).stepMatched);

    ASSERT_TRUE(applyControlsSetting(controls, "hotkey.move_n", "W"));
    // The same key is now bound to a step and to a combat action.
    ASSERT_TRUE(applyControlsSetting(controls, "hotkey.attack_0.combat", "W"));
    EXPECT_TRUE(resolveKeyBinding(controls, key(sf::Keyboard::W)).stepMatched) << "steps come before actions";
    EXPECT_FALSE(applyControlsSetting(controls, "show_player_names", "1")) << "not a binding entry";

    std::map<std::string, std::string> written;
    writeControlsSettings(controls, written);
    EXPECT_EQ(written["hotkey.move_n"], "W");

    resetControlsToDefaults(controls);
    EXPECT_TRUE(resolveKeyBinding(controls, key(sf::Keyboard::Up)).stepMatched);
    // The map keeps entries from the first writing, so it is emptied to show what the second one
    // writes by itself.
    written.clear();
    writeControlsSettings(controls, written);
    EXPECT_EQ(written["hotkey.move_n"], "Up");
    EXPECT_EQ(written["hotkey.attack_0.combat"], "Q");
    // An entry with no key is still written, as an empty value, so the file lists unbound actions
    // too.
    EXPECT_EQ(written["hotkey.sit.combat"], "");
}

// The callback is set after SetUp has already done its own reset, so that one is not counted.
TEST_F(ControlBindingsTest, ResetDropsWindowOverridesAndSavesThroughTheWriter) {
    int saves = 0;
    setBindingsChangedCallback(controls, [&saves] { ++saves; });
    ASSERT_TRUE(applyControlsSetting(controls, "hotkey.win.journal", "Alt+J"));
    resetControlsToDefaults(controls);
    // Exactly one save: applying a setting does not call the callback, while a reset calls it once
    // for the whole table.
    EXPECT_EQ(saves, 1);
    std::map<std::string, std::string> written;
    writeControlsSettings(controls, written);
    // A window's entry is removed by the reset and not written as an empty value, which would
    // switch off the window's default hotkey.
    EXPECT_EQ(written.count("hotkey.win.journal"), 0u);
}

// Alt+J opens its window. Alt+N does not, because a control already uses it, and Alt+L does not,
// because its window is archived.
TEST_F(ControlBindingsTest, WindowHotkeysSkipChatKeysAndControlKeys) {
    std::vector<KivaUiWindowDefinition> windows(4);
    windows[0].system_name = "journal";
    windows[0].default_hotkey = "Alt+J";
    windows[1].system_name = "map";
    windows[1].default_hotkey = "Alt+M";
    windows[2].system_name = "notes";
    windows[2].default_hotkey = "Alt+N";  // a control key (show_player_names)
    windows[3].system_name = "old";
    windows[3].default_hotkey = "Alt+L";
    windows[3].archived = true;
    setControlsWindowDefinitions(controls, &windows);

    EXPECT_EQ(windowForHotkey(controls, key(sf::Keyboard::J, false, true)), "journal");
    EXPECT_EQ(windowForHotkey(controls, key(sf::Keyboard::N, false, true)), "");
    EXPECT_EQ(windowForHotkey(controls, key(sf::Keyboard::L, false, true)), "");

    // An override that is a chat key opens nothing and keeps the same
    // combination of other windows from opening too.
    ASSERT_TRUE(applyControlsSetting(controls, "hotkey.win.map", "K"));
    // The definitions were passed by address and are changed here in place. Two windows now want
    // K, one by its default and one by an override.
    windows[0].default_hotkey = "K";
    EXPECT_EQ(windowForHotkey(controls, key(sf::Keyboard::K)), "");
    // An empty override removes the default.
    ASSERT_TRUE(applyControlsSetting(controls, "hotkey.win.map", ""));
    // The map window would open with Alt+M by default; the empty override leaves it without a
    // hotkey.
    EXPECT_EQ(windowForHotkey(controls, key(sf::Keyboard::M, false, true)), "");
}

// Checks that a settings file with thousands of made-up window names cannot make the table, or the
// file written from it, grow without limit.
TEST_F(ControlBindingsTest, BindingEntriesFromAFileAreCapped) {
    // Window entries fill the table past the cap while the windows are not
    // known; once they are, the names no window has are held to it.
    for (int i = 0; i < 5000; ++i) (void)applyControlsSetting(controls, "hotkey.win.w" + std::to_string(i), "F1");
    const std::vector<KivaUiWindowDefinition> noWindows;
    // An empty list is different from no list: now the windows are known and none has any of these
    // names.
    setControlsWindowDefinitions(controls, &noWindows);
    std::map<std::string, std::string> written;
    writeControlsSettings(controls, written);
    std::size_t hotkeyLines = 0;
    for (const auto& [name, combo] : written) hotkeyLines += name.starts_with("hotkey.") ? 1 : 0;
    // The count takes in the ordinary control entries as well as those of the windows, so the
    // limit holds for all hotkey lines together.
    EXPECT_LE(hotkeyLines, 1024u);
    // Known entries still change once the table is full.
    ASSERT_TRUE(applyControlsSetting(controls, "hotkey.move_n", "W"));
    EXPECT_TRUE(resolveKeyBinding(controls, key(sf::Keyboard::W)).stepMatched);
}

}  // namespace

// Combat mode, the target scheme, the change notice and the controls'
// settings keys.
#include "game/controls/control_bindings.hpp"
#include "game/controls/control_settings.hpp"
#include "game/controls/control_tables.hpp"
#include "game/controls/key_combo.hpp"
#include "base/settings.hpp"
#include "base/settings_files.hpp"
#include "base/settings_hooks.hpp"
#include "base/settings_schema.hpp"
#include "platform/atomic_file.hpp"
#include "platform/input_event.hpp"
#include "support/temp_dir.hpp"
#include "ui/model/window_definition.hpp"

#include <SFML/Window/Keyboard.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

// Exercises the controls' settings on bindings built afresh for each case. Text comes in through
// applyControlsSetting and leaves through writeControlsSettings, and its effect is read back from
// the hotkey table or by resolving a key event. Two signals are kept apart: the revision, which
// moves even for changes that are not saved, and the callback, which asks for a save. One test
// takes the longer route through a settings file and the settings hooks, in both orders of
// learning the windows and reading the file.
TEST(ControlSettingsTest, CombatModeMovesTheRevisionWithoutSaving) {
    KivaControlBindings controls;
    int saves = 0;
    setBindingsChangedCallback(controls, [&saves] { ++saves; });
    EXPECT_FALSE(isCombatMode(controls));
    const std::uint64_t before = bindingsRevision(controls);
    toggleCombatMode(controls);
    EXPECT_TRUE(isCombatMode(controls));
    EXPECT_GT(bindingsRevision(controls), before);
    toggleCombatMode(controls);
    EXPECT_FALSE(isCombatMode(controls));
    EXPECT_EQ(saves, 0);
}

TEST(ControlSettingsTest, NotifySavesUnlessLoadingAndAnEmptyCallbackIsNone) {
    KivaControlBindings controls;
    int saves = 0;
    setBindingsChangedCallback(controls, [&saves] { ++saves; });
    notifyBindingsChanged(controls);
    EXPECT_EQ(saves, 1);
    // While loading is set, a change still applies and moves the revision by exactly one, but the
    // callback stays silent; otherwise reading the settings would trigger writing them.
    controls.loading = true;
    const std::uint64_t before = bindingsRevision(controls);
    setTargetScheme(controls, 2);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(bindingsRevision(controls), before + 1);
    controls.loading = false;
    setBindingsChangedCallback(controls, {});
    // Calling an empty std::function throws std::bad_function_call, so the notification has to
    // test the callback before using it.
    notifyBindingsChanged(controls);
    EXPECT_EQ(saves, 1);
}

TEST(ControlSettingsTest, TargetSchemeReadsAnyTextAndWritesItsName) {
    const struct {
        const char* text;
        int scheme;
        const char* written;
    } cases[] = {{"classic", 0, "classic"}, {"custom", 2, "custom"}, {"default", 1, "default"},
                 {"CLASSIC", 1, "default"}, {"", 1, "default"},      {"2", 1, "default"}};
    for (const auto& c : cases) {
        KivaControlBindings controls;
        // Starting at 0 proves that an unrecognised text really sets a scheme: "CLASSIC" moves 0
        // to 1 and is written back as "default", as is the digit "2".
        controls.targetScheme = 0;
        ASSERT_TRUE(applyControlsSetting(controls, "target_scheme", c.text));
        EXPECT_EQ(getTargetScheme(controls), c.scheme) << c.text;
        // The scheme overwrites a value already in the map, unlike the unknown binding keys in the
        // next test, which leave such a value alone.
        std::map<std::string, std::string> out{{"target_scheme", "junk"}};
        writeControlsSettings(controls, out);
        EXPECT_EQ(out["target_scheme"], c.written) << c.text;
    }
    KivaControlBindings controls;
    // A number past the range ends at the last scheme, so 7 becomes 2, while an unknown text falls
    // back to 1.
    setTargetScheme(controls, 7);
    EXPECT_EQ(getTargetScheme(controls), 2);
}

TEST(ControlSettingsTest, UnknownBindingKeysAreKeptAndWrittenBack) {
    KivaControlBindings controls;
    int saves = 0;
    setBindingsChangedCallback(controls, [&saves] { ++saves; });
    // The result says whether the key belongs to the controls by its prefix, not whether the
    // action exists: "hotkey." and "target." are accepted with unknown names, while "targets." is
    // refused.
    EXPECT_TRUE(applyControlsSetting(controls, "hotkey.no_such_action", "Alt+Z"));
    EXPECT_TRUE(applyControlsSetting(controls, "target.nobody.walk.9", "LMB"));
    EXPECT_FALSE(applyControlsSetting(controls, "targets.shared.walk.1", "LMB"));
    EXPECT_EQ(saves, 0);  // reading the file saves nothing
    std::map<std::string, std::string> out{{"hotkey.no_such_action", "kept"}};
    writeControlsSettings(controls, out);
    EXPECT_EQ(out["hotkey.no_such_action"], "kept");  // a value already there stays
    EXPECT_EQ(out["target.nobody.walk.9"], "LMB");
}

TEST(ControlSettingsTest, JunkBindingKeysDoNotCrowdThePlayersBindingsOutOfTheTable) {
    KivaControlBindings controls;
    // The junk goes in first, so a table that simply stopped accepting entries when full would
    // turn away the real bindings that follow.
    for (int i = 0; i < 5000; ++i) applyControlsSetting(controls, "hotkey.junk" + std::to_string(i), "Alt+J");
    const std::string action(keyboardActions().back().id);
    const std::string step(stepActions().front().id);
    applyControlsSetting(controls, "hotkey." + action, "Alt+Q");
    applyControlsSetting(controls, "hotkey." + action + ".combat", "Alt+W");
    applyControlsSetting(controls, "hotkey." + step, "Alt+E");
    // No key combination is this long.
    applyControlsSetting(controls, "hotkey." + step + ".combat", std::string(65, 'K'));
    // Table entries are keyed without the "hotkey." prefix, hence the bare "junk" here.
    const auto junk = std::count_if(controls.hotkeys.begin(), controls.hotkeys.end(),
                                    [](const auto& entry) { return entry.first.starts_with("junk"); });
    EXPECT_LE(static_cast<std::size_t>(junk), 1024u);
    // Column 1 holds the plain key and column 2 the combat key. The fallback text equals no
    // combination, so a missing row fails the comparisons instead of passing as an empty cell.
    auto keyShown = [&](const std::string& id, std::size_t column) {
        for (const KivaUiTableRow& row : hotkeyTableRows(controls, nullptr))
            if (row.key == id) return row.cells.at(column).text;
        return std::string("(no row)");
    };
    EXPECT_EQ(keyShown(action, 1), comboDisplayText("Alt+Q"));
    EXPECT_EQ(keyShown(action, 2), comboDisplayText("Alt+W"));
    EXPECT_EQ(keyShown(step, 1), comboDisplayText("Alt+E"));
    EXPECT_NE(keyShown(step, 2), comboDisplayText(std::string(65, 'K')));
}

// A settings file whose junk window bindings stand before the player's own,
// read before the profile's windows are known (as at start-up) and after.
TEST(ControlSettingsTest, JunkWindowBindingsDoNotCrowdThePlayersWindowHotkeyOut) {
    // "controls" has no default hotkey, so only the settings file can give it a row. "friends" has
    // Alt+L, which the file must replace with Alt+Z.
    std::vector<KivaUiWindowDefinition> windows(2);
    windows[0].system_name = "controls";
    windows[1].system_name = "friends";
    windows[1].default_hotkey = "Alt+L";
    // When the windows are known first, a junk window name can be told from a real one as each
    // line is read. When the settings come first, that has to wait until the window list arrives.
    for (const bool windowsKnownFirst : {false, true}) {
        SCOPED_TRACE(windowsKnownFirst ? "windows known first" : "settings read first");
        tavri::test::TempDir root;
        std::string text;
        for (int i = 0; i < 5000; ++i) text += "hotkey.win.junk" + std::to_string(i) + "=Alt+J\n";
        text += "hotkey.win.controls=Alt+Y\nhotkey.win.friends=Alt+Z\n";
        ASSERT_TRUE(writeFileAtomic(root.path() / kUserSettingsFileName, text));
        KivaControlBindings controls;
        // The hooks name `controls`: they go before it does, whatever fails.
        struct HooksReset {
            ~HooksReset() {
                // With the hooks emptied first, the reset cannot reach the controls through them.
                setSettingsHooks({});
                resetSettingsToDefaults();
            }
        } const hooksReset;
        if (windowsKnownFirst) setControlsWindowDefinitions(controls, &windows);
        resetSettingsToDefaults();
        KivaSettingsHooks hooks;
        hooks.applyControlsSetting = [&controls](std::string_view k, std::string_view v) {
            return applyControlsSetting(controls, k, v);
        };
        hooks.writeControlsSettings = [&controls](std::map<std::string, std::string>& values) {
            writeControlsSettings(controls, values);
        };
        setSettingsHooks(hooks);
        loadSettings(root.path());
        // In the settings-first round this is where the two window names become known. In the
        // other round it repeats a call already made, and the outcome has to be the same.
        setControlsWindowDefinitions(controls, &windows);
        // The file holds 5002 window bindings, but the table may keep at most 1024 + 2 = 1026 of
        // them.
        EXPECT_LE(controls.hotkeys.size(), 1024u + windows.size());
        std::map<std::string, std::string> shown;
        for (const KivaUiTableRow& row : hotkeyTableRows(controls, nullptr))
            if (row.key.starts_with("win.")) shown[row.key] = row.cells.at(1).text;
        const std::map<std::string, std::string> expected{{"win.controls", comboDisplayText("Alt+Y")},
                                                          {"win.friends", comboDisplayText("Alt+Z")}};
        EXPECT_EQ(shown, expected);
        KivaInputEvent altY;
        altY.kind = KivaInputKind::KeyPressed;
        altY.key = sf::Keyboard::Y;
        altY.alt = true;
        EXPECT_EQ(windowForHotkey(controls, altY), "controls");
        // Saving keeps every line of the file, the junk ones too.
        ASSERT_TRUE(saveSettings(root.path()));
        std::string saved;
        ASSERT_TRUE(readFileToString(root.path() / kUserSettingsFileName, saved));
        // junk4999 is the last junk line, far beyond the 1024 cap, so a save that wrote only what
        // the table holds would lose it.
        EXPECT_NE(saved.find("hotkey.win.junk4999=Alt+J\n"), std::string::npos);
        EXPECT_NE(saved.find("hotkey.win.controls=Alt+Y\n"), std::string::npos);
    }
}

TEST(ControlSettingsTest, CombatKeysResolveOnlyInCombatMode) {
    KivaControlBindings controls;
    KivaInputEvent q;
    q.kind = KivaInputKind::KeyPressed;
    q.key = sf::Keyboard::Q;
    // By default attack_0 has Ctrl+Q as its plain key and Q as its combat key, so a bare Q
    // resolves to nothing until combat mode is on.
    EXPECT_EQ(resolveKeyBinding(controls, q).actionId, "");
    KivaInputEvent ctrlQ = q;
    ctrlQ.control = true;
    EXPECT_EQ(resolveKeyBinding(controls, ctrlQ).actionId, "attack_0");
    toggleCombatMode(controls);
    EXPECT_EQ(resolveKeyBinding(controls, q).actionId, "attack_0");
    // Combat mode adds the combat keys to the plain ones rather than replacing them.
    EXPECT_EQ(resolveKeyBinding(controls, ctrlQ).actionId, "attack_0");
    // A step keeps its key against a combat binding on the same key.
    ASSERT_TRUE(applyControlsSetting(controls, "hotkey.attack_0.combat", "Up"));
    KivaInputEvent up = q;
    up.key = sf::Keyboard::Up;
    EXPECT_TRUE(resolveKeyBinding(controls, up).stepMatched);
}

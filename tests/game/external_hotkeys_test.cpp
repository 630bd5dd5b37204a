// The clash lists of the controls and the windows, the auto actions' clash
// callback, and the auto actions' four hotkeys joined to the controls'
// registry and "Assign hotkey" prompt.
#include "base/logical_screen.hpp"
#include "base/settings_hooks.hpp"
#include "game/game.hpp"
#include "game/macros/auto_action_file.hpp"
#include "game/macros/install_macros.hpp"
#include "game/controls/control_bindings.hpp"
#include "game/controls/control_tables.hpp"
#include "game/spells/hotkey_conflict_providers.hpp"
#include "game/controls/hotkey_prompt.hpp"
#include "game/controls/hotkey_registry.hpp"
#include "game/controls/install_controls.hpp"
#include "game/spells/install_spells.hpp"
#include "platform/input_event.hpp"
#include "ui/model/window_definition.hpp"
#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/runtime.hpp"
#include "widgets/modal_prompt.hpp"

#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

// Sets only the key and the Ctrl and Alt flags; the other fields keep their defaults, so a Shift
// combination can't be built with it.
KivaInputEvent press(int code, bool ctrl = false, bool alt = false) {
    KivaInputEvent e;
    e.kind = KivaInputKind::KeyPressed;
    e.key = code;
    e.control = ctrl;
    e.alt = alt;
    return e;
}

// Aims at the centre of the rectangle, so a click built from a prompt layout stays on its button
// even after the coordinates are cut to whole pixels.
KivaInputEvent click(const sf::FloatRect& r) {
    KivaInputEvent e;
    e.kind = KivaInputKind::MouseButtonPressed;
    e.button = sf::Mouse::Left;
    e.x = static_cast<int>(r.left + r.width / 2.f);
    e.y = static_cast<int>(r.top + r.height / 2.f);
    return e;
}

// Keeps the order of the conflicts, so comparing the result with a Texts value checks their order
// as well as their captions.
Texts texts(const std::vector<KivaSpellHotkeyConflict>& conflicts) {
    Texts out;
    for (const KivaSpellHotkeyConflict& c : conflicts) out.push_back(c.text);
    return out;
}

KivaUiWindowDefinition window(const char* name, const char* display, const char* hotkey, bool archived = false) {
    KivaUiWindowDefinition w;
    w.system_name = name;
    w.display_name = display;
    w.default_hotkey = hotkey;
    w.archived = archived;
    return w;
}

// An edited binding is named "controls." plus the action, and an action with two columns needs the
// column too: for Q, "controls.attack_0.combat" leaves the row out, while plain
// "controls.attack_0" matches no column and leaves it in. An empty combination clashes with
// nothing, though unbound actions also hold an empty one.
TEST(ControlsHotkeyConflicts, StepsThenActionsEachColumnLeavingOutTheEditedBinding) {
    KivaControlBindings controls;
    // The player names action holds Alt+N by default, so this makes a step and an action share one
    // key; the rows then show the step listed first.
    ASSERT_TRUE(applyControlsSetting(controls, "hotkey.move_s", "Alt+N"));
    // The other column of attack_1 already holds Ctrl+W by default. Leaving out only the edited
    // ".combat" column therefore still reports the action once.
    ASSERT_TRUE(applyControlsSetting(controls, "hotkey.attack_1.combat", "Ctrl+W"));
    const struct {
        const char* combo;
        const char* skip;
        Texts expected;
    } cases[] = {
        {"", "", {}},
        {"Alt+N", "", {"Шаг на юг", "Имена игроков"}},
        {"Alt+N", "controls.show_player_names", {"Шаг на юг"}},
        {"Alt+N", "controls.move_s", {"Имена игроков"}},
        {"Q", "", {"Режим атаки: в атаку"}},
        {"Q", "controls.attack_0.combat", {}},
        {"Q", "controls.attack_0", {"Режим атаки: в атаку"}},
        // Both columns of one action hold it: listed twice.
        {"Ctrl+W", "", {"Режим атаки: нейтраль", "Режим атаки: нейтраль"}},
        {"Ctrl+W", "controls.attack_1.combat", {"Режим атаки: нейтраль"}},
        {"Up", "", {"Шаг на север"}},
        {"Alt+F", "", {"Рыбачить"}},
        {"Ctrl+Alt+Z", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.combo) + " / " + c.skip);
        // Starts with an entry of its own because the function appends: a caller can gather
        // several sources in one list, and clearing it inside would lose the earlier ones.
        Texts out{"kept"};
        controlsHotkeyConflicts(controls, c.combo, c.skip, out);
        Texts expected{"kept"};
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        EXPECT_EQ(out, expected);
    }
}

// Matches come in the order of the definitions, archived windows are passed over, and the
// combination is compared exactly, so "alt+j" finds nothing. The skip argument is the window's
// system name without a prefix, unlike the "controls." names of the controls' list.
TEST(WindowHotkeyConflicts, OtherLiveWindowsByTheirShownName) {
    KivaControlBindings controls;
    Texts out;
    windowHotkeyConflicts(controls, "Alt+J", "", out);
    EXPECT_TRUE(out.empty());  // no definitions yet
    // Four of the five rows matter for Alt+J: "journal" is a plain match, "old" is archived,
    // "bare" has no display name and so appears under its system name, and "maps" gets the key
    // only through the player's setting below.
    std::vector<KivaUiWindowDefinition> windows{window("journal", "Журнал", "Alt+J"),
                                                window("old", "Старое", "Alt+J", true), window("bare", "", "Alt+J"),
                                                window("maps", "Карты", "Alt+X"), window("notes", "Заметки", "Alt+M")};
    // Both languages get the same text, so the expected caption doesn't depend on the one in use.
    // It also differs from display_name, which shows that the language text wins over it.
    windows[4].display_name_texts.ru = windows[4].display_name_texts.en = "Блокнот";
    setControlsWindowDefinitions(controls, &windows);
    // The player's own key for a window replaces its default.
    ASSERT_TRUE(applyControlsSetting(controls, "hotkey.win.maps", "Alt+J"));
    // Once "maps" has moved to Alt+J its default no longer counts, so Alt+X finds nobody.
    const struct {
        const char* combo;
        const char* skip;
        Texts expected;
    } cases[] = {
        {"", "", {}},
        {"Alt+J", "", {"Журнал", "bare", "Карты"}},
        {"Alt+J", "journal", {"bare", "Карты"}},
        {"Alt+X", "", {}},
        {"Alt+M", "", {"Блокнот"}},
        {"Alt+M", "notes", {}},
        {"alt+j", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.combo) + " / " + c.skip);
        Texts found;
        windowHotkeyConflicts(controls, c.combo, c.skip, found);
        EXPECT_EQ(found, c.expected);
    }
}

// The callback is made for one owner and then asked about a combination. It must leave out that
// owner, or an auto action would clash with the key it already has: Alt+F is free for
// "auto.fish.plain" but taken for "auto.mine.plain".
TEST(AutoActionConflictCallback, ListsEveryOtherOwner) {
    KivaGame game;
    registerDefaultHotkeyBindings(game.controls);
    registerExternalHotkey(game.controls.registry, "auto.fish.plain", "Рыбачить", "Alt+F");
    // The default controls already use Alt+N for the player names, so this combination has two
    // owners of different kinds.
    registerExternalHotkey(game.controls.registry, "auto.mine.plain", "Копать", "Alt+N");
    const struct {
        const char* owner;
        const char* combo;
        Texts expected;
    } cases[] = {
        {"auto.mine.plain", "Alt+F", {"Рыбачить"}},
        {"auto.fish.plain", "Alt+F", {}},
        {"auto.fish.plain", "Alt+N", {"Имена игроков", "Копать"}},
        {"auto.mine.plain", "Alt+N", {"Имена игроков"}},
        {"auto.fish.plain", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.owner) + " " + c.combo);
        EXPECT_EQ(texts(autoActionConflictCallback(game, c.owner)(c.combo)), c.expected);
    }
}

// The auto actions installed beside the controls and the spells' clash
// source: the same registry, prompt and clash lists as the controls tables.
class JoinedAutoActionHotkeys : public ::testing::Test {
protected:
    // The logical size must match the rectangle used in layout(), since the tests click at
    // positions worked out there. Both installers and both registrations run on the one game, so
    // the auto actions and the controls end up in the same registry.
    void SetUp() override {
        setLogicalSize(1600, 900);
        installMacros(game, runtime, drawHooks);
        installControls(game, runtime, drawHooks);
        installHotkeyConflictSource(game);
        registerDefaultHotkeyBindings(game.controls);
        registerAutoActionHotkeys(game);
    }
    // The installers point the process-wide settings hooks into this game.
    void TearDown() override { setSettingsHooks({}); }
    // Asks the shared registry, not one table, so the answer covers controls and auto actions
    // alike. An empty skip leaves no owner out.
    Texts registryClashes(const char* combo, const char* skip = "") {
        return texts(findExternalHotkeyConflicts(game.controls.registry, combo, skip));
    }
    KivaHotkeyPromptLayout layout() const { return hotkeyPromptLayout({0.f, 0.f, 1600.f, 900.f}); }
    // The installers take these three by reference. As fixture members they outlive the test body
    // and TearDown, so the settings hooks are emptied while the game still exists.
    KivaGame game;
    KivaUiRuntime runtime;
    KivaUiGameDrawHooks drawHooks;
};

// One capture takes three steps: opening the prompt for a slot, pressing a key, which fills in the
// combination and its present owners, and clicking OK, which assigns it and takes it from them.
// The rows run on the same game, so the second starts with the first one's changes.
TEST_F(JoinedAutoActionHotkeys, CapturingTakesTheKeyFromEveryOtherOwner) {
    // The starting point for the first row: Alt+D belongs to another auto action before slot 0
    // asks for it.
    EXPECT_EQ(registryClashes("Alt+D"), Texts{"Копать"});
    const struct {
        int slot;
        KivaInputEvent key;
        const char* combo;
        Texts conflicts;
        const char* caption;
    } cases[] = {
        // From another auto action: its slot empties.
        {0, press(sf::Keyboard::D, false, true), "Alt+D", {"Копать"}, "Рыбачить"},
        // From a control: the control becomes unbound.
        {1, press(sf::Keyboard::N, false, true), "Alt+N", {"Имена игроков"}, "Рыбачить с фильтром"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.combo);
        beginAutoActionHotkeyCapture(game, c.slot);
        // Held by reference, so the checks below see the prompt as each event leaves it.
        const KivaModalPrompt& prompt = game.autoActionContext.prompt;
        ASSERT_TRUE(prompt.open);
        EXPECT_TRUE(applyAutoActionHotkeyCapture(game, c.key));
        EXPECT_EQ(prompt.input, c.combo);
        EXPECT_EQ(prompt.conflicts, c.conflicts);
        // A clash doesn't block OK here; it only warns whose key will be taken.
        EXPECT_TRUE(prompt.okEnabled);
        EXPECT_TRUE(applyAutoActionHotkeyCapture(game, click(layout().ok)));
        EXPECT_FALSE(prompt.open);
        EXPECT_EQ(autoActionHotkeyText(game, c.slot), c.combo);
        // The slot's own caption is now the only owner, so the earlier one has really lost the key
        // in the registry and not just in the prompt.
        EXPECT_EQ(registryClashes(c.combo), Texts{c.caption});
    }
    // Slot 2 lost Alt+D to slot 0, and the control below lost Alt+N to slot 1. Both are now
    // unbound and didn't receive another key in exchange.
    EXPECT_EQ(autoActionHotkeyText(game, 2), "");
    EXPECT_EQ(currentHotkeyCombo(game.controls, "show_player_names", false), "");
    // -1 means that no slot is waiting for a key.
    EXPECT_EQ(game.autoActions.captureSlot, -1);
}

// A refused key is still shown in the prompt, but OK stays disabled until an acceptable one
// follows. Every row presses into the same open prompt, so Ctrl+G also shows that an earlier
// refusal leaves no trace.
TEST_F(JoinedAutoActionHotkeys, RefusedKeysEscapeAndClear) {
    const KivaModalPrompt& prompt = game.autoActionContext.prompt;
    const struct {
        KivaInputEvent key;
        const char* combo;
        bool ok;
    } refused[] = {
        {press(sf::Keyboard::Enter), "Enter", false},    // chat and reserved
        {press(sf::Keyboard::Q), "Q", false},            // an attack mode's own letter
        {press(sf::Keyboard::Up), "Up", false},          // a step's key
        {press(sf::Keyboard::G, true), "Ctrl+G", true},  // free
    };
    beginAutoActionHotkeyCapture(game, 3);
    // The prompt opens with the slot's present combination, before a key is pressed.
    EXPECT_EQ(prompt.input, "Ctrl+D");
    for (const auto& c : refused) {
        SCOPED_TRACE(c.combo);
        EXPECT_TRUE(applyAutoActionHotkeyCapture(game, c.key));
        EXPECT_EQ(prompt.input, c.combo);
        EXPECT_EQ(prompt.okEnabled, c.ok);
    }
    // Ctrl+G was entered and could have been confirmed, yet Escape drops it: the slot changes on
    // OK or on the clear button, not on the key press.
    EXPECT_TRUE(applyAutoActionHotkeyCapture(game, press(sf::Keyboard::Escape)));
    EXPECT_FALSE(prompt.open);
    EXPECT_EQ(autoActionHotkeyText(game, 3), "Ctrl+D");
    beginAutoActionHotkeyCapture(game, 3);
    // Clearing needs no OK: the click empties the slot and closes the prompt at once.
    EXPECT_TRUE(applyAutoActionHotkeyCapture(game, click(layout().clear)));
    EXPECT_FALSE(prompt.open);
    EXPECT_EQ(autoActionHotkeyText(game, 3), "");
    EXPECT_FALSE(applyAutoActionHotkeyCapture(game, press(sf::Keyboard::G, true)));  // closed: not taken
}

TEST_F(JoinedAutoActionHotkeys, TheControlsTableSetsTheAutoActionsOwnHotkey) {
    setBindingCell(game.controls, "fish", "key", "Ctrl+G");
    // One change is read back in three places: the auto action's own field, the cell of the
    // controls table and the registry. They have to agree, or a key could be shown in one place
    // and act in another.
    EXPECT_EQ(game.autoActions.hotkeyFishPlain, "Ctrl+G");
    EXPECT_EQ(bindingCellCombo(game.controls, "fish", "key"), "Ctrl+G");
    EXPECT_EQ(registryClashes("Ctrl+G"), Texts{"Рыбачить"});
    // A control taking the key empties the auto action's slot.
    clearExternalHotkeyConflicts(game.controls.registry, "Ctrl+G", "controls.sit");
    // The last argument of the clearing call names the taker, which would be spared. The fish
    // action isn't it, so the empty value is written through to its own field.
    EXPECT_EQ(game.autoActions.hotkeyFishPlain, "");
}

}  // namespace

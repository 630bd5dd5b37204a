// Key combination texts, mouse gestures and target schemes, the binding
// registry with its protected keys, the reset, and the controls tables.
#include "base/settings.hpp"
#include "game/controls/control_bindings.hpp"
#include "game/controls/control_tables.hpp"
#include "game/controls/hotkey_conflicts.hpp"
#include "game/controls/hotkey_prompt.hpp"
#include "game/controls/hotkey_registry.hpp"
#include "game/controls/key_combo.hpp"
#include "game/controls/mouse_gestures.hpp"
#include "platform/input_event.hpp"
#include "ui/model/window_definition.hpp"
#include "widgets/modal_prompt.hpp"

#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Follows key and pointer input through the controls: into combination text, through the
// protected-key and conflict checks, into bindings, and out again as table cells and saved
// settings. Text such as "Ctrl+Shift+F5" is the form these steps exchange, so the parsing tests
// come first and the rest build on them. The fixture's tests share one KivaControlBindings per
// test, which holds the bindings, the hotkey registry and the capture prompt, so a change made
// through one of them can be observed through another. The helper below builds the key events,
// with modifiers off unless asked for.
KivaInputEvent press(int code, bool ctrl = false, bool alt = false, bool shift = false) {
    KivaInputEvent e;
    e.kind = KivaInputKind::KeyPressed;
    e.key = code;
    e.control = ctrl;
    e.alt = alt;
    e.shift = shift;
    return e;
}

TEST(KeyComboTextTest, KeyPressesMakeTextInOneOrder) {
    EXPECT_EQ(keyPressToComboText(press(sf::Keyboard::F5, true, true, true)), "Ctrl+Alt+Shift+F5");
    // A modifier pressed on its own has no text, even though its own flag is set in the event; the
    // prompt test depends on this to keep the text already captured.
    EXPECT_EQ(keyPressToComboText(press(sf::Keyboard::LShift, false, false, true)), "");
    EXPECT_EQ(keyPressToComboText(press(sf::Keyboard::RAlt, false, true)), "");
    EXPECT_EQ(keyPressToComboText(press(sf::Keyboard::Menu)), "");
    EXPECT_EQ(keyPressToComboText(press(sf::Keyboard::Insert)), "Insert");
    EXPECT_TRUE(keyEventMatchesCombo("Insert", press(sf::Keyboard::Insert)));
    // The name table against the keyboard's codes.
    const std::map<int, std::string> names{{sf::Keyboard::A, "A"},        {sf::Keyboard::Num0, "0"},
                                           {sf::Keyboard::Escape, "Esc"}, {sf::Keyboard::Space, "Space"},
                                           {sf::Keyboard::F1, "F1"},      {sf::Keyboard::Menu, ""}};
    // Names are looked up by numeric code, so these values pin the SFML numbering the table
    // assumes: the letters fill 0 to 25, which puts Num0 at 26.
    EXPECT_EQ(sf::Keyboard::A, 0);
    EXPECT_EQ(sf::Keyboard::Num0, 26);
    EXPECT_EQ(sf::Keyboard::Escape, 36);
    EXPECT_EQ(sf::Keyboard::Space, 57);
    EXPECT_EQ(sf::Keyboard::F1, 85);
    for (const auto& [code, name] : names) EXPECT_EQ(keyCodeName(code), name) << code;
}

TEST(KeyComboTextTest, BadTextsNeverParseOrMatch) {
    // These outputs start uninitialised and may be read only after a parse that returned true.
    bool c, a, s;
    int k;
    // The list covers an empty text, wrong letter case ("a", "ctrl+A"), modifiers without a key,
    // and function keys on either side of F1 to F12.
    for (const char* text : {"", "a", "Ctrl+", "Shift", "junk", "Ctrl+Alt", "F13", "F0", "ctrl+A"})
        EXPECT_FALSE(parseKeyCombo(text, c, a, s, k)) << text;
    // With two keys in the text the first one counts, so this parses as Ctrl+A and the B is
    // ignored.
    ASSERT_TRUE(parseKeyCombo("Ctrl+A+B", c, a, s, k));
    EXPECT_TRUE(c && !a && !s && k == sf::Keyboard::A);
    EXPECT_FALSE(keyEventMatchesCombo("a", press(sf::Keyboard::A)));
}

TEST(KeyComboTextTest, ReservedChatAndFunctionKeys) {
    // Modifiers can change a key's class in either direction: Enter is a chat key and reserved but
    // Alt+Enter is neither, while Up is free but Shift+Up belongs to the chat. Only a bare
    // function key has an index, from 0 for F1 to 11 for F12; with a modifier it is reserved and
    // gives -1.
    const struct {
        const char* text;
        bool chat;
        bool reserved;
        int function;
    } cases[] = {
        {"Alt+Enter", false, false, -1},
        {"Enter", true, true, -1},
        {"Shift+Up", true, false, -1},
        {"Up", false, false, -1},
        {"Ctrl+Shift+F3", false, true, -1},
        {"Shift+F5", false, true, -1},
        {"F1", false, false, 0},
        {"F12", false, false, 11},
        {"Esc", false, true, -1},
        {"Ctrl+V", true, false, -1},
        {"Q", true, false, -1},
        {"junk", false, false, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isChatKeyCombo(c.text), c.chat) << c.text;
        EXPECT_EQ(isReservedKeyCombo(c.text), c.reserved) << c.text;
        EXPECT_EQ(functionKeyIndexOfCombo(c.text), c.function) << c.text;
    }
    // The same Q gets different answers depending on the request: a combat cell may take it, but
    // with pointerMode set it counts as a chat key again, as a letter does for a default request.
    KivaModalPromptRequest combat;
    combat.kind = 3;
    combat.group = "combat";
    EXPECT_FALSE(isChatKeyForPrompt(combat, "Q"));
    combat.pointerMode = 1;
    EXPECT_TRUE(isChatKeyForPrompt(combat, "Q"));
    KivaModalPromptRequest spell;
    EXPECT_TRUE(isChatKeyForPrompt(spell, "A"));
}

TEST(KeyComboTextTest, MouseCombinationsAndTheirDisplay) {
    // Modifiers are accepted in any order, as "Shift+Ctrl+MMB" below also shows. Button 0 means
    // that nothing valid was parsed, either because the button is missing or because characters
    // follow its name.
    const KivaMouseCombo wheel = parseMouseCombo("Alt+Shift+WheelDown");
    EXPECT_TRUE(wheel.button == 5 && wheel.alt && wheel.shift && !wheel.ctrl);
    EXPECT_EQ(parseMouseCombo("Shift+").button, 0);
    EXPECT_EQ(parseMouseCombo("LMBX").button, 0);
    EXPECT_EQ(parseMouseCombo("Shift+Ctrl+MMB").button, 3);
    // Only the final key or button is translated; modifier names stay as they are, and a key
    // without a translation, such as PageUp, is shown unchanged.
    EXPECT_EQ(comboDisplayText("Ctrl+LMB"), "Ctrl+ЛКМ");
    EXPECT_EQ(comboDisplayText("WheelUp"), "Колесо вверх");
    EXPECT_EQ(comboDisplayText("Alt+N"), "Alt+N");
    EXPECT_EQ(comboDisplayText("Up"), "Вверх");
    EXPECT_EQ(comboDisplayText("Ctrl+Shift+Space"), "Ctrl+Shift+Пробел");
    EXPECT_EQ(comboDisplayText("PageUp"), "PageUp");
    EXPECT_EQ(comboDisplayText(""), "");
}

class ControlsTest : public ::testing::Test {
protected:
    KivaControlBindings controls;
    // The per-profession switch is set without the controls object and so outlives it. Clearing it
    // on both sides keeps a test from inheriting or leaking it, even when an assertion ends the
    // test early.
    void SetUp() override { setTargetPerProfession(false); }
    void TearDown() override { setTargetPerProfession(false); }
    // The mask says what lies under the pointer, and the result is the kind of gesture, with 0
    // when no binding fits.
    int gesture(int button, int mask, bool ctrl = false, bool alt = false, bool shift = false) {
        return resolveMouseGestureKind(controls, button, ctrl, alt, shift, mask);
    }
};

TEST_F(ControlsTest, GesturesFollowTheSchemeTheTargetAndCombatMode) {
    // Each target is one bit, so a binding's mask can hold several of them.
    constexpr int kGround = 1, kMonster = 2, kPlayer = 4, kSelf = 8;
    EXPECT_EQ(gesture(1, kMonster), 4);
    EXPECT_EQ(gesture(1, kGround), 1);
    EXPECT_EQ(gesture(4, kGround), 7);
    EXPECT_EQ(gesture(1, kPlayer), 1);  // walk's default mask holds players
    toggleCombatMode(controls);
    EXPECT_EQ(gesture(1, kPlayer), 4);  // the combat spell slot wins over walking
    toggleCombatMode(controls);
    // Scheme 0 has its own bindings: button 4 on the ground, which gave 7 before, now gives
    // nothing.
    setTargetScheme(controls, 0);
    EXPECT_EQ(gesture(4, kGround), 0);
    EXPECT_EQ(gesture(1, kSelf, true), 4);
    EXPECT_EQ(gesture(1, kMonster, false, false, true), 3);
    setTargetScheme(controls, 2);
    // An empty text clears the slot rather than restoring its default, so the left button no
    // longer walks under the custom scheme.
    ASSERT_TRUE(applyControlsSetting(controls, "target.shared.walk.1", ""));
    EXPECT_EQ(gesture(1, kGround), 0);
    setTargetPerProfession(true);
    setCurrentProfession(controls, 4);  // no such profession: the shared bindings
    EXPECT_EQ(currentProfessionKey(controls), "shared");
    EXPECT_EQ(gesture(1, kGround), 0);
    // Each profession has a set of its own. Clearing the shared walk slot did not touch the
    // mage's, so the left button gives 1 again.
    setCurrentProfession(controls, 1);
    EXPECT_EQ(currentProfessionKey(controls), "mage");
    EXPECT_EQ(gesture(1, kGround), 1);
}

TEST_F(ControlsTest, GestureConflictsShareATarget) {
    std::vector<std::string> texts;
    for (const KivaSpellHotkeyConflict& c : gestureConflicts(controls, "LMB", "walk")) texts.push_back(c.text);
    // A common button is not enough for a conflict. LMB on a monster is bound too, but walk's mask
    // does not cover monsters; it does cover players, so only the player spell is reported.
    EXPECT_EQ(texts, std::vector<std::string>{"Заклинание: игрок"});
    // A gesture row key may carry a profession prefix. The part after it must be a known gesture,
    // and a keyboard step such as move_n does not qualify.
    EXPECT_TRUE(isGestureBindingKey(controls, "warrior.walk"));
    EXPECT_FALSE(isGestureBindingKey(controls, "warrior.fly"));
    EXPECT_FALSE(isGestureBindingKey(controls, "move_n"));
}

TEST_F(ControlsTest, ProtectedKeysStayWithTheirOwnBinding) {
    // Q is attack_0's combat key, so every other owner asked about here is refused it.
    EXPECT_TRUE(isProtectedCombo(controls, "Q", "controls.attack_2.combat"));
    EXPECT_TRUE(isProtectedCombo(controls, "Q", "controls.chat_expand"));
    EXPECT_FALSE(isProtectedCombo(controls, "Q", "controls.attack_0.combat"));
    EXPECT_FALSE(isProtectedCombo(controls, "Ctrl+Q", "controls.attack_0"));
    // An action's plain and combat bindings count as separate owners, so attack_0's combat cell
    // may not take the action's own plain key.
    EXPECT_TRUE(isProtectedCombo(controls, "Ctrl+Q", "controls.attack_0.combat"));
    EXPECT_TRUE(isProtectedCombo(controls, "Up", "controls.move_s"));
    EXPECT_FALSE(isProtectedCombo(controls, "Up", "controls.move_n"));
    // Protection follows the current binding, not the default: once move_n sits on F5, Up is free
    // for move_s.
    ASSERT_TRUE(applyControlsSetting(controls, "hotkey.move_n", "F5"));
    EXPECT_FALSE(isProtectedCombo(controls, "Up", "controls.move_s"));
    EXPECT_FALSE(isProtectedCombo(controls, "", "controls.move_s"));
}

TEST_F(ControlsTest, StealingUnbindsTheOtherOwnerAndSaves) {
    int saves = 0;
    setBindingsChangedCallback(controls, [&saves] { ++saves; });
    // Conflicts are searched in the registry's records, so the defaults have to be registered
    // before anything can be found or taken.
    registerDefaultHotkeyBindings(controls);
    const std::vector<KivaSpellHotkeyConflict> found =
        findExternalHotkeyConflicts(controls.registry, "Alt+N", "controls.attack_1");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].text, "Имена игроков");
    // A listener that registers another while it runs.
    int calls = 0;
    // The nested call adds to the listeners while they are being notified, so the notification
    // must not rely on positions in a list that may grow under it. One stolen combination means
    // one call.
    addExternalHotkeyListener(controls.registry, [&](const std::string&) {
        ++calls;
        addExternalHotkeyListener(controls.registry, [](const std::string&) {});
    });
    const std::uint64_t revision = bindingsRevision(controls);
    clearExternalHotkeyConflicts(controls.registry, "Alt+N", "controls.attack_1");
    EXPECT_EQ(calls, 1);
    // The former owner is left with an explicit empty text; it does not fall back to its default
    // Alt+N.
    EXPECT_EQ(currentHotkeyCombo(controls, "show_player_names", false), "");
    EXPECT_GT(bindingsRevision(controls), revision);
    EXPECT_EQ(saves, 1);
    // An empty owner id excludes nobody from the search, so this shows that no record holds Alt+N
    // any longer.
    EXPECT_TRUE(findExternalHotkeyConflicts(controls.registry, "Alt+N", "").empty());
    // A step's combat binding never set is not registered; attack_0's is.
    bool stepCombat = false, attackCombat = false;
    for (const KivaHotkeyBinding& r : controls.registry.records) {
        stepCombat = stepCombat || r.ownerKey == "controls.move_n.combat";
        attackCombat = attackCombat || (r.ownerKey == "controls.attack_0.combat" && r.combo == "Q");
    }
    EXPECT_FALSE(stepCombat);
    EXPECT_TRUE(attackCombat);
    // The own combination is not taken from its owner.
    clearExternalHotkeyConflicts(controls.registry, "Ctrl+Q", "controls.attack_0");
    EXPECT_EQ(currentHotkeyCombo(controls, "attack_0", false), "Ctrl+Q");
}

TEST_F(ControlsTest, ResetWritesEveryDefaultAndDropsWindowHotkeys) {
    int saves = 0;
    setBindingsChangedCallback(controls, [&saves] { ++saves; });
    ASSERT_TRUE(applyControlsSetting(controls, "hotkey.win.journal", "Alt+J"));
    ASSERT_TRUE(applyControlsSetting(controls, "target_scheme", "custom"));
    setShowPlayerNames(false);
    toggleCombatMode(controls);
    resetControlsToDefaults(controls);
    // The reset changes many bindings and several options but asks for a single save; the changes
    // before it, reading settings and toggling combat mode, ask for none.
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(getShowPlayerNames());
    EXPECT_FALSE(isCombatMode(controls));
    EXPECT_EQ(getTargetScheme(controls), 1);
    // The dropped binding is recorded under its full settings key, "hotkey." included, although
    // the hotkey table itself is keyed without that prefix.
    EXPECT_EQ(controls.droppedSettingKeys, std::vector<std::string>{"hotkey.win.journal"});
    std::map<std::string, std::string> out;
    writeControlsSettings(controls, out);
    int hotkeys = 0, targets = 0, windows = 0;
    for (const auto& [key, value] : out) {
        hotkeys += key.starts_with("hotkey.") ? 1 : 0;
        targets += key.starts_with("target.") ? 1 : 0;
        // Window keys also start with "hotkey.", so they would count in both totals; zero here
        // means the hotkey total contains none of them.
        windows += key.starts_with("hotkey.win.") ? 1 : 0;
    }
    EXPECT_EQ(hotkeys, 68);
    // This is 12 gestures times 3 slots for each of 5 sets, the shared one and four professions:
    // 12 * 3 * 5 = 180.
    EXPECT_EQ(targets, 180);
    EXPECT_EQ(windows, 0);
    EXPECT_EQ(out["target.warrior.spell_monster.2"], "Ctrl+LMB");
}

TEST_F(ControlsTest, TablesListBindingsAndKnowTheirCells) {
    // Of the three windows only "inventory" gets a row, since a window needs a default hotkey and
    // must not be archived. That is the final 1 in the expected row count, after the 8 steps and
    // 30 actions.
    std::vector<KivaUiWindowDefinition> windows(3);
    windows[0].system_name = "inventory";
    windows[0].default_hotkey = "Alt+V";
    windows[1].system_name = "notes";  // no hotkey: not listed
    windows[2].system_name = "old";
    windows[2].default_hotkey = "Alt+Z";
    windows[2].archived = true;
    const std::vector<KivaUiTableRow> rows = hotkeyTableRows(controls, &windows);
    ASSERT_EQ(rows.size(), 8u + 30u + 1u);
    EXPECT_EQ(rows[0].key, "move_n");
    EXPECT_EQ(rows[0].cells[1].text, "Вверх");  // the arrow key as a Russian player reads it
    EXPECT_EQ(rows.back().key, "win.inventory");
    // A window has no combat key, so that cell is dimmed.
    EXPECT_TRUE(rows.back().cells[2].dimmed);
    // The owner key combines the row and column into the name the registry uses. Gesture cells
    // have no such owner and give an empty text, while fish maps to an entry kept outside the
    // controls.
    EXPECT_EQ(bindingOwnerKey("attack_0", "combat"), "controls.attack_0.combat");
    EXPECT_EQ(bindingOwnerKey("win.inventory", "key"), "controls.win.inventory");
    EXPECT_EQ(bindingOwnerKey("walk", "slot1"), "");
    EXPECT_EQ(bindingOwnerKey("fish", "key"), "auto.fish.plain");

    // Default scheme: gestures shown, dim and not editable.
    std::vector<KivaUiTableRow> gestures = gestureTableRows(controls);
    ASSERT_EQ(gestures.size(), 12u);
    EXPECT_EQ(gestures[0].cells[1].text, "");
    EXPECT_TRUE(gestures[0].cells[2].dimmed);
    EXPECT_EQ(gestures[4].cells[3].text, "Ctrl+ЛКМ");
    EXPECT_FALSE(isEditableBindingCell(controls, "walk", "slot1"));
    // Gestures can be edited only under the custom scheme. With the profession switch on as well,
    // the table repeats its 12 gestures for four professions, 12 * 4 = 48, and each row key gains
    // a profession prefix.
    setTargetScheme(controls, 2);
    setTargetPerProfession(true);
    gestures = gestureTableRows(controls);
    ASSERT_EQ(gestures.size(), 48u);
    EXPECT_EQ(gestures[0].key, "warrior.walk");
    EXPECT_TRUE(isEditableBindingCell(controls, "warrior.walk", "slot2"));
    setBindingCell(controls, "warrior.walk", "slot2", "MMB");
    EXPECT_EQ(bindingCellCombo(controls, "warrior.walk", "slot2"), "MMB");

    // Fish's key cell is the auto action's hotkey: its owner's registry entry.
    std::string fish = "Alt+F";
    // The owner stores the new text and then registers again under the same key, which brings the
    // registry's entry up to date. The lambda names itself by reference, so assignFish has to stay
    // alive while the registry may call it.
    std::function<void(const std::string&)> assignFish = [&](const std::string& combo) {
        fish = combo;
        registerExternalHotkey(controls.registry, "auto.fish.plain", "Fish", fish, assignFish);
    };
    registerExternalHotkey(controls.registry, "auto.fish.plain", "Fish", fish, assignFish);
    setBindingCell(controls, "fish", "key", "Alt+Y");
    EXPECT_EQ(fish, "Alt+Y");
    EXPECT_EQ(bindingCellCombo(controls, "fish", "key"), "Alt+Y");
    // The assignment went through the owner's callback; a second copy among the controls' hotkeys
    // could drift away from the owner's value.
    EXPECT_EQ(controls.hotkeys.count("fish"), 0u);
    // An empty combination is an explicit unbinding.
    setBindingCell(controls, "move_n", "key", "");
    // Up is move_n's default, so a match here would mean that the empty entry was taken for a
    // missing one.
    EXPECT_FALSE(resolveKeyBinding(controls, press(sf::Keyboard::Up)).stepMatched);
}

TEST_F(ControlsTest, ThePromptCapturesKeysAndPointerInput) {
    // The event handler is given only the prompt, the event and the area. What depends on the
    // bindings, such as refusing a protected key, reaches it through this refresh, which therefore
    // has to be set before the prompt opens.
    setModalPromptRefresh(controls.prompt, [this](KivaModalPrompt& p) { refreshAssignHotkeyModal(controls, p); });
    // Pointer events in this test set no modifiers, so the prompt asks this function, which
    // reports Ctrl as held; that is where the "Ctrl+" in the pointer results below comes from. Key
    // presses use their own flags, so F5 with Shift does not gain a Ctrl.
    controls.prompt.heldModifiers = [](bool& ctrl, bool& alt, bool& shift) {
        ctrl = true;
        alt = shift = false;
    };
    const sf::FloatRect area(0, 0, 800, 600);
    const KivaHotkeyPromptLayout l = hotkeyPromptLayout(area);
    // The 400 by 228 panel is centred in the area: (800 - 400) / 2 = 200 and (600 - 228) / 2 =
    // 186. The button rectangles are in the area's coordinates, not relative to the panel.
    EXPECT_EQ(l.panel, sf::FloatRect(200, 186, 400, 228));
    EXPECT_EQ(l.ok, sf::FloatRect(328, 378, 56, 26));
    KivaModalPromptRequest request;
    request.kind = 3;
    request.ownId = "controls.attack_1";
    request.actionId = "attack_1";
    request.group = "key";
    openModalPrompt(controls.prompt, request);
    KivaModalPrompt& p = controls.prompt;
    EXPECT_TRUE(handleAssignHotkeyModalEvent(p, press(sf::Keyboard::F5, false, false, true), area));
    EXPECT_EQ(p.input, "Shift+F5");
    // A reserved combination is still captured and shown; it only keeps OK disabled.
    EXPECT_FALSE(p.okEnabled);
    EXPECT_TRUE(handleAssignHotkeyModalEvent(p, press(sf::Keyboard::LShift, false, false, true), area));
    EXPECT_EQ(p.input, "Shift+F5");
    KivaInputEvent click;
    click.kind = KivaInputKind::MouseButtonPressed;
    click.button = sf::Mouse::Right;
    // The point (10, 10) is outside the panel, yet the event is reported as handled, so an open
    // prompt keeps such clicks from whatever lies behind it.
    click.x = 10;
    click.y = 10;
    EXPECT_TRUE(handleAssignHotkeyModalEvent(p, click, area));
    EXPECT_EQ(p.input, "Shift+F5");  // no pointer input for a keyboard cell
    KivaInputEvent text;
    text.kind = KivaInputKind::TextEntered;
    text.unicode = 'x';
    // Typed characters are swallowed as well, since a key press is followed by its text event,
    // which must neither alter the captured combination nor pass through.
    EXPECT_TRUE(handleAssignHotkeyModalEvent(p, text, area));
    EXPECT_EQ(p.input, "Shift+F5");
    EXPECT_TRUE(handleAssignHotkeyModalEvent(p, press(sf::Keyboard::Q), area));
    EXPECT_FALSE(p.okEnabled);  // attack_0's combat key
    // Clear, then OK accepts the empty combination.
    click.button = sf::Mouse::Left;
    click.x = static_cast<int>(l.clear.left + 5);
    click.y = static_cast<int>(l.clear.top + 5);
    EXPECT_TRUE(handleAssignHotkeyModalEvent(p, click, area));
    // The cleared flag tells a deliberate empty choice from a prompt where nothing has been
    // captured yet; both have an empty input.
    EXPECT_TRUE(p.cleared && p.okEnabled && p.input.empty());
    closeModalPrompt(p);

    request.pointerMode = 1;
    request.actionId = "walk";
    request.group = "slot1";
    // A gesture cell has no owner key, so the request goes without one.
    request.ownId.clear();
    openModalPrompt(p, request);
    // The pointer is still over Clear, but in pointer mode a right click there is captured as
    // input; it does not press the button.
    click.button = sf::Mouse::Right;
    EXPECT_TRUE(handleAssignHotkeyModalEvent(p, click, area));
    EXPECT_EQ(p.input, "Ctrl+RMB");
    // The left button on a disabled OK captures LMB.
    p.okEnabled = false;
    click.button = sf::Mouse::Left;
    click.x = static_cast<int>(l.ok.left + 5);
    click.y = static_cast<int>(l.ok.top + 5);
    EXPECT_TRUE(handleAssignHotkeyModalEvent(p, click, area));
    EXPECT_EQ(p.input, "Ctrl+LMB");
    KivaInputEvent wheel;
    wheel.kind = KivaInputKind::MouseWheel;
    wheel.wheelDelta = -1.f;
    EXPECT_TRUE(handleAssignHotkeyModalEvent(p, wheel, area));
    EXPECT_EQ(p.input, "Ctrl+WheelDown");
    // Escape cancels the prompt instead of being captured, even in pointer mode.
    EXPECT_TRUE(handleAssignHotkeyModalEvent(p, press(sf::Keyboard::Escape), area));
    EXPECT_FALSE(p.open);
    // Once closed, the prompt reports events as unhandled, which leaves them to the rest of the
    // game.
    EXPECT_FALSE(handleAssignHotkeyModalEvent(p, press(sf::Keyboard::A), area));
}

}  // namespace

// The event routing of the game screen, driven with real SFML events
// through routeWindowEvent: the confirmations, the key latches, mouse
// following, modal windows and the control actions of the key bindings.
#include "app/application.hpp"
#include "base/logical_screen.hpp"
#include "base/settings.hpp"
#include "base/settings_files.hpp"
#include "app/event_routing.hpp"
#include "app/install.hpp"
#include "app/routing_dialogs.hpp"
#include "app/sign_in.hpp"
#include "game/controls/control_bindings.hpp"
#include "platform/input_event.hpp"
#include "support/temp_dir.hpp"
#include "ui/runtime/window_stack.hpp"
#include "ui_runtime/runtime_fixture.hpp"

#include "app_script.hpp"

#include <SFML/Window/Event.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The initialisers below fill these by position, in the order ctrl, alt, shift. Reordering the
// fields would silently turn kAlt into another chord.
struct Mods {
    bool ctrl = false;
    bool alt = false;
    bool shift = false;
};
constexpr Mods kAlt{false, true, false};
constexpr Mods kCtrl{true, false, false};

sf::Event keyEvent(sf::Event::EventType type, sf::Keyboard::Key code, Mods mods = {}) {
    sf::Event e;
    e.type = type;
    // sf::Event does not initialise its union, so the key member is zeroed first. The system flag,
    // which is not set below, would otherwise hold a random value.
    e.key = {};
    e.key.code = code;
    e.key.control = mods.ctrl;
    e.key.alt = mods.alt;
    e.key.shift = mods.shift;
    return e;
}

// Coordinates are cut to whole pixels, 570.9 to 570, so the tests aim a few pixels inside a
// rectangle and never at its very edge.
sf::Event buttonEvent(sf::Event::EventType type, float x, float y, sf::Mouse::Button button = sf::Mouse::Left) {
    sf::Event e;
    e.type = type;
    e.mouseButton.button = button;
    e.mouseButton.x = static_cast<int>(x);
    e.mouseButton.y = static_cast<int>(y);
    return e;
}

KivaUiProfile routingProfile() {
    KivaUiProfile p;
    p.windows.push_back(tavri::test::window("equip"));
    p.windows.push_back(tavri::test::window("spellbook"));
    p.windows.push_back(tavri::test::window("settings"));
    auto bag = tavri::test::window("bag");
    bag.zones.push_back(tavri::test::zone("inv_all", 0, 0, 100, 60, KivaUiZoneKind::inventory_full));
    p.windows.push_back(bag);
    auto journal = tavri::test::window("journal");
    // The journal is reached by this hotkey from the profile, Alt+J, while the other windows in
    // the toggle test answer to control actions.
    journal.default_hotkey = "Alt+J";
    p.windows.push_back(journal);
    auto modal = tavri::test::window("question");
    modal.modal = true;
    p.windows.push_back(modal);
    return p;
}

// Every test gets a fresh application from this fixture, and its events go straight to the router
// with no frame loop running. SetUp makes no render window, so a test that needs one creates it.
class RoutingTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the directory declared first outlives the
    // application that has it as its data root.
    tavri::test::TempDir dir;
    std::unique_ptr<KivaApplication> app = std::make_unique<KivaApplication>();
    // The commands the runtime sent out, in order. A test that compares the whole list clears it
    // first.
    std::vector<std::string> commands;

    void SetUp() override {
        // Must match the 1600 by 900 passed to the dialog layout functions, or the presses aimed
        // at their rectangles would miss.
        setLogicalSize(1600, 900);
        installSubsystems(*app);  // the features' control action rows
        app->inGame = true;
        app->dataRoot = dir.path();
        app->runtime.dataRoot = dir.path();
        // Commands are recorded here and not carried out, so the tests judge an action by its
        // command string and not by its effect.
        app->runtime.commandDispatcher = [this](const std::string& c) {
            commands.push_back(c);
            return true;
        };
        // The profile has to be in place before the windows are rebuilt from it, and their states
        // are reset last.
        app->runtime.profile = routingProfile();
        app->runtime.profileName = "test";
        rebuildRuntimeWindows(app->runtime);
        resetWindowStates(app->runtime, false);
    }
    void TearDown() override { uninstallSubsystems(); }

    // Takes the path of a real event: translation first, then routing. An event that the
    // translation turns down is dropped here.
    void send(const sf::Event& e) {
        KivaInputEvent input;
        if (translateSfmlEvent(e, input)) routeWindowEvent(*app, input);
    }
    // Sends no release, so the key counts as held, and a second press() of the same key stands for
    // auto-repeat.
    void press(sf::Keyboard::Key code, Mods mods = {}) { send(keyEvent(sf::Event::KeyPressed, code, mods)); }
    void release(sf::Keyboard::Key code) { send(keyEvent(sf::Event::KeyReleased, code)); }
    // The modifiers go with the press alone. For Alt+S the release arrives with the alt flag off,
    // so a binding has to act on the press.
    void tap(sf::Keyboard::Key code, Mods mods = {}) {
        press(code, mods);
        release(code);
    }
    void click(float x, float y, sf::Mouse::Button button = sf::Mouse::Left) {
        send(buttonEvent(sf::Event::MouseButtonPressed, x, y, button));
        send(buttonEvent(sf::Event::MouseButtonReleased, x, y, button));
    }
    bool windowOpen(const std::string& name) { return isWindowOpen(app->runtime, name); }
    void openWindow(const std::string& name) {
        // ASSERT_TRUE in a helper returns from the helper only. After a failure here the calling
        // test still runs on, with the window closed.
        ASSERT_TRUE(openRuntimeWindow(app->runtime, findWindowIndex(app->runtime, name), std::nullopt, false, false));
    }
};

TEST_F(RoutingTest, ControlsResetDialogSwallowsEverythingButEscapeAndItsButtons) {
    // With the sit key removed, a reset becomes visible: Alt+S can work again only if the defaults
    // were put back.
    ASSERT_TRUE(applyControlsSetting(app->game.controls, "hotkey.sit", ""));  // the player removed the sit key
    tap(sf::Keyboard::S, kAlt);
    ASSERT_FALSE(app->world.walk.sitting);

    app->routing.controlsResetConfirmOpen = true;
    app->routing.mouseFollow = true;
    // In the returned row, first is the OK button and second is Cancel.
    const KivaButtonRow row = confirmDialogButtons(KivaConfirmDialogKind::ControlsReset, {1600, 900});
    const sf::FloatRect panel = confirmDialogRect(KivaConfirmDialogKind::ControlsReset, {1600, 900});
    // The panel is centred: (1600 - 460) / 2 = 570 and (900 - 150) / 2 = 375.
    EXPECT_EQ(panel, sf::FloatRect(570.f, 375.f, 460.f, 150.f));

    // None of these four inputs may close the dialog. The right click at 100, 100 lies outside the
    // panel, yet only a left press out there counts as a dismissal, as the closers below show.
    press(sf::Keyboard::A);
    send(tavri::test::wheelEventAt(100.f, 100.f, 1.f));
    click(100.f, 100.f, sf::Mouse::Right);
    click(panel.left + 20.f, panel.top + 20.f);  // inside the panel, on no button
    EXPECT_TRUE(app->routing.controlsResetConfirmOpen);
    EXPECT_TRUE(app->routing.mouseFollow) << "a wheel turn or press must not reach the mouse-follow step";

    click(row.first.left + 4.f, row.first.top + 4.f);  // OK
    EXPECT_FALSE(app->routing.controlsResetConfirmOpen);
    tap(sf::Keyboard::S, kAlt);
    EXPECT_TRUE(app->world.walk.sitting) << "OK puts the default Alt+S back";

    // Cancel, a press outside and Escape close it without a reset.
    const struct {
        const char* what;
        sf::Event event;
    } closers[] = {
        {"cancel", buttonEvent(sf::Event::MouseButtonPressed, row.second.left + 4.f, row.second.top + 4.f)},
        {"outside", buttonEvent(sf::Event::MouseButtonPressed, 10.f, 10.f)},
        {"escape", keyEvent(sf::Event::KeyPressed, sf::Keyboard::Escape)},
    };
    for (const auto& c : closers) {
        // The key is removed again for each closer, since the OK above restored it. An empty combo
        // afterwards proves that the dialog closed without a reset.
        ASSERT_TRUE(applyControlsSetting(app->game.controls, "hotkey.sit", ""));
        app->routing.controlsResetConfirmOpen = true;
        // Each closer is a single press with no release after it, so the dialog has to close on
        // the press itself.
        send(c.event);
        EXPECT_FALSE(app->routing.controlsResetConfirmOpen) << c.what;
        EXPECT_EQ(currentHotkeyCombo(app->game.controls, "sit", false), "") << c.what;
    }
}

TEST_F(RoutingTest, AnOpenConfirmationNeverKeepsTheWindowFromClosing) {
    // The fixture has no window, and closing can be observed only on a real one, so a small one is
    // made here.
    app->window = std::make_unique<sf::RenderWindow>(sf::VideoMode(320, 200), "routing");
    app->routing.controlsResetConfirmOpen = true;
    sf::Event closed;
    closed.type = sf::Event::Closed;
    send(closed);  // in the offline game: no quit request, the window closes
    EXPECT_FALSE(app->window->isOpen());
}

TEST_F(RoutingTest, LetterTypedIntoActiveChatSkipsTheControlsButEndsMouseFollowing) {
    // Sit is bound to the bare letter S, so the typed key is also a valid control key. With the
    // default Alt+S the first check would hold even if chat let the key through.
    ASSERT_TRUE(applyControlsSetting(app->game.controls, "hotkey.sit", "S"));
    chatViewState(app->game.chat, "talk").inputFocused = true;
    app->routing.mouseFollow = true;
    tap(sf::Keyboard::S);
    EXPECT_FALSE(app->world.walk.sitting);
    EXPECT_FALSE(app->routing.mouseFollow);

    // The same tap with the chat unfocused now sits the player down, which shows that the binding
    // was live all along.
    chatViewState(app->game.chat, "talk").inputFocused = false;
    tap(sf::Keyboard::S);
    EXPECT_TRUE(app->world.walk.sitting);
}

TEST_F(RoutingTest, MouseFollowKeyFiresOnceUntilAKeyIsReleased) {
    // Sitting and holdWalk are both switched on beforehand so that the start of following has
    // something to clear.
    app->world.walk.sitting = true;
    app->routing.holdWalk = true;
    press(sf::Keyboard::R, kAlt);
    EXPECT_TRUE(app->routing.mouseFollow);
    EXPECT_FALSE(app->world.walk.sitting) << "following stands the player up";
    EXPECT_FALSE(app->routing.holdWalk);
    EXPECT_EQ(app->notice, "Следование за мышью");

    // The wheel ends following but leaves the key latch set. The next Alt+R is therefore taken for
    // a repeat and does not start following again.
    send(tavri::test::wheelEventAt(50.f, 50.f, -1.f));  // a wheel turn ends following
    ASSERT_FALSE(app->routing.mouseFollow);
    press(sf::Keyboard::R, kAlt);  // the key is still held: auto-repeat
    EXPECT_FALSE(app->routing.mouseFollow);

    // The released key is Alt and not R, so the latch is not tied to the key that set it.
    release(sf::Keyboard::LAlt);  // any release re-arms it
    press(sf::Keyboard::R, kAlt);
    EXPECT_TRUE(app->routing.mouseFollow);
}

TEST_F(RoutingTest, ModifierKeysAloneKeepMouseFollowingAndOtherKeysEndIt) {
    const struct {
        sf::Keyboard::Key key;
        bool keeps;
    } cases[] = {
        {sf::Keyboard::LShift, true}, {sf::Keyboard::RShift, true},  {sf::Keyboard::LControl, true},
        {sf::Keyboard::RAlt, true},   {sf::Keyboard::LSystem, true}, {sf::Keyboard::Menu, true},
        {sf::Keyboard::A, false},     {sf::Keyboard::F5, false},     {sf::Keyboard::Num1, false},
    };
    for (const auto& c : cases) {
        // Set again for every case, because the keys that end following leave it off.
        app->routing.mouseFollow = true;
        // The modifier keys are sent with no modifier flags, so the router has to recognise them
        // by their key code.
        tap(c.key);
        EXPECT_EQ(app->routing.mouseFollow, c.keeps) << "key " << c.key;
    }
}

TEST_F(RoutingTest, ModalWindowSwallowsAClickOutsideItAndTheKeys) {
    openWindow("question");
    // Fixes the modal window at 100 to 300 across and 100 to 200 down, so the press at 900, 600 is
    // certain to fall outside. If the window were not found, at() would throw on the converted
    // index.
    app->runtime.windows.at(static_cast<std::size_t>(findWindowIndex(app->runtime, "question"))).rect = {100, 100, 200,
                                                                                                         100};
    send(buttonEvent(sf::Event::MouseButtonPressed, 900.f, 600.f));
    // leftHeld is the witness here: it is set once a left press gets through to the playfield, as
    // the last check of this test shows.
    EXPECT_FALSE(app->routing.leftHeld) << "the playfield saw the press";
    // The release is sent too, so that no half-finished press carries over into the second part.
    send(buttonEvent(sf::Event::MouseButtonReleased, 900.f, 600.f));
    tap(sf::Keyboard::S, kAlt);
    EXPECT_FALSE(app->world.walk.sitting) << "a control key went past the modal window";

    setWindowVisible(app->runtime, "question", false, false);
    send(buttonEvent(sf::Event::MouseButtonPressed, 900.f, 600.f));
    EXPECT_TRUE(app->routing.leftHeld);
}

TEST_F(RoutingTest, EscapeClosesAConfirmationBeforeTheValueEditOrTheCombatQuitWindow) {
    // Two things that Escape can close are open at once. Each tap may close only one of them, and
    // the confirmation goes first.
    app->signIn.layoutResetConfirmOpen = true;
    app->game.pendingEdit.state = KivaValueEditMode::choiceValue;
    tap(sf::Keyboard::Escape);
    EXPECT_FALSE(app->signIn.layoutResetConfirmOpen);
    EXPECT_EQ(app->game.pendingEdit.state, KivaValueEditMode::choiceValue);
    tap(sf::Keyboard::Escape);
    EXPECT_EQ(app->game.pendingEdit.state, KivaValueEditMode::none);

    app->game.admin.punishConfirmOpen = true;
    app->connection.combatQuitOpen = true;
    // A non-zero mode shows that closing the quit window also clears the pending quit, back to 0.
    app->connection.quitMode = 2;
    tap(sf::Keyboard::Escape);
    EXPECT_FALSE(app->game.admin.punishConfirmOpen);
    EXPECT_TRUE(app->connection.combatQuitOpen);
    tap(sf::Keyboard::Escape);
    EXPECT_FALSE(app->connection.combatQuitOpen);
    EXPECT_EQ(app->connection.quitMode, 0);
}

TEST_F(RoutingTest, TextEditedInPlaceOrAnOpenEnumListKeepsKeysFromTheControls) {
    app->zoneTextEdit.active = true;
    app->zoneTextEdit.windowName = "equip";
    tap(sf::Keyboard::S, kAlt);
    EXPECT_FALSE(app->world.walk.sitting);
    app->zoneTextEdit.active = false;

    // The list is opened by hand with two labels, and valueChoice below gets a key and two values
    // to go with it. Both are undone before the last tap.
    ASSERT_TRUE(
        openListBox(app->enumDropdown, {100.f, 100.f, 120.f, 24.f}, std::vector<std::string>{"a", "b"}, 0, 900.f, 12));
    app->valueChoice.key = "test.enum";
    app->valueChoice.values = {1, 2};
    tap(sf::Keyboard::S, kAlt);
    EXPECT_FALSE(app->world.walk.sitting);
    closeListBox(app->enumDropdown);
    app->valueChoice.key.clear();
    // The same chord works once nothing is in the way, so the two refusals above came from the
    // edit and the list and not from a missing binding.
    tap(sf::Keyboard::S, kAlt);
    EXPECT_TRUE(app->world.walk.sitting);
}

TEST_F(RoutingTest, ControlActionsDispatchTheirCommands) {
    // These three actions get explicit keys here, while the other rows of the table rely on the
    // default bindings.
    ASSERT_TRUE(applyControlsSetting(app->game.controls, "hotkey.scheme_next", "Alt+X"));
    ASSERT_TRUE(applyControlsSetting(app->game.controls, "hotkey.macro_run", "Ctrl+M"));
    ASSERT_TRUE(applyControlsSetting(app->game.controls, "hotkey.show_spell_words", "F7"));
    const struct {
        sf::Keyboard::Key key;
        Mods mods;
        const char* command;
    } cases[] = {
        {sf::Keyboard::N, kAlt, "game:setting:show_player_names"},
        {sf::Keyboard::T, kAlt, "game:setting:map_overlay_transparent"},
        {sf::Keyboard::F7, {}, "game:setting:show_spell_words"},
        {sf::Keyboard::Q, kCtrl, "game:attack_mode_0"},
        {sf::Keyboard::W, kCtrl, "game:attack_mode_1"},
        {sf::Keyboard::E, kCtrl, "game:attack_mode_2"},
        {sf::Keyboard::B, kCtrl, "game:combat_mode"},
        {sf::Keyboard::X, kAlt, "game:target_scheme_next"},
        {sf::Keyboard::M, kCtrl, "game:macro_run"},
    };
    for (const auto& c : cases) {
        // Cleared for each case so that the comparison is exact: one tap must give this one
        // command, with no second one beside it.
        commands.clear();
        tap(c.key, c.mods);
        EXPECT_EQ(commands, std::vector<std::string>{c.command}) << c.command;
    }
    commands.clear();
    tap(sf::Keyboard::Q);        // the combat key of attack_0 is for combat mode only
    tap(sf::Keyboard::F, kAlt);  // fishing's key belongs to the auto actions
    EXPECT_TRUE(commands.empty());
}

TEST_F(RoutingTest, CombatModeKeyFiresOncePerPress) {
    press(sf::Keyboard::B, kCtrl);
    // No release came in between, so this press is a repeat and must add nothing. The count stays
    // at 1 until B has been let go.
    press(sf::Keyboard::B, kCtrl);
    EXPECT_EQ(commands.size(), 1u);
    release(sf::Keyboard::B);
    press(sf::Keyboard::B, kCtrl);
    EXPECT_EQ(commands.size(), 2u);
}

TEST_F(RoutingTest, ControlActionsToggleTheirWindows) {
    const struct {
        sf::Keyboard::Key key;
        const char* window;
    } cases[] = {
        {sf::Keyboard::E, "equip"}, {sf::Keyboard::B, "spellbook"}, {sf::Keyboard::O, "settings"},
        {sf::Keyboard::I, "bag"},   {sf::Keyboard::J, "journal"},  // the window's own hotkey
    };
    for (const auto& c : cases) {
        // Each case starts and ends with its window closed, so the first tap must open it and the
        // second must close it.
        ASSERT_FALSE(windowOpen(c.window)) << c.window;
        tap(c.key, kAlt);
        EXPECT_TRUE(windowOpen(c.window)) << c.window;
        tap(c.key, kAlt);
        EXPECT_FALSE(windowOpen(c.window)) << c.window;
    }
}

TEST_F(RoutingTest, SettingsWindowKeysFlipMovementAndPickTheFigureOffline) {
    // The movement choice is read through a free function and is not part of the application
    // object, so the settings are first loaded from this test's own directory.
    loadSettings(dir.path());
    tap(sf::Keyboard::Num3);
    EXPECT_EQ(app->world.walk.figure, 1) << "digits act only while the settings window is open";
    openWindow("settings");
    // The test compares with the value found here and not with a fixed one, so it holds whichever
    // movement mode the settings start with.
    const int movement = getMovementControl();
    tap(sf::Keyboard::M);
    EXPECT_NE(getMovementControl(), movement);
    tap(sf::Keyboard::Num3);
    EXPECT_EQ(app->world.walk.figure, 3);
    // Numpad5 has a key code of its own, so the figure stays at the 3 that Num3 picked.
    tap(sf::Keyboard::Numpad5);
    EXPECT_EQ(app->world.walk.figure, 3) << "the keypad digits are not figure keys";
}

}  // namespace

/*
 * Drives the interface editor's shell without a running application: create, copy, delete,
 * save-as, leaving, the toolbar and menu, the docked list and window order. A test fills a runtime
 * with windows, starts the editor on it in a temporary folder, then acts through input events or
 * direct calls. Results are read from the editor's state, from the runtime's profile and, where
 * saving matters, back from the files on disk. Most tests call open() first, because the editor
 * works on the runtime's windows through a pointer.
 */
#include "base/settings.hpp"
#include "base/settings_files.hpp"
#include "base/settings_schema.hpp"
#include "platform/atomic_file.hpp"
#include "platform/input_event.hpp"
#include "tools/ui_editor/dialogs/editor_dialogs.hpp"
#include "tools/ui_editor/editor_toolbar.hpp"
#include "tools/ui_editor/ui_editor_input.hpp"
#include "tools/ui_editor/ui_editor_state.hpp"
#include "tools/ui_editor/windows_list.hpp"
#include "ui/model/profile_reader.hpp"
#include "ui/runtime/runtime.hpp"
#include "widgets/event_builders.hpp"

#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace tavri::test;

// Literal positions in the tests follow from this size: the settings panel's 1584 is 1600 less 8
// on each side, and its 844 is 900 less 48 above and 8 below.
const sf::Vector2u kScreen{1600, 900};

// The per-language display texts are left unset, which the copy test relies on when it expects an
// empty Russian text.
KivaUiWindowDefinition window(const std::string& name, KivaUiWindowType type = KivaUiWindowType::user_window) {
    KivaUiWindowDefinition w;
    w.system_name = name;
    w.display_name = name;
    w.type = type;
    return w;
}

// Members are destroyed in reverse order, so the editor goes before the runtime it points to, and
// the folder goes last.
class UiEditorShell : public ::testing::Test {
protected:
    // The reset takes no object, so the settings are shared by the tests in the process; resetting
    // on both sides keeps one test's saved choices out of the next.
    void SetUp() override { resetSettingsToDefaults(); }
    void TearDown() override { resetSettingsToDefaults(); }

    void open(std::vector<KivaUiWindowDefinition> windows) {
        setDataRoot(runtime, dir.path());
        runtime.profile.windows = std::move(windows);
        // The windows were assigned straight into the profile, so the runtime is rebuilt from them
        // before the editor starts.
        rebuildRuntimeWindows(runtime);
        initUiEditor(
            editor, &runtime, dir.path(), [this] { ++exits; }, nullptr);
    }
    // Names come in profile order, so comparing them checks the position of a window as well as
    // its presence.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& w : runtime.profile.windows) out.push_back(w.system_name);
        return out;
    }
    // The result tells whether the editor took the event; once it is closed, events are refused.
    bool send(const KivaInputEvent& e) { return handleUiEditorEvent(editor, e, kScreen, nullptr, nullptr); }
    // Looks the index up afresh, since copies, deletions and moves shift it.
    void select(const std::string& name) { editor.selectedWindow = findWindowIndex(runtime, name); }
    // A press on one of the windows list's buttons, by its row and left offset.
    void pressListButton(float dx, int row) {
        const KivaWindowsListGeometry g = windowsListGeometry(editor, kScreen);
        // The buttons start 150 above the panel's bottom, 28 apart, and the press lands 12 into
        // one: row 2 is 82 above the bottom, row 4 is 26 above it.
        const float y = g.origin.y + g.panelHeight - 150.f + 28.f * static_cast<float>(row) + 12.f;
        // The press counts as taken even when its action is refused, as the structural windows
        // show.
        EXPECT_TRUE(handleWindowsListPress(editor, g.origin.x + dx + 20.f, y, kScreen));
    }

    TempDir dir;
    KivaUiRuntime runtime;
    KivaUiEditorState editor;
    int exits = 0;
};

TEST_F(UiEditorShell, CreateProposesTheNextFreeNameRefusesBadOnesAndWritesTheProfile) {
    open({window("window_0"), window("window_1")});
    openCreateWindowDialog(editor);
    EXPECT_EQ(editor.createSystemNameField.text, "window_2");
    // Field 2 is the display name, so the letters typed below go there and end up as "Ba".
    EXPECT_EQ(editor.createActiveField, 2);

    send(keyPress(sf::Keyboard::Enter));  // blank display name: nothing happens
    EXPECT_TRUE(editor.createDialogOpen);
    EXPECT_EQ(names().size(), 2u);
    send(textEntered('B'));
    send(textEntered('a'));

    struct Case {
        const char* systemName;
        const char* error;
    };
    // The display name is filled by now, so each refusal comes from the system name alone: empty,
    // blank, then taken.
    for (const Case& c : {Case{"", "system_name: only a-z, 0-9, _"}, Case{"   ", "system_name: only a-z, 0-9, _"},
                          Case{"window_1", "system_name already used"}}) {
        setTextFieldText(editor.createSystemNameField, c.systemName);
        send(keyPress(sf::Keyboard::Enter));
        EXPECT_TRUE(editor.createDialogOpen) << c.systemName;
        EXPECT_EQ(editor.createError, c.error) << c.systemName;
    }
    // Tab to the system name: its filter refuses '-' and Cyrillic letters,
    // and the error line says what a name takes.
    send(keyPress(sf::Keyboard::Tab));
    // Sets the text directly, so only the two characters typed next meet the field's filter.
    setTextFieldText(editor.createSystemNameField, "Bag_2");
    send(textEntered('-'));
    send(textEntered(0x0431));
    EXPECT_EQ(editor.createSystemNameField.text, "Bag_2");
    EXPECT_EQ(editor.createError, "system_name: only a-z, 0-9, _");

    send(keyPress(sf::Keyboard::Enter));
    EXPECT_FALSE(editor.createDialogOpen);
    EXPECT_EQ(names(), (std::vector<std::string>{"window_0", "window_1", "Bag_2"}));
    EXPECT_EQ(editor.selectedWindow, 2);
    EXPECT_TRUE(editor.settingsDialogOpen);
    EXPECT_TRUE(editor.statusMessage.empty());

    // Reads the file rather than the runtime: creating a window saves the profile at once, unlike
    // copying one.
    KivaUiProfile written;
    ASSERT_TRUE(readInterfaceProfile(interfaceProfilePath(dir.path(), "default"), written));
    const auto created = std::find_if(written.windows.begin(), written.windows.end(),
                                      [](const auto& w) { return w.system_name == "Bag_2"; });
    ASSERT_NE(created, written.windows.end());
    EXPECT_EQ(created->display_name, "Ba");
    EXPECT_EQ(created->display_name_texts.ru, "Ba");
    // The order is not the list index: the window stands third, at index 2, yet gets 1 beside two
    // windows that were given no order here.
    EXPECT_EQ(created->order, 1);
    EXPECT_FALSE(created->zones.empty());  // title and close zones
    EXPECT_EQ(readSettingsKeyValues(dir.path() / kUserSettingsFileName)["interface_profile"], "default");
}

TEST_F(UiEditorShell, CopiesAreNamedOnAfterTheSourceAndStructuralWindowsStay) {
    KivaUiWindowDefinition bag = window("bag");
    // A locked source can still be copied, and the copy comes out unlocked.
    bag.system_locked = true;
    bag.display_name_texts.en = "Bag";
    open({bag, window("side_panel"), window("field", KivaUiWindowType::game_area)});
    for (int i = 0; i < 3; ++i) {
        // The new copy takes the selection, so the source is chosen again each time; otherwise the
        // second press would copy the copy.
        select("bag");
        pressListButton(144.f, 2);  // +Copy
    }
    // Each copy goes in right after the source, so the newest stands nearest: "bag_Copy" is pushed
    // from index 1 to 3 by the two that follow.
    EXPECT_EQ(names(), (std::vector<std::string>{"bag", "bag_Copy3", "bag_Copy2", "bag_Copy", "side_panel", "field"}));
    const KivaUiWindowDefinition& copy = runtime.profile.windows[3];
    EXPECT_FALSE(copy.system_locked);
    EXPECT_EQ(copy.display_name, "bag_Copy");
    // The suffix goes only on a language text that exists; the empty Russian one stays empty.
    EXPECT_EQ(copy.display_name_texts.en, "Bag_Copy");
    EXPECT_TRUE(copy.display_name_texts.ru.empty());
    EXPECT_EQ(editor.selectedWindow, 1);
    EXPECT_FALSE(std::filesystem::exists(interfaceProfilePath(dir.path(), "default")));  // copying writes nothing

    // "side_panel" has the ordinary window type, so its name must be what protects it, while
    // "field" is made with the game area type.
    for (const char* name : {"side_panel", "field"}) {
        select(name);
        pressListButton(144.f, 2);
        pressListButton(8.f, 4);  // Delete
        EXPECT_FALSE(editor.deleteDialogOpen) << name;
        EXPECT_EQ(names().size(), 6u) << name;
    }
}

TEST_F(UiEditorShell, DeletingTheEditedWindowClosesItsSettingsFirst) {
    open({window("a"), window("b")});
    select("b");
    openSelectedWindowSettings(editor, false);
    ASSERT_TRUE(editor.settingsDialogOpen);
    pressListButton(8.f, 4);
    ASSERT_TRUE(editor.deleteDialogOpen);
    // The Yes button of a 420 by 140 dialog centred on the screen: the press lands at 620, 470.
    const sf::Vector2f yes{(1600.f - 420.f) / 2.f + 30.f, (900.f - 140.f) / 2.f + 90.f};
    send(mousePress(yes.x, yes.y, sf::Mouse::Right));  // any button acts
    EXPECT_FALSE(editor.deleteDialogOpen);
    EXPECT_FALSE(editor.settingsDialogOpen);
    EXPECT_FALSE(editor.settingsEditor.isOpen);
    EXPECT_EQ(names(), (std::vector<std::string>{"a"}));
    // Index 1 went with the deleted window, so the selection falls back to one that exists.
    EXPECT_EQ(editor.selectedWindow, 0);
}

TEST_F(UiEditorShell, SaveAsRefusesTakenAndBadNamesAndProposesACopyName) {
    open({window("a")});
    // With no title, the proposed name does not depend on what a fresh runtime carries.
    runtime.profile.title.clear();
    std::filesystem::create_directories(interfaceProfileDir(dir.path()));
    // The name is taken by a file on disk alone; the runtime was never told of it.
    ASSERT_TRUE(writeFileAtomic(interfaceProfilePath(dir.path(), "taken"), "[profile]\n"));
    openSaveAsDialog(editor);
    EXPECT_EQ(editor.saveAsNameField.text, "interface_copy");
    struct Case {
        const char* name;
        const char* error;
    };
    for (const Case& c : {Case{"taken", "Profile name already exists"}, Case{"two words", "Name: only a-z, 0-9, _"}}) {
        setTextFieldText(editor.saveAsNameField, c.name);
        EXPECT_FALSE(saveProfileAs(editor)) << c.name;
        EXPECT_EQ(editor.saveAsError, c.error) << c.name;
        EXPECT_TRUE(editor.saveAsDialogOpen) << c.name;
    }
    // The name still holds its space here, so the error goes because of the typing, not because
    // the name became valid.
    send(textEntered('x'));  // an accepted character clears the error
    EXPECT_TRUE(editor.saveAsError.empty());
    setTextFieldText(editor.saveAsNameField, "fresh");
    send(keyPress(sf::Keyboard::Enter));
    EXPECT_FALSE(editor.saveAsDialogOpen);
    // Saving under a new name also moves the runtime and the user settings over to it.
    EXPECT_EQ(runtime.profileName, "fresh");
    EXPECT_TRUE(std::filesystem::exists(interfaceProfilePath(dir.path(), "fresh")));
    EXPECT_EQ(readSettingsKeyValues(dir.path() / kUserSettingsFileName)["interface_profile"], "fresh");
}

TEST_F(UiEditorShell, AFailedProfileWriteIsShownInTheStatusLine) {
    open({window("a")});
    // A folder where the profile file should be: the write cannot succeed.
    std::filesystem::create_directories(interfaceProfilePath(dir.path(), "default"));
    saveFromToolbar(editor);
    // The line says why; the profile question says it too.
    EXPECT_EQ(editor.statusMessage.rfind("failed to write interface profile: a folder stands where", 0), 0u)
        << editor.statusMessage;
    EXPECT_TRUE(editor.cutSaveDialogOpen);
    EXPECT_EQ(editor.profileQuestion, KivaProfileQuestion::writeFailed);
}

TEST_F(UiEditorShell, EscapeClosesOnlyTheUnsavedDialogAndLeavesWhenNothingIsOpen) {
    open({window("a")});
    editor.unsavedDialogOpen = true;
    // Escape must drop this pending action along with the dialog: the editor stays active and the
    // exit callback is not called.
    editor.pendingAction = KivaUiEditorPendingAction::LeaveEditor;
    EXPECT_TRUE(send(keyPress(sf::Keyboard::Escape)));
    EXPECT_FALSE(editor.unsavedDialogOpen);
    EXPECT_TRUE(editor.active);
    EXPECT_EQ(exits, 0);

    EXPECT_TRUE(send(keyPress(sf::Keyboard::Escape)));
    EXPECT_FALSE(editor.active);
    EXPECT_EQ(exits, 1);
    EXPECT_FLOAT_EQ(runtime.topInset, 0.f);
    // No save was asked for, and opening writes no file, so the profile was written on the way
    // out.
    EXPECT_TRUE(std::filesystem::exists(interfaceProfilePath(dir.path(), "default")));
    EXPECT_FALSE(send(keyPress(sf::Keyboard::Escape)));  // closed: nothing is taken
}

TEST_F(UiEditorShell, TheToolbarStripEndsAtFortyAndTheMenuRowsSplitAtFiftyEight) {
    // The strip includes its lower edge: 40 is on it, 40.5 is not.
    for (const auto& [y, on] : std::vector<std::pair<float, bool>>{{39.f, true}, {40.f, true}, {40.5f, false}})
        EXPECT_EQ(isOnEditorToolbar(y), on) << y;
    open({window("a")});
    struct Case {
        float y;
        KivaUiLangMode languageMode;
        bool profilePage;
    };
    // A row's first pixel belongs to that row: 58 opens the second and 82, which is 24 further
    // down, the third.
    for (const Case& c : {Case{57.f, KivaUiLangMode::system, false}, Case{58.f, KivaUiLangMode::interface, false},
                          Case{82.f, KivaUiLangMode::closed, true}}) {
        // A press changes the page and closes the menu, so each case starts from the same closed
        // state.
        editor.languageEditors.mode = KivaUiLangMode::closed;
        editor.profilePage.open = false;
        editor.editorMenuOpen = true;
        EXPECT_TRUE(routeEditorLeftPress(editor, 100.f, c.y, kScreen)) << c.y;
        EXPECT_EQ(editor.languageEditors.mode, c.languageMode) << c.y;
        EXPECT_EQ(editor.profilePage.open, c.profilePage) << c.y;
        EXPECT_FALSE(editor.editorMenuOpen) << c.y;
    }
}

TEST_F(UiEditorShell, PanelsFollowTheDockedList) {
    open({window("a"), window("b")});
    const auto docked = layoutLanguageButtons(1600.f, true);
    EXPECT_FLOAT_EQ(docked[0].left, 912.f);
    // The buttons end at 1284, like the settings panel (8 + 1276), which leaves a gap of 8 before
    // the list at 1292.
    EXPECT_FLOAT_EQ(docked[3].left + docked[3].width, 1284.f);
    editor.settingsDialogOpen = true;
    EXPECT_EQ(windowSettingsPanelRect(editor, kScreen), sf::FloatRect(8.f, 48.f, 1276.f, 844.f));
    // A press on the list's title strip pins it; the panel then spans to W - 8.
    EXPECT_TRUE(handleWindowsListPress(editor, 1400.f, 60.f, kScreen));
    EXPECT_FALSE(editor.windowsListDocked);
    EXPECT_EQ(windowSettingsPanelRect(editor, kScreen), sf::FloatRect(8.f, 48.f, 1584.f, 844.f));
    // Once undocked, the list uses its stored position, which starts where it stood docked, so it
    // does not jump.
    EXPECT_EQ(windowsListOrigin(kScreen, false, {editor.windowsListX, editor.windowsListY}),
              sf::Vector2f(1292.f, 48.f));
    editor.settingsDialogOpen = false;
    EXPECT_EQ(windowSettingsPanelRect(editor, kScreen), sf::FloatRect());
}

TEST_F(UiEditorShell, MovesSwapNeighboursRenumberAndClampTheSelection) {
    open({window("a"), window("b"), window("c")});
    // An index past the end is deliberate: the move must bring it into range before using it.
    editor.selectedWindow = 7;
    moveSelectedWindow(editor, 1);  // past the end: clamped to the last, which cannot go down
    EXPECT_EQ(editor.selectedWindow, 2);
    EXPECT_EQ(names(), (std::vector<std::string>{"a", "b", "c"}));
    moveSelectedWindow(editor, -1);
    EXPECT_EQ(names(), (std::vector<std::string>{"a", "c", "b"}));
    EXPECT_EQ(editor.selectedWindow, 1);
    // After a swap, each window's order equals its index again.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(runtime.profile.windows[static_cast<std::size_t>(i)].order, i);
}

}  // namespace

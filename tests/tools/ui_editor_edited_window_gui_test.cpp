// The window the settings dialog edits, in the running client: its edits
// survive a copy of it made meanwhile (every way of saving lands on it, a
// deleted copy leaves it open), a drop-down choice made with the keys counts
// when Close asks, Load asks before the edits are dropped, and another window
// pressed in the list opens after the question's Save.
#include "tools/ui_editor/dialogs/editor_dialogs.hpp"
#include "tools/ui_editor/main_tab.hpp"
#include "tools/ui_editor/settings_dialog_frame.hpp"
#include "tools/ui_editor/ui_editor_state.hpp"
#include "tools/ui_editor/windows_list.hpp"
#include "ui/model/profile_reader.hpp"
#include "ui/runtime/profile_io.hpp"

#include "app/window_settings_script.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

using namespace tavri::test;

namespace {

using EditedWindowTest = DemoRootAppTest;

constexpr float kButtonX = 20.f;  // probe_button's x in probeWindow

sf::Vector2f centre(const sf::FloatRect& r) { return {r.left + r.width / 2.f, r.top + r.height / 2.f}; }

// A press on one of the windows list's buttons, by its row and left offset.
void pressListButton(KivaApplication& app, float dx, int row) {
    const KivaWindowsListGeometry g = windowsListGeometry(app.uiEditor, kScreen);
    press(app, {g.origin.x + dx + 20.f, g.origin.y + g.panelHeight - 150.f + 28.f * static_cast<float>(row) + 12.f});
}

void pressBottomBar(KivaApplication& app, std::size_t button) {
    press(app, centre(layoutBottomBar(dialogOf(app), app.defaultFont).rects[button]));
}

void pressUnsavedButton(KivaApplication& app, sf::FloatRect KivaUnsavedDialogLayout::*button) {
    press(app, centre(layoutUnsavedDialog(kScreen, app.defaultFont).*button));
}

// A step: the zones tab, then the selected zone (probe_button) three pixels
// to the right by the arrow key.
bool moveButtonByKeys(KivaApplication& app) {
    press(app, centre(settingsTabRect(dialogOf(app), KivaSettingsTab::zones)));
    for (int i = 0; i < 3; ++i) pressKey(app, sf::Keyboard::Right);
    const KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
    EXPECT_EQ(e.workingWindow.zones[0].x, kButtonX + 3.f);
    return true;
}

// A press on the windows list's row, where it is drawn.
void pressWindowRow(KivaApplication& app, int row) {
    const KivaWindowsListGeometry g = windowsListGeometry(app.uiEditor, kScreen);
    const float y = g.listTop + 22.f * static_cast<float>(row) - app.uiEditor.windowsListScroll.offset + 10.f;
    EXPECT_TRUE(y > g.listTop && y < g.listTop + g.listHeight) << "row " << row << " off the list";
    press(app, {g.origin.x + 150.f, y});
}

float savedButtonX(const std::filesystem::path& root, const std::string& window) {
    KivaUiProfile profile;
    const KivaUiWindowDefinition* w = savedWindow(root, window, profile);
    return w && !w->zones.empty() ? w->zones[0].x : -1.f;
}

// The edited window is copied from the windows list, so the copy is the
// selected window while the dialog still edits the original: every way of
// saving stores the original's edits, and deleting the copy leaves them open.
TEST_F(EditedWindowTest, EverySaveAfterACopyStoresTheEditedWindow) {
    struct Case {
        const char* name;
        std::function<void(KivaApplication&, const std::string&)> save;  // given the edited window's name
    };
    const std::vector<Case> cases = {
        {"bottom bar", [](KivaApplication& app, const std::string&) { pressBottomBar(app, 4); }},
        {"Ctrl+S", [](KivaApplication& app, const std::string&) { pressControlKey(app, sf::Keyboard::S); }},
        {"toolbar",
         [](KivaApplication& app, const std::string&) {
             press(app, {180.f, 20.f});
         }},
        {"unsaved question",
         [](KivaApplication& app, const std::string&) {
             pressBottomBar(app, 6);  // Close asks first
             EXPECT_TRUE(app.uiEditor.unsavedDialogOpen);
             pressUnsavedButton(app, &KivaUnsavedDialogLayout::save);
         }},
        {"copy deleted first",
         [](KivaApplication& app, const std::string& name) {
             pressListButton(app, 8.f, 4);  // Delete, on the selected copy
             EXPECT_TRUE(app.uiEditor.deleteDialogOpen);
             press(app, {(1600.f - 420.f) / 2.f + 30.f, (900.f - 140.f) / 2.f + 90.f});  // Yes
             const auto& windows = app.runtime.profile.windows;
             EXPECT_TRUE(std::none_of(windows.begin(), windows.end(), [&](const KivaUiWindowDefinition& w) {
                 return w.system_name == name + "_Copy";
             }));
             EXPECT_TRUE(app.uiEditor.settingsDialogOpen);
             EXPECT_TRUE(isDirty(app.uiEditor.settingsEditor));
             pressBottomBar(app, 4);
         }},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        // Each case its own window: the profile file keeps the earlier ones.
        const std::string name = "probe_orig" + std::to_string(i);
        bool done = false;
        const std::vector<AppStep> steps = {
            openOn(probeWindow(name, KivaUiWindowType::user_window)), moveButtonByKeys,
            [&](KivaApplication& app) {
                pressListButton(app, 144.f, 2);  // +Copy
                const auto& windows = app.runtime.profile.windows;
                EXPECT_EQ(windows[static_cast<std::size_t>(app.uiEditor.selectedWindow)].system_name, name + "_Copy");
                EXPECT_EQ(app.uiEditor.settingsEditor.workingWindow.system_name, name);
                return true;
            },
            [&](KivaApplication& app) {
                c.save(app, name);
                EXPECT_EQ(app.uiEditor.statusMessage, "");
                EXPECT_FALSE(isDirty(app.uiEditor.settingsEditor));
                EXPECT_EQ(savedButtonX(root->path(), name), kButtonX + 3.f);
                // The copy, when kept, is the window as it was stored before the edit.
                const bool copyKept = std::string(c.name) != "copy deleted first";
                EXPECT_EQ(savedButtonX(root->path(), name + "_Copy"), copyKept ? kButtonX : -1.f);
                done = true;
                return true;
            }};
        runAppScript(steps, 400);
        EXPECT_TRUE(done);
    }
}

// A choice moved to with the arrow keys in an open drop-down is the value
// Close asks about, and the value the question's Save stores.
TEST_F(EditedWindowTest, AKeyChosenDropDownValueMakesCloseAsk) {
    bool done = false;
    KivaUiReopenPolicy chosen = KivaUiReopenPolicy::toggle;
    const std::vector<AppStep> steps = {
        openOn(probeWindow("probe_reopen", KivaUiWindowType::user_window)),
        [&](KivaApplication& app) {
            KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
            const sf::FloatRect col = leftColumnsRect(layoutSettingsColumns(e, previewPanelRect(dialogOf(app))));
            press(app, {col.left + mainTabLabelWidth() + 30.f, col.top + 4.f + 26.f * 3.f + 11.f});  // reopen
            EXPECT_TRUE(e.dropdown.open);
            EXPECT_EQ(e.workingWindow.reopen, KivaUiReopenPolicy::toggle);
            pressKey(app, sf::Keyboard::Down);
            EXPECT_TRUE(e.dropdown.open);
            pressBottomBar(app, 6);  // Close
            EXPECT_FALSE(e.dropdown.open);
            EXPECT_TRUE(app.uiEditor.unsavedDialogOpen);
            EXPECT_TRUE(app.uiEditor.settingsDialogOpen);
            chosen = e.workingWindow.reopen;
            EXPECT_NE(chosen, KivaUiReopenPolicy::toggle);
            return true;
        },
        [&](KivaApplication& app) {
            screenshot(app, "edited_window_close_asks.png");
            pressUnsavedButton(app, &KivaUnsavedDialogLayout::save);
            EXPECT_FALSE(app.uiEditor.settingsDialogOpen);
            KivaUiProfile profile;
            const KivaUiWindowDefinition* saved = savedWindow(root->path(), "probe_reopen", profile);
            EXPECT_NE(saved, nullptr);
            if (saved) {
                EXPECT_EQ(saved->reopen, chosen);
            }
            done = true;
            return true;
        }};
    runAppScript(steps, 400);
    EXPECT_TRUE(done);
}

// The toolbar's Load with unsaved edits asks first; each answer does what it
// does for the other guarded actions, and the profile list opens after Save
// or Revert.
TEST_F(EditedWindowTest, LoadAsksBeforeTheEditsAreDropped) {
    struct Case {
        const char* name;
        sf::FloatRect KivaUnsavedDialogLayout::*button;
        bool listOpens;
        float workingX, savedX;  // the button's x in the dialog and in the file afterwards
    };
    const Case cases[] = {
        {"save", &KivaUnsavedDialogLayout::save, true, kButtonX + 3.f, kButtonX + 3.f},
        {"revert", &KivaUnsavedDialogLayout::revert, true, kButtonX, -1.f},
        {"resume", &KivaUnsavedDialogLayout::resume, false, kButtonX + 3.f, -1.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = std::string("probe_") + c.name;  // the profile file keeps earlier cases' windows
        bool done = false;
        const std::vector<AppStep> steps = {
            openOn(probeWindow(name, KivaUiWindowType::user_window)), moveButtonByKeys, [&](KivaApplication& app) {
                // Another profile for the list, which reads the folder as it opens.
                std::filesystem::copy_file(interfaceProfilePath(root->path(), "default"),
                                           interfaceProfilePath(root->path(), "other"),
                                           std::filesystem::copy_options::overwrite_existing);
                press(app, {420.f, 20.f});  // Load
                EXPECT_TRUE(app.uiEditor.unsavedDialogOpen);
                EXPECT_FALSE(app.uiEditor.loadDialogOpen);
                pressUnsavedButton(app, c.button);
                EXPECT_FALSE(app.uiEditor.unsavedDialogOpen);
                EXPECT_EQ(app.uiEditor.loadDialogOpen, c.listOpens);
                EXPECT_TRUE(app.uiEditor.settingsDialogOpen);
                EXPECT_EQ(app.uiEditor.settingsEditor.workingWindow.zones[0].x, c.workingX);
                EXPECT_EQ(savedButtonX(root->path(), name), c.savedX);
                if (!c.listOpens) {
                    done = true;
                    return true;
                }
                // The list loads the other profile.
                const std::vector<std::string> names = listInterfaceProfiles(root->path());
                const auto at = std::find(names.begin(), names.end(), "other");
                EXPECT_NE(at, names.end());
                const float row = static_cast<float>(at - names.begin());
                press(app, {(1600.f - 400.f) / 2.f + 100.f, (900.f - 300.f) / 2.f + 44.f + 28.f * row + 12.f});
                EXPECT_FALSE(app.uiEditor.loadDialogOpen);
                EXPECT_EQ(app.runtime.profileName, "other");
                done = true;
                return true;
            }};
        runAppScript(steps, 400);
        EXPECT_TRUE(done);
    }
}

// Another window's row pressed while the dialog holds edits: after the
// question's Save the pressed window opens, though the save re-sorts the list
// (a copy goes to its place at the end, renamed or not).
TEST_F(EditedWindowTest, SaveBeforeAnotherWindowOpensThePressedOne) {
    struct Case {
        const char* name;
        bool renameCopy;  // the copy is opened, edited and renamed; else the original keeps the edits
    };
    const Case cases[] = {{"copy made after the edit", false}, {"copy renamed and edited", true}};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        // Each case its own windows: the profile file keeps the earlier ones.
        const std::string first = "probe_first" + std::to_string(i), second = "probe_second" + std::to_string(i);
        const std::string edited = c.renameCopy ? first + "_Copy_x" : first;
        int row = -1;  // the first window's row; the second's is two below once the copy sits between
        std::vector<std::string> drawn;
        bool done = false;
        const std::vector<AppStep> steps = {
            [&](KivaApplication& app) {
                if (!app.mapImagesReady) return false;
                const sf::FloatRect b = kTitleUiEditorRect;
                pressAt(app, static_cast<int>(b.left + b.width / 2), static_cast<int>(b.top + b.height / 2));
                EXPECT_TRUE(app.uiEditor.active);
                auto& windows = app.runtime.profile.windows;
                KivaUiWindowDefinition a = probeWindow(first, KivaUiWindowType::user_window);
                KivaUiWindowDefinition z = probeWindow(second, KivaUiWindowType::user_window);
                a.order = nextWindowOrder(windows);
                z.order = a.order + 1;
                // Other names in the list than in the dialog, so the dialog's are told apart.
                a.display_name = "First";
                z.display_name = "Second";
                windows.push_back(a);
                windows.push_back(z);
                reloadWindowsFromProfile(app.runtime, true);
                row = static_cast<int>(windows.size()) - 2;
                return true;
            },
            [&](KivaApplication& app) {
                pressWindowRow(app, row);
                EXPECT_EQ(app.uiEditor.settingsEditor.openedName, first);
                if (!c.renameCopy) return moveButtonByKeys(app);
                pressListButton(app, 144.f, 2);  // +Copy, then the copy opened from its row
                pressBottomBar(app, 6);
                EXPECT_FALSE(app.uiEditor.settingsDialogOpen);
                pressWindowRow(app, row + 1);
                EXPECT_EQ(app.uiEditor.settingsEditor.openedName, first + "_Copy");
                return true;
            },
            [&](KivaApplication& app) {
                if (!c.renameCopy) {
                    pressListButton(app, 144.f, 2);  // +Copy
                    return true;
                }
                moveButtonByKeys(app);
                press(app, centre(settingsTabRect(dialogOf(app), KivaSettingsTab::window)));
                const sf::FloatRect col = leftColumnsRect(
                    layoutSettingsColumns(app.uiEditor.settingsEditor, previewPanelRect(dialogOf(app))));
                press(app, {col.left + mainTabLabelWidth() + 30.f, col.top + 4.f + 11.f});  // system_name
                pressKey(app, sf::Keyboard::End);
                typeText(app, "_x");
                return true;
            },
            [&](KivaApplication& app) {
                const auto& windows = app.runtime.profile.windows;
                EXPECT_EQ(windows[static_cast<std::size_t>(row + 1)].system_name.rfind(first + "_Copy", 0), 0u);
                pressWindowRow(app, row + 2);
                EXPECT_TRUE(app.uiEditor.unsavedDialogOpen);
                pressUnsavedButton(app, &KivaUnsavedDialogLayout::save);
                EXPECT_EQ(app.uiEditor.statusMessage, "");
                EXPECT_TRUE(app.uiEditor.settingsDialogOpen);
                const KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
                EXPECT_EQ(e.openedName, second);
                EXPECT_EQ(e.workingWindow.system_name, second);
                EXPECT_FALSE(isDirty(e));
                EXPECT_EQ(windows[static_cast<std::size_t>(app.uiEditor.selectedWindow)].system_name, second);
                EXPECT_EQ(savedButtonX(root->path(), edited), kButtonX + 3.f);
                EXPECT_EQ(savedButtonX(root->path(), first + "_Copy"), c.renameCopy ? -1.f : kButtonX);
                press(app, centre(settingsTabRect(dialogOf(app), KivaSettingsTab::window)));
                recordDrawnTexts(app, drawn);
                return true;
            },
            [&](KivaApplication&) {
                // The dialog's system_name row shows the pressed window.
                EXPECT_TRUE(wasDrawn(drawn, second));
                EXPECT_FALSE(wasDrawn(drawn, edited));
                done = true;
                return true;
            }};
        runAppScript(steps, 400);
        EXPECT_TRUE(done);
    }
}

}  // namespace

// The window settings editor's model in the running client: opened and
// closed from the windows list, edited through its operations, saved with
// Ctrl+S, reverted with Ctrl+Z, and the profile written on leaving read back.
#include "app/application.hpp"
#include "app/title_screen.hpp"
#include "tools/ui_editor/definition_equality.hpp"
#include "tools/ui_editor/inspector/editor_text_fields.hpp"
#include "tools/ui_editor/ui_editor_state.hpp"
#include "tools/ui_editor/windows_list.hpp"
#include "tools/ui_editor/zone_copies.hpp"
#include "tools/ui_editor/inspector/zone_kind_edit.hpp"
#include "tools/ui_editor/zone_layout_ops.hpp"
#include "ui/model/profile_reader.hpp"
#include "ui/runtime/runtime.hpp"

#include "app_script.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

using namespace tavri::test;

namespace {

using WindowSettingsAppTest = DemoRootAppTest;

// The list row pressed below is worked out for this size, so it has to match the size the client
// lays its list out for.
const sf::Vector2u kScreen{1600, 900};

// Gives the first zone with the name, or -1 when there is none; the row search and the check after
// the revert both use that -1 as "absent".
int zoneIndex(const KivaUiWindowDefinition& w, const std::string& name) {
    for (std::size_t i = 0; i < w.zones.size(); ++i)
        if (w.zones[i].system_name == name) return static_cast<int>(i);
    return -1;
}

// The result points into the given profile's own windows, so it is good only while that profile
// lives and its window list is left unchanged.
const KivaUiWindowDefinition* windowNamed(const KivaUiProfile& p, const std::string& name) {
    for (const auto& w : p.windows)
        if (w.system_name == name) return &w;
    return nullptr;
}

// Types into a field id and commits it, as a row press and Tab would.
void type(KivaUiWindowSettingsEditor& e, int id, const std::string& text) {
    // A failed ASSERT returns from this helper alone, so the step that called it carries on with
    // its later edits; the field id is printed to tell which one failed.
    ASSERT_TRUE(beginTextFieldEdit(e, id, {0, 0, 100, 20}, {1, 1}, nullptr, 0, kScreen)) << id;
    setTextFieldText(e.fieldEditor, text);
    commitEditorTextField(e);
}

// The four steps share row, name and rowCentre by reference: the first finds a window and its
// place in the list, the second leaves it open in the settings, the third edits and saves it, the
// fourth reverts and leaves. Each relies on the state the one before left behind, so their order
// matters.
TEST_F(WindowSettingsAppTest, OpenedFromTheListEditedSavedRevertedAndWrittenOnLeaving) {
    const std::filesystem::path profile = interfaceProfilePath(root->path(), "default");
    bool done = false;
    int row = -1;
    std::string name;
    sf::Vector2i rowCentre;
    std::vector<AppStep> steps = {
        [&](KivaApplication& app) {
            // The title button is pressed only once the map images are ready; until then the step
            // reports itself unfinished.
            if (!app.mapImagesReady) return false;
            const sf::FloatRect b = kTitleUiEditorRect;
            pressAt(app, static_cast<int>(b.left + b.width / 2), static_cast<int>(b.top + b.height / 2));
            EXPECT_TRUE(app.uiEditor.active);
            // The first window of the default profile with a title bar and a close button.
            const auto& windows = app.runtime.profile.windows;
            // The row < 0 condition ends the search at the first match, so later windows with the
            // same two zones cannot replace it.
            for (std::size_t i = 0; i < windows.size() && row < 0; ++i)
                if (zoneIndex(windows[i], "title_bar") >= 0 && zoneIndex(windows[i], "btn_close") >= 0)
                    row = static_cast<int>(i);
            EXPECT_GE(row, 0);
            // EXPECT does not stop the step, and a row of -1 must not be used as an index below.
            if (row < 0) return true;
            name = windows[static_cast<std::size_t>(row)].system_name;
            const KivaWindowsListGeometry g = windowsListGeometry(app.uiEditor, kScreen);
            // Rows are 22 pixels apart and the press lands 10 pixels into one: row 3 gives listTop
            // + 66 + 10, or 76 below the list's top.
            rowCentre = {static_cast<int>(g.origin.x + 150.f), static_cast<int>(g.listTop + 22.f * row + 10.f)};
            return true;
        },
        [&](KivaApplication& app) {
            pressAt(app, rowCentre.x, rowCentre.y);
            EXPECT_TRUE(app.uiEditor.settingsDialogOpen);
            EXPECT_TRUE(app.uiEditor.settingsEditor.isOpen);
            EXPECT_EQ(app.uiEditor.settingsEditor.workingWindow.system_name, name);
            pressAt(app, rowCentre.x, rowCentre.y);  // just opened: not dirty, closes at once
            EXPECT_FALSE(app.uiEditor.unsavedDialogOpen);
            EXPECT_FALSE(app.uiEditor.settingsDialogOpen);
            // Opened again because the next step edits the window through this dialog.
            pressAt(app, rowCentre.x, rowCentre.y);
            EXPECT_TRUE(app.uiEditor.settingsDialogOpen);
            return true;
        },
        [&](KivaApplication& app) {
            KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
            const int close = zoneIndex(e.workingWindow, "btn_close");
            const int copy = duplicateZone(e, close, true);
            // The copy has to be selected before the zone fields are typed into, so that the
            // original close button stays as it was.
            selectSingleZone(e, copy);
            type(e, 19, "2");
            setZoneKind(e, KivaUiZoneKind::tabs);
            // Too small on purpose: the saved window is expected to be 40 wide, not 30, with the
            // title bar narrowed to the same 40.
            type(e, 7, "30");
            // Above what a colour channel holds; the saved opacity is expected to stop at 255.
            type(e, 3, "300");
            // The empty middle part counts as zero, giving left 4, top 0 and right 8 in the saved
            // inset.
            type(e, 91, "4,,8");
            EXPECT_TRUE(hasUnsavedChanges(e));
            pressControlKey(app, sf::Keyboard::S);
            EXPECT_TRUE(app.uiEditor.statusMessage.empty()) << app.uiEditor.statusMessage;
            EXPECT_FALSE(hasUnsavedChanges(e));
            // Read into a fresh profile, so the checks below see what reached the disk and not the
            // editor's memory.
            KivaUiProfile written;
            EXPECT_TRUE(readInterfaceProfile(profile, written));
            const KivaUiWindowDefinition* w = windowNamed(written, name);
            EXPECT_NE(w, nullptr);
            if (!w) return true;
            EXPECT_EQ(w->width, 40.f);
            EXPECT_EQ(w->zones[static_cast<std::size_t>(zoneIndex(*w, "btn_close"))].x, 10.f);
            EXPECT_EQ(w->zones[static_cast<std::size_t>(zoneIndex(*w, "title_bar"))].w, 40.f);
            const int saved = zoneIndex(*w, "btn_close_copy");
            EXPECT_GE(saved, 0);
            if (saved >= 0) {
                const KivaUiZoneDefinition& z = w->zones[static_cast<std::size_t>(saved)];
                EXPECT_EQ(z.w, 4.f);
                EXPECT_EQ(z.kind, KivaUiZoneKind::tabs);
                EXPECT_TRUE(colorEquals(z.bg_color, makeUiColor(40, 46, 58)));  // the tab host look
            }
            EXPECT_EQ(w->opacity, 255);
            EXPECT_EQ(w->content_inset.left, 4.f);
            EXPECT_EQ(w->content_inset.top, 0.f);
            EXPECT_EQ(w->content_inset.right, 8.f);
            return true;
        },
        [&](KivaApplication& app) {
            KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
            // Zone 1 is picked so that the selection going back to zone 0 after the revert can be
            // seen.
            selectSingleZone(e, 1);
            type(e, 14, "renamed");
            // The revert goes back to the state saved in the step before, which is why nothing
            // counts as unsaved afterwards.
            pressControlKey(app, sf::Keyboard::Z);
            EXPECT_EQ(e.selectedZone, 0);
            EXPECT_EQ(e.selectedZones, std::vector<int>{0});
            EXPECT_EQ(zoneIndex(e.workingWindow, "renamed"), -1);
            EXPECT_FALSE(hasUnsavedChanges(e));
            pressKey(app, sf::Keyboard::Escape);  // closes the settings: nothing unsaved
            EXPECT_FALSE(app.uiEditor.unsavedDialogOpen);
            EXPECT_FALSE(app.uiEditor.settingsDialogOpen);
            pressKey(app, sf::Keyboard::Escape);  // leaves the editor, writing the profile
            EXPECT_FALSE(app.uiEditor.active);
            KivaUiProfile written;
            EXPECT_TRUE(readInterfaceProfile(profile, written));
            // The equal count catches extra windows in the file, while the lookup by name catches
            // missing or altered ones.
            EXPECT_EQ(written.windows.size(), app.runtime.profile.windows.size());
            for (const KivaUiWindowDefinition& w : app.runtime.profile.windows) {
                const KivaUiWindowDefinition* read = windowNamed(written, w.system_name);
                EXPECT_NE(read, nullptr) << w.system_name;
                if (read) {
                    EXPECT_TRUE(windowDefEquals(w, *read)) << w.system_name;
                }
            }
            done = true;
            return true;
        }};
    runAppScript(steps, 400);
    // Set only at the end of the last step, so a script that stops early fails here even if no
    // other check did.
    EXPECT_TRUE(done);
}

}  // namespace

// The click-action sync and spacing dialogs of the window settings editor in
// the running client: drawn over the dialog, answered with real presses and
// keys, the window saved and its `.ui` read back.
#include "app/application.hpp"
#include "app/title_screen.hpp"
#include "platform/clipboard.hpp"
#include "tools/ui_editor/dialogs/click_sync_dialog.hpp"
#include "tools/ui_editor/inspector/editor_text_fields.hpp"
#include "tools/ui_editor/settings_dialog_frame.hpp"
#include "tools/ui_editor/dialogs/spacing_dialog.hpp"
#include "tools/ui_editor/ui_editor_state.hpp"
#include "tools/ui_editor/window_settings_editor.hpp"
#include "tools/ui_editor/inspector/zone_kind_edit.hpp"
#include "ui/model/profile_reader.hpp"
#include "ui/model/zone_presets.hpp"

#include "app_script.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace tavri::test;

namespace {

using ClickSyncDialogAppTest = DemoRootAppTest;

// Both tests measure the settings panel against this size, and the dialog layouts, presses and
// pixel probes are all derived from that rectangle. It has to match the size the client is drawn
// at, or they land beside the controls.
const sf::Vector2u kScreen{1600, 900};

// Layout rectangles are in floats while pressAt takes whole pixels, so the point is rounded to the
// nearest one: 412.5 becomes 413.
void press(KivaApplication& app, sf::Vector2f p) {
    pressAt(app, static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)));
}

sf::Vector2f centre(const sf::FloatRect& r) { return {r.left + r.width / 2.f, r.top + r.height / 2.f}; }

// A box or button shows its fill near its lower left corner, clear of its label.
bool filledWith(const sf::Image& shot, const sf::FloatRect& r, sf::Color fill) {
    // For a box at left 100, top 200 and height 24 the pixel read is (102, 220). The image does
    // not check coordinates itself, so the rectangle has to lie inside the screenshot.
    return near(shot.getPixel(static_cast<unsigned>(r.left + 2.f), static_cast<unsigned>(r.top + r.height - 4.f)), fill,
                6);
}

// Callers read the saved `.ui` straight after this, so index 4 has to remain the save button if
// the bar is ever reordered.
void saveFromBottomBar(KivaApplication& app, const sf::FloatRect& d) {
    const KivaBottomBarLayout bar = layoutBottomBar(d, app.defaultFont);
    press(app, {bar.rects[4].left + 4.f, bar.rects[4].top + 4.f});
}

// Everything but the command keeps its default, so two bindings built from the same text are
// alike. The tests use that to give ON and OFF matching entries.
KivaUiClickBinding command(const std::string& cmd) {
    KivaUiClickBinding b;
    b.act.client_cmd = cmd;
    return b;
}

// Opens the interface editor and the window settings dialog on `window`.
AppStep openOn(const KivaUiWindowDefinition& window) {
    // The window is captured by value because the step runs long after the reference parameter has
    // gone.
    return [window](KivaApplication& app) {
        // Returning false makes the script try the step again. The wait stands before the push
        // below, so waiting adds no second copy of the window.
        if (!app.mapImagesReady) return false;
        pressAt(app, static_cast<int>(kTitleUiEditorRect.left + 4), static_cast<int>(kTitleUiEditorRect.top + 4));
        app.runtime.profile.windows.push_back(window);
        // The editor selects by index, and the window just appended is the last one: with three
        // windows already there it becomes index 3.
        app.uiEditor.selectedWindow = static_cast<int>(app.runtime.profile.windows.size()) - 1;
        openSelectedWindowSettings(app.uiEditor, false);
        return app.uiEditor.settingsEditor.isOpen;
    };
}

// The inspector's client_cmd row committing a text for the ON binding `index`.
void commitCommand(KivaUiWindowSettingsEditor& e, int index, const std::string& text) {
    // These three fields stand in for focusing the row and typing into it. Which state is edited
    // is not set here: callers put editingOnState to true first.
    e.editedClickIndex = index;
    e.activeFieldId = 29;
    e.fieldEditor.text = text;
    commitEditorTextField(e);
}

// The result points into the caller's `profile`, so it is good only while that object lives and
// its window list is unchanged. Null means either that the file could not be read or that no
// window has the name.
const KivaUiWindowDefinition* savedWindow(const std::filesystem::path& root, const std::string& name,
                                          KivaUiProfile& profile) {
    if (!readInterfaceProfile(interfaceProfilePath(root, "default"), profile)) return nullptr;
    const auto it = std::find_if(profile.windows.begin(), profile.windows.end(),
                                 [&](const KivaUiWindowDefinition& w) { return w.system_name == name; });
    return it == profile.windows.end() ? nullptr : &*it;
}

// ON and OFF both start as a, z. ON 0 becomes b and then b2 without touching OFF, and ON 1 is
// deleted together with its OFF match. The file must therefore hold b2 for ON and a for OFF.
TEST_F(ClickSyncDialogAppTest, WithoutSyncRememberedAndADeleteConfirmedByEnterAreSaved) {
    KivaUiWindowDefinition window;
    window.system_name = "probe_sync";
    window.display_name = "probe_sync";
    window.width = 300;
    window.height = 200;
    window.zones = {makeZone("tgl", 20, 40, 120, 26, KivaUiZoneKind::button_on_off)};
    window.zones[0].on.clicks = {command("game:a"), command("game:z")};
    window.zones[0].off.clicks = {command("game:a"), command("game:z")};
    // The expectations sit inside the steps, so a script that stops early would check nothing
    // further. Only the last step sets this flag, and the test fails without it.
    bool done = false;
    // Filled by the second step and read by the later ones, so it has to outlive the steps that
    // capture it.
    sf::FloatRect d;
    std::vector<AppStep> steps = {
        openOn(window),
        [&](KivaApplication& app) {
            KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
            d = windowSettingsPanelRect(app.uiEditor, kScreen);
            selectSingleZone(e, 0);
            e.editingOnState = true;
            commitCommand(e, 0, "game:b");
            EXPECT_TRUE(e.clickSyncOpen);
            return true;
        },
        [&](KivaApplication& app) {
            KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
            // The candidate count is part of the layout, so it is taken from the live editor to
            // get the same rectangles as the dialog on screen.
            const KivaClickSyncLayout l =
                layoutClickSyncDialog(d, true, false, static_cast<int>(e.clickSyncCandidates.size()));
            // Taken one step after the dialog was opened, and before the presses below close it.
            const sf::Image shot = screenshot(app, "click_sync_offer.png");
            EXPECT_TRUE(filledWith(shot, l.dialog, sf::Color{35, 40, 52}));
            EXPECT_TRUE(filledWith(shot, l.update, sf::Color{60, 100, 70}));
            EXPECT_TRUE(filledWith(shot, l.undo, sf::Color{90, 70, 60}));
            // Remember ticked, then "Without sync": later changes of this binding stay on ON.
            press(app, centre(l.remember) - sf::Vector2f(l.remember.width / 2.f - 8.f, 0.f));
            EXPECT_TRUE(e.clickSyncRemember);
            press(app, centre(l.withoutSync));
            EXPECT_FALSE(e.clickSyncOpen);
            commitCommand(e, 0, "game:b2");
            EXPECT_FALSE(e.clickSyncOpen);
            // The zones-tab input deletes ON 1; its OFF match is offered.
            KivaUiZoneDefinition& z = e.workingWindow.zones[0];
            // Copied before the erase, since a reference into the list would no longer refer to
            // this binding, and the offer needs its content to find the OFF match.
            const KivaUiClickBinding removed = z.on.clicks[1];
            z.on.clicks.erase(z.on.clicks.begin() + 1);
            // The list has shifted, so the sync state is told that ON index 1 of zone 0 is gone
            // before anything new is offered.
            dropClickSyncIndex(e, 0, true, 1);
            offerClickDeleteSync(e, removed);
            EXPECT_TRUE(e.clickSyncOpen);
            // The answer remembered for changes of ON 0 does not silence the question about a
            // deletion.
            EXPECT_EQ(e.clickSyncMode, KivaClickSyncMode::remove);
            return true;
        },
        [&](KivaApplication& app) {
            KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
            const KivaClickDeleteLayout l = layoutClickDeleteDialog(d);
            const sf::Image shot = screenshot(app, "click_sync_delete.png");
            EXPECT_TRUE(filledWith(shot, l.yes, sf::Color{60, 100, 70}));
            EXPECT_TRUE(filledWith(shot, l.no, sf::Color{90, 60, 60}));
            pressKey(app, sf::Keyboard::Enter);
            EXPECT_FALSE(e.clickSyncOpen);
            saveFromBottomBar(app, d);
            EXPECT_FALSE(isDirty(e)) << app.uiEditor.statusMessage;
            KivaUiProfile profile;
            // The profile is declared in this step because `w` points into it.
            const KivaUiWindowDefinition* w = savedWindow(root->path(), "probe_sync", profile);
            EXPECT_TRUE(w != nullptr);
            // The fatal assertions of the test library need a function returning void, and a step
            // returns bool. The checks go on after a failure, so each access is guarded by hand.
            if (w && w->zones.size() == 1) {
                const KivaUiZoneDefinition& saved = w->zones[0];
                EXPECT_EQ(saved.on.clicks.size(), 1u);
                EXPECT_EQ(saved.off.clicks.size(), 1u);
                if (!saved.on.clicks.empty()) {
                    EXPECT_EQ(saved.on.clicks[0].act.client_cmd, "game:b2");
                }
                if (!saved.off.clicks.empty()) {
                    EXPECT_EQ(saved.off.clicks[0].act.client_cmd, "game:a");
                }
            }
            // The save forgot the remembered answer: the next change asks again.
            selectSingleZone(e, 0);
            e.editingOnState = true;
            commitCommand(e, 0, "game:b3");
            EXPECT_TRUE(e.clickSyncOpen);
            pressKey(app, sf::Keyboard::Escape);  // undoes the change
            EXPECT_EQ(e.workingWindow.zones[0].on.clicks[0].act.client_cmd, "game:b2");
            done = true;
            return true;
        },
    };
    runAppScript(steps, 400);
    EXPECT_TRUE(done);
}

// The zones are 20 high at y 10, 40 and 90, leaving uneven gaps of 10 and 30. With a spacing of 12
// the first stays put, the second goes to 10 + 20 + 12 = 42 and the third to 42 + 20 + 12 = 74.
TEST_F(ClickSyncDialogAppTest, SpacingBoxRefusesMinusTypedOrPastedAndOkSpacesTheZones) {
    KivaUiWindowDefinition window;
    window.system_name = "probe_spacing";
    window.display_name = "probe_spacing";
    window.width = 300;
    window.height = 300;
    window.zones = {makeZone("a", 10, 10, 40, 20, KivaUiZoneKind::label),
                    makeZone("b", 10, 40, 40, 20, KivaUiZoneKind::label),
                    makeZone("c", 10, 90, 40, 20, KivaUiZoneKind::label)};
    bool done = false;
    sf::FloatRect d;
    std::vector<AppStep> steps = {
        openOn(window),
        [&](KivaApplication& app) {
            KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
            d = windowSettingsPanelRect(app.uiEditor, kScreen);
            e.selectedZones = {0, 1, 2};
            e.selectedZone = 0;
            openSpacingDialog(e, 13);  // the toolbar's vertical spacing
            EXPECT_TRUE(e.spacingDialogOpen);
            return true;
        },
        [&](KivaApplication& app) {
            KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
            const KivaSpacingDialogLayout l = layoutSpacingDialog(d);
            const sf::Image shot = screenshot(app, "spacing_dialog.png");
            EXPECT_TRUE(filledWith(shot, l.dialog, sf::Color{35, 40, 52}));
            EXPECT_TRUE(filledWith(shot, l.ok, sf::Color{60, 100, 70}));
            EXPECT_TRUE(filledWith(shot, l.cancel, sf::Color{90, 60, 60}));
            EXPECT_EQ(e.spacingField.text, "0");
            press(app, {l.field.left + l.field.width - 4.f, l.field.top + 10.f});  // caret to the end
            // Removes the initial 0, so that the texts compared below hold only what was typed or
            // pasted.
            pressKey(app, sf::Keyboard::BackSpace);
            typeText(app, "-1x");
            // The minus and the letter are dropped one by one while the digit between them is
            // kept.
            EXPECT_EQ(e.spacingField.text, "1");
            const std::string clip = "-2";
            EXPECT_TRUE(setClipboardText(clip.data(), clip.size()));
            pressControlKey(app, sf::Keyboard::V);
            // A paste is filtered like typing: "-2" loses its minus and the 2 goes in at the
            // caret, after the 1.
            EXPECT_EQ(e.spacingField.text, "12");
            press(app, centre(l.ok));
            EXPECT_FALSE(e.spacingDialogOpen);
            EXPECT_FLOAT_EQ(e.spacingValue, 12.f);
            EXPECT_FLOAT_EQ(e.workingWindow.zones[1].y, 42.f);
            EXPECT_FLOAT_EQ(e.workingWindow.zones[2].y, 74.f);
            saveFromBottomBar(app, d);
            KivaUiProfile profile;
            const KivaUiWindowDefinition* w = savedWindow(root->path(), "probe_spacing", profile);
            // The null and size tests come first so that zone 2 is read only when it exists.
            // Comparing floats exactly works here because 74 is a whole number.
            EXPECT_TRUE(w && w->zones.size() == 3 && w->zones[2].y == 74.f);
            done = true;
            return true;
        },
    };
    runAppScript(steps, 400);
    EXPECT_TRUE(done);
}

}  // namespace

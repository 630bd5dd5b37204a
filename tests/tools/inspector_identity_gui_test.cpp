// The zone inspector's identity rows in the running client: on the zones
// tab of the window settings dialog, presses on the rows open the tab pages
// dialog (which then takes every event until Escape restores the zone), the
// translations dialog and the hint dialog, whose hint is saved to the
// profile file; the rows a zone's binding adds show on screen.
#include "app/application.hpp"
#include "tools/ui_editor/settings_dialog_frame.hpp"
#include "tools/ui_editor/ui_editor_state.hpp"
#include "tools/ui_editor/dialogs/hint_dialog.hpp"
#include "tools/ui_editor/window_settings_editor.hpp"
#include "ui/model/profile_reader.hpp"
#include "ui/runtime/tabs/tabs_dialog.hpp"

#include "app/window_settings_script.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tavri::test;

namespace {

using InspectorIdentityTest = DemoRootAppTest;
using K = KivaUiZoneKind;

// The key becomes the zone's entity_id, the binding that decides which extra identity rows the
// inspector shows.
KivaUiZoneDefinition zoneOf(const std::string& name, K kind, float y, const std::string& key = {}) {
    KivaUiZoneDefinition z = probeZone(name, y, kind);
    z.entity_id = key;
    return z;
}

// The inspector's rows on screen, not scrolled.
struct InspectorRows {
    float field, width, top;
    // Aims at the middle of a 22 px box: row 5 lies 8 + 130 + 11 = 149 px under the panel's top.
    // Rows are counted from the first identity row, and no scroll offset is subtracted, so the
    // inspector must be at its top.
    sf::Vector2f at(int row, float dx = 4.f) const { return {field + dx, top + 8.f + 26.f * row + 11.f}; }
};

InspectorRows inspectorRows(KivaApplication& app) {
    const KivaSettingsColumns c = layoutSettingsColumns(app.uiEditor.settingsEditor, previewPanelRect(dialogOf(app)));
    const sf::FloatRect panel = inspectorColumnRect(c);
    // The field column is what remains of the inspector after the labels and an 8 px margin at the
    // right.
    return {panel.left + c.labelWidth, c.inspectorWidth - c.labelWidth - 8.f, panel.top};
}

// Switches to the zones tab and selects zone `index`.
AppStep zonesTabOn(int index) {
    // The index is captured by value because the step runs long after this function has returned.
    return [index](KivaApplication& app) {
        KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
        if (e.activeTab != KivaSettingsTab::zones) {
            const sf::FloatRect tab = settingsTabRect(dialogOf(app), KivaSettingsTab::zones);
            press(app, {tab.left + tab.width / 2.f, tab.top + tab.height / 2.f});
        }
        EXPECT_EQ(e.activeTab, KivaSettingsTab::zones);
        // Selects through the editor instead of pressing the list, so these tests do not depend on
        // where a zone's list row lies.
        selectSingleZone(e, index);
        return true;
    };
}

TEST_F(InspectorIdentityTest, TabPagesTranslationsAndHintOpenFromTheirRows) {
    bool done = false;
    KivaUiWindowDefinition window = probeWindow("probe_ident", KivaUiWindowType::user_window);
    KivaUiZoneDefinition host = zoneOf("tab_host", K::tabs, 120);
    // Starts with one page, so that adding one (2) and undoing it (1) are both visible in the
    // count.
    host.tab_pages.resize(1);
    window.zones.push_back(host);
    // The host comes after the zones probeWindow brings, so its index is computed rather than
    // fixed.
    const int hostIndex = static_cast<int>(window.zones.size()) - 1;
    std::vector<AppStep> steps = {
        openOn(window),
        zonesTabOn(hostIndex),
        [&](KivaApplication& app) {
            KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
            // The row number holds for a tabs zone set up like this one; a row added above it in
            // the inspector shifts it.
            press(app, inspectorRows(app).at(18));  // "Вкладки…"
            EXPECT_TRUE(e.tabPagesDialog.open);
            EXPECT_EQ(e.tabPagesDialog.zoneIndex, hostIndex);
            return e.tabPagesDialog.open;
        },
        [&](KivaApplication& app) {
            KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
            // The dialog's layout depends on how many languages it lists, so the count comes from
            // the open dialog itself.
            const KivaUiTabsDialogLayout l =
                tabsDialogLayout(dialogOf(app), static_cast<int>(e.tabPagesDialog.languages.size()));
            press(app, {l.newLast.left + 8.f, l.newLast.top + 8.f});
            // Counted before the keys are sent: if Delete got past the dialog to the zones tab,
            // the selected host zone would be removed.
            const std::size_t zones = e.workingWindow.zones.size();
            EXPECT_EQ(e.workingWindow.zones[static_cast<std::size_t>(hostIndex)].tab_pages.size(), 2u);
            // The dialog takes the keys the zones tab would act on.
            pressKey(app, sf::Keyboard::Delete);
            pressKey(app, sf::Keyboard::Left);
            EXPECT_EQ(e.workingWindow.zones.size(), zones);
            // Escape undoes the page added above and closes this dialog alone; the settings dialog
            // under it stays open.
            pressKey(app, sf::Keyboard::Escape);
            EXPECT_FALSE(e.tabPagesDialog.open);
            EXPECT_TRUE(e.isOpen);
            EXPECT_EQ(e.workingWindow.zones[static_cast<std::size_t>(hostIndex)].tab_pages.size(), 1u);
            return true;
        },
        zonesTabOn(0),
        [&](KivaApplication& app) {
            KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
            const InspectorRows rows = inspectorRows(app);
            // 14 px in from the field's right end lies the button, not the text. That the
            // display_name edit, field 15, is not active afterwards shows the press was not taken
            // for a caret placement.
            press(app, rows.at(1, rows.width - 14.f));  // display_name's TR button
            EXPECT_TRUE(e.translationOpen);
            EXPECT_EQ(e.translationField, 2);
            EXPECT_NE(e.activeFieldId, 15);
            pressKey(app, sf::Keyboard::Escape);
            EXPECT_FALSE(e.translationOpen);
            return true;
        },
        [&](KivaApplication& app) {
            KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
            press(app, inspectorRows(app).at(5));  // hint
            EXPECT_TRUE(e.hintDialogOpen);
            // The typed text goes to the field holding the focus; the check on the saved file
            // shows that this is the ru text.
            EXPECT_EQ(e.hintFocus, 1);
            typeText(app, "tip");
            const KivaHintDialogLayout l = layoutZoneHintDialog(dialogOf(app));
            press(app, {l.save.left + 8.f, l.save.top + 8.f});
            EXPECT_FALSE(e.hintDialogOpen);
            const KivaBottomBarLayout bar = layoutBottomBar(dialogOf(app), app.defaultFont);
            press(app, {bar.rects[4].left + 4.f, bar.rects[4].top + 4.f});
            // A successful save leaves the editor clean. The status message is printed on failure,
            // as it may tell why the save did not go through.
            EXPECT_FALSE(isDirty(e)) << app.uiEditor.statusMessage;
            KivaUiProfile profile;
            const KivaUiWindowDefinition* saved = savedWindow(root->path(), "probe_ident", profile);
            // Read back from the profile on disk, so the hint has passed through the dialog, the
            // working window and the file. The null check comes first because the window may not
            // have been saved.
            EXPECT_TRUE(saved && saved->zones[0].hint.text.ru == "tip");
            done = true;
            return true;
        },
    };
    runAppScript(steps, 400);
    EXPECT_TRUE(done);
}

TEST_F(InspectorIdentityTest, BindingAndTabRowsShowOnScreen) {
    bool done = false;
    KivaUiWindowDefinition window = probeWindow("probe_rows", KivaUiWindowType::user_window);
    // The steps reach the four added zones as 2 to 5, which relies on probeWindow bringing two
    // zones of its own. The first three differ in their binding, and with it in the rows they
    // show.
    window.zones.push_back(zoneOf("item_name", K::text_line, 120, "ItemInstance.Name"));
    window.zones.push_back(zoneOf("player_name", K::text_line, 140, "Player.Name"));
    window.zones.push_back(zoneOf("team", K::text_area, 160, "Team.Members"));
    KivaUiZoneDefinition trapezoid = zoneOf("strip", K::tabs, 180);
    trapezoid.tab_style = KivaUiTabStyle::trapezoid;
    // Trapezoid tabs are the case under test: they show no rotate switch, and pressing their
    // placement opens no list.
    trapezoid.tab_placement = KivaUiTabPlacement::left;
    window.zones.push_back(trapezoid);
    const auto pixel = [](KivaApplication& app, sf::Vector2f p, const std::string& shotName) {
        // Every call takes a new shot, so the pixel shows the zone selected by the step before it.
        const sf::Image shot = screenshot(app, shotName);
        return shot.getPixel(static_cast<unsigned>(p.x), static_cast<unsigned>(p.y));
    };
    std::vector<AppStep> steps = {
        openOn(window),
        zonesTabOn(2),
        [&](KivaApplication& app) {
            // The rarity switch below the editable row: OFF.
            EXPECT_TRUE(near(pixel(app, inspectorRows(app).at(8), "inspector_rarity.png"), {70, 55, 55}));
            return true;
        },
        zonesTabOn(3),
        [&](KivaApplication& app) {
            // The same row as for the item binding. Without the rarity switch, its off fill must
            // not be found there.
            EXPECT_FALSE(near(pixel(app, inspectorRows(app).at(8), "inspector_no_rarity.png"), {70, 55, 55}));
            return true;
        },
        zonesTabOn(4),
        [&](KivaApplication& app) {
            // The leader prefix row carries a translation button at its right end.
            const InspectorRows rows = inspectorRows(app);
            const sf::Color tr = pixel(app, rows.at(7, rows.width - 14.f), "inspector_leader.png");
            // The button has two fills, and either one proves it is there.
            EXPECT_TRUE(near(tr, {55, 75, 110}) || near(tr, {120, 70, 55}));
            return true;
        },
        zonesTabOn(5),
        [&](KivaApplication& app) {
            // No rotate switch: the row after placement is the lines box.
            const sf::Color lines = pixel(app, inspectorRows(app).at(6), "inspector_trapezoid.png");
            // Neither the off nor the on fill of a switch may be here, so a rotate switch would be
            // caught in both states.
            EXPECT_FALSE(near(lines, {70, 55, 55}));
            EXPECT_FALSE(near(lines, {60, 100, 70}));
            press(app, inspectorRows(app).at(5));  // the placement takes the press without a list
            EXPECT_FALSE(app.uiEditor.settingsEditor.dropdown.open);
            done = true;
            return true;
        },
    };
    runAppScript(steps, 400);
    EXPECT_TRUE(done);
}

}  // namespace

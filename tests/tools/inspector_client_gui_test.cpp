// The zone inspector in the running client: presses on the zones tab of the
// window settings dialog reach the inspector's walk.
#include "tools/ui_editor/inspector/zone_row_walk.hpp"
#include "tools/ui_editor/preview_geometry.hpp"
#include "tools/ui_editor/settings_dialog_frame.hpp"
#include "tools/ui_editor/zones_tab_draw.hpp"

#include "app/window_settings_script.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace tavri::test;

namespace {

using InspectorClientTest = DemoRootAppTest;

sf::Vector2f middleOf(const sf::FloatRect& r) { return {r.left + r.width / 2.f, r.top + r.height / 2.f}; }

// In the running client: a zone selected on the zones tab, then a press in
// the inspector's label column, which no row takes: it is consumed there, so
// the selection, the zone and the preview stay as they were.
TEST_F(InspectorClientTest, APressInTheInspectorThatNoRowTakesChangesNothing) {
    bool done = false;
    const KivaUiWindowDefinition window = probeWindow("probe_inspector", KivaUiWindowType::user_window);
    std::vector<AppStep> steps = {
        openOn(window),
        [&](KivaApplication& app) {
            press(app, middleOf(settingsTabRect(dialogOf(app), KivaSettingsTab::zones)));
            KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
            const KivaSettingsColumns c = layoutSettingsColumns(e, previewPanelRect(dialogOf(app)));
            press(app, middleOf(zoneListRowRect(e, zoneListRect(e, c), 0)));
            EXPECT_EQ(e.selectedZones, std::vector<int>{0});
            return true;
        },
        [&](KivaApplication& app) {
            KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
            const KivaSettingsColumns c = layoutSettingsColumns(e, previewPanelRect(dialogOf(app)));
            const sf::FloatRect inspector = inspectorColumnRect(c);
            const KivaUiWindowDefinition before = e.workingWindow;
            press(app, {inspector.left + 4.f, inspector.top + 60.f});
            EXPECT_EQ(e.selectedZones, std::vector<int>{0});
            EXPECT_EQ(e.selectedZone, 0);
            EXPECT_FALSE(e.marqueeActive);
            EXPECT_FALSE(e.zoneDragPending);
            EXPECT_EQ(e.activeFieldId, 0);
            EXPECT_EQ(e.workingWindow.zones.size(), before.zones.size());
            EXPECT_FALSE(isDirty(e));
            done = true;
            return true;
        }};
    runAppScript(steps, 300);
    EXPECT_TRUE(done);
}

}  // namespace

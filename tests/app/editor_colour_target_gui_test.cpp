// The window colour swatch of the window settings dialog's main tab in the
// running client: the colour picker opens on the default colour without
// Clear, Save stores that colour into the edited window, and a field's
// context menu shows over the picker.
#include "app/application.hpp"
#include "base/colour_table.hpp"
#include "tools/ui_editor/main_tab.hpp"
#include "tools/ui_editor/settings_dialog_frame.hpp"
#include "tools/ui_editor/ui_editor_state.hpp"
#include "tools/ui_editor/window_settings_editor.hpp"
#include "widgets/color_picker.hpp"

#include "app_script.hpp"
#include "window_settings_script.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace tavri::test;

namespace {

using EditorColourTargetTest = DemoRootAppTest;

sf::Vector2f centre(const sf::FloatRect& r) { return {r.left + r.width / 2.f, r.top + r.height / 2.f}; }

// The first steps of every test here: the editor opens the settings of a new
// window and the window colour swatch opens the picker, drawn in `area`.
std::vector<AppStep> openWindowColourPicker(sf::FloatRect& area) {
    KivaUiWindowDefinition window;
    window.system_name = "probe_colour";
    window.display_name = "probe_colour";
    window.width = 300;
    window.height = 200;
    return {
        openOn(window),
        [&area](KivaApplication& app) {
            KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
            const sf::FloatRect d = windowSettingsPanelRect(app.uiEditor, kScreen);
            const KivaSettingsColumns c = layoutSettingsColumns(e, previewPanelRect(d));
            const sf::FloatRect col = leftColumnsRect(c);
            // The bg_color row (row 5): its swatch is the first box of the field.
            press(app, {col.left + mainTabLabelWidth() + 11.f, col.top + 4.f + 26.f * 5 + 11.f});
            EXPECT_TRUE(e.colorPickerOpen);
            EXPECT_EQ(e.colorTargetType, 1);
            area = {d.left, d.top, d.width, std::max(d.height - 48.f, 120.f)};
            return true;
        },
    };
}

TEST_F(EditorColourTargetTest, WindowColourSwatchOpensThePickerOnTheDefaultWithoutClear) {
    bool done = false;
    sf::FloatRect area;
    std::vector<AppStep> steps = openWindowColourPicker(area);
    steps.push_back([&](KivaApplication& app) {
        KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
        const KivaColorPickerLayout l = layoutColorPicker(e.colorPicker, area);
        const sf::Image shot = screenshot(app, "editor_colour_target.png");
        const sf::Vector2f p = centre(l.preview);
        EXPECT_TRUE(near(shot.getPixel(static_cast<unsigned>(p.x), static_cast<unsigned>(p.y)), {70, 76, 107}));
        // Clear is not offered: pressing it leaves the picker open and the window without colour.
        press(app, centre(l.clear));
        EXPECT_TRUE(e.colorPickerOpen);
        EXPECT_FALSE(e.workingWindow.bg_color.set);
        press(app, centre(l.save));
        EXPECT_FALSE(e.colorPickerOpen);
        EXPECT_EQ(e.colorTargetType, 0);
        EXPECT_TRUE(colorEquals(e.workingWindow.bg_color, makeUiColor(70, 76, 107)));
        KivaUiProfile profile;
        const KivaUiWindowDefinition* saved = saveAndReadBack(app, root->path(), "probe_colour", profile);
        EXPECT_TRUE(saved && colorEquals(saved->bg_color, makeUiColor(70, 76, 107)));
        done = true;
        return true;
    });
    runAppScript(steps, 400);
    EXPECT_TRUE(done);
}

TEST_F(EditorColourTargetTest, RightPressOnAFieldShowsItsMenuOverThePicker) {
    bool done = false;
    sf::FloatRect area;
    std::vector<std::string> drawn;
    std::vector<AppStep> steps = openWindowColourPicker(area);
    steps.push_back([&](KivaApplication& app) {
        KivaColorPicker& picker = app.uiEditor.settingsEditor.colorPicker;
        const KivaColorPickerLayout l = layoutColorPicker(picker, area);
        press(app, centre(l.red), true, sf::Mouse::Right);
        EXPECT_EQ(picker.activeField, 1);
        EXPECT_TRUE(picker.fieldRed.contextMenu.open);
        recordDrawnTexts(app, drawn);
        return true;
    });
    steps.push_back([&](KivaApplication& app) {
        KivaColorPicker& picker = app.uiEditor.settingsEditor.colorPicker;
        const sf::Image shot = screenshot(app, "editor_colour_field_menu.png");
        EXPECT_TRUE(wasDrawn(drawn, "Вставить"));
        EXPECT_TRUE(wasDrawn(drawn, "Выделить всё"));
        const sf::FloatRect panel = picker.fieldRed.contextMenu.panelRect;
        EXPECT_TRUE(near(shot.getPixel(static_cast<unsigned>(panel.left + panel.width - 4.f),
                                       static_cast<unsigned>(panel.top + panel.height - 4.f)),
                         kivaColour("popup.fill")));
        // A press outside the menu closes it; the picker stays open.
        press(app, centre(layoutColorPicker(picker, area).preview));
        EXPECT_FALSE(picker.fieldRed.contextMenu.open);
        EXPECT_TRUE(picker.open);
        done = true;
        return true;
    });
    runAppScript(steps, 400);
    EXPECT_TRUE(done);
}

}  // namespace

// The interface layout zone in the running offline game: its rows are drawn
// inside their window, a press on the Window field opens a list drawn over
// the windows, a pressed row picks the window whose settings then show, and
// the Padding mode list stores its choice as the window's override on disk,
// and the reset button takes that override away again.
#include "app/application.hpp"
#include "base/settings_files.hpp"
#include "ui/model/layout_overrides.hpp"
#include "ui/model/zone_presets.hpp"
#include "ui/runtime/layout_zone_input.hpp"
#include "ui/runtime/layout_zone_panel.hpp"
#include "app_script.hpp"

#include <gtest/gtest.h>

using namespace tavri::test;

namespace {

using LayoutZoneTest = DemoRootAppTest;

const char* const kWindow = "layout_probe";

bool openLayoutWindow(KivaApplication& app) {
    KivaUiWindowDefinition w;
    w.system_name = kWindow;
    w.placement = KivaUiWindowPlacement::fixed;
    w.fixed_x = 240;
    w.fixed_y = 120;
    w.width = 520;
    w.height = 300;
    KivaUiZoneDefinition zone = probeZone("layout", 30, KivaUiZoneKind::interface_layout);
    zone.w = 480;
    zone.h = 250;
    w.zones.push_back(zone);
    w.zones.push_back(makeButtonZone("reset", 20, 285, 160, 26, "Reset", {}, "game:ui_layout_reset_window"));
    w.height = 320;
    return addAndOpenWindow(app, w);
}

// The probe's panel and its geometry as the zone lays it out now.
struct PanelView {
    KivaUiLayoutPanel* panel = nullptr;
    KivaUiLayoutPanelGeometry g;
};

PanelView panelView(KivaApplication& app) {
    PanelView v;
    const std::vector<KivaUiLayoutPanel*> panels = allLayoutPanels(app.runtime.layoutPanels);
    EXPECT_EQ(panels.size(), 1u);
    if (panels.empty()) return v;
    v.panel = panels.front();
    const KivaUiWindowDefinition* chosen = layoutPanelWindow(*v.panel, app.runtime);
    v.g = layoutInterfaceLayoutPanel(*v.panel, &app.runtime, chosen, zoneRectOf(app, kWindow, "layout"));
    return v;
}

sf::Vector2i centre(const sf::FloatRect& r) {
    return {static_cast<int>(r.left + r.width / 2.f), static_cast<int>(r.top + r.height / 2.f)};
}

// A point on row `row` of the open list, right of its text.
sf::Vector2i listRowPoint(KivaListBox& box, int row) {
    const sf::FloatRect list = listBoxRect(box);
    const float x = list.left + list.width - 8.f;
    for (float y = list.top; y < list.top + list.height; y += 1.f) {
        const KivaListBoxHit hit = hitTestListBox(box, x, y);
        if (hit.code == 4 && hit.row == row) return {static_cast<int>(x), static_cast<int>(y + 8.f)};
    }
    ADD_FAILURE() << "no row " << row;
    return {};
}

int indexOf(const std::vector<std::string>& names, const std::string& name) {
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}

TEST_F(LayoutZoneTest, WindowListOpensOverTheWindowsAndItsChoicesApply) {
    std::string gameWindow;
    sf::Vector2i listPoint, padModeField;
    sf::Color beforeList;
    sf::Image closedShot;
    bool done = false;
    const int status = runAppScript(
        {[](KivaApplication& app) {
             setTextFieldText(app.signIn.accountField, "");
             pressKey(app, sf::Keyboard::Num1);  // offline game
             return app.inGame;
         },
         [](KivaApplication& app) { return openLayoutWindow(app); },
         [](KivaApplication&) { return true; },  // drawn once
         [&](KivaApplication& app) {
             PanelView v = panelView(app);
             if (!v.panel) return true;
             // A docked window is chosen first: six rows, the seventh place is empty.
             const KivaUiWindowDefinition* chosen = layoutPanelWindow(*v.panel, app.runtime);
             EXPECT_TRUE(chosen && !isGameAreaWindow(*chosen));
             EXPECT_EQ(v.g.rows.size(), 6u);
             const sf::FloatRect field = layoutControlBox(v.g, 0);
             const sf::Image shot = screenshot(app, "layout_zone_closed.png");
             closedShot = shot;
             const sf::Vector2i at = centre(field);
             pressAt(app, at.x, at.y);
             EXPECT_TRUE(v.panel->dropdown.open);
             EXPECT_EQ(v.panel->dropdownKind, layout_dropdown_window);
             for (const std::string& name : v.panel->windowChoices) {
                 const KivaUiWindowDefinition* w = findWindowDefinition(app.runtime, name);
                 if (w && isGameAreaWindow(*w)) gameWindow = name;
             }
             EXPECT_FALSE(gameWindow.empty());
             const int row = indexOf(v.panel->windowChoices, gameWindow);
             EXPECT_NE(row, v.panel->dropdown.selected);
             listPoint = listRowPoint(v.panel->dropdown, row);
             beforeList = shot.getPixel(listPoint.x, listPoint.y);
             return true;
         },
         [&](KivaApplication& app) {
             // The open list lies over the window's own rows: its row colour shows.
             const sf::Image shot = screenshot(app, "layout_zone_window_list.png");
             const sf::Color row = shot.getPixel(listPoint.x, listPoint.y);
             EXPECT_TRUE(near(row, sf::Color(40, 46, 58), 6)) << int(row.r) << "," << int(row.g) << "," << int(row.b);
             EXPECT_FALSE(near(row, beforeList, 2));
             EXPECT_EQ(app.transients.size(), 1u);
             pressAt(app, listPoint.x, listPoint.y);
             PanelView v = panelView(app);
             if (!v.panel) return true;
             EXPECT_FALSE(v.panel->dropdown.open);
             EXPECT_EQ(v.panel->selectedWindow, gameWindow);
             return true;
         },
         [](KivaApplication&) { return true; },
         [&](KivaApplication& app) {
             // The game area's rows show: the Padding mode field fills the seventh place,
             // empty before; a corner of the field, clear of its text, whose place follows the
             // labels' width in the interface language.
             const sf::Image shot = screenshot(app, "layout_zone_game_area.png");
             PanelView v = panelView(app);
             if (!v.panel) return true;
             const sf::FloatRect padBox = layoutControlBox(v.g, 6);
             padModeField = {static_cast<int>(padBox.left + 3.f), static_cast<int>(padBox.top + 3.f)};
             const sf::Color now = shot.getPixel(padModeField.x, padModeField.y);
             EXPECT_TRUE(near(now, sf::Color(42, 48, 60), 12)) << int(now.r) << "," << int(now.g) << "," << int(now.b);
             EXPECT_FALSE(near(now, closedShot.getPixel(padModeField.x, padModeField.y), 2));
             EXPECT_TRUE(app.transients.empty());
             EXPECT_EQ(v.g.rows.size(), 7u);
             const sf::Vector2i at = centre(layoutControlBox(v.g, 6));
             pressAt(app, at.x, at.y);
             EXPECT_EQ(v.panel->dropdownKind, layout_dropdown_pad_mode);
             return true;
         },
         [&](KivaApplication& app) {
             PanelView v = panelView(app);
             if (!v.panel) return true;
             const sf::Vector2i edge = listRowPoint(v.panel->dropdown, 1);
             pressAt(app, edge.x, edge.y);
             EXPECT_FALSE(v.panel->dropdown.open);
             const auto it = app.runtime.layoutOverrides.find(gameWindow);
             EXPECT_TRUE(it != app.runtime.layoutOverrides.end() && it->second.has_game_pad_mode &&
                         it->second.game_pad_mode == KivaUiGamePadMode::edge);
             const auto path = layoutOverridesPath(app.runtime.dataRoot, app.runtime.profileName);
             const std::string saved = readFileText(path);
             EXPECT_NE(saved.find("game_pad_mode=edge"), std::string::npos) << path << ": " << saved;
             return true;
         },
         [&](KivaApplication& app) {
             // The reset button returns the window chosen in the zone, not its own, to the profile.
             const sf::Vector2i at = centreOfZone(app, kWindow, "reset");
             pressAt(app, at.x, at.y);
             EXPECT_EQ(app.runtime.layoutOverrides.count(gameWindow), 0u);
             const std::string saved = readFileText(layoutOverridesPath(app.runtime.dataRoot, app.runtime.profileName));
             EXPECT_EQ(saved.find("game_pad_mode"), std::string::npos) << saved;
             EXPECT_EQ(currentCommandSource(app.runtime), nullptr);
             return true;
         }},
        80, &done);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(done);
}

}  // namespace

// The demo profile's controls window: the keyboard bindings and the mouse
// gestures, with the buttons that assign a selected cell, step through the
// target schemes and reset the controls; Alt+U opens it.
#include "demo/demo_feature_windows.hpp"

#include "ui/model/zone_presets.hpp"

#include <utility>

namespace tavri::demo {

void addControlsWindow(KivaUiProfile& profile) {
    for (const KivaUiWindowDefinition& w : profile.windows)
        if (w.system_name == "controls") return;
    KivaUiWindowDefinition win;
    win.system_name = "controls";
    win.display_name = "Управление";
    win.type = KivaUiWindowType::user_window;
    win.placement = KivaUiWindowPlacement::fixed;
    win.fixed_x = 200;
    win.fixed_y = 60;
    win.width = 620;
    win.height = 640;
    win.order = 76;
    win.draggable = true;
    addTitleAndCloseZones(win, "Управление");
    KivaUiZoneDefinition keys = makeZone("hotkeys", 10, 34, 600, 300, KivaUiZoneKind::table_content);
    keys.table_content_source = 2;
    win.zones.push_back(std::move(keys));
    KivaUiZoneDefinition gestures = makeZone("target_gestures", 10, 342, 600, 244, KivaUiZoneKind::table_content);
    gestures.table_content_source = 3;
    win.zones.push_back(std::move(gestures));
    win.zones.push_back(
        makeButtonZone("btn_controls_assign", 10, 596, 150, 30, "Назначить", {}, "game:controls_assign"));
    win.zones.push_back(
        makeButtonZone("btn_controls_scheme", 170, 596, 150, 30, "Схема", {}, "game:target_scheme_next"));
    win.zones.push_back(makeButtonZone("btn_controls_reset", 460, 596, 150, 30, "Сбросить", {}, "game:controls_reset"));
    win.default_hotkey = "Alt+U";
    profile.windows.push_back(std::move(win));
}

}  // namespace tavri::demo

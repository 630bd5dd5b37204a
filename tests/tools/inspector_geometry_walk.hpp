#pragma once
// The geometry rows' tests: a window settings editor opened on probe zones
// and a walk over the selected zone with its rows at a fixed column.

#include "tools/ui_editor/inspector/zone_row_walk.hpp"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tavri::test {

inline constexpr float kRowsTop = 8.f;
inline constexpr float kRowsFieldX = 150.f;
inline constexpr float kRowsFieldWidth = 242.f;

inline KivaUiZoneDefinition probeInspectorZone(KivaUiZoneKind kind, float x = 10.f) {
    KivaUiZoneDefinition z;
    z.system_name = "probe_zone";
    z.kind = kind;
    z.x = x;
    z.y = 20;
    z.w = 80;
    z.h = 20;
    return z;
}

// The editor on a window of `zones`, the first one selected.
inline void openOnZones(KivaUiWindowSettingsEditor& e, std::vector<KivaUiZoneDefinition> zones) {
    KivaUiWindowDefinition w;
    w.system_name = "probe";
    w.width = 300;
    w.height = 200;
    w.zones = std::move(zones);
    openWindowSettingsEditor(e, w, false, false);
    e.popupBottomLimit = 2000;
    selectSingleZone(e, 0);
}

// A walk over the selected zone, its first row at kRowsTop, `height` tall.
inline KivaInspectorWalk placedWalk(KivaUiWindowSettingsEditor& e, KivaInspectorMode mode, float height) {
    KivaUiZoneDefinition& z = e.workingWindow.zones[static_cast<std::size_t>(e.selectedZone)];
    KivaInspectorWalk w(e, z);
    w.mode = mode;
    w.zoneIndex = e.selectedZone;
    if (z.kind == KivaUiZoneKind::button_on_off) w.stateStyle = e.editingOnState ? &z.on.style : &z.off.style;
    w.view = {0.f, 0.f, 420.f, height};
    w.contentBottom = height;
    w.fieldX = kRowsFieldX;
    w.fieldWidth = kRowsFieldWidth;
    w.y = kRowsTop;
    return w;
}

// A drawing walk of the selected zone onto `target`, the pointer off it;
// each text it draws is also kept in `texts`.
inline KivaInspectorWalk recordingDrawWalk(KivaUiWindowSettingsEditor& e, sf::RenderTarget& target,
                                           const sf::Font& font, KivaDrawTextFn draw, std::vector<std::string>& texts) {
    KivaInspectorWalk w(e, e.workingWindow.zones[static_cast<std::size_t>(e.selectedZone)]);
    w.mode = KivaInspectorMode::Draw;
    w.target = &target;
    w.font = &font;
    w.drawText = [draw = std::move(draw), &texts](std::string_view t, float x, float y, unsigned size, sf::Color c,
                                                  const char* f) {
        texts.emplace_back(t);
        draw(t, x, y, size, c, f);
    };
    w.mouse = {-50.f, -50.f};
    return w;
}

}  // namespace tavri::test

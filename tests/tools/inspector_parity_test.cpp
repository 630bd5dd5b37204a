// The inspector's scroll range and its rows: scrolled to the end, the last
// row the walk places lies wholly inside the inspector for every zone kind,
// so every row can be brought into view and pressed.

#include "tools/ui_editor/inspector/zone_row_walk.hpp"
#include "tools/ui_editor/settings_dialog_frame.hpp"
#include "widgets/scroll_bar.hpp"

#include "inspector_geometry_walk.hpp"

#include <gtest/gtest.h>

using namespace tavri::test;

namespace {

TEST(InspectorScrollRange, ScrolledToTheEndTheLastRowOfEveryKindIsInView) {
    const sf::FloatRect panel{0.f, 0.f, 420.f, 300.f};
    for (int k = 0; k <= 50; ++k) {
        KivaUiWindowSettingsEditor e;
        KivaUiZoneDefinition z = probeInspectorZone(static_cast<KivaUiZoneKind>(k));
        z.clicks.push_back({});
        z.on.clicks.push_back({});
        z.off.clicks.push_back({});
        openOnZones(e, {z});
        updateZoneListScrollBar(e, e.workingWindow.zones[0], panel);
        e.inspectorScrollBar.offset = scrollBarMaxOffset(e.inspectorScrollBar);
        KivaInspectorWalk w = placedWalk(e, KivaInspectorMode::Press, panel.height);
        w.y = panel.top + 8.f - e.inspectorScrollBar.offset;
        w.pointer = {-100.f, -100.f};
        walkZoneInspector(w);
        // The walk ends one pitch (26) below the last row's top; that row is 22 high.
        EXPECT_LE(w.y - 4.f, panel.top + panel.height) << "kind " << k;
        EXPECT_EQ(e.workingWindow.zones[0].editable, z.editable) << "measuring changes nothing, kind " << k;
    }
}

}  // namespace

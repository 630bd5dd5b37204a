// The window settings dialog's preview geometry: the scroll mapping and its
// bars, split rows and the start of preview drags.
#include "tools/ui_editor/preview_geometry.hpp"
#include "ui/model/zone_presets.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One 400 x 300 panel serves nearly all the checks, so the expected numbers share its geometry: a
// margin of 8 px on each side leaves 384 x 284 for content. The mapping is checked first, then the
// bars kept in the editor, then the row split.
TEST(PreviewGeometry, ScrollAreaBarsAndCentring) {
    const sf::FloatRect panel{100, 50, 400, 300};
    struct Case {
        const char* what;
        float cw, ch;
        bool needH, needV;
    };
    // One extra pixel of height needs the vertical bar, whose width then leaves less than 384
    // across, so the horizontal bar is needed too.
    for (const Case& c : {Case{"exactly the panel", 384, 284, false, false}, Case{"1 px taller", 384, 285, true, true},
                          Case{"taller only", 300, 500, false, true}, Case{"wider only", 600, 200, true, false}}) {
        const KivaPreviewScrollArea a = computePreviewScrollArea(panel, c.cw, c.ch, 0, 0);
        EXPECT_EQ(a.needH, c.needH) << c.what;
        EXPECT_EQ(a.needV, c.needV) << c.what;
    }
    const KivaPreviewScrollArea small = computePreviewScrollArea(panel, 100, 60, 50, 50);
    // The middle of the panel is (300, 200); less half of 100 x 60 that gives (250, 170).
    EXPECT_EQ(small.origin, sf::Vector2f(250, 170));  // centred, offsets ignored
    const KivaPreviewScrollArea big = computePreviewScrollArea(panel, 1000, 100, 5000, 0);
    EXPECT_EQ(big.scroll.x, big.maxScroll.x);
    // Scrolling moves the origin left from the inner edge, 100 + 8.
    EXPECT_EQ(big.origin.x, 108.f - big.maxScroll.x);
    const KivaPreviewScrollArea flat = computePreviewScrollArea({0, 0, 40, 30}, 500, 500, 0, 0);
    // Margins alone would leave 24 x 14 of this 40 x 30 panel, so the viewport has a lower bound
    // of its own.
    EXPECT_EQ(flat.viewport.height, 24.f);
    EXPECT_EQ(flat.viewport.width, 30.f);

    KivaUiWindowSettingsEditor e;
    e.previewVScrollBar.offset = 9999;
    updatePreviewScrollBars(e, panel, 384, 285);
    EXPECT_EQ(e.previewVScrollBar.x, 490.f);
    EXPECT_EQ(e.previewVScrollBar.offset, e.previewVScrollBar.content - e.previewVScrollBar.view);
    updatePreviewScrollBars(e, panel, 100, 100);
    EXPECT_EQ(e.previewVScrollBar.content, 0.f);
    // Content that fits must also clear the old offset.
    EXPECT_EQ(e.previewVScrollBar.offset, 0.f);

    EXPECT_EQ(splitRowRects(10, 20, 100, false), (std::vector<sf::FloatRect>{{10, 20, 100, 22}}));
    // A gap of 4 px leaves (100 - 4) / 2 = 48 for each half, the second starting at 10 + 48 + 4 =
    // 62.
    EXPECT_EQ(splitRowRects(10, 20, 100, true), (std::vector<sf::FloatRect>{{10, 20, 48, 22}, {62, 20, 48, 22}}));
}

TEST(PreviewGeometry, DragStarts) {
    KivaUiWindowSettingsEditor e;
    KivaUiWindowDefinition w;
    w.width = 300;
    w.height = 200;
    w.zones = {makeZone("a", 10, 10, 20, 20, KivaUiZoneKind::label),
               makeZone("b", 50, 60, 20, 20, KivaUiZoneKind::label),
               makeZone("c", 90, 10, 20, 20, KivaUiZoneKind::label)};
    openWindowSettingsEditor(e, w, false, false);
    beginPreviewDrag(e, KivaPreviewResize::zone, {5, 5}, {0, 0}, 1, 0);  // handle 0: nothing
    EXPECT_EQ(e.previewResizeMode, KivaPreviewResize::none);
    beginPreviewDrag(e, KivaPreviewResize::zone, {5, 5}, {0, 0}, 7, 2);  // no such zone
    EXPECT_EQ(e.previewResizeMode, KivaPreviewResize::none);
    beginPreviewDrag(e, KivaPreviewResize::window, {400, 300}, {100, 100}, -1, 8);
    EXPECT_EQ(e.previewResizeMode, KivaPreviewResize::window);
    EXPECT_EQ(e.resizeStartRect, sf::FloatRect(0, 0, 300, 200));
    // The offset is the press less the window's origin, here its bottom right corner.
    EXPECT_EQ(e.resizeGrabOffset, sf::Vector2f(300, 200));

    e.selectedZones = {0, 2};
    e.selectedZone = 0;
    beginZoneMoveDrag(e, {160, 170}, {100, 100}, 1);  // outside the selection: that zone alone
    EXPECT_EQ(e.selectedZones, std::vector<int>{1});
    EXPECT_TRUE(e.zoneDragPending);
    // Press less origin is (60, 70), and less the zone's corner (50, 60) leaves (10, 10).
    EXPECT_EQ(e.dragGrabOffset, sf::Vector2f(10, 10));
    // Start rectangles are indexed by zone, with an empty one for each zone that does not move.
    ASSERT_EQ(e.dragStartRects.size(), 3u);
    EXPECT_EQ(e.dragStartRects[1], sf::FloatRect(50, 60, 20, 20));
    EXPECT_EQ(e.dragStartRects[0], sf::FloatRect());
}

}  // namespace

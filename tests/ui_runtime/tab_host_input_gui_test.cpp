// A press on a tab host redraws the host window's cached image.
#include "runtime_fixture.hpp"
#include "ui/runtime/surfaces/surface_cache.hpp"
#include "ui/runtime/tabs/tab_state.hpp"

#include <gtest/gtest.h>

#include <memory>

// A press on the active tab stores it again and marks the window for redrawing.
TEST(TabHostGui, ActiveTabPressRedrawsTheWindow) {
    tavri::test::Fixture f;
    KivaUiProfile p;
    auto w = tavri::test::window("tabbed_redraw", 300, 200);
    auto z = tavri::test::zone("host", 0, 0, 300, 200, KivaUiZoneKind::tabs);
    z.tab_auto_width = false;
    z.tab_pages.resize(2);
    w.zones.push_back(z);
    p.windows.push_back(w);
    f.load(p);
    ASSERT_TRUE(f.open("tabbed_redraw"));
    f.put("tabbed_redraw", 100, 100, 300, 200);
    setActiveTab(f.rt->tabStates, "game:tabbed_redraw", "host", 0);
    const std::string surface = "tabbed_redraw:w" + std::to_string(f.index("tabbed_redraw"));
    auto entry = std::make_unique<KivaUiSurfaceCacheEntry>();
    entry->dirty = false;
    auto* raw = entry.get();
    f.rt->surfaceCache[surface] = std::move(entry);

    EXPECT_TRUE(f.press(150, 110));  // the first tab, already active
    f.release(150, 110);
    EXPECT_EQ(getActiveTab(f.rt->tabStates, "game:tabbed_redraw", "host"), 0);
    EXPECT_TRUE(raw->dirty);

    raw->dirty = false;
    EXPECT_TRUE(f.press(150, 250));  // an empty spot of the content: consumed, nothing redrawn
    f.release(150, 250);
    EXPECT_FALSE(raw->dirty);
}

// Presses and wheel turns on a tab host in the running interface.
#include "runtime_fixture.hpp"
#include "ui/runtime/tab_state.hpp"

#include <gtest/gtest.h>

namespace {

KivaUiProfile hostProfile(int pages) {
    KivaUiProfile p;
    auto w = uirt::window("tabbed", 300, 200);
    auto z = uirt::zone("host", 0, 0, 300, 200, KivaUiZoneKind::tabs);
    z.tab_auto_width = false;
    z.tab_w = 80;
    z.tab_pages.resize(static_cast<std::size_t>(pages));
    for (auto& page : z.tab_pages) page.inline_page = true;
    auto inner = uirt::zone("inner", 10, 10, 50, 30);
    inner.clicks = {uirt::binding("game:inner")};
    z.tab_pages[1].zones.push_back(inner);
    w.zones.push_back(z);
    p.windows.push_back(w);
    return p;
}

}  // namespace

TEST(TabHost, TabPressSwitchesPagesAndArrowsScroll) {
    uirt::Fixture f;
    f.load(hostProfile(2));
    ASSERT_TRUE(f.open("tabbed"));
    f.put("tabbed", 100, 100, 300, 200);
    setActiveTab("game:tabbed", "host", 0);
    EXPECT_TRUE(f.press(200, 110));  // the second tab
    f.release(200, 110);
    EXPECT_EQ(getActiveTab("game:tabbed", "host"), 1);
    // The page's own zone now takes presses, under the host window's name.
    f.press(115, 132);
    f.release(115, 132);
    EXPECT_EQ(f.dispatcher.commands, (std::vector<std::string>{"game:inner"}));
    // An empty spot of the content is consumed without a command.
    EXPECT_TRUE(f.press(350, 250));
    f.release(350, 250);
    EXPECT_EQ(f.dispatcher.commands.size(), 1u);
}

TEST(TabHost, ForwardArrowStopsAtTheLastTab) {
    uirt::Fixture f;
    f.load(hostProfile(5));
    ASSERT_TRUE(f.open("tabbed"));
    f.put("tabbed", 100, 100, 300, 200);
    for (int i = 0; i < 8; ++i) {
        f.press(390, 110);  // forward arrow at the strip's right end
        f.release(390, 110);
    }
    EXPECT_FLOAT_EQ(tabStripScroll("game:tabbed", "host"), 4.f);
    f.press(105, 110);  // back arrow
    f.release(105, 110);
    EXPECT_FLOAT_EQ(tabStripScroll("game:tabbed", "host"), 3.f);
}

// Tab strip geometry, the tab state store and tab hosts in profile files.
#include "support/temp_dir.hpp"
#include "ui/model/profile_reader.hpp"
#include "ui/model/profile_writer.hpp"
#include "ui/runtime/tabs/tab_state.hpp"
#include "ui/runtime/tabs/tab_strip_layout.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// Checks tab strip layout, page fitting, the tab state store and the reading and writing of tab
// hosts against exact numbers, without an open window. The layout tests build a tabs zone with
// host() and measure text with kForty, so expected positions can be worked out by hand. The store
// tests pass in the state containers directly. The file tests write a profile as text and read it
// back; the round trip then compares the bytes of later writes.
KivaUiZoneDefinition host(int pages, float tabW = 50.f, int lines = 1) {
    KivaUiZoneDefinition z;
    z.system_name = "tabs";
    z.kind = KivaUiZoneKind::tabs;
    z.tab_w = tabW;
    z.tab_h = 22.f;
    z.tab_gap = 2.f;
    z.tab_lines = lines;
    z.tab_auto_width = true;
    z.tab_pages.resize(static_cast<std::size_t>(pages));
    for (int i = 0; i < pages; ++i) z.tab_pages[static_cast<std::size_t>(i)].title.en = "T" + std::to_string(i);
    return z;
}

// Replaces a font: any text measures 40, which gives the auto-width tabs built here a width of 52.
const KivaUiTabMeasureFn kForty = [](std::string_view, unsigned) { return 40.f; };

// Binary mode keeps line ends as they are on disk, which the byte comparison needs.
std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(TabStrip, OverflowScrollsAndLinesHoldTabs) {
    auto z = host(3);
    // Three tabs with their gaps need 3 * 52 + 2 * 2 = 160, more than the 100 available, so the
    // strip scrolls and gives up 22 at each end to an arrow.
    auto one = layoutTabStrip(z, {0, 0, 100, 200}, kForty, 0.f, 1, nullptr);
    EXPECT_TRUE(one.scrollable);
    ASSERT_EQ(one.tabs.size(), 1u);  // 100 - 2 * 22 = 56 leaves room for one tab of 52
    EXPECT_EQ(one.tabs[0].page, 0);
    EXPECT_FLOAT_EQ(one.tabs[0].x, 22.f);
    EXPECT_FLOAT_EQ(one.tabs[0].w, 52.f);
    EXPECT_FLOAT_EQ(one.forwardArrow.left, 78.f);

    z.tab_lines = 2;
    // Two tabs side by side need 106, so each line of 100 holds one, and two lines still leave the
    // third tab over.
    EXPECT_TRUE(layoutTabStrip(z, {0, 0, 100, 200}, kForty, 0.f, 1, nullptr).scrollable);
    z.tab_lines = 3;
    auto three = layoutTabStrip(z, {0, 0, 100, 200}, kForty, 0.f, 1, nullptr);
    EXPECT_FALSE(three.scrollable);
    ASSERT_EQ(three.tabs.size(), 3u);
    // With one tab per line the third starts at 2 * (22 + 2) = 48 and ends at 70, where the
    // content begins.
    EXPECT_FLOAT_EQ(three.tabs[2].y, 48.f);
    EXPECT_FLOAT_EQ(three.strip.height, 70.f);
    EXPECT_FLOAT_EQ(three.content.top, 70.f);
}

// The scroll offset counts tabs, not pixels. It is held between 0 and the last page and cut to a
// whole tab: 7.9 becomes 2, -3 becomes 0. 0.9995 still counts as 1, so a value left just short of
// a whole tab by float arithmetic does not fall back a tab.
TEST(TabStrip, ScrollOffsetIsClampedAndFloored) {
    auto z = host(3);
    struct Case {
        float scroll;
        int firstPage;
    };
    for (auto c : {Case{7.9f, 2}, Case{0.9995f, 1}, Case{-3.f, 0}}) {
        auto l = layoutTabStrip(z, {0, 0, 100, 200}, kForty, c.scroll, 1, nullptr);
        ASSERT_FALSE(l.tabs.empty()) << c.scroll;
        EXPECT_EQ(l.tabs[0].page, c.firstPage) << c.scroll;
    }
    // The 160 of tabs fit into 400, so the offset of 2 is ignored; otherwise the first tabs would
    // be hidden with no arrows to bring them back.
    auto wide = layoutTabStrip(z, {0, 0, 400, 200}, kForty, 2.f, 1, nullptr);
    EXPECT_FALSE(wide.scrollable);
    EXPECT_EQ(wide.tabs[0].page, 0);
}

TEST(TabStrip, VerticalRotatedAndTrapezoid) {
    auto z = host(2);
    z.tab_placement = KivaUiTabPlacement::left;
    z.tab_rotate = true;
    // Rotation swaps a tab's sides: the 52 along the text becomes its height.
    auto rotated = layoutTabStrip(z, {0, 0, 300, 300}, kForty, 0.f, 1, nullptr);
    EXPECT_TRUE(rotated.rotated);
    EXPECT_FLOAT_EQ(rotated.tabs[0].w, 22.f);
    EXPECT_FLOAT_EQ(rotated.tabs[0].h, 52.f);
    z.tab_rotate = false;
    auto plain = layoutTabStrip(z, {0, 0, 300, 300}, kForty, 0.f, 1, nullptr);
    EXPECT_FLOAT_EQ(plain.tabs[0].h, 22.f);
    EXPECT_FLOAT_EQ(plain.tabs[0].w, 52.f);
    EXPECT_FLOAT_EQ(plain.content.left, 52.f);

    z.tab_style = KivaUiTabStyle::trapezoid;
    // The placement is still left here; the trapezoid style overrides it and the strip runs along
    // the top.
    auto trap = layoutTabStrip(z, {0, 0, 300, 300}, kForty, 0.f, 1, nullptr);
    EXPECT_TRUE(trap.horizontal);
    EXPECT_FLOAT_EQ(trap.strip.top, 0.f);
    EXPECT_FLOAT_EQ(trap.strip.width, 300.f);

    auto none = layoutTabStrip(host(0), {0, 0, 300, 300}, kForty, 0.f, 1, nullptr);
    EXPECT_TRUE(none.tabs.empty());
    EXPECT_FLOAT_EQ(none.content.width, 300.f);
}

TEST(TabStrip, PageFitAndTitles) {
    KivaUiWindowDefinition w;
    w.system_name = "bag";
    w.width = 400;
    w.height = 300;
    const sf::FloatRect content{10, 20, 200, 200};
    auto native = tabPageFitRect(content, &w, KivaUiTabPageFit::native);
    EXPECT_EQ(native, sf::FloatRect(10, 20, 400, 300));
    // The scale is the smaller of 200 / 400 and 200 / 300, so 0.5 gives 200 by 150, kept at the
    // content's top left corner.
    auto prop = tabPageFitRect(content, &w, KivaUiTabPageFit::proportional);
    EXPECT_EQ(prop, sf::FloatRect(10, 20, 200, 150));
    w.resizable = true;
    EXPECT_EQ(tabPageFitRect(content, &w, KivaUiTabPageFit::window), content);

    // An untitled page takes its linked window's name. If that window is not in the list, the
    // fallback text gets the page index counted from one, so index 2 reads 3.
    std::vector<KivaUiWindowDefinition> windows{w};
    KivaUiTabPage linked;
    linked.window = "bag";
    EXPECT_EQ(tabTitle(linked, 0, 1, &windows), "bag");
    linked.window = "missing";
    EXPECT_EQ(tabTitle(linked, 2, 1, &windows), tr("ui.editor.tabs.fallback_title", "Вкладка") + " 3");
    linked.title.ru = "Сумка";
    EXPECT_EQ(tabTitle(linked, 2, 1, &windows), "Сумка");
}

TEST(TabStrip, NativeFullPagesGrowTheHost) {
    KivaUiWindowDefinition big;
    big.system_name = "big";
    big.width = 500;
    big.height = 400;
    std::vector<KivaUiWindowDefinition> windows{big};
    auto z = host(1);
    z.x = 10;
    z.y = 10;
    z.w = 100;
    z.h = 100;
    z.tab_pages[0].window = "big";
    z.tab_pages[0].fit = KivaUiTabPageFit::native_full;
    KivaUiWindowDefinition owner;
    owner.width = 200;
    owner.height = 200;
    // The page needs 500 by 400 and the strip adds 22, so the host grows to 500 by 422. From its
    // origin at (10, 10) that reaches 510 and 432, which the owner must cover.
    ASSERT_TRUE(growTabHostToFit(z, owner, &windows, kForty, 1));
    EXPECT_FLOAT_EQ(z.w, 500.f);
    EXPECT_FLOAT_EQ(z.h, 422.f);
    EXPECT_FLOAT_EQ(owner.width, 510.f);
    EXPECT_FLOAT_EQ(owner.min_h, 432.f);
}

TEST(TabStore, ActivePagesAndScrollOffsets) {
    KivaUiTabStates tabs;
    KivaUiContentSizes sizes;
    EXPECT_EQ(getActiveTab(tabs, "game:never", "z"), 0);
    setActiveTab(tabs, "game:w", "z", -4);
    EXPECT_EQ(getActiveTab(tabs, "game:w", "z"), 0);
    setActiveTab(tabs, "game:w", "z", 3);
    EXPECT_EQ(getActiveTab(tabs, "game:w", "z"), 3);
    // The last argument is the number of tabs and the limit is one less: 10 is held at 4, and a
    // further step stays there.
    scrollTabStrip(tabs, "game:w", "z", 10.f, 5);
    EXPECT_FLOAT_EQ(tabStripScroll(tabs, "game:w", "z"), 4.f);
    scrollTabStrip(tabs, "game:w", "z", 1.f, 5);
    EXPECT_FLOAT_EQ(tabStripScroll(tabs, "game:w", "z"), 4.f);
    scrollTabStrip(tabs, "game:w", "z", -9.f, -2);
    EXPECT_FLOAT_EQ(tabStripScroll(tabs, "game:w", "z"), 0.f);

    noteTabContentMinSize(sizes, "win", 100, 50);
    // Sizes noted for one window merge per axis by the larger value, so the result can be a size
    // that neither call gave.
    noteTabContentMinSize(sizes, "win", 80, 70);
    EXPECT_EQ(tabContentMinSize(sizes, "win"), sf::Vector2f(100, 70));
    EXPECT_EQ(tabContentMinSize(sizes, "other"), sf::Vector2f(0, 0));
}

TEST(TabStore, HostDefaultsAndPageFit) {
    KivaUiZoneDefinition z;
    z.tab_w = 3;
    z.interactive = false;
    z.tab_pages.resize(2);
    resetTabHostDefaults(z);
    EXPECT_TRUE(z.tab_pages.empty());
    EXPECT_FLOAT_EQ(z.tab_w, 80.f);
    EXPECT_TRUE(z.interactive);
    EXPECT_TRUE(z.bg_color.set);

    std::vector<KivaUiTabPage> pages(2);
    pages[1].inline_page = true;
    setTabPageFit(pages, 0, 3);
    EXPECT_EQ(pages[0].fit, KivaUiTabPageFit::native);
    setTabPageFit(pages, 0, 5);
    EXPECT_EQ(pages[0].fit, KivaUiTabPageFit::native);
    setTabPageFit(pages, 1, 1);
    EXPECT_EQ(pages[1].fit, KivaUiTabPageFit::proportional);
    // Index 7 is past the two pages; the call only has to return, so nothing is compared
    // afterwards.
    setTabPageFit(pages, 7, 1);
}

// One read-and-write cycle settles the file; further cycles keep it byte for byte.
TEST(TabStore, TabHostsRoundTripByteIdentical) {
    tavri::test::TempDir dir;
    const auto first = dir.path() / "a.ui";
    // The stream is a temporary, closed at the end of this statement and so before the reader
    // opens the file. The text includes values that need settling, such as a left placement under
    // the trapezoid style and colour parts outside 0 to 255.
    std::ofstream(first, std::ios::binary) << "# test\n[window]\nsystem_name=main\nwidth=300\nheight=200\n"
                                              "[zone]\nsystem_name=host\nkind=tabs\ntab_style=trapezoid\n"
                                              "tab_placement=left\ntab_w=12.5\ntab_active_bg=10;300;-5\n"
                                              "tab_3_title_ru=Четыре\ntab_1_inline=1\ntab_0_window=bag\n"
                                              "tab_0_fit=native_full\ntab_0_title_i18n.de=Tasche\n"
                                              "[zone]\nsystem_name=inner\nkind=button\ntab_host=host\ntab_index=1\n"
                                              "[zone]\nsystem_name=orphan\nkind=button\ntab_host=nobody\ntab_index=0\n";
    KivaUiProfile p1;
    ASSERT_TRUE(readInterfaceProfile(first, p1));
    const auto* main = findWindowDefinitionIn(&p1.windows, "main");
    ASSERT_NE(main, nullptr);
    const auto& zones = main->zones;
    const auto* hostZone = &zones[0];
    ASSERT_EQ(hostZone->system_name, "host");
    // The highest page index in the file is 3, which makes four pages although no line mentions
    // page 2.
    ASSERT_EQ(hostZone->tab_pages.size(), 4u);
    EXPECT_EQ(hostZone->tab_placement, KivaUiTabPlacement::top);
    EXPECT_EQ(hostZone->tab_pages[1].zones.size(), 1u);
    EXPECT_EQ(hostZone->tab_active_bg.g, 255);

    const auto second = dir.path() / "b.ui";
    const auto third = dir.path() / "c.ui";
    ASSERT_TRUE(writeInterfaceProfile(second, p1));
    KivaUiProfile p2;
    ASSERT_TRUE(readInterfaceProfile(second, p2));
    ASSERT_TRUE(writeInterfaceProfile(third, p2));
    // The zone reader turns an empty font id into "default" once; from then on
    // the file is stable.
    const auto fourth = dir.path() / "d.ui";
    KivaUiProfile p3;
    ASSERT_TRUE(readInterfaceProfile(third, p3));
    ASSERT_TRUE(writeInterfaceProfile(fourth, p3));
    const std::string text = slurp(third);
    EXPECT_EQ(text, slurp(fourth));
    EXPECT_NE(text.find("tab_placement=top\n"), std::string::npos);
    EXPECT_NE(text.find("tab_w=12.5\n"), std::string::npos);
    EXPECT_NE(text.find("tab_3_title_ru=Четыре\n"), std::string::npos);
    EXPECT_NE(text.find("tab_host=host\ntab_index=1\n"), std::string::npos);
}

// Indexes in files are capped: a huge page number or count allocates nothing.
TEST(TabStore, HugePageIndexesAreCapped) {
    tavri::test::TempDir dir;
    const auto path = dir.path() / "a.ui";
    // An oversized count, a huge index and a negative index share one file, and reading it must
    // still succeed.
    std::ofstream(path, std::ios::binary) << "# test\n[window]\nsystem_name=main\n[zone]\nsystem_name=host\n"
                                             "kind=tabs\ntab_count=2000000000\ntab_99999999_title_ru=x\n"
                                             "tab_-3_title_ru=y\n";
    KivaUiProfile p;
    ASSERT_TRUE(readInterfaceProfile(path, p));
    const auto* main = findWindowDefinitionIn(&p.windows, "main");
    ASSERT_NE(main, nullptr);
    EXPECT_LE(main->zones.at(0).tab_pages.size(), static_cast<std::size_t>(kMaxTabPages));
}

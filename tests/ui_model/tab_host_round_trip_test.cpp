// A tab host profile read and written once must already be in its settled
// form: writing what was read gives the same bytes on every later cycle.
#include "ui/model/profile_reader.hpp"
#include "ui/model/profile_writer.hpp"
#include "ui_model/ui_model_fixtures.hpp"

#include <gtest/gtest.h>

using namespace tavri::test;

TEST(TabHostRoundTrip, OneCycleSettlesTheFile) {
    // Zones as a hand-written file gives them: no font_id line at all, one
    // with an empty font_id, one with a named font; a host with an inline
    // page holding a zone and a linked page.
    const std::string file =
        "# KivaInterface v1\n"
        "[window]\nsystem_name=host\nwidth=300\nheight=200\n"
        "[zone]\nsystem_name=tabs\nkind=tabs\nx=0\ny=0\nw=300\nh=200\n"
        "tab_count=2\ntab_0_inline=1\ntab_0_title_ru=Один\ntab_1_window=other\ntab_1_fit=native\n"
        "[zone]\nsystem_name=inside\nkind=label\ntab_host=tabs\ntab_index=0\nx=4\ny=4\nw=50\nh=20\n"
        "[zone]\nsystem_name=empty_font\nkind=label\nfont_id=\ntab_host=tabs\ntab_index=0\n"
        "[zone]\nsystem_name=serif\nkind=label\nfont_id=serif\n"
        "[window]\nsystem_name=other\nwidth=100\nheight=80\n"
        "[zone]\nsystem_name=btn_close\nkind=button\n";
    const KivaUiProfile read1 = readText(file);
    const std::string first = interfaceProfileText(read1);
    const KivaUiProfile read2 = readText(first);
    const std::string second = interfaceProfileText(read2);
    EXPECT_EQ(firstDifference(first, second), "");
    EXPECT_TRUE(first == second);  // byte for byte, line ends included

    // What the zones mean is kept: an absent or empty font id is the default font.
    const auto* host = window(read2, "host");
    ASSERT_NE(host, nullptr);
    ASSERT_EQ(host->zones.size(), 2u);
    ASSERT_EQ(host->zones[0].tab_pages.size(), 2u);
    const auto& pageZones = host->zones[0].tab_pages[0].zones;
    ASSERT_EQ(pageZones.size(), 2u);
    for (const auto& z : pageZones) EXPECT_EQ(z.font_id, "default") << z.system_name;
    EXPECT_EQ(host->zones[1].font_id, "serif");
    EXPECT_EQ(host->zones[0].font_id, "default");
}

TEST(TabHostRoundTrip, AHostInsideAPageIsKeptAtWindowLevel) {
    // Only a program can put a host inside a page; the file keeps it, and
    // the zones of its own pages, at window level.
    KivaUiProfile profile = readText(
        "[window]\nsystem_name=w\nwidth=300\nheight=200\n"
        "[zone]\nsystem_name=outer\nkind=tabs\ntab_count=1\n"
        "[zone]\nsystem_name=inner\nkind=tabs\ntab_count=2\ntab_1_title_en=Two\n"
        "[zone]\nsystem_name=leaf\nkind=label\ntab_host=inner\ntab_index=1\n");
    KivaUiWindowDefinition* w = nullptr;
    for (auto& candidate : profile.windows)
        if (candidate.system_name == "w") w = &candidate;
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->zones.size(), 2u);
    // Move inner (with its page holding leaf) into the first page of outer.
    w->zones[0].tab_pages[0].zones.push_back(w->zones[1]);
    w->zones.pop_back();

    const std::string first = interfaceProfileText(profile);
    const KivaUiProfile read1 = readText(first);
    const std::string second = interfaceProfileText(read1);
    const KivaUiProfile read2 = readText(second);
    EXPECT_EQ(firstDifference(second, interfaceProfileText(read2)), "");
    for (const KivaUiProfile* p : {&read1, &read2}) {
        const auto* rw = window(*p, "w");
        ASSERT_NE(rw, nullptr);
        ASSERT_EQ(rw->zones.size(), 2u);
        EXPECT_EQ(rw->zones[0].system_name, "outer");
        EXPECT_TRUE(rw->zones[0].tab_pages[0].zones.empty());
        EXPECT_EQ(rw->zones[1].system_name, "inner");
        EXPECT_EQ(rw->zones[1].kind, KivaUiZoneKind::tabs);
        ASSERT_EQ(rw->zones[1].tab_pages.size(), 2u);
        EXPECT_EQ(rw->zones[1].tab_pages[1].title.en, "Two");
        ASSERT_EQ(rw->zones[1].tab_pages[1].zones.size(), 1u);
        EXPECT_EQ(rw->zones[1].tab_pages[1].zones[0].system_name, "leaf");
    }
}

// The tab keys of a [zone] section, one key at a time, and how page zones are
// flattened for writing and put back after reading.
#include "ui/model/tab_attrs.hpp"
#include "ui/model/content_sizes.hpp"
#include "ui/model/profile_writer.hpp"
#include "ui/model/zone_geometry.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Gives a host without pages; the tests add them by key or by resizing the list.
KivaUiZoneDefinition tabHost(const std::string& name) {
    KivaUiZoneDefinition z;
    z.system_name = name;
    z.kind = KivaUiZoneKind::tabs;
    return z;
}

}  // namespace

TEST(TabAttrs, PageKeysGrowThePageList) {
    auto z = tabHost("host");
    // Page numbers in keys count from 0, so tab_3 needs four pages, and pages 0 to 2 are created
    // with default values.
    ASSERT_TRUE(tabAttrs_ReadKey("tab_3_title_ru", "Четвёртая", z));
    ASSERT_EQ(z.tab_pages.size(), 4u);
    EXPECT_EQ(z.tab_pages[3].title.ru, "Четвёртая");
    EXPECT_FALSE(z.tab_pages[0].inline_page);

    // The page number is handled before the attribute name, so an unknown attribute returns false
    // but page 7 has already been created.
    EXPECT_FALSE(tabAttrs_ReadKey("tab_7_colour", "red", z));
    EXPECT_EQ(z.tab_pages.size(), 8u);  // the page list grew all the same

    ASSERT_TRUE(tabAttrs_ReadKey("tab_count", "2", z));
    EXPECT_EQ(z.tab_pages.size(), 8u);  // never shrinks

    ASSERT_TRUE(tabAttrs_ReadKey("tab_1_title_i18n.de", "Zwei", z));
    // The language code is matched without regard to case, and English lands in its own field.
    ASSERT_TRUE(tabAttrs_ReadKey("tab_1_title_i18n.EN", "Two", z));
    EXPECT_EQ(z.tab_pages[1].title.en, "Two");
    ASSERT_TRUE(tabAttrs_ReadKey("tab_1_fit", "native_full", z));
    EXPECT_EQ(z.tab_pages[1].fit, KivaUiTabPageFit::native_full);
    // A word that does not match still consumes the key, and it resets the fit to proportional
    // instead of keeping native_full from the line before.
    ASSERT_TRUE(tabAttrs_ReadKey("tab_1_fit", "Stretch", z));  // exact words only
    EXPECT_EQ(z.tab_pages[1].fit, KivaUiTabPageFit::proportional);

    // Refused keys have a number that is negative or not a number, no attribute after it, or the
    // wrong prefix. None of them may change the page list.
    for (const char* key : {"tab_x", "tab_-1_inline", "tab_q_inline", "tab_", "tabs_1_inline", "tab_5"})
        EXPECT_FALSE(tabAttrs_ReadKey(key, "1", z)) << key;
    EXPECT_EQ(z.tab_pages.size(), 8u);
}

TEST(TabAttrs, NumbersAndColoursFallBack) {
    auto z = tabHost("host");
    // The rows run in order on one zone, and later rows rely on earlier ones. "2" is raised to the
    // minimum of 4, "12.5px" is read up to the unit, and then "wide", "nan" and "1e40", which is
    // too large for a float, each leave 12.5 in place. A negative gap becomes 0.
    const struct {
        const char* key;
        const char* value;
        float want;
    } floats[] = {{"tab_w", "2", 4.f},     {"tab_w", "12.5px", 12.5f}, {"tab_w", "wide", 12.5f},
                  {"tab_w", "nan", 12.5f}, {"tab_w", "1e40", 12.5f},   {"tab_gap", "-3", 0.f},
                  {"tab_h", " 30", 30.f}};
    for (const auto& c : floats) {
        ASSERT_TRUE(tabAttrs_ReadKey(c.key, c.value, z));
        // Keys other than tab_w and tab_h are looked up as tab_gap, so a row with a new key needs
        // a branch here.
        const float got = std::string_view(c.key) == "tab_w"   ? z.tab_w
                          : std::string_view(c.key) == "tab_h" ? z.tab_h
                                                               : z.tab_gap;
        EXPECT_FLOAT_EQ(got, c.want) << c.key << "=" << c.value;
    }
    for (const char* lines : {"0", "-3", "", "99999999999"}) {
        // Starting from 5 proves that the key itself set the 1. The last value does not fit a
        // 32-bit int and also gives 1, not the largest number.
        z.tab_lines = 5;
        ASSERT_TRUE(tabAttrs_ReadKey("tab_lines", lines, z));
        EXPECT_EQ(z.tab_lines, 1) << lines;
    }
    ASSERT_TRUE(tabAttrs_ReadKey("tab_index", "abc", z));
    EXPECT_EQ(z.tab_index, -1);

    // Commas and semicolons both separate, blanks around numbers are skipped, and text after the
    // third number is ignored. 300 is clamped to 255 and -5 to 0.
    ASSERT_TRUE(tabAttrs_ReadKey("tab_active_bg", " 10 ; 300,-5 trailing", z));
    EXPECT_EQ(z.tab_active_bg.r, 10);
    EXPECT_EQ(z.tab_active_bg.g, 255);
    EXPECT_EQ(z.tab_active_bg.b, 0);
    // Blanks alone do not separate the channels, so this is no colour and the old one stays.
    EXPECT_TRUE(tabAttrs_ReadKey("tab_active_bg", "1 2 3", z));  // consumed, colour kept
    EXPECT_EQ(z.tab_active_bg.g, 255);
    EXPECT_TRUE(tabAttrs_ReadKey("tab_active_text", "1,2", z));
    // Two channels are too few, so red keeps its default of 240.
    EXPECT_EQ(z.tab_active_text.r, 240);
}

TEST(TabAttrs, WriterEmitsEveryHostLine) {
    auto z = tabHost("host");
    tabAttrs_ReadKey("tab_style", "trapezoid", z);
    tabAttrs_ReadKey("tab_placement", "left", z);
    // "left" is not an accepted placement and gives top; the right placement is set directly
    // below.
    EXPECT_EQ(z.tab_placement, KivaUiTabPlacement::top);
    z.tab_style = KivaUiTabStyle::pills;
    z.tab_placement = KivaUiTabPlacement::right;
    // The writer raises 0 to 1, the same minimum that reading applies.
    z.tab_lines = 0;
    // An unset colour is left out entirely: the expected text has tab_active_bg but no
    // tab_active_text.
    z.tab_active_text.set = false;
    z.tab_pages.resize(1);
    z.tab_pages[0].window = "bag";
    z.tab_pages[0].title.en = "Bag\nwith a line";
    z.tab_pages[0].title.extra.push_back({"de", "Tasche"});
    std::ostringstream out;
    tabAttrs_Write(out, z);
    // The whole text is compared, so the order of the keys is fixed along with their values. The
    // line break in the title has to come out as a backslash and n, keeping the title on one line.
    EXPECT_EQ(out.str(),
              "tab_style=pills\ntab_placement=right\ntab_rotate=0\ntab_lines=1\ntab_w=80\ntab_h=22\ntab_gap=2\n"
              "tab_auto_width=1\ntab_separator=0\ntab_graphic=\ntab_hover_graphic=\ntab_active_graphic=\n"
              "tab_content_graphic=\ntab_active_bg=58,78,112\ntab_count=1\ntab_0_inline=0\ntab_0_window=bag\n"
              "tab_0_fit=proportional\ntab_0_hide_graphic=0\ntab_0_hide_close=0\ntab_0_title_ru=\n"
              "tab_0_title_en=Bag\\nwith a line\ntab_0_title_i18n.de=Tasche\n");

    KivaUiZoneDefinition hosted;
    hosted.tab_host = "host";
    hosted.tab_index = 2;
    std::ostringstream one;
    tabAttrs_Write(one, hosted);
    // A zone placed on a page writes just its host and page number, and none of the host keys.
    EXPECT_EQ(one.str(), "tab_host=host\ntab_index=2\n");
}

TEST(TabAttrs, PageZonesFlattenAndNestBack) {
    KivaUiWindowDefinition w;
    w.system_name = "main";
    auto host = tabHost("host");
    host.tab_pages.resize(1);
    KivaUiZoneDefinition inner;
    inner.system_name = "inner";
    auto nested = tabHost("nested");
    host.tab_pages[0].zones = {inner, nested};
    w.zones = {host};

    // Window-level zones come first, followed by the zones taken out of pages, each marked with
    // its host's name and page number.
    const auto flat = collectTabPageZones(w);
    ASSERT_EQ(flat.size(), 3u);
    EXPECT_EQ(flat[1].system_name, "inner");
    EXPECT_EQ(flat[1].tab_host, "host");
    EXPECT_EQ(flat[1].tab_index, 0);
    EXPECT_EQ(flat[0].tab_pages.size(), 1u);
    // A host inside a page is kept, at window level: hosts do not nest.
    EXPECT_EQ(flat[2].system_name, "nested");
    EXPECT_TRUE(flat[2].tab_host.empty());
    EXPECT_EQ(flat[2].tab_index, -1);

    KivaUiProfile p;
    KivaUiWindowDefinition read;
    read.system_name = "main";
    // The host comes after "third", which refers to it, and has one page while "third" asks for
    // page 2. Nesting must find hosts anywhere in the list and grow their pages to three.
    auto readHost = tabHost("host");
    readHost.tab_pages.resize(1);
    KivaUiZoneDefinition third;
    third.system_name = "third";
    third.tab_host = "host";
    third.tab_index = 2;
    KivaUiZoneDefinition orphan;
    orphan.system_name = "orphan";
    orphan.tab_host = "nobody";
    orphan.tab_index = 0;
    // The host exists here, but -1 names no page, so this zone cannot be nested.
    KivaUiZoneDefinition negative;
    negative.system_name = "negative";
    negative.tab_host = "host";
    negative.tab_index = -1;
    read.zones = {third, readHost, orphan, negative};
    p.windows = {read};
    nestTabPageZones(p);

    const auto& zones = p.windows[0].zones;
    ASSERT_EQ(zones.size(), 3u);
    EXPECT_EQ(zones[0].system_name, "host");
    ASSERT_EQ(zones[0].tab_pages.size(), 3u);
    ASSERT_EQ(zones[0].tab_pages[2].zones.size(), 1u);
    EXPECT_EQ(zones[0].tab_pages[2].zones[0].system_name, "third");
    // Once nested, the zone's place in the page list says where it belongs, so the reference is
    // cleared.
    EXPECT_TRUE(zones[0].tab_pages[2].zones[0].tab_host.empty());
    EXPECT_EQ(zones[0].tab_pages[2].zones[0].tab_index, -1);
    // Zones that found no page are kept at window level in their order, with the reference
    // cleared, so no zone is lost.
    for (std::size_t i = 1; i < zones.size(); ++i) {
        EXPECT_TRUE(zones[i].tab_host.empty());
        EXPECT_EQ(zones[i].tab_index, -1);
    }
    EXPECT_EQ(zones[1].system_name, "orphan");
    EXPECT_EQ(zones[2].system_name, "negative");
}

// What tab pages asked of a window raises its minimum size, and only grows.
TEST(TabAttrs, TabContentRaisesTheWindowMinimum) {
    KivaUiWindowDefinition w;
    w.system_name = "tab_min_size_window";
    w.min_w = 200;
    KivaUiContentSizes sizes;
    // The width comes from min_w; the height of 80 is the floor that applies when nothing asks for
    // more.
    EXPECT_EQ(windowMinimumSize(sizes, w), sf::Vector2f(200, 80));
    noteTabContentMinSize(sizes, w.system_name, 150, 300);
    noteTabContentMinSize(sizes, w.system_name, 260, 100);
    // Each axis keeps its own maximum: 150x300 and 260x100 give 260x300, a size neither call asked
    // for.
    EXPECT_EQ(tabContentMinSize(sizes, w.system_name), sf::Vector2f(260, 300));
    EXPECT_EQ(windowMinimumSize(sizes, w), sf::Vector2f(260, 300));
    EXPECT_EQ(tabContentMinSize(sizes, "tab_min_size_other"), sf::Vector2f(0, 0));
}

// The profile writer walks the same flattened zones as collectTabPageZones:
// every [zone] section, in order, names the zone and the host and page it
// was flattened from.
TEST(TabAttrs, TheWriterWritesTheFlattenedZonesInTheirOrder) {
    auto zone = [](const std::string& name) {
        KivaUiZoneDefinition z;
        z.system_name = name;
        return z;
    };
    KivaUiWindowDefinition w;
    w.system_name = "main";
    auto first = tabHost("first");
    first.tab_pages.resize(2);
    auto inner = tabHost("inner");
    // A host inside a page of another host, to show where its own page zones end up.
    inner.tab_pages.resize(1);
    inner.tab_pages[0].zones = {zone("leaf")};
    first.tab_pages[0].zones = {zone("p0")};
    first.tab_pages[1].zones = {inner, zone("p1")};
    auto second = tabHost("second");
    second.tab_pages.resize(1);
    second.tab_pages[0].zones = {zone("s0")};
    w.zones = {zone("a"), first, zone("b"), second};
    KivaUiProfile profile;
    profile.windows = {w};

    using Row = std::tuple<std::string, std::string, int>;  // name, host, page
    std::vector<Row> flattened;
    for (const auto& z : collectTabPageZones(w)) flattened.emplace_back(z.system_name, z.tab_host, z.tab_index);
    // The order goes level by level: the four window zones, then the pages of "first" and
    // "second", and last "leaf", whose host was itself taken out of a page. "inner" loses its
    // reference to "first", but "leaf" still names "inner".
    const std::vector<Row> expected = {{"a", "", -1},      {"first", "", -1},   {"b", "", -1},
                                       {"second", "", -1}, {"p0", "first", 0},  {"inner", "", -1},
                                       {"p1", "first", 1}, {"s0", "second", 0}, {"leaf", "inner", 0}};
    EXPECT_EQ(flattened, expected);

    std::vector<Row> written;
    std::istringstream text(interfaceProfileText(profile));
    for (std::string line; std::getline(text, line);) {
        // A new row starts with the values expected when the section has no tab_host or tab_index
        // key.
        if (line == "[zone]") written.emplace_back("", "", -1);
        // Skips the profile and window lines before the first zone; they have no row to go into,
        // and the window has a system_name key of its own.
        if (written.empty()) continue;
        auto& [name, host, page] = written.back();
        // The offsets 12, 9 and 10 are the lengths of the keys including the equals sign, and must
        // change with them.
        if (line.starts_with("system_name=")) name = line.substr(12);
        if (line.starts_with("tab_host=")) host = line.substr(9);
        if (line.starts_with("tab_index=")) page = std::stoi(line.substr(10));
    }
    EXPECT_EQ(written, expected);
}

// Writing .ui profiles: key forms, the default profile, round trips and
// failed writes.
#include "platform/atomic_file.hpp"
#include "support/temp_dir.hpp"
#include "ui/model/default_profile.hpp"
#include "ui/model/profile_reader.hpp"
#include "ui/model/profile_writer.hpp"
#include "ui/model/zone_presets.hpp"
#include "ui_model/ui_model_fixtures.hpp"

#include <gtest/gtest.h>

#include <sstream>

using namespace tavri::test;

namespace {

// Compares whole lines, so "band_allow=" matches only when nothing follows the equals sign, and a
// key that merely begins the same way does not count. std::getline drops the line feed but leaves
// a carriage return in the line.
bool hasLine(const std::string& text, const std::string& line) {
    std::istringstream in(text);
    std::string l;
    while (std::getline(in, l))
        if (l == line) return true;
    return false;
}

// Wraps the zone in a one-window profile, because the tests get their text from
// interfaceProfileText, which takes a whole profile. The result therefore holds the profile and
// window keys too, and a search for a missing key must use a name that those sections do not
// share.
std::string zoneText(const KivaUiZoneDefinition& z) {
    KivaUiProfile p;
    KivaUiWindowDefinition w;
    w.system_name = "w";
    w.zones.push_back(z);
    p.windows.push_back(w);
    return interfaceProfileText(p);
}

}  // namespace

TEST(ProfileWriter, EmptyProfileHasHeadOnly) {
    KivaUiProfile p;
    const std::string t = interfaceProfileText(p);
    // rfind with position 0 can match only at the very start, so this checks that the text begins
    // with these three lines. A plain find would also accept them further down.
    EXPECT_EQ(t.rfind("# KivaInterface v1\ntitle=default\n[profile]\n", 0), 0u);
    EXPECT_EQ(t.find("[window]"), std::string::npos);
    EXPECT_TRUE(hasLine(t, "platform=any"));
    // Rules out this exact line only; the same key with another value would still pass.
    EXPECT_FALSE(hasLine(t, "band_left_rank=0"));
}

TEST(ProfileWriter, WindowKeyForms) {
    KivaUiProfile p;
    KivaUiWindowDefinition w;
    w.system_name = "w";
    // Both opacities lie outside 0..255 and are clamped when written: 300 becomes 255 and -5
    // becomes 0, as the list below expects.
    w.opacity = 300;
    w.graphic_opacity = -5;
    // The flag is set while no side is allowed. The key must still appear, with an empty value, so
    // that "no sides" differs from "not set".
    w.band_allow_set = true;
    w.game_pad = {0, 0, 0, 2.5f};
    w.game_pad_mode = KivaUiGamePadMode::window;
    // Neither 7 nor 30 is a named value. The writer falls back to toggle and user_window instead
    // of writing a number or nothing.
    w.reopen = static_cast<KivaUiReopenPolicy>(7);
    w.type = static_cast<KivaUiWindowType>(30);
    // Numbers are written with six significant digits, so 1234567 comes out as 1.23457e+06, which
    // stands for 1234570. Sizes with more digits than that do not survive a write exactly.
    w.width = 1234567;
    p.windows.push_back(w);
    const std::string t = interfaceProfileText(p);
    for (const char* line :
         {"opacity=255", "graphic_opacity=0", "band_allow=", "game_pad=0,0,0,2.5", "game_pad_mode=window",
          "reopen=toggle", "type=user_window", "width=1.23457e+06", "holes_window=0", "server_command="})
        EXPECT_TRUE(hasLine(t, line)) << line;
    // The copy limit belongs to the copy policy and is left out here; the second half sets that
    // policy and the key appears with its default of 3.
    EXPECT_EQ(t.find("max_copies"), std::string::npos);

    // band_allow_set is still true from above, so the same key now lists the two sides, joined by
    // a comma without a blank.
    p.windows[0].band_allow_left = p.windows[0].band_allow_bottom = true;
    p.windows[0].reopen = KivaUiReopenPolicy::copy;
    // both is the default mode, and the writer leaves the key out for it, whereas window was
    // written above.
    p.windows[0].game_pad_mode = KivaUiGamePadMode::both;
    const std::string t2 = interfaceProfileText(p);
    EXPECT_TRUE(hasLine(t2, "band_allow=left_of_game,bottom_of_game"));
    EXPECT_TRUE(hasLine(t2, "reopen=copy"));
    EXPECT_TRUE(hasLine(t2, "max_copies=3"));
    EXPECT_EQ(t2.find("game_pad_mode"), std::string::npos);
}

TEST(ProfileWriter, ZoneKeyForms) {
    KivaUiZoneDefinition z;
    // 60 is past the last kind. Its name falls back to button, yet the test for bindings looks at
    // the stored value, so the zone is written as a button without its clicks.
    z.kind = static_cast<KivaUiZoneKind>(60);
    z.button_on_off_mark_size = 12;
    z.button_on_off_mark_offset_x = 9;
    z.on.clicks.push_back({});
    z.on.clicks.back().act.client_cmd = "game:on";
    // Bindings 0 and 1 stay empty and are skipped, but the third keeps its own index: the key is
    // click_2_, not click_0_.
    z.clicks.resize(3);
    z.clicks[2].act.client_cmd = "game:two";
    std::string t = zoneText(z);
    EXPECT_TRUE(hasLine(t, "kind=button"));
    EXPECT_EQ(t.find("button_on_off_mark"), std::string::npos);
    EXPECT_EQ(t.find("game:"), std::string::npos);  // kind 60 takes no bindings
    // With a real button kind the ordinary clicks are written, while the bindings of the on state
    // still stay out. The hint font and colours appear although nothing here sets them, so they
    // come from the record's defaults.
    z.kind = KivaUiZoneKind::button;
    t = zoneText(z);
    EXPECT_EQ(t.find("game:on"), std::string::npos);
    EXPECT_TRUE(hasLine(t, "click_2_client_cmd=game:two"));
    EXPECT_EQ(t.find("click_0_"), std::string::npos);
    EXPECT_TRUE(hasLine(t, "hint_font_px=11"));
    EXPECT_TRUE(hasLine(t, "hint_text_color=230,235,245"));
    EXPECT_TRUE(hasLine(t, "hint_bg_color=20,24,34"));

    KivaUiZoneDefinition s;
    s.kind = KivaUiZoneKind::spell_slot;
    // 255 is the value that is left out; one step lower, 254, the key must appear.
    s.spell_graphic_opacity = 255;
    t = zoneText(s);
    EXPECT_EQ(t.find("spell_graphic_opacity"), std::string::npos);
    s.spell_graphic_opacity = 254;
    EXPECT_TRUE(hasLine(zoneText(s), "spell_graphic_opacity=254"));

    KivaUiZoneDefinition table;
    table.kind = KivaUiZoneKind::table_content;
    // Setting the column minimum and the sort direction alone writes neither key, while the source
    // is written although nothing here sets it.
    table.table_content_col_min = 32.3f;
    table.table_content_sort_dir = 1;
    t = zoneText(table);
    EXPECT_TRUE(hasLine(t, "table_content_source=know_spells"));
    EXPECT_EQ(t.find("table_content_col_min"), std::string::npos);
    EXPECT_EQ(t.find("sort_dir"), std::string::npos);
}

TEST(ProfileWriter, LineBreaksInTextsReadBackAndAddNoLines) {
    KivaUiProfile p;
    p.title = "two\nlines";
    KivaUiWindowDefinition w;
    w.system_name = "w";
    KivaUiZoneDefinition z;
    z.system_name = "z";
    // Mixes a real line break, a backslash followed by the letter n, a carriage return and a final
    // backslash. The backslash itself has to be escaped as well, or the typed \n would read back
    // as a line break and the comparison of labels below would fail.
    z.label = "a\n[window]\nsystem_name=evil\\n\r\\";
    z.hint.text.ru = "line1\nkind=tabs";
    z.label_texts.extra.push_back({"de", "x\ny"});
    w.zones.push_back(z);
    p.windows.push_back(w);
    const std::string t = interfaceProfileText(p);
    EXPECT_FALSE(hasLine(t, "[window]\r"));
    EXPECT_FALSE(hasLine(t, "system_name=evil\\n"));
    EXPECT_FALSE(hasLine(t, "kind=tabs"));
    const KivaUiProfile back = readText(t);
    EXPECT_EQ(back.title, "two\nlines");
    // A break written raw would open a second [window] section from inside the label.
    EXPECT_EQ(window(back, "evil"), nullptr);
    const auto* bw = window(back, "w");
    ASSERT_NE(bw, nullptr);
    ASSERT_EQ(bw->zones.size(), 1u);
    EXPECT_EQ(bw->zones[0].label, z.label);
    EXPECT_EQ(bw->zones[0].hint.text.ru, z.hint.text.ru);
    // The second line of the hint looks like a kind key; the zone must still be the default button
    // after reading.
    EXPECT_EQ(bw->zones[0].kind, KivaUiZoneKind::button);
    ASSERT_EQ(bw->zones[0].label_texts.extra.size(), 1u);
    EXPECT_EQ(bw->zones[0].label_texts.extra[0].second, "x\ny");
}

TEST(ProfileWriter, DefaultProfileRoundTripIsStable) {
    const KivaUiProfile built = buildDefaultInterfaceProfile(1600, 900);
    const std::string first = interfaceProfileText(built);
    const KivaUiProfile read1 = readText(first);
    ASSERT_EQ(read1.windows.size(), 13u);
    EXPECT_EQ(read1.windows.back().system_name, "spell_panel_settings");
    // Orders count from 0, so the last of 13 windows has order 12.
    EXPECT_EQ(read1.windows.back().order, 12);
    const std::string second = interfaceProfileText(read1);
    const KivaUiProfile read2 = readText(second);
    const std::string third = interfaceProfileText(read2);
    // The second and third texts are compared, not the first and second, because reading adds and
    // renumbers fields. After one read the text must have settled.
    EXPECT_EQ(firstDifference(second, third), "");
    EXPECT_EQ(read2.windows.size(), 13u);

    // Apart from what reading adds or renumbers, the read-back equals the built profile.
    for (std::size_t i = 0; i < built.windows.size(); ++i) {
        // Windows are paired by position, and so are zones below, so reading has to keep the
        // written order.
        const KivaUiWindowDefinition& a = built.windows[i];
        const KivaUiWindowDefinition& b = read1.windows[i];
        EXPECT_EQ(a.system_name, b.system_name);
        EXPECT_EQ(a.display_name, b.display_name);
        EXPECT_EQ(b.display_name_texts.ru, a.display_name);
        EXPECT_EQ(a.type, b.type);
        EXPECT_EQ(a.placement, b.placement);
        EXPECT_EQ(a.width, b.width);
        EXPECT_EQ(a.height, b.height);
        EXPECT_EQ(a.fixed_x, b.fixed_x);
        EXPECT_EQ(a.order, b.order);
        EXPECT_TRUE(colorEquals(a.bg_color, b.bg_color));
        // The writer emits holes_window even when it is 0, and reading any value marks the field
        // as set.
        EXPECT_TRUE(b.holes_window_set);
        // Stops the test on a different count, since the inner loop indexes both lists by the size
        // of the first.
        ASSERT_EQ(a.zones.size(), b.zones.size()) << a.system_name;
        for (std::size_t j = 0; j < a.zones.size(); ++j) {
            const auto& za = a.zones[j];
            const auto& zb = b.zones[j];
            EXPECT_EQ(za.system_name, zb.system_name);
            // Checked against the position and not against za.order, because reading renumbers the
            // zones.
            EXPECT_EQ(zb.order, static_cast<int>(j));
            EXPECT_EQ(za.kind, zb.kind);
            EXPECT_EQ(za.x, zb.x);
            EXPECT_EQ(za.w, zb.w);
            EXPECT_EQ(za.label, zb.label);
            EXPECT_EQ(za.font_px, zb.font_px);
            EXPECT_TRUE(colorEquals(za.text_color, zb.text_color));
            EXPECT_EQ(za.anchor_l.kind, zb.anchor_l.kind);
            EXPECT_EQ(za.inventory_rows, zb.inventory_rows);
            EXPECT_TRUE(clickBindingsEqual(za.clicks, zb.clicks)) << za.system_name;
        }
    }
}

TEST(ProfileWriter, FullZoneRoundTripIsStable) {
    // One zone of every kind with non-default settings in each block.
    KivaUiProfile p;
    KivaUiWindowDefinition w;
    w.system_name = "all";
    w.min_w = 100;
    w.content_inset = {1, 2, 3, 4};
    w.band_allow_set = true;
    w.band_allow_top = true;
    w.band_flow = KivaUiBandFlow::vertical;
    w.band_follow = "other";
    w.band_gap = 4.5f;
    w.autoresize = true;
    w.type = KivaUiWindowType::item_viewer;
    // Runs through the kinds 0 to 50, so a zone's index equals its kind number and the checks at
    // the end can use zones[49] or zones[3]. Each zone gets the same wide set of values, whether
    // its kind uses them or not. A new kind needs this bound and the count of 51 raised.
    for (int k = 0; k <= 50; ++k) {
        KivaUiZoneDefinition z;
        z.system_name = "z" + std::to_string(k);
        z.kind = static_cast<KivaUiZoneKind>(k);
        z.anchor_l = parseAnchorRef("win:middle");
        z.anchor_b = parseAnchorRef("zone:z1:pct");
        z.zone_max_w = 300;
        z.limit_align_h = 1;
        z.keep_aspect = true;
        z.entity_id = k == 3 ? "Team.Members" : "Client.VisSizeX";
        z.team_leader_prefix = "*";
        z.team_leader.bold = true;
        z.editable = true;
        z.list_row_height = 20;
        z.friends_online.align_set = true;
        z.table_content_sort = "name";
        z.table_content_header_bg = makeUiColor(1, 2, 3);
        z.perks_section.font_px = 12;
        z.player_stats_pending_color = makeUiColor(4, 5, 6);
        z.chat_font_px[2] = 11;
        z.text_allow_copy = true;
        z.hint.font_id = "serif";
        z.depend_of_entity = "basepoints";
        z.button_on_off_display = 1;
        z.button_on_off_checkbox_mark = 2;
        z.on.style.label = "On";
        z.off.mark_fill = makeUiColor(7, 8, 9);
        z.on.clicks.push_back({});
        z.on.clicks.back().act.client_cmd = "game:on";
        z.enum_states.resize(2);
        z.enum_states[1].value = 5;
        z.enum_states[1].style.label = "five";
        z.clicks.push_back({});
        z.clicks.back().repeat_hold = true;
        z.clicks.back().act.open_window = "w2";
        z.clicks.back().mouse = KivaUiMouseButton::dbl_left;
        // Only this zone gets pages. Page 0 is left at its defaults, which shows that an untouched
        // page still counts, and page 1 holds a zone of its own.
        if (k == 49) {
            z.tab_pages.resize(2);
            z.tab_pages[1].inline_page = true;
            z.tab_pages[1].title.en = "Second";
            z.tab_pages[1].zones.push_back(KivaUiZoneDefinition{});
            z.tab_pages[1].zones.back().system_name = "paged";
        }
        w.zones.push_back(z);
    }
    p.windows.push_back(w);
    const KivaUiProfile r1 = readText(interfaceProfileText(p));
    const std::string second = interfaceProfileText(r1);
    const std::string third = interfaceProfileText(readText(second));
    EXPECT_EQ(firstDifference(second, third), "");
    const auto* rw = window(r1, "all");
    ASSERT_NE(rw, nullptr);
    // The zone "paged" is written as a section of its own but must go back into its page on
    // reading; left at window level it would make the count 52.
    ASSERT_EQ(rw->zones.size(), 51u);
    EXPECT_EQ(rw->zones[49].tab_pages.size(), 2u);
    ASSERT_EQ(rw->zones[49].tab_pages[1].zones.size(), 1u);
    EXPECT_EQ(rw->zones[49].tab_pages[1].zones[0].system_name, "paged");
    EXPECT_EQ(rw->zones[36].enum_states.size(), 2u);
    EXPECT_EQ(rw->zones[18].on.clicks.size(), 1u);
    EXPECT_EQ(rw->zones[3].team_leader_prefix, "*");
}

TEST(ProfileWriter, FailedWriteKeepsTheGoodFile) {
    tavri::test::TempDir dir;
    const auto path = dir.path() / "p.ui";
    KivaUiProfile p = buildDefaultInterfaceProfile(1600, 900);
    ASSERT_TRUE(writeInterfaceProfile(path, p));
    std::string good;
    ASSERT_TRUE(readFileToString(path, good));
    // The parent directory does not exist, so the write has to report failure.
    EXPECT_FALSE(writeInterfaceProfile(dir.path() / "missing" / "p.ui", p));
    // Here the target name is already taken by a directory, which a file cannot replace.
    std::filesystem::create_directories(dir.path() / "folder.ui");
    EXPECT_FALSE(writeInterfaceProfile(dir.path() / "folder.ui", p));
    EXPECT_FALSE(writeInterfaceProfile({}, p));
    // The failed writes aimed at other paths, so p.ui must still hold the same bytes and read back
    // as the full profile of 13 windows.
    std::string after;
    ASSERT_TRUE(readFileToString(path, after));
    EXPECT_EQ(good, after);
    KivaUiProfile back;
    EXPECT_TRUE(readInterfaceProfile(path, back));
    EXPECT_EQ(back.windows.size(), 13u);
}

// Reading .ui profile files: sections, window keys, zone keys, normalisation
// and hostile input.
#include "ui/model/definition_fields.hpp"
#include "ui/model/profile_reader.hpp"
#include "ui/model/profile_writer.hpp"
#include "ui_model/ui_model_fixtures.hpp"
#include "ui/model/zone_key_groups.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

using namespace tavri::test;

// The text has no [window] line, yet the profile ends with one window. The reader supplies
// spell_panel_settings with three zones of its own, so code that counts windows or zones after
// reading has to allow for them, as zoneCount does further down.
TEST(ProfileReader, TitleOnlyFileGivesSpellPanelWindow) {
    KivaUiProfile p = readText("# KivaInterface v1\ntitle=My UI\n");
    EXPECT_EQ(p.title, "My UI");
    ASSERT_EQ(p.windows.size(), 1u);
    EXPECT_EQ(p.windows[0].system_name, "spell_panel_settings");
    EXPECT_EQ(p.windows[0].zones.size(), 3u);
}

TEST(ProfileReader, MissingFileLeavesProfileIntact) {
    KivaUiProfile p;
    p.title = "kept";
    tavri::test::TempDir dir;
    // A failed read returns false and must leave the caller's profile as it was, so a title set
    // before the call survives both the missing file and the folder.
    EXPECT_FALSE(readInterfaceProfile(dir.path() / "nope.ui", p));
    EXPECT_FALSE(readInterfaceProfile(dir.path(), p));  // a folder is not a profile
    EXPECT_EQ(p.title, "kept");
}

TEST(ProfileReader, SectionsAndDispatch) {
    // Section names match by exact case: [Window] opens nothing, so the system_name under it
    // reaches no window. Each real section line then redirects the keys that follow, and the
    // repeated keys title, order and system_name show which object receives them.
    KivaUiProfile p = readText(
        "[Window]\nsystem_name=ignored\n"  // not a section line
        "[profile]\ntitle=header title\ndesign_w=1280\n"
        "[window]\nsystem_name=a\ntitle=window title\norder=5\n"
        "[zone]\nparent=b\nsystem_name=z1\nwidth=100\norder=5\n"
        "[zone]\nsystem_name=z2\norder=5\n"
        "[window]\nsystem_name=b\norder=5\n");
    // The profile's own title is read only ahead of the sections. Here one title stands under
    // [profile] and the other under [window], and neither may reach p.title, so it keeps its
    // default.
    EXPECT_EQ(p.title, "default");
    EXPECT_EQ(p.header.design_w, 1280);
    EXPECT_TRUE(p.header.has_profile_section);
    const auto* a = window(p, "a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->width, 320);  // width after [zone] is a zone key, ignored there
    // The line parent=b names another window, but a zone belongs to the [window] section it was
    // written under, so z1 stays in a.
    ASSERT_EQ(a->zones.size(), 2u);
    EXPECT_EQ(a->zones[0].system_name, "z1");
    // The file gives both zones order=5. Reading replaces that with the position in the window, 0
    // and 1, so equal or sparse orders in a file do no harm.
    EXPECT_EQ(a->zones[0].order, 0);
    EXPECT_EQ(a->zones[1].system_name, "z2");
    EXPECT_EQ(a->zones[1].order, 1);
    EXPECT_NE(window(p, "b"), nullptr);
}

TEST(ProfileReader, WindowKeys) {
    // A row holds the key lines put into a window and a predicate on the window that results. The
    // predicate can look at several fields at once, which suits keys that affect each other.
    struct Case {
        const char* lines;
        std::function<bool(const KivaUiWindowDefinition&)> check;
    };
    // Flags follow two conventions: modal ends true for an empty value and for "false", and 0
    // clears it, while resize_keep_aspect ends false for "true" and needs 1. The type
    // restore_player leaves modal true whichever line comes first. Word values are matched by
    // case, so Vertical and EDGE fall back to horizontal and both. Out of range numbers are
    // clamped, such as opacity 999 to 255. A game_pad with three numbers is ignored whole, while
    // content_inset takes two and leaves the rest 0.
    const Case cases[] = {
        {"modal=\n", [](auto& w) { return w.modal; }},
        {"modal=false\n", [](auto& w) { return w.modal; }},
        {"modal=0\n", [](auto& w) { return !w.modal; }},
        {"resize_keep_aspect=true\n", [](auto& w) { return !w.resize_keep_aspect; }},
        {"resize_keep_aspect=1\n", [](auto& w) { return w.resize_keep_aspect; }},
        {"type=restore_player\nmodal=0\n", [](auto& w) { return w.modal; }},
        {"modal=0\ntype=restore_player\n", [](auto& w) { return w.modal; }},
        {"band_flow=Vertical\n", [](auto& w) { return w.band_flow == KivaUiBandFlow::horizontal; }},
        {"game_pad_mode=both\n", [](auto& w) { return w.game_pad_mode == KivaUiGamePadMode::both; }},
        {"game_pad_mode=EDGE\n", [](auto& w) { return w.game_pad_mode == KivaUiGamePadMode::both; }},
        {"game_pad_mode=edge\n", [](auto& w) { return w.game_pad_mode == KivaUiGamePadMode::edge; }},
        {"band_allow=top_of_game;left_of_game\n",
         [](auto& w) { return w.band_allow_set && w.band_allow_top && w.band_allow_left && !w.band_allow_right; }},
        {"band_allow=\n", [](auto& w) { return w.band_allow_set && !w.band_allow_left && !w.band_allow_bottom; }},
        {"bg_color=10;20,30\n", [](auto& w) { return w.bg_color.set && w.bg_color.r == 10 && w.bg_color.b == 30; }},
        {"bg_color=300,-4,7\n", [](auto& w) { return w.bg_color.r == 255 && w.bg_color.g == 0 && w.bg_color.b == 7; }},
        {"bg_color=10 20 30\n", [](auto& w) { return !w.bg_color.set; }},
        {"transparent=1\nopacity=abc\n", [](auto& w) { return w.opacity == 170; }},
        {"opacity=999\n", [](auto& w) { return w.opacity == 255; }},
        {"graphic_opacity=x\n", [](auto& w) { return w.graphic_opacity == 255; }},
        {"content_inset=4,8\n",
         [](auto& w) { return w.content_inset.left == 4 && w.content_inset.top == 8 && w.content_inset.right == 0; }},
        {"game_pad=1,2,3\n", [](auto& w) { return w.game_pad.left == 0; }},
        {"game_pad=1,2,3,4\n", [](auto& w) { return w.game_pad.left == 1 && w.game_pad.bottom == 4; }},
        {"min_w=-5\nmax_h=abc\n", [](auto& w) { return w.min_w == 0 && w.max_h == 0; }},
        {"band_gap=x\n", [](auto& w) { return w.band_gap == 0; }},
        {"band_gap=-3\n", [](auto& w) { return w.band_gap == 0; }},
        {"max_copies=0\n", [](auto& w) { return w.max_copies == 1; }},
        {"preview_rarity=42\n", [](auto& w) { return w.preview_rarity == 9; }},
        // Malformed numbers on keys without a fallback keep the field.
        {"width=abc\nheight=1e99\norder=zz\nfixed_x=nan\nhotkey_policy=\n",
         [](auto& w) { return w.width == 320 && w.height == 240 && w.order == 0 && w.fixed_x == 0; }},
        {"graphic=x.png\n", [](auto& w) { return w.holes_window; }},
        {"graphic=x.png\nholes_window=0\n", [](auto& w) { return !w.holes_window && w.holes_window_set; }},
        {"display_name=Окно\n", [](auto& w) { return w.display_name_texts.ru == "Окно"; }},
        {"display_name_i18n.DE=Fenster\n",
         [](auto& w) { return w.display_name_texts.extra.size() == 1 && w.display_name_texts.extra[0].first == "de"; }},
    };
    for (const auto& c : cases) {
        // Every row is read into a fresh window, so no row depends on an earlier one and the lines
        // printed on failure are enough to repeat it.
        const KivaUiWindowDefinition w = readWindow(c.lines);
        EXPECT_TRUE(c.check(w)) << c.lines;
    }
}

TEST(ProfileReader, ZoneKeys) {
    // The zone counterpart of the window table: key lines for one zone and a predicate on the zone
    // read from them.
    struct Case {
        const char* lines;
        std::function<bool(const KivaUiZoneDefinition&)> check;
    };
    // Line order matters for some keys: chat_allow_resize=1 holds after kind=chat_all but not
    // before it. A malformed number either keeps the earlier value, as step_amount stays 5, or
    // gives the key's fallback, as button_on_off_mark_offset_x becomes 4. Zero is treated per key:
    // font_px gives 14, hint_font_px gives 1 and team_leader_font_px stays 0. Numbers too big for
    // their type, 1e99 for w and 99999999999 for inventory_cols, count as malformed and leave the
    // defaults 50 and 6.
    const Case cases[] = {
        {"click_0_client_cmd=game:x\n",
         [](auto& z) { return z.clicks.size() == 1 && z.clicks[0].act.client_cmd == "game:x"; }},
        {"client_cmd=game:x\n", [](auto& z) { return z.clicks.size() == 1 && z.clicks[0].act.client_cmd == "game:x"; }},
        {"kind=chat_all\nchat_allow_resize=1\n", [](auto& z) { return z.chat_allow_resize && z.chat_color[0].set; }},
        {"chat_allow_resize=1\nkind=chat_all\n", [](auto& z) { return !z.chat_allow_resize; }},
        {"show_durability=0\n", [](auto& z) { return !z.show_durability; }},
        {"item_param_show_durability=0\nshow_durability=1\n", [](auto& z) { return z.show_durability; }},
        {"sprite_kind=BIG\n", [](auto& z) { return z.sprite_kind == 0; }},
        {"sprite_kind=inventory\n", [](auto& z) { return z.sprite_kind == 1; }},
        {"step_direction=-\n", [](auto& z) { return z.step_direction == 1; }},
        {"step_amount=0\n", [](auto& z) { return z.step_amount == 1; }},
        {"step_amount=5\nstep_amount=x\n", [](auto& z) { return z.step_amount == 5; }},
        {"graphic_figure_dir=12\n", [](auto& z) { return z.graphic_figure_dir == 7; }},
        {"graphic_figure_dir=-3\n", [](auto& z) { return z.graphic_figure_dir == 0; }},
        {"button_on_off_mark_offset_x=abc\n", [](auto& z) { return z.button_on_off_mark_offset_x == 4; }},
        {"button_on_off_mark_size=-2\n", [](auto& z) { return z.button_on_off_mark_size == 0; }},
        {"system_message_duration_sec=0\n", [](auto& z) { return z.system_message_duration_sec == 0.1f; }},
        {"system_message_max_lines=0\n", [](auto& z) { return z.system_message_max_lines == 1; }},
        {"filter_graphic_ring=r.png\nfilter_graphic_boots=b.png\n",
         [](auto& z) { return z.filter_graphic[3] == "r.png" && z.filter_graphic[9].empty(); }},
        {"align=Center\n", [](auto& z) { return z.align == 4; }},
        {"align=bottom_right\n", [](auto& z) { return z.align == 8; }},
        {"font_id=\n", [](auto& z) { return z.font_id == "default"; }},
        {"font_px=0\n", [](auto& z) { return z.font_px == 14; }},
        {"font_px=-4\n", [](auto& z) { return z.font_px == 14; }},
        {"answer_item_gap=-4\n", [](auto& z) { return z.answer_item_gap == 0; }},
        {"punishment_text_wrap_gap=abc\n", [](auto& z) { return z.punishment_text_wrap_gap == 0; }},
        {"kind=HP_BAR\n", [](auto& z) { return z.kind == KivaUiZoneKind::progress_bar && z.entity_id == "hp"; }},
        {"kind=buton\n", [](auto& z) { return z.kind == KivaUiZoneKind::button; }},
        {"x=abc\nw=1e99\norder=\ninventory_cols=99999999999\n",
         [](auto& z) { return z.x == 0 && z.w == 50 && z.inventory_cols == 6; }},
        {"label=Привет\n", [](auto& z) { return z.label_texts.ru == "Привет"; }},
        {"team_leader_font_px=0\n", [](auto& z) { return z.team_leader.font_px == 0; }},
        {"friends_online_align=center\n",
         [](auto& z) { return z.friends_online.align == 4 && z.friends_online.align_set; }},
        {"on_font_px=0\non_font_id=\n",
         [](auto& z) { return z.on.style.font_px == 14 && z.on.style.font_id == "default"; }},
        {"hint_bg_opacity=300\nhint_font_px=0\n",
         [](auto& z) { return z.hint.bg_opacity == 255 && z.hint.font_px == 1; }},
        {"hint_font_px=20\nhint_font_px=x\n", [](auto& z) { return z.hint.font_px == 20; }},
        {"table_content_source=GESTURES\n", [](auto& z) { return z.table_content_source == 3; }},
        {"table_content_match=Starts\n", [](auto& z) { return z.table_content_match == 0; }},
        {"table_content_max_lines=-3\n", [](auto& z) { return z.table_content_max_lines == 0; }},
        {"player_stats_value_btn_w=2\nplayer_stats_row_gap=-1\nplayer_stats_bar_height=x\n",
         [](auto& z) {
             // Three outcomes in one row: a button width of 2 is raised to the minimum 4, a gap of
             // -1 is raised to 0, and the unreadable bar height takes its fallback 4.
             return z.player_stats_value_btn_w == 4 && z.player_stats_row_gap == 0 && z.player_stats_bar_height == 4;
         }},
        {"player_stats_row_hover=false\n", [](auto& z) { return z.player_stats_row_hover; }},
        {"perks_sections_fraction=0.9\nperks_checkbox=2\nperks_apply_h=x\nperks_pad=-3\n",
         [](auto& z) {
             // The fraction 0.9 is lowered to 0.85 and the checkbox size 2 is raised to 4. The
             // unreadable apply height gives 22, and the negative pad gives 0.
             return z.perks_sections_fraction == 0.85f && z.perks_checkbox == 4 && z.perks_apply_h == 22 &&
                    z.perks_pad == 0;
         }},
        {"perks_section_color=1,2,3\n", [](auto& z) { return z.perks_section.text_color.set; }},
        {"perks_checkbox_mark=CROSS\n", [](auto& z) { return z.perks_checkbox_mark == 1; }},
        {"friends_row_gap=x\nfriends_text_pad_x=-5\n",
         [](auto& z) { return z.friends_row_gap == 2 && z.friends_text_pad_x == 0; }},
        {"friends_chat_click=SINGLE\n", [](auto& z) { return z.friends_chat_click; }},
        {"answer_list_style=marker\n", [](auto& z) { return z.answer_list_style == 1; }},
        {"entity_value_edit_mode=REF\n", [](auto& z) { return z.entity_value_edit_mode == 2; }},
        {"entity_value_dropdown_to_ref_at=20000\n", [](auto& z) { return z.entity_value_dropdown_to_ref_at == 9999; }},
        {"entity_value_max_digits=5\n", [](auto& z) { return z.entity_value_max_chars == 5; }},
        {"entity_value_name_col_width=10\n", [](auto& z) { return z.entity_value_name_col_width == 16; }},
        {"spell_graphic_opacity=300\nspell_catalog=x\n",
         [](auto& z) { return z.spell_graphic_opacity == 255 && z.spell_catalog == -1; }},
        {"inventory_source=Shop\n", [](auto& z) { return z.inventory_source == 2; }},
        {"[enum_state]\nkind=tabs\n",
         [](auto& z) { return z.kind == KivaUiZoneKind::button && z.enum_states.size() == 1; }},
        {"unknown_key=1\nno equals sign\n=value\n[unknown]\n", [](auto& z) { return z.system_name == "z"; }},
        {"graphic=../../../../etc/passwd\n", [](auto& z) { return z.graphic == "../../../../etc/passwd"; }},
    };
    for (const auto& c : cases) {
        // The zone starts out named "z". The row of unknown keys and sections relies on that:
        // lines the reader doesn't know must leave the zone and its name alone.
        const KivaUiZoneDefinition z = readZone(c.lines);
        EXPECT_TRUE(c.check(z)) << c.lines;
    }
}

TEST(ProfileReader, CrLfAndByteOrderMark) {
    const KivaUiProfile crlf =
        readText("title=T\r\n[window]\r\nsystem_name=w\r\nwidth=400\r\n[zone]\r\nsystem_name=z\r\n");
    const auto* w = window(crlf, "w");
    // Finding "w" already proves the carriage returns were dropped: with one left on, the section
    // line or the name would not match.
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->width, 400);
    ASSERT_EQ(w->zones.size(), 1u);
    EXPECT_EQ(crlf.title, "T");

    // The mark is not skipped: it spoils only the first line.
    const KivaUiProfile bom = readText("\xEF\xBB\xBFtitle=T\n[window]\nsystem_name=w\n");
    // The three mark bytes stick to the word title and make it an unknown key, so the title keeps
    // its default. The section on the next line starts clean and reads as usual.
    EXPECT_EQ(bom.title, "default");
    EXPECT_NE(window(bom, "w"), nullptr);
}

TEST(ProfileReader, HugeIndexesAreCapped) {
    // The clock starts before reading because the danger is the work as well as the result:
    // growing a list to two billion entries would stall or run out of memory long before a size
    // check.
    const auto started = std::chrono::steady_clock::now();
    const KivaUiZoneDefinition z = readZone(
        "click_2000000000_mouse=left\nclick_63_client_cmd=game:last\nclick_64_client_cmd=game:over\n"
        "tab_2000000000_inline=1\ntab_count=2000000000\ntab_index=2000000000\n"
        "enum_next_click_9999999999999999999999_mouse=right\n");
    // Usable indexes run from 0 to 63. click_63 is the last one inside the cap and click_64 the
    // first one past it, so a list can't grow beyond 64 entries.
    EXPECT_LE(z.clicks.size(), 64u);
    EXPECT_LE(z.tab_pages.size(), 64u);
    EXPECT_TRUE(z.enum_next.size() <= 64u);
    // Five seconds is a generous limit, there to catch an index or count taken at face value, not
    // to measure speed.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
}

TEST(ProfileReader, WindowsZonesEnumStatesAndTabPagesAreCapped) {
    // A call to rfind with position 0 can match only at the start of the name, which makes it a
    // prefix test. The window the reader supplies begins with "s", so the prefix "w" leaves it out
    // of the count.
    auto countNamed = [](const KivaUiProfile& p, const std::string& prefix) {
        std::size_t n = 0;
        for (const auto& w : p.windows) n += w.system_name.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    };
    // The supplied spell_panel_settings window brings its own zones, so it is skipped and the sum
    // covers only zones that came from the text.
    auto zoneCount = [](const KivaUiProfile& p) {
        std::size_t n = 0;
        for (const auto& w : p.windows) n += w.system_name == "spell_panel_settings" ? 0 : w.zones.size();
        return n;
    };
    struct Case {
        std::string name;
        // The text is a function, so each large input is built when its row runs and freed before
        // the next.
        std::function<std::string()> text;
        // The checks return nothing because ASSERT_ macros leave the function they stand in with a
        // bare return. Inside a lambda that ends only the row's check, and the loop goes on to
        // test the messages.
        std::function<void(const KivaUiProfile&)> check;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"windows",
         [] {
             std::string t;
             // One hundred windows more than the cap, so many are dropped and the reader has to go
             // on past them to the end of the text.
             for (std::size_t i = 0; i < kMaxProfileWindows + 100; ++i)
                 t += "[window]\nsystem_name=w" + std::to_string(i) + "\n";
             // These lines follow a dropped window. They must vanish with it and not slip into the
             // profile's title or into the last window that was kept.
             return t + "title=late\n[zone]\nsystem_name=lost\n";
         },
         [&](const KivaUiProfile& p) {
             EXPECT_EQ(countNamed(p, "w"), kMaxProfileWindows);
             EXPECT_EQ(p.title, "default");
             EXPECT_EQ(zoneCount(p), 0u);
         },
         "windows"},
        {"zones in a window",
         [] {
             std::string t = "[window]\nsystem_name=w\n";
             for (std::size_t i = 0; i < kMaxWindowZones + 50; ++i) t += "[zone]\n";
             // The width belongs to a dropped zone. If the reader fell back to the enclosing
             // window, w would become 999 wide. The enum state after it likewise has no zone to
             // join.
             return t + "width=999\n[enum_state]\nlabel=x\n";
         },
         [&](const KivaUiProfile& p) {
             ASSERT_NE(window(p, "w"), nullptr);
             EXPECT_EQ(window(p, "w")->zones.size(), kMaxWindowZones);
             // The exact width is of no interest here, only that the dropped zone's value did not
             // land on the window.
             EXPECT_NE(window(p, "w")->width, 999.f);
         },
         "zones"},
        {"zones in all",
         [] {
             std::string t;
             for (int w = 0; w < 6; ++w) {
                 t += "[window]\nsystem_name=w" + std::to_string(w) + "\n";
                 // Each window stays one zone below its own cap, so that cap can't trigger and the
                 // total over the whole profile has to be what stops the reading.
                 for (std::size_t i = 0; i < kMaxWindowZones - 1; ++i) t += "[zone]\n";
             }
             return t;
         },
         [&](const KivaUiProfile& p) { EXPECT_EQ(zoneCount(p), kMaxProfileZones); }, "zones"},
        {"enum states",
         [] {
             std::string t = "[window]\nsystem_name=w\n[zone]\nsystem_name=z\n";
             for (std::size_t i = 0; i < kMaxZoneEnumStates + 10; ++i) t += "[enum_state]\n";
             return t;
         },
         [&](const KivaUiProfile& p) {
             ASSERT_NE(window(p, "w"), nullptr);
             EXPECT_EQ(window(p, "w")->zones[0].enum_states.size(), kMaxZoneEnumStates);
         },
         "enum states"},
        {"tab pages",
         [] {
             std::string t = "[window]\nsystem_name=w\n";
             // Two hundred zones asking for 64 pages each come to 12800, while each zone alone is
             // within its limit. The title key for page 9 follows the count, so it also must not
             // create pages once the shared total is spent.
             for (int i = 0; i < 200; ++i) t += "[zone]\nkind=tabs\ntab_count=64\ntab_9_title_en=t\n";
             return t;
         },
         [&](const KivaUiProfile& p) {
             ASSERT_NE(window(p, "w"), nullptr);
             std::size_t pages = 0;
             for (const auto& z : window(p, "w")->zones) pages += z.tab_pages.size();
             // The total is exact, not just an upper bound: pages are handed out until the cap is
             // used up.
             EXPECT_EQ(pages, static_cast<std::size_t>(kMaxProfileTabPages));
         },
         "tab pages"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Standard error is captured around the read alone, so the text holds what the reader
        // reported and nothing from the checks.
        testing::internal::CaptureStderr();
        const KivaUiProfile p = readText(c.text());
        const std::string err = testing::internal::GetCapturedStderr();
        c.check(p);
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        // One line feed means one message per read, however many entries were dropped. A hostile
        // file with thousands of extra sections can't flood the log.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }

    // Zones put back into their pages after reading stay under the page total.
    std::string t = "[window]\nsystem_name=w\n";
    // No host gives a tab_count. It is the zone with tab_index=63 that requires pages 0 to 63, so
    // each of the 100 hosts needs 64 pages when its zone is moved in.
    for (int i = 0; i < 100; ++i)
        t += "[zone]\nkind=tabs\nsystem_name=h" + std::to_string(i) + "\n[zone]\ntab_host=h" + std::to_string(i) +
             "\ntab_index=63\n";
    const KivaUiProfile nested = readText(t);
    ASSERT_NE(window(nested, "w"), nullptr);
    std::size_t pages = 0, atWindowLevel = 0;
    for (const auto& z : window(nested, "w")->zones) {
        pages += z.tab_pages.size();
        // A zone that could not be moved into a page stays beside its host in the window, and
        // these are the ones counted here.
        atWindowLevel += z.kind == KivaUiZoneKind::tabs ? 0 : 1;
    }
    // A host gets all 64 pages or none, so the sum is a whole multiple of 64. With a cap of 640,
    // for example, ten hosts would get pages and 90 zones would remain at window level.
    EXPECT_EQ(pages, 64u * (kMaxProfileTabPages / 64));
    EXPECT_EQ(atWindowLevel, 100u - kMaxProfileTabPages / 64);
}

TEST(ProfileReader, InventoryGridSidesAreCapped) {
    const struct {
        const char* value;
        // Only the upper side is held, at 64. Zero and negative values are stored as written, so
        // code that uses the grid sides can't assume they are positive.
        int read;
    } cases[] = {{"12", 12}, {"64", 64}, {"65", 64}, {"3000", 64}, {"2000000000", 64}, {"0", 0}, {"-3", -3}};
    for (const auto& c : cases) {
        const KivaUiZoneDefinition z =
            readZone(std::string("inventory_cols=") + c.value + "\ninventory_rows=" + c.value + "\n");
        EXPECT_EQ(z.inventory_cols, c.read) << c.value;
        EXPECT_EQ(z.inventory_rows, c.read) << c.value;
    }
}

// A file may end on a section line without a line feed.
TEST(ProfileReader, ALastSectionLineWithoutALineFeedReads) {
    // In each text the closing bracket is the very last character: alone, after another section,
    // and after a window that already has a key. The line splitter has to accept the end of the
    // text as the end of a line.
    for (const char* text : {"[window]", "[profile]\n[window]", "[window]\nname=a\n[window]"}) {
        KivaUiProfile profile;
        readInterfaceProfileText(text, profile);
        EXPECT_FALSE(profile.windows.empty()) << text;
    }
}

// Sizes, counts and repeat values a hostile file gives are held to the
// common bounds; values within them read as written.
TEST(ProfileReader, HugeSizesCountsAndRepeatsAreHeldToTheirBounds) {
    using Z = KivaUiZoneDefinition;
    // Fields of integer and float type share one table by returning float. Lines such as w=1e30
    // and zone_max_w=3e38 still fit a float, so they are clamped to the bound, unlike the 1e99 in
    // ZoneKeys, which is out of range and leaves the default.
    const struct {
        const char* lines;
        std::function<float(const Z&)> field;
        float read;
    } zoneCases[] = {
        {"font_px=60000\n", [](const Z& z) { return z.font_px; }, kUiFontPxMax},
        {"font_px=2147483647\n", [](const Z& z) { return z.font_px; }, kUiFontPxMax},
        {"font_px=40\n", [](const Z& z) { return z.font_px; }, 40},
        {"hint_font_px=60000\n", [](const Z& z) { return z.hint.font_px; }, kUiFontPxMax},
        {"chat_font_px_team=60000\n", [](const Z& z) { return z.chat_font_px[3]; }, kUiFontPxMax},
        {"kind=text_area\nentity_id=Team.Members\nteam_leader_font_px=60000\n",
         [](const Z& z) { return z.team_leader.font_px; }, kUiFontPxMax},
        {"kind=perks\nperks_section_px=60000\n", [](const Z& z) { return z.perks_section.font_px; }, kUiFontPxMax},
        {"kind=button_on_off\non_font_px=60000\n", [](const Z& z) { return z.on.style.font_px; }, kUiFontPxMax},
        {"kind=button_enum\n[enum_state]\nfont_px=60000\n",
         [](const Z& z) { return z.enum_states.empty() ? 0 : z.enum_states[0].style.font_px; }, kUiFontPxMax},
        {"w=1e30\n", [](const Z& z) { return z.w; }, kUiNumberMax},
        {"x=-1e30\n", [](const Z& z) { return z.x; }, -kUiNumberMax},
        {"zone_max_w=3e38\n", [](const Z& z) { return z.zone_max_w; }, kUiNumberMax},
        {"list_row_height=2000000000\nkind=table_content\n", [](const Z& z) { return z.list_row_height; },
         kUiNumberMax},
        {"kind=table_content\ntable_content_max_lines=2000000000\n",
         [](const Z& z) { return z.table_content_max_lines; }, kUiNumberMax},
        {"system_message_max_lines=2000000000\n", [](const Z& z) { return z.system_message_max_lines; }, kUiNumberMax},
        {"max_chars=2000000000\n", [](const Z& z) { return z.max_chars; }, kUiNumberMax},
        {"kind=tabs\ntab_w=1e20\ntab_lines=2000000000\n", [](const Z& z) { return z.tab_w + z.tab_lines; },
         2 * kUiNumberMax},
        {"kind=perks\nperks_pad=1e30\n", [](const Z& z) { return z.perks_pad; }, kUiNumberMax},
        {"kind=player_stats\nplayer_stats_bar_height=1e30\n", [](const Z& z) { return z.player_stats_bar_height; },
         kUiNumberMax},
        {"kind=friends_list\nfriends_row_gap=2000000000\n", [](const Z& z) { return z.friends_row_gap; }, kUiNumberMax},
        {"kind=button_on_off\nbutton_on_off_mark_size=2000000000\n",
         [](const Z& z) { return z.button_on_off_mark_size; }, kUiNumberMax},
        {"click_0_repeat_hold=1\nclick_0_repeat_initial_ms=2000000000\nclick_0_repeat_interval_ms=2000000000\n",
         [](const Z& z) {
             // The sum tests both times at once, since each must sit at its bound to reach twice
             // kUiRepeatMsMax. An empty click list gives 0, so a lost click fails the comparison
             // instead of reading past the end.
             return z.clicks.empty()
                        ? 0.f
                        : static_cast<float>(z.clicks[0].repeat_initial_ms) + z.clicks[0].repeat_interval_ms;
         },
         2.f * kUiRepeatMsMax},
    };
    // Exact comparison of floats is fine here: the expected values are the bounds themselves or
    // small whole numbers, with no rounding in between.
    for (const auto& c : zoneCases) EXPECT_EQ(c.field(readZone(c.lines)), c.read) << c.lines;

    using W = KivaUiWindowDefinition;
    // The game_pad row subtracts bottom from left. With 1e30 and -1e30 given, the result is twice
    // the bound only if both ends are clamped and the negative side keeps its sign.
    const struct {
        const char* lines;
        std::function<float(const W&)> field;
        float read;
    } windowCases[] = {
        {"width=1e30\n", [](const W& w) { return w.width; }, kUiNumberMax},
        {"max_h=1e30\n", [](const W& w) { return w.max_h; }, kUiNumberMax},
        {"reopen=copy\nmax_copies=2000000000\n", [](const W& w) { return w.max_copies; }, kUiNumberMax},
        {"band_gap=1e30\n", [](const W& w) { return w.band_gap; }, kUiNumberMax},
        {"content_inset=1e30,2,3,4\n", [](const W& w) { return w.content_inset.left; }, kUiNumberMax},
        {"game_pad=1e30,2,3,-1e30\n", [](const W& w) { return w.game_pad.left - w.game_pad.bottom; }, 2 * kUiNumberMax},
    };
    for (const auto& c : windowCases) EXPECT_EQ(c.field(readWindow(c.lines)), c.read) << c.lines;

    // The header's design size goes through the same bound, while the ordinary height of 900
    // beside it passes unchanged.
    const KivaUiProfile header = readText("[profile]\ndesign_w=2000000000\ndesign_h=900\n[window]\nsystem_name=w\n");
    EXPECT_EQ(header.header.design_w, kUiNumberMax);
    EXPECT_EQ(header.header.design_h, 900);
}

TEST(ProfileReader, TabPagesNestAfterReading) {
    const KivaUiProfile p = readText(
        "[window]\nsystem_name=w\n"
        "[zone]\nsystem_name=host\nkind=tabs\ntab_count=1\n"
        "[zone]\nsystem_name=inpage\ntab_host=host\ntab_index=2\n"
        "[zone]\nsystem_name=orphan\ntab_host=nohost\ntab_index=0\n");
    const auto* w = window(p, "w");
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->zones.size(), 2u);
    EXPECT_EQ(w->zones[0].system_name, "host");
    // The host asked for one page, but the zone with tab_index=2 needs pages 0 to 2, so the list
    // grew to three.
    ASSERT_EQ(w->zones[0].tab_pages.size(), 3u);
    ASSERT_EQ(w->zones[0].tab_pages[2].zones.size(), 1u);
    EXPECT_EQ(w->zones[0].tab_pages[2].zones[0].system_name, "inpage");
    EXPECT_EQ(w->zones[1].system_name, "orphan");
    // No zone is called nohost, so the orphan stays in the window, and its tab_host is cleared so
    // that nothing later looks for that host.
    EXPECT_TRUE(w->zones[1].tab_host.empty());
}

TEST(ProfileReader, TabKeys) {
    KivaUiZoneDefinition z = readZone(
        "kind=tabs\ntab_3_title_ru=Четыре\ntab_7_colour=red\ntab_style=trapezoid\n"
        "tab_placement=left\ntab_lines=-3\ntab_w=2\ntab_h=x\ntab_active_bg=10;300;-5\n"
        "tab_active_text=1 2 3\n");
    // The unknown key tab_7_colour sets nothing, yet its index alone makes pages 0 to 7 exist.
    ASSERT_EQ(z.tab_pages.size(), 8u);
    EXPECT_EQ(z.tab_pages[3].title.ru, "Четыре");
    // The value left is not taken as a placement here and gives top.
    EXPECT_EQ(z.tab_placement, KivaUiTabPlacement::top);
    // The numbers below follow their own minimums and fallbacks: -3 lines become 1, a width of 2
    // becomes 4, and the unreadable height becomes 22.
    EXPECT_EQ(z.tab_lines, 1);
    EXPECT_EQ(z.tab_w, 4);
    EXPECT_EQ(z.tab_h, 22);
    EXPECT_EQ(z.tab_active_bg.r, 10);
    // Colour parts are clamped one by one, 300 to 255 and -5 to 0, and semicolons separate them as
    // well as commas do.
    EXPECT_EQ(z.tab_active_bg.g, 255);
    EXPECT_EQ(z.tab_active_bg.b, 0);
    // Spaces don't separate colour parts, so "1 2 3" is no colour and the default red part of 240
    // remains.
    EXPECT_EQ(z.tab_active_text.r, 240);
    z = readZone("kind=tabs\ntab_5_inline=1\ntab_count=2\n");
    // A later tab_count=2 doesn't shrink the list: tab_5 has already created six pages, and the
    // larger number wins.
    EXPECT_EQ(z.tab_pages.size(), 6u);
}

TEST(ProfileReader, Normalisation) {
    // These zones leave out or misplace data that the reader fills in once it knows their kind,
    // name and window type. The checks below go through them in file order.
    const KivaUiProfile p = readText(
        "[window]\nsystem_name=depot\ntype=player_depot\n"
        "[zone]\nsystem_name=3\nkind=button_on_off\nbutton_on_off_group=depot_tabs\n"
        "[zone]\nsystem_name=11\nkind=button_on_off\nbutton_on_off_group=depot_tabs\n"
        "[zone]\nsystem_name=mp_bar\nkind=progress_bar\n"
        "[zone]\nsystem_name=btn\nkind=button\non_click_0_client_cmd=game:a\n"
        "[zone]\nsystem_name=float\nkind=button_on_off\noff_click_0_client_cmd=game:spell_float_edit_toggle\n"
        "[zone]\nsystem_name=enum\nkind=button_enum\n"
        "[zone]\nsystem_name=inv\nkind=inventory_full\ninteractive=0\nclick_0_client_cmd=game:use\n");
    const auto* w = window(p, "depot");
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->zones.size(), 7u);
    ASSERT_EQ(w->zones[0].on.clicks.size(), 1u);
    // In a player_depot window a button of the depot_tabs group gets its command from its name,
    // less one: "3" gives depot_tab_2. Both states receive it, so the button works whether on or
    // off.
    EXPECT_EQ(w->zones[0].on.clicks[0].act.client_cmd, "game:depot_tab_2");
    EXPECT_EQ(w->zones[0].off.clicks[0].act.client_cmd, "game:depot_tab_2");
    // The name 11 yields no command at all, so numbers outside the range of tabs leave the button
    // without clicks.
    EXPECT_TRUE(w->zones[1].on.clicks.empty());
    // With no entity_id in the file, the name mp_bar is enough to bind the bar to mana and to give
    // it a matching fill colour.
    EXPECT_EQ(w->zones[2].entity_id, "mana");
    EXPECT_EQ(w->zones[2].fill_color.b, 220);
    ASSERT_EQ(w->zones[3].clicks.size(), 1u);
    // A plain button has no on state, so a click written as on_click_0 is moved to the ordinary
    // clicks, and the list it came from is left empty.
    EXPECT_EQ(w->zones[3].clicks[0].act.client_cmd, "game:a");
    EXPECT_TRUE(w->zones[3].on.clicks.empty());
    // Here the entity is derived from the command of the off click, which lets the button show the
    // state that the command toggles.
    EXPECT_EQ(w->zones[4].entity_id, "spell_float_edit");
    // An enum button without any click lines gets default ones: a click for the next value, the
    // right button for the previous one, and Ctrl with a click to open the list.
    EXPECT_EQ(w->zones[5].enum_next.size(), 1u);
    EXPECT_EQ(w->zones[5].enum_prev[0].mouse, KivaUiMouseButton::right);
    EXPECT_TRUE(w->zones[5].enum_open[0].ctrl);
    // The file says interactive=0, but the zone also has a click, and it ends up interactive.
    EXPECT_TRUE(w->zones[6].interactive);
}

TEST(ProfileReader, ListingProfiles) {
    tavri::test::TempDir dir;
    // The profile folder doesn't exist yet, and that gives an empty list, not an error.
    EXPECT_TRUE(listInterfaceProfiles(dir.path()).empty());
    const auto folder = interfaceProfileDir(dir.path());
    // A folder whose name ends in .ui checks that the listing takes files only. Of the files
    // written next, c.UI and d.ui.bak fail the exact, case-sensitive extension.
    std::filesystem::create_directories(folder / "sub.ui");
    for (const char* n : {"b.ui", "A.ui", "c.UI", "d.ui.bak"}) std::ofstream(folder / n) << "title=x\n";
    const auto names = listInterfaceProfiles(dir.path());
    ASSERT_EQ(names.size(), 2u);
    // Names come back without their extension and in sorted order, although b.ui was created
    // first.
    EXPECT_EQ(names[0], "A");
    EXPECT_EQ(names[1], "b");
}

TEST(ProfileReader, ProfileNamesStayInTheirFolder) {
    tavri::test::TempDir dir;
    // A name is refused when it is empty, climbs out of the folder, holds either kind of slash or
    // contains a line feed. The refusal is an empty path, so callers must test for that before
    // opening anything.
    for (const char* bad : {"", "..", "../x", "a/b", "a\\b", "x\ny"})
        EXPECT_TRUE(interfaceProfilePath(dir.path(), bad).empty()) << bad;
    EXPECT_EQ(interfaceProfilePath(dir.path(), "wide"), interfaceProfileDir(dir.path()) / "wide.ui");
}

TEST(ProfileReader, ColumnWidthList) {
    // Commas, semicolons and spaces all separate entries. Between 80 and 40 lie an empty field, -5
    // and abc, and together they leave a single width of 0, so positions in the result need not
    // match positions in the text.
    const auto w = parseColumnWidthList("120, 80;;-5 abc 40");
    ASSERT_EQ(w.size(), 4u);
    EXPECT_EQ(w[0], 120);
    EXPECT_EQ(w[1], 80);
    EXPECT_EQ(w[2], 0);
    EXPECT_EQ(w[3], 40);
}

// The field tables of zone and window sections: one row per key, the order
// in which a key finds its row, every written key read back by a row, and
// the two spellings of text style keys.
#include "ui/model/profile_writer.hpp"
#include "ui/model/window_fields.hpp"
#include "ui/model/zone_fields.hpp"
#include "ui_model/ui_model_fixtures.hpp"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

using namespace tavri::test;

namespace {

// Tests the tables that map a section's keys to the fields of a definition. Lookup rules are tried
// on this small struct, whose distinct starting values show which member a key changed. The real
// zone and window tables are then checked by writing a profile with many settings filled in and
// feeding each window and zone key back to the parser. Text styles are covered separately, since
// their keys have two spellings.
struct Probe {
    int a = 1;
    int b = 2;
    int family = 0;
};

// Reader for a row that covers a group of keys. Returning false declines a key that the prefix
// matched, and the lookup then reports it as not taken.
bool readFamily(const KivaUiDefinitionField<Probe>& row, std::string_view key, std::string_view value, Probe& p) {
    if (key == "ab_unknown") return false;
    p.family = lenientInt(value);
    return true;
}

// A zone of the kind with the settings that make its kind's keys written.
KivaUiZoneDefinition richZone(KivaUiZoneKind kind) {
    // The values only need to be something the writer does not leave out, so most are arbitrary. A
    // new key that is written only under some condition needs its setting here, or the read-back
    // test will not see it.
    KivaUiZoneDefinition z;
    z.system_name = "z";
    z.kind = kind;
    // The kind decides the entity, with text_area getting one of its own.
    z.entity_id = kind == KivaUiZoneKind::text_area ? "Team.Members" : "Value";
    z.editable = true;
    z.punishment_mode = "ban";
    z.button_on_off_group = "g";
    z.button_on_off_display = 1;
    z.button_on_off_mark_size = 3;
    z.button_on_off_mark_offset_x = 2;
    z.button_on_off_checkbox_mark = 1;
    z.list_row_height = 12;
    z.graphic_figure_dir = 3;
    z.chat_font_id[1] = "f";
    z.chat_font_px[2] = 9;
    z.filter_graphic[3] = "ring.png";
    z.text_allow_copy = true;
    z.depend_of_entity = "e";
    z.depend_of_entity_invert = true;
    z.depend_of_button_on_off = "t";
    z.depend_of_button_on_off_invert = true;
    z.anchor_l.kind = KivaUiAnchorKind::pct;
    z.zone_min_w = 5;
    z.limit_align_h = 1;
    z.keep_aspect = true;
    z.hint.font_id = "hint";
    z.hint.text.extra.emplace_back("de", "Hinweis");
    z.team_leader.align_set = true;
    z.table_content_sort = "name";
    z.table_content_show_header = false;
    z.table_content_match = 2;
    z.table_content_col_min = 40;
    z.spell_catalog = 1;
    z.spell_graphic_opacity = 100;
    z.spell_show_graphic = false;
    z.perks_checkbox_graphic = "box.png";
    z.perks_section.font_id = "f";
    z.player_stats_dec_graphic = "dec.png";
    // The extra title goes on the second page, which produces the key tab_1_title_i18n.de that is
    // looked for later.
    z.tab_pages.resize(2);
    z.tab_pages[1].title.extra.emplace_back("de", "Zwei");
    // One binding goes into the general, ON, OFF and enum_next lists, so each prefix gets its
    // click keys. The command gives it content, and repeat_hold brings out the repeat key.
    KivaUiClickBinding b;
    b.act.client_cmd = "game:x";
    b.repeat_hold = true;
    z.clicks = {b};
    z.on.clicks = {b};
    z.off.clicks = {b};
    z.enum_next = {b};
    z.enum_states.resize(1);
    return z;
}

}  // namespace

TEST(DefinitionFields, EachTableReadsEachKeyOnceAndLabelsEveryRow) {
    // A clash is a key claimed by more than one row; the later row could not be reached by that
    // key.
    EXPECT_TRUE(zoneFieldTable().clashes.empty());
    EXPECT_TRUE(windowFieldTable().clashes.empty());
    for (const auto& row : zoneFieldTable().rows) EXPECT_FALSE(row.label.empty()) << row.key;
    for (const auto& row : windowFieldTable().rows) EXPECT_FALSE(row.label.empty()) << row.key;

    const struct {
        const char* key;
        const char* label;
    } labels[] = {{"inventory_cols", "Inventory cols"}, {"filter_graphic_", "Filter graphic"}, {"x", "X"}, {"", ""}};
    // Underscores become spaces, a trailing one is dropped and the first letter is raised, so
    // filter_graphic_ gives "Filter graphic". An empty key gives an empty label.
    for (const auto& c : labels) EXPECT_EQ(labelFromKey(c.key), c.label) << c.key;
}

TEST(DefinitionFields, AKeyFindsItsExactRowFirstThenFamiliesInOrder) {
    // This row takes keys that start with "ab". It is placed before ab_exact in the table to show
    // that an exact key wins regardless of row order.
    KivaUiDefinitionField<Probe> family = customField<Probe>("ab", KivaUiFieldType::group, {.read = &readFamily}, true);
    const KivaUiFieldTable<Probe> table = makeFieldTable<Probe>({
        intField("a", &Probe::a), family, intField("ab_exact", &Probe::b),
        intField("a", &Probe::b),  // a second row for a held key
    });
    // The repeated key is reported in clashes, but the table is still built and its four rows stay
    // usable by position.
    ASSERT_EQ(table.clashes, std::vector<std::string>{"a"});

    const struct {
        const char* key;
        bool taken;
        int a, b, family;
    } cases[] = {
        {"a", true, 7, 2, 0},            // the first row keeps its key
        {"ab_exact", true, 1, 7, 0},     // an exact key before the family that starts it
        {"ab_other", true, 1, 2, 7},     // the family
        {"ab_unknown", false, 1, 2, 0},  // a family may decline
        {"b", false, 1, 2, 0},
    };
    for (const auto& c : cases) {
        // A fresh Probe for each case keeps the untouched members at 1, 2 and 0, so a write to the
        // wrong member shows up.
        Probe p;
        EXPECT_EQ(readFieldKey(table, c.key, "7", p), c.taken) << c.key;
        EXPECT_EQ(p.a, c.a) << c.key;
        EXPECT_EQ(p.b, c.b) << c.key;
        EXPECT_EQ(p.family, c.family) << c.key;
    }
    // Each row carries its member's starting value as the default: 1 for a and, from row 2, 2 for
    // b.
    EXPECT_EQ(std::get<int>(table.rows[0].default_value), 1);
    EXPECT_EQ(std::get<int>(table.rows[2].default_value), 2);
}

// A key the writer writes and no row reads would be lost on the next load.
TEST(DefinitionFields, EveryWrittenKeyIsReadBack) {
    KivaUiProfile profile;
    // The reference stays valid only while no further window is added to the profile.
    KivaUiWindowDefinition& w = profile.windows.emplace_back();
    w.system_name = "w";
    w.type = KivaUiWindowType::item_viewer;
    w.reopen = KivaUiReopenPolicy::copy;
    w.remember_pos_stored = w.resize_keep_aspect = w.graphic_scale_with_window = w.autoresize = true;
    w.autoresize_keep_aspect = w.band_allow_set = true;
    w.min_w = w.min_h = w.max_w = w.max_h = w.band_gap = 3;
    w.content_inset.left = w.game_pad.top = 1;
    w.band_flow = KivaUiBandFlow::vertical;
    w.band_follow = w.focus_zone = "z";
    w.game_pad_mode = KivaUiGamePadMode::edge;
    w.display_name_texts.extra.emplace_back("de", "Fenster");
    // Covers the kinds numbered from 0 up to perks. A kind placed after perks would not be tried
    // until this bound is moved.
    for (int k = 0; k <= static_cast<int>(KivaUiZoneKind::perks); ++k)
        w.zones.push_back(richZone(static_cast<KivaUiZoneKind>(k)));

    std::istringstream text(interfaceProfileText(profile));
    std::string line, section;
    std::set<std::string> written;
    while (std::getline(text, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == '[') {
            section = line;
            continue;
        }
        // Splits at the first equals sign, so a value may contain more of them. A line without one
        // ends the test.
        const std::size_t eq = line.find('=');
        ASSERT_NE(eq, std::string::npos) << line;
        const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
        // Keys of other sections are collected here too, although only window and zone keys are
        // parsed below.
        written.insert(key);
        if (section == "[window]") {
            // A default definition per key shows that the key is accepted without relying on keys
            // read before it. Only acceptance is checked, not the value stored.
            KivaUiWindowDefinition fresh;
            EXPECT_TRUE(parseWindowKey(key, value, fresh)) << line;
        } else if (section == "[zone]" && key != "parent") {  // zones follow their window's section
            KivaUiZoneDefinition fresh;
            EXPECT_TRUE(parseZoneKey(key, value, fresh)) << line;
        }
    }
    // The rich zones reach the kind groups' rows.
    for (const char* key : {"tab_1_title_i18n.de", "table_content_sort_dir", "spell_graphic_opacity",
                            "perks_section_font", "player_stats_dec_graphic", "friends_chat_click", "on_click_0_mouse",
                            "enum_next_click_0_mouse", "click_0_repeat_hold", "team_leader_align", "hint_i18n.de"})
        EXPECT_TRUE(written.count(key)) << key;
}

TEST(DefinitionFields, TextStylesReadAndWriteTheirOwnSpelling) {
    const struct {
        // The two flags are the results for the usual and the short spelling. The short one also
        // accepts the usual names, but it refuses s_align.
        const char* key;
        bool usual, shortKeys;
    } cases[] = {
        {"s_font_id", true, true},    {"s_font", false, true},  {"s_font_px", true, true}, {"s_px", false, true},
        {"s_text_color", true, true}, {"s_color", false, true}, {"s_bold", true, true},    {"s_align", true, false},
        {"s_other", false, false},    {"s", false, false},      {"so_bold", false, false},
    };
    for (const auto& c : cases) {
        KivaUiTextStyle style;
        // The same value is passed for every key, even where it makes no sense, because only
        // recognition of the key is tested.
        EXPECT_EQ(parseTextStyleKey(c.key, "1,2,3", "s", style), c.usual) << c.key;
        EXPECT_EQ(parseTextStyleKey(c.key, "1,2,3", "s", style, kUiShortTextStyleKeys), c.shortKeys) << c.key;
    }

    KivaUiTextStyle style;
    style.font_id = "serif";
    style.font_px = 12;
    style.text_color = makeUiColor(1, 2, 3);
    style.italic = true;
    // align_set makes the alignment count as given, so even 0 is written, as top_left.
    style.align_set = true;
    style.align = 0;
    std::ostringstream usual, shortKeys;
    writeTextStyle(usual, "s", style);
    writeTextStyle(shortKeys, "s", style, kUiShortTextStyleKeys);
    EXPECT_EQ(usual.str(), "s_font_id=serif\ns_font_px=12\ns_text_color=1,2,3\ns_italic=1\ns_align=top_left\n");
    // The short form leaves out the alignment although it is set, so writing a style this way and
    // reading it back loses it.
    EXPECT_EQ(shortKeys.str(), "s_font=serif\ns_px=12\ns_color=1,2,3\ns_italic=1\n");
}

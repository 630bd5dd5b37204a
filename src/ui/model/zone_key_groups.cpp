/*
 * Turns the text of zone settings into numbers, flags and lists and back, and builds the field
 * rows for table, player stats, perks, friends and spell slot zones. A row ties a key to a zone
 * member and carries functions: read puts the value's text into the zone, write streams a
 * key=value line, applies ties the row to one zone kind, and written decides whether the line is
 * needed. Many helpers find their member, bounds and default in the row they are given, so one
 * helper serves several keys. Choices are stored as small integers, so a parser, its writer and
 * other code testing the number must change together. An unknown word falls back to a set choice
 * instead of raising an error.
 */
#include "ui/model/zone_key_groups.hpp"

#include "ui/model/profile_values.hpp"
#include "ui/model/zone_fields.hpp"
#include "ui/model/zone_kind_traits.hpp"

#include <algorithm>
#include <cmath>

// Several spellings share one number, so text can change on a round trip: "trade" reads as 1 and
// is written back as "trade_slots". "know_spells" has no branch of its own; it gets 0 the same way
// as an unknown or empty word does.
int tableContentSourceFromName(std::string_view text) {
    const std::string v = toLowerCopy(text);
    if (v == "trade_slots" || v == "trade") return 1;
    if (v == "hotkeys") return 2;
    if (v == "target_gestures" || v == "gestures") return 3;
    if (v == "macros") return 4;
    if (v == "macro_steps") return 5;
    return 0;
}

// The default branch covers 0 and also numbers outside 1 to 5, so the result is never null. A new
// source needs a case here and a branch in tableContentSourceFromName, or it would be saved as
// "know_spells" and come back as 0.
const char* tableContentSourceName(int source) {
    switch (source) {
        case 1:
            return "trade_slots";
        case 2:
            return "hotkeys";
        case 3:
            return "target_gestures";
        case 4:
            return "macros";
        case 5:
            return "macro_steps";
        default:
            return "know_spells";
    }
}

// True only for the three listed words; anything else, the empty text included, gives false.
bool parseAnswerListStyle(std::string_view text) {
    const std::string v = toLowerCopy(text);
    return v == "bullet" || v == "marker" || v == "1";
}

// Yields 1 for a dropdown, 2 for a reference and 0 for anything else, the same numbering that
// entityValueEditModeName turns into words. The word "manual" therefore reads as 0 without being
// listed.
int parseEnumUiKindName(std::string_view text) {
    const std::string v = toLowerCopy(text);
    if (v == "dropdown" || v == "enum_dropdown") return 1;
    if (v == "reference" || v == "ref" || v == "reference_picker") return 2;
    return 0;
}

// Numbers other than 1 and 2 come out as "manual", so a value out of range still gives a usable
// word.
const char* entityValueEditModeName(int mode) {
    if (mode == 1) return "dropdown";
    if (mode == 2) return "reference";
    return "manual";
}

// "one_line" is the fallback and needs no branch: it reads as 0, and entityValueLayoutName turns 0
// back into "one_line".
int parseEntityValueLayoutName(std::string_view text) {
    const std::string v = toLowerCopy(text);
    if (v == "two_lines") return 1;
    if (v == "columns") return 2;
    return 0;
}

const char* entityValueLayoutName(int layout) {
    if (layout == 1) return "two_lines";
    if (layout == 2) return "columns";
    return "one_line";
}

// "own" reads as 0 through the fallback, as does an unknown word. The short forms "other" and
// "shop" are accepted here, but inventorySourceName writes only the long ones.
int parseInventorySourceName(std::string_view text) {
    const std::string v = toLowerCopy(text);
    if (v == "other_player" || v == "other") return 1;
    if (v == "npc_shop" || v == "shop") return 2;
    return 0;
}

const char* inventorySourceName(int source) {
    if (source == 1) return "other_player";
    if (source == 2) return "npc_shop";
    return "own";
}

// Splits at commas, semicolons and spaces. For "120, 80;x" the pieces are "120", an empty one
// between comma and space, "80" and "x"; the result is 120 and 80. A piece without a number is
// dropped, not stored as 0, so widths after it move one place forward. Empty text gives an empty
// list.
std::vector<float> parseColumnWidthList(std::string_view text) {
    std::vector<float> out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        // The length test comes first so that text[end] is not read past the end when the last
        // piece has no separator after it.
        std::size_t end = pos;
        while (end < text.size() && text[end] != ',' && text[end] != ';' && text[end] != ' ') ++end;
        const std::string_view piece = text.substr(pos, end - pos);
        float f = 0;
        if (!piece.empty() && readLeadingFloat(piece, f)) out.push_back(clampUiReal(f, 0, kUiNumberMax));
        // Steps over the separator. After the last piece pos becomes size + 1, which ends the
        // outer loop before substr could be called with a position beyond the text.
        pos = end + 1;
    }
    return out;
}

// Writes whole pixels joined by commas, with no spaces: 120.5 and 80 become "121,80", since
// llround takes halves away from zero. Fractions are therefore lost on a round trip. An empty list
// gives an empty string.
std::string formatColumnWidthList(const std::vector<float>& widths) {
    std::string out;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        if (i) out += ',';
        const float w = widths[i];
        // Zero, negative and NaN widths all fail the test w > 0 and are written as 0. Writing 0
        // rather than skipping the entry keeps the later widths at their column positions when the
        // list is parsed again.
        out += std::to_string(w > 0 ? static_cast<long long>(std::llround(static_cast<double>(w))) : 0LL);
    }
    return out;
}

// Looks at the page's own zones when it is inline, otherwise at the zones of the window it names.
// Only the first window with that system_name decides, even if a later one has the same name; a
// name that matches none gives false.
bool tabPageShowsMacroSteps(const KivaUiProfile& profile, const KivaUiTabPage& page) {
    auto hasSteps = [](const std::vector<KivaUiZoneDefinition>& zones) {
        // The kind has to be tested along with the number, because table_content_source is a
        // member of zones of all kinds and means something only for those with the sourcedTable
        // trait. The 5 is the number tableContentSourceFromName gives "macro_steps". Archived
        // zones don't count.
        for (const auto& z : zones)
            if (!z.archived && zoneKindHas(z.kind, KivaUiZoneKindTrait::sourcedTable) && z.table_content_source == 5)
                return true;
        return false;
    };
    if (page.inline_page) return hasSteps(page.zones);
    for (const auto& w : profile.windows)
        if (w.system_name == page.window) return hasSteps(w.zones);
    return false;
}

namespace {

using Z = KivaUiZoneDefinition;
using K = KivaUiZoneKind;
using Row = KivaUiZoneField;
using Ctx = KivaUiWriteContext;

// ---- table content

bool readTableSource(const Row&, std::string_view, std::string_view value, Z& z) {
    // Names the member directly instead of going through the row, so this reader fits only the
    // table_content_source row. An unknown word overwrites the old value with 0.
    z.table_content_source = tableContentSourceFromName(value);
    return true;
}
void writeTableSource(const Row& row, std::ostream& out, const Z& z, const Ctx&) {
    out << row.key << '=' << tableContentSourceName(z.table_content_source) << '\n';
}

// A choice between two or three exact words, written only when not the first.
struct WordChoice {
    // Must equal the key of the field row, because wordChoice finds the entry by comparing the
    // two.
    std::string_view key;
    int Z::*member;
    // The index of a word is the number stored in the zone, so reordering words changes what
    // stored numbers mean. A null third entry marks a choice of two.
    const char* words[3];
};
// A row that uses readWord or writeWord needs an entry here. The order of "asc" and "desc" is also
// relied on by writeSortDir, which takes 1 as descending.
constexpr WordChoice kTableWords[] = {
    {"table_content_filter_layout", &Z::table_content_filter_layout, {"unified", "columns", nullptr}},
    {"table_content_match_ui", &Z::table_content_match_ui, {"fixed", "choose", nullptr}},
    {"table_content_match", &Z::table_content_match, {"contains", "starts", "ends"}},
    {"table_content_sort_dir", &Z::table_content_sort_dir, {"asc", "desc", nullptr}},
};
// A key without an entry gets the first one, so such a row would be read with the words "unified"
// and "columns".
const WordChoice& wordChoice(const Row& row) {
    for (const auto& c : kTableWords)
        if (c.key == row.key) return c;
    return kTableWords[0];
}
// The match is exact and case sensitive, unlike the name parsers above. For table_content_match,
// "ends" gives 2, while "Ends" or an unknown word gives 0 and replaces whatever the zone held.
bool readWord(const Row& row, std::string_view, std::string_view value, Z& z) {
    const WordChoice& c = wordChoice(row);
    int v = 0;
    // Starts at 1 because v is already 0, the result for the first word as well as for no match.
    // The null test keeps the comparison away from the missing third word.
    for (int i = 1; i < 3; ++i)
        if (c.words[i] && value == c.words[i]) v = i;
    fieldMember<int>(row, z) = v;
    return true;
}
// Uses the stored number as an index without checking it, so it depends on wordWritten having
// accepted the value first.
void writeWord(const Row& row, std::ostream& out, const Z& z, const Ctx&) {
    const int v = fieldMember<int>(row, z);
    out << row.key << '=' << wordChoice(row).words[v] << '\n';
}
// Accepts only 1 or 2, and only if that word exists: 2 passes for table_content_match but not for
// table_content_match_ui, whose third word is null. The range test must stay ahead of the array
// access.
bool wordWritten(const Row& row, const Z& z) {
    const int v = fieldMember<int>(row, z);
    return v >= 1 && v <= 2 && wordChoice(row).words[v];
}

// Column limits are written when they are half a pixel or more off the usual.
bool readColumnLimit(const Row& row, std::string_view, std::string_view value, Z& z) {
    // Left unset on purpose of the next line: f is used only if a number was read. Otherwise the
    // member keeps its earlier value, unlike readFriendsGap, which goes back to the default.
    float f;
    if (readLeadingFloat(value, f)) fieldMember<float>(row, z) = clampUiReal(f, row.low, kUiNumberMax);
    return true;
}
// The comparison is strict. With a default of 60, a limit of 60.5 gets no line, while 61 or 59
// does.
bool columnLimitWritten(const Row& row, const Z& z) {
    return std::fabs(fieldMember<float>(row, z) - std::get<float>(row.default_value)) > 0.5f;
}

// The sort direction goes with a sort column.
bool sorted(const Row&, const Z& z) { return !z.table_content_sort.empty(); }
// Written whenever a sort column is set, so "asc" appears in the output too, which wordWritten
// would hold back. Numbers other than 1 become "asc", so no array index depends on the stored
// value here.
void writeSortDir(const Row& row, std::ostream& out, const Z& z, const Ctx&) {
    out << row.key << '=' << (z.table_content_sort_dir == 1 ? "desc" : "asc") << '\n';
}

// ---- friends

// Without a number the gap is its default; below 1 it is 0.
bool readFriendsGap(const Row& row, std::string_view, std::string_view value, Z& z) {
    // With a default of 4, "abc" gives 4, "-3" gives 0 and "7" gives 7; large numbers stop at
    // kUiNumberMax.
    int v = 0;
    int& field = fieldMember<int>(row, z);
    if (!readLeadingInt(value, v))
        field = std::get<int>(row.default_value);
    else
        field = v < 1 ? 0 : std::min(v, kUiNumberMax);
    return true;
}
bool readChatClick(const Row&, std::string_view, std::string_view value, Z& z) {
    // Only "single" sets the flag. Any other text, an unknown word included, means a double click.
    z.friends_chat_click = toLowerCopy(value) == "single";
    return true;
}
void writeChatClick(const Row& row, std::ostream& out, const Z& z, const Ctx&) {
    out << row.key << '=' << (z.friends_chat_click ? "single" : "double") << '\n';
}

// ---- spell slot

bool catalogSet(const Row&, const Z& z) { return z.spell_catalog >= 0; }
// Only a hidden graphic gets a line; a shown one is left implied.
bool graphicHidden(const Row&, const Z& z) { return !z.spell_show_graphic; }
// Fully opaque, 255, gets no line, nor does a number outside 0 to 255. Zero does, as it is a real
// setting: an invisible graphic.
bool graphicSeeThrough(const Row&, const Z& z) {
    return z.spell_graphic_opacity >= 0 && z.spell_graphic_opacity <= 254;
}

// ---- perks

// Without a number the default; then within low..high.
bool readPerksSize(const Row& row, std::string_view, std::string_view value, Z& z) {
    // The default passes through the same limits as a read number, so the result lies within the
    // row's range whenever the default or the text is an ordinary number. For
    // perks_sections_fraction, with limits 0.15 and 0.85, "0.9" becomes 0.85 and "0.05" becomes
    // 0.15.
    const float fallback = std::get<float>(row.default_value);
    float v = fallback;
    // Sets v again on failure, so the result doesn't depend on what readLeadingFloat leaves in it.
    if (!readLeadingFloat(value, v)) v = fallback;
    fieldMember<float>(row, z) = v < row.low ? row.low : (v > row.high ? row.high : v);
    return true;
}
// Stores the limits in the row, which is where readPerksSize looks for them. Without an explicit
// high the upper limit is kUiNumberMax.
Row perksSize(std::string_view key, float Z::*member, float low, float high = kUiNumberMax) {
    return realField(key, member, {.read = &readPerksSize, .applies = &isZoneKind<K::perks>, .low = low, .high = high});
}
// "check" has no branch: it gives 0, as does an unknown word. writePerksMark maps the same numbers
// back and treats any other number as "check".
bool readPerksMark(const Row&, std::string_view, std::string_view value, Z& z) {
    const std::string v = toLowerCopy(value);
    z.perks_checkbox_mark = v == "cross" ? 1 : v == "fill" ? 2 : 0;
    return true;
}
void writePerksMark(const Row& row, std::ostream& out, const Z& z, const Ctx&) {
    const int m = z.perks_checkbox_mark;
    out << row.key << '=' << (m == 1 ? "cross" : m == 2 ? "fill" : "check") << '\n';
}

// ---- player stats

Row statsSize(std::string_view key, float Z::*member, float low = 0) {
    // Passes only a lower bound, where perksSize also passes an upper one, and uses the general
    // reader instead of readPerksSize.
    return realField(key, member,
                     {.read = &readRealAtLeastField<Z>, .applies = &isZoneKind<K::player_stats>, .low = low});
}

}  // namespace

// Most rows share one of the rules below, so changing a rule changes all the keys that use it.
std::vector<KivaUiZoneField> tableContentFields() {
    constexpr auto table = &isZoneKind<K::table_content>;
    // Only for keys listed in kTableWords. The sort direction reads with readWord too, but has its
    // own writer and condition, since it is saved along with the sort column and not by its own
    // value.
    const KivaUiZoneFieldRule word = {
        .read = &readWord, .write = &writeWord, .applies = table, .written = &wordWritten};
    const KivaUiZoneFieldRule flag = {.applies = table, .written = &zoneFlagNotDefault};
    const KivaUiZoneFieldRule text = {.applies = table, .written = &textNotEmpty<Z>};
    // Suits settings where only a positive number needs a line, here the line limit and the header
    // row height.
    const KivaUiZoneFieldRule count = {.read = &readCountField<Z>, .applies = table, .written = &intPositive<Z>};
    // The two column limits share a reader but differ in their lowest value: "0" is stored as 1
    // for table_content_col_min and as 0 for table_content_col_max.
    return {
        choiceField("table_content_source", &Z::table_content_source,
                    {.read = &readTableSource, .write = &writeTableSource, .applies = table, .label = "Source"}),
        flagField("table_content_show_header", &Z::table_content_show_header, flag),
        flagField("table_content_col_resize", &Z::table_content_col_resize, flag),
        flagField("table_content_filter", &Z::table_content_filter, flag),
        choiceField("table_content_filter_layout", &Z::table_content_filter_layout, word),
        choiceField("table_content_match_ui", &Z::table_content_match_ui, word),
        choiceField("table_content_match", &Z::table_content_match, word),
        flagField("table_content_autofit", &Z::table_content_autofit, flag),
        intField("table_content_max_lines", &Z::table_content_max_lines, count),
        realField("table_content_col_min", &Z::table_content_col_min,
                  {.read = &readColumnLimit, .applies = table, .written = &columnLimitWritten, .low = 1}),
        realField("table_content_col_max", &Z::table_content_col_max,
                  {.read = &readColumnLimit, .applies = table, .written = &columnLimitWritten, .low = 0}),
        textField("table_content_column_order", &Z::table_content_column_order, text),
        textField("table_content_hidden", &Z::table_content_hidden, text),
        textField("table_content_group", &Z::table_content_group, text),
        textField("table_content_sort", &Z::table_content_sort, text),
        choiceField("table_content_sort_dir", &Z::table_content_sort_dir,
                    {.read = &readWord, .write = &writeSortDir, .applies = table, .written = &sorted}),
        flagField("table_content_row_drag", &Z::table_content_row_drag, flag),
        flagField("horizontal_scroll", &Z::horizontal_scroll, flag),
        flagField("column_width_clamp", &Z::column_width_clamp, flag),
        intField("table_content_header_row_height", &Z::table_content_header_row_height, count),
        textField("table_content_col_widths", &Z::table_content_col_widths, text),
        colorField("table_content_header_bg", &Z::table_content_header_bg, {.applies = table}),
        colorField("table_content_group_bg", &Z::table_content_group_bg, {.applies = table}),
        colorField("table_content_header_text", &Z::table_content_header_text, {.applies = table}),
        colorField("table_content_row_bg", &Z::table_content_row_bg, {.applies = table}),
        colorField("table_content_row_alt_bg", &Z::table_content_row_alt_bg, {.applies = table}),
        colorField("table_content_grid_color", &Z::table_content_grid_color, {.applies = table}),
    };
}

std::vector<KivaUiZoneField> playerStatsFields() {
    constexpr auto stats = &isZoneKind<K::player_stats>;
    // Gaps may shrink to 0, but the bar height and the button's width and height have a lower
    // bound of 4.
    return {
        statsSize("player_stats_row_gap", &Z::player_stats_row_gap),
        statsSize("player_stats_section_gap", &Z::player_stats_section_gap),
        statsSize("player_stats_name_value_gap", &Z::player_stats_name_value_gap),
        statsSize("player_stats_name_bar_gap", &Z::player_stats_name_bar_gap),
        statsSize("player_stats_bar_value_gap", &Z::player_stats_bar_value_gap),
        statsSize("player_stats_value_bonus_gap", &Z::player_stats_value_bonus_gap),
        statsSize("player_stats_bar_height", &Z::player_stats_bar_height, 4),
        colorField("player_stats_bar_bg_color", &Z::player_stats_bar_bg_color, {.applies = stats}),
        colorField("player_stats_skill_value_color", &Z::player_stats_skill_value_color, {.applies = stats}),
        colorField("player_stats_pending_color", &Z::player_stats_pending_color, {.applies = stats}),
        colorField("player_stats_selected_row_color", &Z::player_stats_selected_row_color, {.applies = stats}),
        statsSize("player_stats_value_btn_gap", &Z::player_stats_value_btn_gap),
        statsSize("player_stats_value_btn_w", &Z::player_stats_value_btn_w, 4),
        statsSize("player_stats_value_btn_h", &Z::player_stats_value_btn_h, 4),
        colorField("player_stats_value_btn_color", &Z::player_stats_value_btn_color, {.applies = stats}),
        textField("player_stats_dec_graphic", &Z::player_stats_dec_graphic,
                  {.applies = stats, .written = &textNotEmpty<Z>}),
        textField("player_stats_inc_graphic", &Z::player_stats_inc_graphic,
                  {.applies = stats, .written = &textNotEmpty<Z>}),
        flagField("player_stats_row_hover", &Z::player_stats_row_hover, {.applies = stats}),
        colorField("player_stats_hover_row_color", &Z::player_stats_hover_row_color, {.applies = stats}),
    };
}

std::vector<KivaUiZoneField> perksFields() {
    constexpr auto perks = &isZoneKind<K::perks>;
    // The numbers after the member are the limits readPerksSize enforces. Only the sections
    // fraction has its own upper limit; the checkbox can't go below 4 or the apply height below 8.
    return {
        perksSize("perks_pad", &Z::perks_pad, 0),
        perksSize("perks_sections_fraction", &Z::perks_sections_fraction, 0.15f, 0.85f),
        perksSize("perks_block_gap", &Z::perks_block_gap, 0),
        perksSize("perks_section_row_gap", &Z::perks_section_row_gap, 0),
        perksSize("perks_option_row_gap", &Z::perks_option_row_gap, 0),
        perksSize("perks_checkbox", &Z::perks_checkbox, 4),
        perksSize("perks_checkbox_gap", &Z::perks_checkbox_gap, 0),
        flagField("perks_show_apply", &Z::perks_show_apply, {.applies = perks}),
        flagField("perks_show_chosen", &Z::perks_show_chosen, {.applies = perks}),
        flagField("perks_hide_chosen_if_tight", &Z::perks_hide_chosen_if_tight, {.applies = perks}),
        perksSize("perks_apply_h", &Z::perks_apply_h, 8),
        flagField("perks_row_hover", &Z::perks_row_hover, {.applies = perks}),
        choiceField("perks_checkbox_mark", &Z::perks_checkbox_mark,
                    {.read = &readPerksMark, .write = &writePerksMark, .applies = perks}),
        shortTextStyleField("perks_section", &Z::perks_section, {.applies = perks}),
        shortTextStyleField("perks_level", &Z::perks_level, {.applies = perks}),
        shortTextStyleField("perks_chosen", &Z::perks_chosen, {.applies = perks}),
        shortTextStyleField("perks_option", &Z::perks_option, {.applies = perks}),
        shortTextStyleField("perks_apply", &Z::perks_apply, {.applies = perks}),
        colorField("perks_section_locked_color", &Z::perks_section_locked_color, {.applies = perks}),
        colorField("perks_section_selected_color", &Z::perks_section_selected_color, {.applies = perks}),
        colorField("perks_section_selected_bg", &Z::perks_section_selected_bg, {.applies = perks}),
        colorField("perks_level_locked_color", &Z::perks_level_locked_color, {.applies = perks}),
        colorField("perks_option_selected_color", &Z::perks_option_selected_color, {.applies = perks}),
        colorField("perks_option_selected_bg", &Z::perks_option_selected_bg, {.applies = perks}),
        colorField("perks_hover_bg", &Z::perks_hover_bg, {.applies = perks}),
        colorField("perks_checkbox_color", &Z::perks_checkbox_color, {.applies = perks}),
        colorField("perks_checkbox_mark_color", &Z::perks_checkbox_mark_color, {.applies = perks}),
        colorField("perks_apply_bg", &Z::perks_apply_bg, {.applies = perks}),
        textField("perks_checkbox_graphic", &Z::perks_checkbox_graphic,
                  {.applies = perks, .written = &textNotEmpty<Z>}),
        textField("perks_checkbox_on_graphic", &Z::perks_checkbox_on_graphic,
                  {.applies = perks, .written = &textNotEmpty<Z>}),
        textField("perks_section_selected_graphic", &Z::perks_section_selected_graphic,
                  {.applies = perks, .written = &textNotEmpty<Z>}),
        textField("perks_apply_graphic", &Z::perks_apply_graphic, {.applies = perks, .written = &textNotEmpty<Z>}),
    };
}

std::vector<KivaUiZoneField> friendsFields() {
    constexpr auto friends = &isZoneKind<K::friends_list>;
    // The click setting is a bool in the zone but a choice of two words in the text, so it is a
    // custom field without a member pointer, and its reader and writer reach friends_chat_click
    // themselves.
    return {
        textStyleField("friends_online", &Z::friends_online, {.applies = friends}),
        intField("friends_row_gap", &Z::friends_row_gap, {.read = &readFriendsGap, .applies = friends}),
        intField("friends_text_pad_x", &Z::friends_text_pad_x, {.read = &readFriendsGap, .applies = friends}),
        intField("friends_text_pad_y", &Z::friends_text_pad_y, {.read = &readFriendsGap, .applies = friends}),
        flagField("friends_row_hover", &Z::friends_row_hover, {.applies = friends}),
        colorField("friends_hover_row_color", &Z::friends_hover_row_color, {.applies = friends}),
        customField<Z>("friends_chat_click", KivaUiFieldType::choice,
                       {.read = &readChatClick, .write = &writeChatClick, .applies = friends}),
    };
}

std::vector<KivaUiZoneField> spellFields() {
    constexpr auto slot = &isZoneKind<K::spell_slot>;
    // Catalog, graphic flag and opacity each have a condition of their own, because "worth
    // writing" differs: not negative, switched off, and below 255.
    return {
        intField("spell_catalog", &Z::spell_catalog, {.applies = slot, .written = &catalogSet}),
        textField("spell_cast_words", &Z::spell_cast_words, {.applies = slot, .written = &textNotEmpty<Z>}),
        flagField("spell_show_graphic", &Z::spell_show_graphic, {.applies = slot, .written = &graphicHidden}),
        intField("spell_graphic_opacity", &Z::spell_graphic_opacity,
                 {.read = &readClampedIntField<Z>,
                  .write = &writeUnsignedField<Z>,
                  .applies = slot,
                  .written = &graphicSeeThrough,
                  .low = 0,
                  .high = 255}),
    };
}

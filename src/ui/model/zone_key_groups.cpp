#include "ui/model/zone_key_groups.hpp"

#include "ui/model/profile_values.hpp"

#include <cmath>

namespace {

bool startsWith(std::string_view s, std::string_view p) { return s.size() >= p.size() && s.substr(0, p.size()) == p; }

void writeBool(std::ostream& out, const char* key, bool v) { out << key << '=' << (v ? 1 : 0) << '\n'; }
void writeFloat(std::ostream& out, const char* key, float v) { out << key << '=' << formatUiFloat(v) << '\n'; }

}  // namespace

int tableContentSourceFromName(std::string_view text) {
    const std::string v = toLowerCopy(text);
    if (v == "trade_slots" || v == "trade") return 1;
    if (v == "hotkeys") return 2;
    if (v == "target_gestures" || v == "gestures") return 3;
    if (v == "macros") return 4;
    if (v == "macro_steps") return 5;
    return 0;
}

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

bool parseTableContentKey(std::string_view key, std::string_view value, KivaUiZoneDefinition& z) {
    if (key == "table_content_source") {
        z.table_content_source = tableContentSourceFromName(value);
        return true;
    }
    if (key == "table_content_show_header") {
        z.table_content_show_header = parseUiBool(value);
        return true;
    }
    if (key == "table_content_col_resize") {
        z.table_content_col_resize = parseUiBool(value);
        return true;
    }
    if (key == "table_content_filter") {
        z.table_content_filter = parseUiBool(value);
        return true;
    }
    if (key == "table_content_autofit") {
        z.table_content_autofit = parseUiBool(value);
        return true;
    }
    if (key == "table_content_row_drag") {
        z.table_content_row_drag = parseUiBool(value);
        return true;
    }
    if (key == "horizontal_scroll") {
        z.horizontal_scroll = parseUiBool(value);
        return true;
    }
    if (key == "column_width_clamp") {
        z.column_width_clamp = parseUiBool(value);
        return true;
    }
    if (key == "table_content_filter_layout") {
        z.table_content_filter_layout = value == "columns" ? 1 : 0;
        return true;
    }
    if (key == "table_content_match_ui") {
        z.table_content_match_ui = value == "choose" ? 1 : 0;
        return true;
    }
    if (key == "table_content_match") {
        z.table_content_match = value == "starts" ? 1 : value == "ends" ? 2 : 0;
        return true;
    }
    if (key == "table_content_sort_dir") {
        z.table_content_sort_dir = value == "desc" ? 1 : 0;
        return true;
    }
    if (key == "table_content_max_lines") {
        int v = lenientInt(value);
        z.table_content_max_lines = v < 1 ? 0 : v;
        return true;
    }
    if (key == "table_content_header_row_height") {
        int v = lenientInt(value);
        z.table_content_header_row_height = v < 1 ? 0 : v;
        return true;
    }
    if (key == "table_content_col_min") {
        float f;
        if (readLeadingFloat(value, f)) z.table_content_col_min = f < 1 ? 1 : f;
        return true;
    }
    if (key == "table_content_col_max") {
        float f;
        if (readLeadingFloat(value, f)) z.table_content_col_max = f < 0 ? 0 : f;
        return true;
    }
    if (key == "table_content_column_order") {
        z.table_content_column_order = unescapeUiText(value);
        return true;
    }
    if (key == "table_content_hidden") {
        z.table_content_hidden = unescapeUiText(value);
        return true;
    }
    if (key == "table_content_group") {
        z.table_content_group = unescapeUiText(value);
        return true;
    }
    if (key == "table_content_sort") {
        z.table_content_sort = unescapeUiText(value);
        return true;
    }
    if (key == "table_content_col_widths") {
        z.table_content_col_widths = unescapeUiText(value);
        return true;
    }
    if (key == "table_content_header_bg") {
        parseColorValue(value, z.table_content_header_bg);
        return true;
    }
    if (key == "table_content_group_bg") {
        parseColorValue(value, z.table_content_group_bg);
        return true;
    }
    if (key == "table_content_header_text") {
        parseColorValue(value, z.table_content_header_text);
        return true;
    }
    if (key == "table_content_row_bg") {
        parseColorValue(value, z.table_content_row_bg);
        return true;
    }
    if (key == "table_content_row_alt_bg") {
        parseColorValue(value, z.table_content_row_alt_bg);
        return true;
    }
    if (key == "table_content_grid_color") {
        parseColorValue(value, z.table_content_grid_color);
        return true;
    }
    return false;
}

void writeTableContentBlock(std::ostream& out, const KivaUiZoneDefinition& z) {
    out << "table_content_source=" << tableContentSourceName(z.table_content_source) << '\n';
    if (!z.table_content_show_header) out << "table_content_show_header=0\n";
    if (z.table_content_col_resize) out << "table_content_col_resize=1\n";
    if (z.table_content_filter) out << "table_content_filter=1\n";
    if (z.table_content_filter_layout == 1) out << "table_content_filter_layout=columns\n";
    if (z.table_content_match_ui == 1) out << "table_content_match_ui=choose\n";
    if (z.table_content_match == 1) out << "table_content_match=starts\n";
    if (z.table_content_match == 2) out << "table_content_match=ends\n";
    if (z.table_content_autofit) out << "table_content_autofit=1\n";
    if (z.table_content_max_lines > 0) out << "table_content_max_lines=" << z.table_content_max_lines << '\n';
    if (std::fabs(z.table_content_col_min - 32.f) > 0.5f)
        writeFloat(out, "table_content_col_min", z.table_content_col_min);
    if (std::fabs(z.table_content_col_max - 280.f) > 0.5f)
        writeFloat(out, "table_content_col_max", z.table_content_col_max);
    if (!z.table_content_column_order.empty())
        out << "table_content_column_order=" << escapeUiText(z.table_content_column_order) << '\n';
    if (!z.table_content_hidden.empty()) out << "table_content_hidden=" << escapeUiText(z.table_content_hidden) << '\n';
    if (!z.table_content_group.empty()) out << "table_content_group=" << escapeUiText(z.table_content_group) << '\n';
    if (!z.table_content_sort.empty()) {
        out << "table_content_sort=" << escapeUiText(z.table_content_sort) << '\n';
        out << "table_content_sort_dir=" << (z.table_content_sort_dir == 1 ? "desc" : "asc") << '\n';
    }
    if (!z.table_content_row_drag) out << "table_content_row_drag=0\n";
    if (z.horizontal_scroll) out << "horizontal_scroll=1\n";
    if (!z.column_width_clamp) out << "column_width_clamp=0\n";
    if (z.table_content_header_row_height > 0)
        out << "table_content_header_row_height=" << z.table_content_header_row_height << '\n';
    if (!z.table_content_col_widths.empty())
        out << "table_content_col_widths=" << escapeUiText(z.table_content_col_widths) << '\n';
    writeColorKey(out, "table_content_header_bg", z.table_content_header_bg);
    writeColorKey(out, "table_content_group_bg", z.table_content_group_bg);
    writeColorKey(out, "table_content_header_text", z.table_content_header_text);
    writeColorKey(out, "table_content_row_bg", z.table_content_row_bg);
    writeColorKey(out, "table_content_row_alt_bg", z.table_content_row_alt_bg);
    writeColorKey(out, "table_content_grid_color", z.table_content_grid_color);
}

namespace {

struct StatsFloat {
    const char* key;
    float KivaUiZoneDefinition::*field;
    float lower;
};

const StatsFloat kStatsFloats[] = {
    {"player_stats_row_gap", &KivaUiZoneDefinition::player_stats_row_gap, 0},
    {"player_stats_section_gap", &KivaUiZoneDefinition::player_stats_section_gap, 0},
    {"player_stats_name_value_gap", &KivaUiZoneDefinition::player_stats_name_value_gap, 0},
    {"player_stats_name_bar_gap", &KivaUiZoneDefinition::player_stats_name_bar_gap, 0},
    {"player_stats_bar_value_gap", &KivaUiZoneDefinition::player_stats_bar_value_gap, 0},
    {"player_stats_value_bonus_gap", &KivaUiZoneDefinition::player_stats_value_bonus_gap, 0},
    {"player_stats_value_btn_gap", &KivaUiZoneDefinition::player_stats_value_btn_gap, 0},
    {"player_stats_value_btn_w", &KivaUiZoneDefinition::player_stats_value_btn_w, 4},
    {"player_stats_value_btn_h", &KivaUiZoneDefinition::player_stats_value_btn_h, 4},
    {"player_stats_bar_height", &KivaUiZoneDefinition::player_stats_bar_height, 4},
};

struct ColorKey {
    const char* key;
    KivaUiColor KivaUiZoneDefinition::*field;
};

const ColorKey kStatsColors[] = {
    {"player_stats_value_btn_color", &KivaUiZoneDefinition::player_stats_value_btn_color},
    {"player_stats_bar_bg_color", &KivaUiZoneDefinition::player_stats_bar_bg_color},
    {"player_stats_skill_value_color", &KivaUiZoneDefinition::player_stats_skill_value_color},
    {"player_stats_pending_color", &KivaUiZoneDefinition::player_stats_pending_color},
    {"player_stats_selected_row_color", &KivaUiZoneDefinition::player_stats_selected_row_color},
    {"player_stats_hover_row_color", &KivaUiZoneDefinition::player_stats_hover_row_color},
};

}  // namespace

bool parsePlayerStatsKey(std::string_view key, std::string_view value, KivaUiZoneDefinition& z) {
    if (!startsWith(key, "player_stats_")) return false;
    for (const auto& f : kStatsFloats) {
        if (key == f.key) {
            const float v = lenientFloat(value);
            z.*f.field = v < f.lower ? f.lower : v;
            return true;
        }
    }
    for (const auto& c : kStatsColors) {
        if (key == c.key) {
            parseColorValue(value, z.*c.field);
            return true;
        }
    }
    if (key == "player_stats_dec_graphic") {
        z.player_stats_dec_graphic = unescapeUiText(value);
        return true;
    }
    if (key == "player_stats_inc_graphic") {
        z.player_stats_inc_graphic = unescapeUiText(value);
        return true;
    }
    if (key == "player_stats_row_hover") {
        z.player_stats_row_hover = parseUiBool(value);
        return true;
    }
    return false;
}

void writePlayerStatsBlock(std::ostream& out, const KivaUiZoneDefinition& z) {
    writeFloat(out, "player_stats_row_gap", z.player_stats_row_gap);
    writeFloat(out, "player_stats_section_gap", z.player_stats_section_gap);
    writeFloat(out, "player_stats_name_value_gap", z.player_stats_name_value_gap);
    writeFloat(out, "player_stats_name_bar_gap", z.player_stats_name_bar_gap);
    writeFloat(out, "player_stats_bar_value_gap", z.player_stats_bar_value_gap);
    writeFloat(out, "player_stats_value_bonus_gap", z.player_stats_value_bonus_gap);
    writeFloat(out, "player_stats_bar_height", z.player_stats_bar_height);
    writeColorKey(out, "player_stats_bar_bg_color", z.player_stats_bar_bg_color);
    writeColorKey(out, "player_stats_skill_value_color", z.player_stats_skill_value_color);
    writeColorKey(out, "player_stats_pending_color", z.player_stats_pending_color);
    writeColorKey(out, "player_stats_selected_row_color", z.player_stats_selected_row_color);
    writeFloat(out, "player_stats_value_btn_gap", z.player_stats_value_btn_gap);
    writeFloat(out, "player_stats_value_btn_w", z.player_stats_value_btn_w);
    writeFloat(out, "player_stats_value_btn_h", z.player_stats_value_btn_h);
    writeColorKey(out, "player_stats_value_btn_color", z.player_stats_value_btn_color);
    if (!z.player_stats_dec_graphic.empty())
        out << "player_stats_dec_graphic=" << escapeUiText(z.player_stats_dec_graphic) << '\n';
    if (!z.player_stats_inc_graphic.empty())
        out << "player_stats_inc_graphic=" << escapeUiText(z.player_stats_inc_graphic) << '\n';
    writeBool(out, "player_stats_row_hover", z.player_stats_row_hover);
    writeColorKey(out, "player_stats_hover_row_color", z.player_stats_hover_row_color);
}

namespace {

struct PerksFloat {
    const char* key;
    float KivaUiZoneDefinition::*field;
    float fallback;
    float lower;
    float upper;
};

const PerksFloat kPerksFloats[] = {
    {"perks_pad", &KivaUiZoneDefinition::perks_pad, 4, 0, 1e30f},
    {"perks_sections_fraction", &KivaUiZoneDefinition::perks_sections_fraction, 0.42f, 0.15f, 0.85f},
    {"perks_block_gap", &KivaUiZoneDefinition::perks_block_gap, 6, 0, 1e30f},
    {"perks_section_row_gap", &KivaUiZoneDefinition::perks_section_row_gap, 2, 0, 1e30f},
    {"perks_option_row_gap", &KivaUiZoneDefinition::perks_option_row_gap, 2, 0, 1e30f},
    {"perks_checkbox", &KivaUiZoneDefinition::perks_checkbox, 12, 4, 1e30f},
    {"perks_checkbox_gap", &KivaUiZoneDefinition::perks_checkbox_gap, 6, 0, 1e30f},
    {"perks_apply_h", &KivaUiZoneDefinition::perks_apply_h, 22, 8, 1e30f},
};

const ColorKey kPerksColors[] = {
    {"perks_section_locked_color", &KivaUiZoneDefinition::perks_section_locked_color},
    {"perks_section_selected_color", &KivaUiZoneDefinition::perks_section_selected_color},
    {"perks_section_selected_bg", &KivaUiZoneDefinition::perks_section_selected_bg},
    {"perks_level_locked_color", &KivaUiZoneDefinition::perks_level_locked_color},
    {"perks_option_selected_color", &KivaUiZoneDefinition::perks_option_selected_color},
    {"perks_option_selected_bg", &KivaUiZoneDefinition::perks_option_selected_bg},
    {"perks_hover_bg", &KivaUiZoneDefinition::perks_hover_bg},
    {"perks_checkbox_color", &KivaUiZoneDefinition::perks_checkbox_color},
    {"perks_checkbox_mark_color", &KivaUiZoneDefinition::perks_checkbox_mark_color},
    {"perks_apply_bg", &KivaUiZoneDefinition::perks_apply_bg},
};

struct StyleRef {
    const char* name;
    KivaUiTextStyle KivaUiZoneDefinition::*field;
};

const StyleRef kPerksStyles[] = {
    {"perks_section", &KivaUiZoneDefinition::perks_section}, {"perks_level", &KivaUiZoneDefinition::perks_level},
    {"perks_chosen", &KivaUiZoneDefinition::perks_chosen},   {"perks_option", &KivaUiZoneDefinition::perks_option},
    {"perks_apply", &KivaUiZoneDefinition::perks_apply},
};

struct TextRef {
    const char* key;
    std::string KivaUiZoneDefinition::*field;
};

const TextRef kPerksGraphics[] = {
    {"perks_checkbox_graphic", &KivaUiZoneDefinition::perks_checkbox_graphic},
    {"perks_checkbox_on_graphic", &KivaUiZoneDefinition::perks_checkbox_on_graphic},
    {"perks_section_selected_graphic", &KivaUiZoneDefinition::perks_section_selected_graphic},
    {"perks_apply_graphic", &KivaUiZoneDefinition::perks_apply_graphic},
};

}  // namespace

bool parsePerksKey(std::string_view key, std::string_view value, KivaUiZoneDefinition& z) {
    if (!startsWith(key, "perks_")) return false;
    for (const auto& s : kPerksStyles)
        if (parsePerksTextStyleKey(key, value, s.name, z.*s.field)) return true;
    for (const auto& f : kPerksFloats) {
        if (key == f.key) {
            float v = f.fallback;
            if (!readLeadingFloat(value, v)) v = f.fallback;
            z.*f.field = v < f.lower ? f.lower : (v > f.upper ? f.upper : v);
            return true;
        }
    }
    for (const auto& c : kPerksColors) {
        if (key == c.key) {
            parseColorValue(value, z.*c.field);
            return true;
        }
    }
    for (const auto& g : kPerksGraphics) {
        if (key == g.key) {
            z.*g.field = unescapeUiText(value);
            return true;
        }
    }
    if (key == "perks_show_apply") {
        z.perks_show_apply = parseUiBool(value);
        return true;
    }
    if (key == "perks_show_chosen") {
        z.perks_show_chosen = parseUiBool(value);
        return true;
    }
    if (key == "perks_hide_chosen_if_tight") {
        z.perks_hide_chosen_if_tight = parseUiBool(value);
        return true;
    }
    if (key == "perks_row_hover") {
        z.perks_row_hover = parseUiBool(value);
        return true;
    }
    if (key == "perks_checkbox_mark") {
        const std::string v = toLowerCopy(value);
        z.perks_checkbox_mark = v == "cross" ? 1 : v == "fill" ? 2 : 0;
        return true;
    }
    return false;
}

void writePerksBlock(std::ostream& out, const KivaUiZoneDefinition& z) {
    writeFloat(out, "perks_pad", z.perks_pad);
    writeFloat(out, "perks_sections_fraction", z.perks_sections_fraction);
    writeFloat(out, "perks_block_gap", z.perks_block_gap);
    writeFloat(out, "perks_section_row_gap", z.perks_section_row_gap);
    writeFloat(out, "perks_option_row_gap", z.perks_option_row_gap);
    writeFloat(out, "perks_checkbox", z.perks_checkbox);
    writeFloat(out, "perks_checkbox_gap", z.perks_checkbox_gap);
    writeBool(out, "perks_show_apply", z.perks_show_apply);
    writeBool(out, "perks_show_chosen", z.perks_show_chosen);
    writeBool(out, "perks_hide_chosen_if_tight", z.perks_hide_chosen_if_tight);
    writeFloat(out, "perks_apply_h", z.perks_apply_h);
    writeBool(out, "perks_row_hover", z.perks_row_hover);
    out << "perks_checkbox_mark="
        << (z.perks_checkbox_mark == 1   ? "cross"
            : z.perks_checkbox_mark == 2 ? "fill"
                                         : "check")
        << '\n';
    for (const auto& s : kPerksStyles) writePerksTextStyle(out, s.name, z.*s.field);
    for (const auto& c : kPerksColors) writeColorKey(out, c.key, z.*c.field);
    for (const auto& g : kPerksGraphics)
        if (!(z.*g.field).empty()) out << g.key << '=' << escapeUiText(z.*g.field) << '\n';
}

bool parseFriendsKey(std::string_view key, std::string_view value, KivaUiZoneDefinition& z) {
    if (key.size() > 14 && startsWith(key, "friends_online_")) {
        parseTextStyleKey(key, value, "friends_online", z.friends_online);
        return true;  // an unknown suffix is consumed without effect
    }
    auto readGap = [&](int& field, int fallback) {
        int v = 0;
        if (!readLeadingInt(value, v))
            field = fallback;
        else
            field = v < 1 ? 0 : v;
    };
    if (key == "friends_row_gap") {
        readGap(z.friends_row_gap, 2);
        return true;
    }
    if (key == "friends_text_pad_x") {
        readGap(z.friends_text_pad_x, 4);
        return true;
    }
    if (key == "friends_text_pad_y") {
        readGap(z.friends_text_pad_y, 1);
        return true;
    }
    if (key == "friends_row_hover") {
        z.friends_row_hover = parseUiBool(value);
        return true;
    }
    if (key == "friends_hover_row_color") {
        parseColorValue(value, z.friends_hover_row_color);
        return true;
    }
    if (key == "friends_chat_click") {
        z.friends_chat_click = toLowerCopy(value) == "single";
        return true;
    }
    return false;
}

void writeFriendsBlock(std::ostream& out, const KivaUiZoneDefinition& z) {
    writeTextStyle(out, "friends_online", z.friends_online);
    out << "friends_row_gap=" << z.friends_row_gap << '\n';
    out << "friends_text_pad_x=" << z.friends_text_pad_x << '\n';
    out << "friends_text_pad_y=" << z.friends_text_pad_y << '\n';
    writeBool(out, "friends_row_hover", z.friends_row_hover);
    writeColorKey(out, "friends_hover_row_color", z.friends_hover_row_color);
    out << "friends_chat_click=" << (z.friends_chat_click ? "single" : "double") << '\n';
}

bool parseAnswerListStyle(std::string_view text) {
    const std::string v = toLowerCopy(text);
    return v == "bullet" || v == "marker" || v == "1";
}

bool parseSpellZoneKey(std::string_view key, std::string_view value, KivaUiZoneDefinition& z) {
    if (key == "spell_catalog") {
        int v = 0;
        if (readLeadingInt(value, v)) z.spell_catalog = v;
        return true;
    }
    if (key == "spell_cast_words") {
        z.spell_cast_words = unescapeUiText(value);
        return true;
    }
    if (key == "spell_show_graphic") {
        z.spell_show_graphic = parseUiBool(value);
        return true;
    }
    if (key == "spell_graphic_opacity") {
        int v = 0;
        if (readLeadingInt(value, v)) z.spell_graphic_opacity = v < 0 ? 0 : (v > 255 ? 255 : v);
        return true;
    }
    return false;
}

void writeSpellBlock(std::ostream& out, const KivaUiZoneDefinition& z) {
    if (z.spell_catalog >= 0) out << "spell_catalog=" << z.spell_catalog << '\n';
    if (!z.spell_cast_words.empty()) out << "spell_cast_words=" << escapeUiText(z.spell_cast_words) << '\n';
    if (!z.spell_show_graphic) out << "spell_show_graphic=0\n";
    if (z.spell_graphic_opacity >= 0 && z.spell_graphic_opacity <= 254)
        out << "spell_graphic_opacity=" << static_cast<unsigned>(z.spell_graphic_opacity) << '\n';
}

int parseEnumUiKindName(std::string_view text) {
    const std::string v = toLowerCopy(text);
    if (v == "dropdown" || v == "enum_dropdown") return 1;
    if (v == "reference" || v == "ref" || v == "reference_picker") return 2;
    return 0;
}

const char* entityValueEditModeName(int mode) {
    if (mode == 1) return "dropdown";
    if (mode == 2) return "reference";
    return "manual";
}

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

std::vector<float> parseColumnWidthList(std::string_view text) {
    std::vector<float> out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = pos;
        while (end < text.size() && text[end] != ',' && text[end] != ';' && text[end] != ' ') ++end;
        const std::string_view piece = text.substr(pos, end - pos);
        float f = 0;
        if (!piece.empty() && readLeadingFloat(piece, f)) out.push_back(f > 0 ? f : 0.f);
        pos = end + 1;
    }
    return out;
}

std::string formatColumnWidthList(const std::vector<float>& widths) {
    std::string out;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        if (i) out += ',';
        const float w = widths[i];
        out += std::to_string(w > 0 ? static_cast<long long>(std::llround(static_cast<double>(w))) : 0LL);
    }
    return out;
}

bool tabPageShowsMacroSteps(const KivaUiProfile& profile, const KivaUiTabPage& page) {
    auto hasSteps = [](const std::vector<KivaUiZoneDefinition>& zones) {
        for (const auto& z : zones)
            if (!z.archived && z.kind == KivaUiZoneKind::table_content && z.table_content_source == 5) return true;
        return false;
    };
    if (page.inline_page) return hasSteps(page.zones);
    for (const auto& w : profile.windows)
        if (w.system_name == page.window) return hasSteps(w.zones);
    return false;
}

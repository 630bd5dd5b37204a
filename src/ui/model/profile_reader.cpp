#include "ui/model/profile_reader.hpp"

#include "platform/atomic_file.hpp"
#include "ui/model/button_enum_options.hpp"
#include "ui/model/profile_values.hpp"
#include "ui/model/tab_attrs.hpp"
#include "ui/model/zone_geometry.hpp"
#include "ui/model/zone_key_groups.hpp"
#include "ui/model/zone_presets.hpp"
#include "platform/text_trim.hpp"

#include <algorithm>
#include <iostream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

bool startsWith(std::string_view s, std::string_view p) { return s.size() >= p.size() && s.substr(0, p.size()) == p; }

// Texts with their language companions: K, K_ru, K_en, K_i18n.<code>.
bool readLocalizedKey(std::string_view key, std::string_view value, std::string_view base, std::string* plain,
                      KivaLocalizedText& texts) {
    if (!startsWith(key, base)) return false;
    const std::string_view rest = key.substr(base.size());
    if (rest.empty()) {
        if (!plain) return false;
        *plain = unescapeUiText(value);
        return true;
    }
    if (rest == "_ru") {
        texts.ru = unescapeUiText(value);
        return true;
    }
    if (rest == "_en") {
        texts.en = unescapeUiText(value);
        return true;
    }
    if (startsWith(rest, "_i18n.")) {
        setLocalizedTextForCode(texts, rest.substr(6), unescapeUiText(value));
        return true;
    }
    return false;
}

void readInt(std::string_view value, int& field) {
    int v = 0;
    if (readLeadingInt(value, v)) field = v;
}

void readFloat(std::string_view value, float& field) {
    float v = 0;
    if (readLeadingFloat(value, v)) field = v;
}

const char* const kChatWords[chat_channel_count] = {"tek_sa", "area", "guild", "team", "private", "battle"};
const char* const kFilterGraphicNames[kFilterGraphicCount] = {"have_mats", "leg",    "weapon", "ring", "armour", "helm",
                                                              "amulet",    "gloves", "shield", "boot", "other"};

struct ColorField {
    const char* key;
    KivaUiColor KivaUiZoneDefinition::*field;
};

const ColorField kZoneColors[] = {
    {"bg_color", &KivaUiZoneDefinition::bg_color},
    {"fill_color", &KivaUiZoneDefinition::fill_color},
    {"answer_idle_bg", &KivaUiZoneDefinition::answer_idle_bg},
    {"answer_hover_bg", &KivaUiZoneDefinition::answer_hover_bg},
    {"answer_pressed_bg", &KivaUiZoneDefinition::answer_pressed_bg},
    {"hover_bg", &KivaUiZoneDefinition::hover_bg},
    {"pressed_bg", &KivaUiZoneDefinition::pressed_bg},
    {"forge_craftable_color", &KivaUiZoneDefinition::forge_craftable_color},
    {"forge_selected_color", &KivaUiZoneDefinition::forge_selected_color},
};

struct BoolField {
    const char* key;
    bool KivaUiZoneDefinition::*field;
};

const BoolField kZoneBools[] = {
    {"archived", &KivaUiZoneDefinition::archived},
    {"color_from_rarity", &KivaUiZoneDefinition::color_from_rarity},
    {"show_durability", &KivaUiZoneDefinition::show_durability},
    {"item_param_show_durability", &KivaUiZoneDefinition::show_durability},
    {"show_description", &KivaUiZoneDefinition::show_description},
    {"save_state", &KivaUiZoneDefinition::save_state},
    {"saved_on", &KivaUiZoneDefinition::saved_on},
    {"system_message_hide_empty", &KivaUiZoneDefinition::system_message_hide_empty},
    {"chat_allow_resize", &KivaUiZoneDefinition::chat_allow_resize},
    {"chat_stretch_composer", &KivaUiZoneDefinition::chat_stretch_composer},
    {"chat_ctrl_enter", &KivaUiZoneDefinition::chat_ctrl_enter},
    {"text_scroll", &KivaUiZoneDefinition::text_scroll},
    {"text_allow_copy", &KivaUiZoneDefinition::text_allow_copy},
    {"text_bold", &KivaUiZoneDefinition::text_bold},
    {"text_italic", &KivaUiZoneDefinition::text_italic},
    {"text_underline", &KivaUiZoneDefinition::text_underline},
    {"editable", &KivaUiZoneDefinition::editable},
    {"show_borders", &KivaUiZoneDefinition::show_borders},
    {"label_without_graphic", &KivaUiZoneDefinition::label_without_graphic},
    {"border_without_graphic", &KivaUiZoneDefinition::border_without_graphic},
};

struct LenientIntField {
    const char* key;
    int KivaUiZoneDefinition::*field;
};

const LenientIntField kZoneGaps[] = {
    {"answer_item_gap", &KivaUiZoneDefinition::answer_item_gap},
    {"punishment_text_header_gap", &KivaUiZoneDefinition::punishment_text_header_gap},
    {"punishment_text_wrap_gap", &KivaUiZoneDefinition::punishment_text_wrap_gap},
    {"punishment_text_paragraph_gap", &KivaUiZoneDefinition::punishment_text_paragraph_gap},
};

bool parseEntityValueKey(std::string_view key, std::string_view value, KivaUiZoneDefinition& z) {
    if (key == "entity_value_layout") {
        z.entity_value_layout = parseEntityValueLayoutName(value);
        return true;
    }
    if (key == "entity_value_name_col_width") {
        float f = lenientFloat(value);
        z.entity_value_name_col_width = f < 16 ? 16 : f;
        return true;
    }
    if (key == "entity_value_value_col_width") {
        float f = lenientFloat(value);
        z.entity_value_value_col_width = f < 16 ? 16 : f;
        return true;
    }
    if (key == "entity_value_separator") {
        z.entity_value_separator = unescapeUiText(value);
        return true;
    }
    if (key == "entity_value_edit_mode") {
        z.entity_value_edit_mode = parseEnumUiKindName(value);
        return true;
    }
    if (key == "entity_value_dropdown_to_ref_at") {
        int v = 0;
        if (readLeadingInt(value, v)) z.entity_value_dropdown_to_ref_at = std::clamp(v, 0, 9999);
        return true;
    }
    if (key == "entity_value_show_name") {
        z.entity_value_show_name = parseUiBool(value);
        return true;
    }
    if (key == "entity_value_use_placeholder") {
        z.entity_value_use_placeholder = parseUiBool(value);
        return true;
    }
    if (key == "entity_value_max_chars" || key == "entity_value_max_digits") {
        const int v = lenientInt(value);
        z.entity_value_max_chars = v < 1 ? 0 : v;
        return true;
    }
    if (key == "entity_value_edit_offset_x") {
        z.entity_value_edit_offset_x = lenientFloat(value);
        return true;
    }
    if (key == "entity_value_edit_offset_y") {
        z.entity_value_edit_offset_y = lenientFloat(value);
        return true;
    }
    struct StyleRef {
        const char* prefix;
        const char* name;
        KivaUiTextStyle KivaUiZoneDefinition::*field;
    };
    static const StyleRef styles[] = {
        {"entity_value_name_", "entity_value_name", &KivaUiZoneDefinition::entity_value_name},
        {"entity_value_sep_", "entity_value_sep", &KivaUiZoneDefinition::entity_value_sep},
        {"entity_value_value_", "entity_value_value", &KivaUiZoneDefinition::entity_value_value},
        {"entity_value_placeholder_", "entity_value_placeholder", &KivaUiZoneDefinition::entity_value_placeholder},
    };
    for (const auto& s : styles) {
        if (startsWith(key, s.prefix)) {
            parseTextStyleKey(key, value, s.name, z.*s.field);
            return true;  // an unknown suffix is consumed without effect
        }
    }
    return false;
}

// Step 13 of the zone key chain: the keys the reader handles itself.
bool parseZoneCoreKey(std::string_view key, std::string_view value, KivaUiZoneDefinition& z) {
    if (key == "system_name") {
        z.system_name = unescapeUiText(value);
        return true;
    }
    if (readLocalizedKey(key, value, "display_name", &z.display_name, z.display_name_texts)) return true;
    if (key == "order") {
        readInt(value, z.order);
        return true;
    }
    for (const auto& b : kZoneBools)
        if (key == b.key) {
            z.*b.field = parseUiBool(value);
            return true;
        }
    if (key == "x") {
        readFloat(value, z.x);
        return true;
    }
    if (key == "y") {
        readFloat(value, z.y);
        return true;
    }
    if (key == "w") {
        readFloat(value, z.w);
        return true;
    }
    if (key == "h") {
        readFloat(value, z.h);
        return true;
    }
    if (key == "kind") {
        z.kind = parseZoneKindName(value);
        if (z.kind == KivaUiZoneKind::chat_all) applyChatAllZoneDefaults(z);
        return true;
    }
    if (key == "max_chars") {
        readInt(value, z.max_chars);
        return true;
    }
    if (key == "inventory_cols") {
        readInt(value, z.inventory_cols);
        z.inventory_cols = std::min(z.inventory_cols, kMaxInventoryGridSide);
        return true;
    }
    if (key == "inventory_rows") {
        readInt(value, z.inventory_rows);
        z.inventory_rows = std::min(z.inventory_rows, kMaxInventoryGridSide);
        return true;
    }
    if (key == "inventory_source") {
        z.inventory_source = parseInventorySourceName(value);
        return true;
    }
    if (key == "wear_slot") {
        readInt(value, z.wear_slot);
        return true;
    }
    if (key == "sprite_kind") {
        const std::string v = toLowerCopy(value);
        z.sprite_kind = (v == "preview" || v == "big") ? 0 : v == "ground" ? 2 : 1;
        return true;
    }
    if (key == "punishment_mode") {
        z.punishment_mode = toLowerCopy(unescapeUiText(value));
        return true;
    }
    if (key == "button_on_off_group") {
        z.button_on_off_group = unescapeUiText(value);
        return true;
    }
    if (key == "button_on_off_display") {
        const std::string v = toLowerCopy(value);
        z.button_on_off_display = v == "checkbox" ? 1 : v == "radio" ? 2 : 0;
        return true;
    }
    if (key == "button_on_off_mark_size") {
        int v = 0;
        z.button_on_off_mark_size = (readLeadingInt(value, v) && v >= 1) ? v : 0;
        return true;
    }
    if (key == "button_on_off_mark_offset_x") {
        int v = 0;
        z.button_on_off_mark_offset_x = readLeadingInt(value, v) ? v : 4;
        return true;
    }
    if (key == "button_on_off_checkbox_mark") {
        const std::string v = toLowerCopy(value);
        z.button_on_off_checkbox_mark = v == "cross" ? 1 : v == "empty" ? 2 : 0;
        return true;
    }
    if (readLocalizedKey(key, value, "team_leader_prefix", &z.team_leader_prefix, z.team_leader_prefix_texts))
        return true;
    if (key == "list_row_height") {
        const int v = lenientInt(value);
        z.list_row_height = v < 1 ? 0 : v;
        return true;
    }
    if (key == "system_message_duration_sec") {
        const float f = lenientFloat(value);
        z.system_message_duration_sec = f > 0.1f ? f : 0.1f;
        return true;
    }
    if (key == "system_message_max_lines") {
        int v = 0;
        if (readLeadingInt(value, v)) z.system_message_max_lines = v < 1 ? 1 : v;
        return true;
    }
    if (parseEntityValueKey(key, value, z)) return true;
    if (startsWith(key, "team_leader_")) {
        parseTextStyleKey(key, value, "team_leader", z.team_leader);
        return true;  // an unknown suffix is consumed without effect
    }
    if (startsWith(key, "chat_")) {
        for (int c = 0; c < chat_channel_count; ++c) {
            const std::string_view word = kChatWords[c];
            auto is = [&](std::string_view base) {
                return key.size() == base.size() + word.size() && startsWith(key, base) &&
                       key.substr(base.size()) == word;
            };
            if (is("chat_color_")) {
                parseColorValue(value, z.chat_color[c]);
                return true;
            }
            if (is("chat_font_id_")) {
                z.chat_font_id[c] = unescapeUiText(value);
                return true;
            }
            if (is("chat_font_px_")) {
                int v = 0;
                if (readLeadingInt(value, v)) z.chat_font_px[c] = v < 1 ? 0 : v;
                return true;
            }
        }
    }
    if (key == "font_id") {
        z.font_id = unescapeUiText(value);
        if (z.font_id.empty()) z.font_id = "default";
        return true;
    }
    if (key == "font_px") {
        long long v = 0;
        if (readLeadingInteger(value, v) && v >= 0 && v <= 0x7FFFFFFF) z.font_px = v == 0 ? 14 : static_cast<int>(v);
        return true;
    }
    if (key == "text_color") {
        parseColorValue(value, z.text_color);
        return true;
    }
    if (key == "align") {
        z.align = parseAnchorName(value);
        return true;
    }
    if (readLocalizedKey(key, value, "label", &z.label, z.label_texts)) return true;
    if (key == "entity_id") {
        z.entity_id = unescapeUiText(value);
        return true;
    }
    if (key == "entity_max_id") {
        z.entity_max_id = unescapeUiText(value);
        return true;
    }
    if (key == "linked_zone") {
        z.linked_zone = unescapeUiText(value);
        return true;
    }
    if (key == "step_direction") {
        const std::string v = toLowerCopy(value);
        z.step_direction = (v == "decrement" || v == "dec" || v == "-") ? 1 : 0;
        return true;
    }
    if (key == "step_amount") {
        int v = 0;
        if (readLeadingInt(value, v)) z.step_amount = v < 1 ? 1 : v;
        return true;
    }
    if (key == "graphic") {
        z.graphic = unescapeUiText(value);
        return true;
    }
    if (key == "graphic_figure_dir") {
        int v = 0;
        if (readLeadingInt(value, v)) z.graphic_figure_dir = std::clamp(v, 0, 7);
        return true;
    }
    for (const auto& c : kZoneColors)
        if (key == c.key) {
            parseColorValue(value, z.*c.field);
            return true;
        }
    if (startsWith(key, "filter_graphic_")) {
        const std::string_view which = key.substr(15);
        for (int i = 0; i < kFilterGraphicCount; ++i)
            if (which == kFilterGraphicNames[i]) z.filter_graphic[i] = unescapeUiText(value);
        return true;  // another name after the prefix is ignored here
    }
    for (const auto& g : kZoneGaps) {
        if (key == g.key) {
            const int v = lenientInt(value);
            z.*g.field = v < 1 ? 0 : v;
            return true;
        }
    }
    if (key == "answer_list_style") {
        z.answer_list_style = parseAnswerListStyle(value) ? 1 : 0;
        return true;
    }
    return false;
}

}  // namespace

bool parseZoneKey(std::string_view key, std::string_view value, KivaUiZoneDefinition& z) {
    if (parseAnchorKey(key, value, z)) return true;
    if (startsWith(key, "enum_next_") && parseClickBindingKey(key, value, z.enum_next, "enum_next")) return true;
    if (startsWith(key, "enum_prev_") && parseClickBindingKey(key, value, z.enum_prev, "enum_prev")) return true;
    if (startsWith(key, "enum_open_") && parseClickBindingKey(key, value, z.enum_open, "enum_open")) return true;
    if (key == "enum_display") {
        z.enum_display = parseEnumDisplay(value);
        return true;
    }
    if (key == "entity_value_multiline") {
        z.entity_value_multiline = parseUiBool(value);
        return true;
    }
    if (startsWith(key, "click_") && parseClickBindingKey(key, value, z.clicks, "")) return true;
    if (parseStateStyleKey(key, value, "on", z.on)) return true;
    if (parseStateStyleKey(key, value, "off", z.off)) return true;
    if (parseSpellZoneKey(key, value, z)) return true;
    if (parseTableContentKey(key, value, z)) return true;
    if (parsePlayerStatsKey(key, value, z)) return true;
    if (parseFriendsKey(key, value, z)) return true;
    if (parsePerksKey(key, value, z)) return true;
    if (tabAttrs_ReadKey(key, value, z)) return true;
    if (parseZoneCoreKey(key, value, z)) return true;
    if (parseHintKey(key, value, z.hint)) return true;
    if (key == "interactive") {
        z.interactive = parseUiBool(value);
        return true;
    }
    if (key == "fit_content") {
        z.fit_content = parseUiBool(value);
        return true;
    }
    if (key == "depend_of_entity") {
        z.depend_of_entity = unescapeUiText(value);
        return true;
    }
    if (key == "depend_of_entity_invert") {
        z.depend_of_entity_invert = parseUiBool(value);
        return true;
    }
    if (key == "depend_of_button_on_off") {
        z.depend_of_button_on_off = unescapeUiText(value);
        return true;
    }
    if (key == "depend_of_button_on_off_invert") {
        z.depend_of_button_on_off_invert = parseUiBool(value);
        return true;
    }
    return parseClickBindingKey(key, value, z.clicks, "");
}

bool parseWindowSizeKey(std::string_view key, std::string_view value, KivaUiWindowDefinition& w) {
    auto nonNegative = [&](float& field) {
        float v = 0;
        if (!readLeadingFloat(value, v)) v = 0;
        field = v < 0 ? 0 : v;
    };
    if (key == "min_w") {
        nonNegative(w.min_w);
        return true;
    }
    if (key == "min_h") {
        nonNegative(w.min_h);
        return true;
    }
    if (key == "max_w") {
        nonNegative(w.max_w);
        return true;
    }
    if (key == "max_h") {
        nonNegative(w.max_h);
        return true;
    }
    if (key == "content_inset") {
        float parts[4] = {0, 0, 0, 0};
        std::size_t pos = 0;
        for (int i = 0; i < 4 && pos <= value.size(); ++i) {
            std::size_t comma = value.find(',', pos);
            if (comma == std::string_view::npos) comma = value.size();
            float v = 0;
            if (readLeadingFloat(value.substr(pos, comma - pos), v) && v > 0) parts[i] = v;
            if (comma == value.size()) break;
            pos = comma + 1;
        }
        w.content_inset = {parts[0], parts[1], parts[2], parts[3]};
        return true;
    }
    if (key == "resize_keep_aspect") {
        w.resize_keep_aspect = value == "1";
        return true;
    }
    if (key == "graphic_scale_with_window") {
        w.graphic_scale_with_window = value == "1";
        return true;
    }
    return false;
}

bool parseWindowKey(std::string_view key, std::string_view value, KivaUiWindowDefinition& w) {
    if (parseWindowSizeKey(key, value, w)) return true;
    if (key == "system_name") {
        w.system_name = unescapeUiText(value);
        return true;
    }
    if (readLocalizedKey(key, value, "display_name", &w.display_name, w.display_name_texts)) return true;
    if (key == "type") {
        w.type = windowTypeFromName(value);
        if (w.type == KivaUiWindowType::restore_player) w.modal = true;
        return true;
    }
    if (key == "modal") {
        w.modal = parseUiBool(value) || w.type == KivaUiWindowType::restore_player;
        return true;
    }
    if (key == "popup") {
        w.popup = parseUiBool(value);
        return true;
    }
    if (key == "transparent") {
        w.transparent = parseUiBool(value);
        return true;
    }
    if (key == "opacity") {
        int v = 0;
        w.opacity = readLeadingInt(value, v) ? std::clamp(v, 0, 255) : (w.transparent ? 170 : 235);
        return true;
    }
    struct BoolKey {
        const char* key;
        bool KivaUiWindowDefinition::*field;
    };
    static const BoolKey bools[] = {
        {"chat_access", &KivaUiWindowDefinition::chat_access},
        {"game_access", &KivaUiWindowDefinition::game_access},
        {"click_through_empty", &KivaUiWindowDefinition::click_through_empty},
        {"draggable", &KivaUiWindowDefinition::draggable},
        {"resizable", &KivaUiWindowDefinition::resizable},
        {"remember_pos", &KivaUiWindowDefinition::remember_pos},
        {"remember_pos_stored", &KivaUiWindowDefinition::remember_pos_stored},
        {"placement_full_window", &KivaUiWindowDefinition::placement_full_window},
        {"interface_default", &KivaUiWindowDefinition::interface_default},
        {"autoresize", &KivaUiWindowDefinition::autoresize},
        {"autoresize_keep_aspect", &KivaUiWindowDefinition::autoresize_keep_aspect},
        {"system_locked", &KivaUiWindowDefinition::system_locked},
        {"archived", &KivaUiWindowDefinition::archived},
        {"graphic_transparent", &KivaUiWindowDefinition::graphic_transparent},
        {"show_borders", &KivaUiWindowDefinition::show_borders},
    };
    for (const auto& b : bools)
        if (key == b.key) {
            w.*b.field = parseUiBool(value);
            return true;
        }
    if (key == "hotkey_policy") {
        int v = 0;
        if (readLeadingInt(value, v)) w.hotkey_policy = static_cast<KivaUiHotkeyPolicy>(v);
        return true;
    }
    if (key == "default_hotkey") {
        w.default_hotkey = unescapeUiText(value);
        return true;
    }
    if (key == "placement") {
        w.placement = placementFromName(value);
        return true;
    }
    if (key == "fixed_x") {
        readFloat(value, w.fixed_x);
        return true;
    }
    if (key == "fixed_y") {
        readFloat(value, w.fixed_y);
        return true;
    }
    if (key == "width") {
        readFloat(value, w.width);
        return true;
    }
    if (key == "height") {
        readFloat(value, w.height);
        return true;
    }
    if (key == "band_allow") {
        w.band_allow_set = true;
        w.band_allow_left = value.find("left_of_game") != std::string_view::npos;
        w.band_allow_top = value.find("top_of_game") != std::string_view::npos;
        w.band_allow_right = value.find("right_of_game") != std::string_view::npos;
        w.band_allow_bottom = value.find("bottom_of_game") != std::string_view::npos;
        return true;
    }
    if (key == "band_flow") {
        w.band_flow = value == "vertical" ? KivaUiBandFlow::vertical : KivaUiBandFlow::horizontal;
        return true;
    }
    if (key == "band_follow") {
        w.band_follow = unescapeUiText(value);
        return true;
    }
    if (key == "band_gap") {
        float v = 0;
        if (readLeadingFloat(value, v)) w.band_gap = v > 0 ? v : 0;
        return true;
    }
    if (key == "game_pad") {
        float parts[4];
        std::size_t pos = 0;
        int found = 0;
        for (; found < 4; ++found) {
            std::size_t comma = value.find(',', pos);
            const bool last = comma == std::string_view::npos;
            if (last) comma = value.size();
            if (!readLeadingFloat(value.substr(pos, comma - pos), parts[found])) break;
            if (last) {
                ++found;
                break;
            }
            pos = comma + 1;
        }
        if (found == 4) w.game_pad = {parts[0], parts[1], parts[2], parts[3]};
        return true;
    }
    if (key == "game_pad_mode") {
        w.game_pad_mode = value == "edge"     ? KivaUiGamePadMode::edge
                          : value == "window" ? KivaUiGamePadMode::window
                                              : KivaUiGamePadMode::both;
        return true;
    }
    if (key == "reopen") {
        w.reopen = reopenPolicyFromName(value);
        return true;
    }
    if (key == "max_copies") {
        int v = 0;
        if (readLeadingInt(value, v)) w.max_copies = v < 1 ? 1 : v;
        return true;
    }
    if (key == "preview_std_id") {
        readInt(value, w.preview_std_id);
        return true;
    }
    if (key == "preview_rarity") {
        int v = 0;
        if (readLeadingInt(value, v)) w.preview_rarity = std::clamp(v, 0, 9);
        return true;
    }
    if (key == "server_command") {
        w.server_command = unescapeUiText(value);
        return true;
    }
    if (key == "focus_zone") {
        w.focus_zone = unescapeUiText(value);
        return true;
    }
    if (key == "order") {
        readInt(value, w.order);
        return true;
    }
    if (key == "bg_color") {
        parseColorValue(value, w.bg_color);
        return true;
    }
    if (key == "graphic") {
        w.graphic = unescapeUiText(value);
        return true;
    }
    if (key == "graphic_opacity") {
        int v = 0;
        w.graphic_opacity = readLeadingInt(value, v) ? std::clamp(v, 0, 255) : (w.graphic_transparent ? 170 : 255);
        return true;
    }
    if (key == "holes_window") {
        w.holes_window = parseUiBool(value);
        w.holes_window_set = true;
        return true;
    }
    return false;
}

void ensureButtonEnumDefaults(KivaUiZoneDefinition& z) {
    if (z.kind != KivaUiZoneKind::button_enum) return;
    z.interactive = true;
    auto addDefault = [](KivaUiClickList& list, KivaUiMouseButton mouse, bool ctrl) {
        if (!list.empty()) return;
        KivaUiClickBinding b;
        b.mouse = mouse;
        b.ctrl = ctrl;
        b.click_sound = true;
        list.push_back(b);
    };
    addDefault(z.enum_next, KivaUiMouseButton::left, false);
    addDefault(z.enum_prev, KivaUiMouseButton::right, false);
    addDefault(z.enum_open, KivaUiMouseButton::left, true);
    if (!z.entity_id.empty() && (z.enum_states.empty() || z.entity_id == "ui_scale")) syncButtonEnumOptions(z);
}

namespace {

void normaliseProfile(KivaUiProfile& profile) {
    // Sorted stably, so equal orders keep their file order and a written
    // profile reads back in the same order.
    std::stable_sort(
        profile.windows.begin(), profile.windows.end(),
        [](const KivaUiWindowDefinition& a, const KivaUiWindowDefinition& b) { return a.order < b.order; });
    for (auto& w : profile.windows) {
        if (!w.holes_window_set) w.holes_window = !w.graphic.empty();
        w.opacity = std::clamp(w.opacity, 0, 255);
        w.graphic_opacity = std::clamp(w.graphic_opacity, 0, 255);
        std::stable_sort(
            w.zones.begin(), w.zones.end(),
            [](const KivaUiZoneDefinition& a, const KivaUiZoneDefinition& b) { return a.order < b.order; });
        renumberZoneOrder(w);
        for (auto& z : w.zones) {
            assignIfEmpty(z.display_name_texts.ru, z.display_name);
            assignIfEmpty(z.label_texts.ru, z.label);
            seedToggleStatesFromBase(z);
            assignIfEmpty(z.on.style.label_texts.ru, z.on.style.label);
            assignIfEmpty(z.off.style.label_texts.ru, z.off.style.label);
            if (z.kind == KivaUiZoneKind::button_enum) {
                ensureButtonEnumDefaults(z);
                for (auto& s : z.enum_states) assignIfEmpty(s.style.label_texts.ru, s.style.label);
            }
            applyProgressBarDefaults(z);
            foldStateClickListsIntoGeneral(z);
            if ((z.kind == KivaUiZoneKind::inventory_full || z.kind == KivaUiZoneKind::inventory_quick) &&
                !z.interactive) {
                for (const auto& b : z.clicks)
                    if (clickBindingHasContent(b)) {
                        z.interactive = true;
                        break;
                    }
            }
        }
    }
    applyDepotTabBindingsToProfile(profile);
    for (auto& w : profile.windows) assignIfEmpty(w.display_name_texts.ru, w.display_name);
    for (auto& w : profile.windows) {
        for (auto& z : w.zones) {
            if (z.archived || z.kind != KivaUiZoneKind::button_on_off || !z.entity_id.empty()) continue;
            bool found = false;
            for (const KivaUiClickList* list : {&z.off.clicks, &z.on.clicks}) {
                for (const auto& b : *list) {
                    if (startsWith(b.act.client_cmd, "game:spell_float_edit_toggle")) {
                        found = true;
                        break;
                    }
                }
                if (found) break;
            }
            if (found) {
                z.entity_id = "spell_float_edit";
                z.save_state = true;
            }
        }
    }
    const std::size_t windowsBefore = profile.windows.size();
    ensureSpellPanelSettingsWindow(profile);
    // An appended window's zones get the same fill as read zones, so that a
    // written and re-read profile does not change again.
    if (profile.windows.size() > windowsBefore)
        for (auto& z : profile.windows.back().zones) {
            assignIfEmpty(z.display_name_texts.ru, z.display_name);
            assignIfEmpty(z.label_texts.ru, z.label);
            if (z.font_id.empty()) z.font_id = "default";
        }
    nestTabPageZones(profile);
}

}  // namespace

void readInterfaceProfileText(std::string_view text, KivaUiProfile& profile) {
    profile = KivaUiProfile{};
    bool header = false;
    KivaUiWindowDefinition* window = nullptr;
    KivaUiZoneDefinition* zone = nullptr;
    KivaUiEnumState* enumState = nullptr;
    // Set by a section refused for a cap: its key lines are skipped.
    bool refused = false;
    std::size_t zoneTotal = 0, enumStateTotal = 0, tabPageTotal = 0;
    bool reported[4] = {};
    auto refuse = [&](int what, const std::string& message) {
        refused = true;
        if (reported[what]) return;
        reported[what] = true;
        std::cerr << "interface profile: " << message << '\n';
    };

    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        while (!line.empty() && isUiSpace(line.front())) line.remove_prefix(1);
        while (!line.empty() && isUiSpace(line.back())) line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        if (line == "[profile]") {
            header = true;
            refused = false;
            window = nullptr;
            zone = nullptr;
            enumState = nullptr;
            profile.header.has_profile_section = true;
            continue;
        }
        if (line == "[window]") {
            header = false;
            window = nullptr;
            zone = nullptr;
            enumState = nullptr;
            if (profile.windows.size() >= kMaxProfileWindows) {
                refuse(0, "more than " + std::to_string(kMaxProfileWindows) + " windows; the rest are skipped");
                continue;
            }
            refused = false;
            profile.windows.emplace_back();
            window = &profile.windows.back();
            continue;
        }
        if (line == "[zone]") {
            if (window) {
                zone = nullptr;
                enumState = nullptr;
                if (window->zones.size() >= kMaxWindowZones || zoneTotal >= kMaxProfileZones) {
                    refuse(1, "more than " + std::to_string(kMaxWindowZones) + " zones in a window or " +
                                  std::to_string(kMaxProfileZones) + " in all; the rest are skipped");
                    continue;
                }
                refused = false;
                ++zoneTotal;
                window->zones.emplace_back();
                zone = &window->zones.back();
            }
            continue;
        }
        if (line == "[enum_state]") {
            if (zone) {
                enumState = nullptr;
                if (zone->enum_states.size() >= kMaxZoneEnumStates || enumStateTotal >= kMaxProfileEnumStates) {
                    refuse(2, "more than " + std::to_string(kMaxZoneEnumStates) + " enum states in a zone or " +
                                  std::to_string(kMaxProfileEnumStates) + " in all; the rest are skipped");
                    continue;
                }
                refused = false;
                ++enumStateTotal;
                zone->enum_states.emplace_back();
                enumState = &zone->enum_states.back();
            }
            continue;
        }
        if (refused) continue;
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        const std::string key = toLowerCopy(std::string(trimmedView(line.substr(0, eq))));
        const std::string value = std::string(trimmedView(line.substr(eq + 1)));
        if (header && !window) {
            parseProfileHeaderKey(profile.header, key, value);
        } else if (key == "title" && !window && !zone) {
            profile.title = unescapeUiText(value);
        } else if (enumState) {
            parseEnumStateKey(key, value, *enumState);
        } else if (zone) {
            const std::size_t pagesBefore = zone->tab_pages.size();
            parseZoneKey(key, value, *zone);
            if (zone->tab_pages.size() > pagesBefore) {
                // One key adds at most kMaxTabPages pages; give back what passes the total.
                tabPageTotal += zone->tab_pages.size() - pagesBefore;
                if (tabPageTotal > static_cast<std::size_t>(kMaxProfileTabPages)) {
                    zone->tab_pages.resize(zone->tab_pages.size() - (tabPageTotal - kMaxProfileTabPages));
                    tabPageTotal = kMaxProfileTabPages;
                    if (!reported[3]) {
                        reported[3] = true;
                        std::cerr << "interface profile: more than " << kMaxProfileTabPages
                                  << " tab pages; the rest are skipped\n";
                    }
                }
            }
        } else if (window) {
            parseWindowKey(key, value, *window);
        }
    }
    normaliseProfile(profile);
}

bool readInterfaceProfile(const fs::path& path, KivaUiProfile& profile) {
    if (path.empty()) return false;
    std::error_code ec;
    if (fs::is_directory(path, ec)) return false;
    std::string text;
    if (!readFileToString(path, text)) return false;
    readInterfaceProfileText(text, profile);
    return !profile.windows.empty();
}

fs::path interfaceProfileDir(const fs::path& root) { return root / "tga" / "menuimg" / "interface"; }

fs::path interfaceProfilePath(const fs::path& root, std::string_view name) {
    if (!isSafeFileStem(name)) return {};
    return interfaceProfileDir(root) / (std::string(name) + ".ui");
}

std::vector<std::string> listInterfaceProfiles(const fs::path& root) {
    std::vector<std::string> names;
    const fs::path dir = interfaceProfileDir(root);
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return names;
    fs::directory_iterator it(dir, ec), endIt;
    for (; !ec && it != endIt; it.increment(ec)) {
        std::error_code fileEc;
        if (!it->is_regular_file(fileEc)) continue;
        const fs::path& p = it->path();
        if (p.extension().string() != ".ui") continue;
        names.push_back(p.stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

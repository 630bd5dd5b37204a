#include "ui/model/profile_writer.hpp"

#include "platform/atomic_file.hpp"
#include "ui/model/profile_values.hpp"
#include "ui/model/tab_attrs.hpp"
#include "ui/model/zone_geometry.hpp"
#include "ui/model/zone_key_groups.hpp"

#include <algorithm>
#include <sstream>
#include <vector>

namespace {

const char* const kChatWords[chat_channel_count] = {"tek_sa", "area", "guild", "team", "private", "battle"};
const char* const kFilterGraphicNames[kFilterGraphicCount] = {"have_mats", "leg",    "weapon", "ring", "armour", "helm",
                                                              "amulet",    "gloves", "shield", "boot", "other"};

void text(std::ostream& out, const char* key, const std::string& value) {
    out << key << '=' << escapeUiText(value) << '\n';
}
void flag(std::ostream& out, const char* key, bool v) { out << key << '=' << (v ? 1 : 0) << '\n'; }
void number(std::ostream& out, const char* key, long long v) { out << key << '=' << v << '\n'; }
void real(std::ostream& out, const char* key, float v) { out << key << '=' << formatUiFloat(v) << '\n'; }

void writeWindow(std::ostream& out, const KivaUiWindowDefinition& w) {
    out << "\n[window]\n";
    text(out, "system_name", w.system_name);
    text(out, "display_name", w.display_name);
    writeLocalizedText(out, "display_name", w.display_name_texts);
    out << "type=" << windowTypeName(w.type) << '\n';
    flag(out, "modal", w.modal);
    flag(out, "popup", w.popup);
    flag(out, "transparent", w.transparent);
    number(out, "opacity", std::clamp(w.opacity, 0, 255));
    flag(out, "chat_access", w.chat_access);
    flag(out, "game_access", w.game_access);
    flag(out, "click_through_empty", w.click_through_empty);
    flag(out, "draggable", w.draggable);
    flag(out, "resizable", w.resizable);
    flag(out, "remember_pos", w.remember_pos);
    if (w.remember_pos_stored) out << "remember_pos_stored=1\n";
    number(out, "hotkey_policy", static_cast<int>(w.hotkey_policy));
    text(out, "default_hotkey", w.default_hotkey);
    out << "placement=" << placementName(w.placement) << '\n';
    flag(out, "placement_full_window", w.placement_full_window);
    real(out, "fixed_x", w.fixed_x);
    real(out, "fixed_y", w.fixed_y);
    real(out, "width", w.width);
    real(out, "height", w.height);
    if (w.min_w > 0) real(out, "min_w", w.min_w);
    if (w.min_h > 0) real(out, "min_h", w.min_h);
    if (w.max_w > 0) real(out, "max_w", w.max_w);
    if (w.max_h > 0) real(out, "max_h", w.max_h);
    const KivaUiEdges& ci = w.content_inset;
    if (ci.left > 0 || ci.top > 0 || ci.right > 0 || ci.bottom > 0)
        out << "content_inset=" << formatUiFloat(ci.left) << ',' << formatUiFloat(ci.top) << ','
            << formatUiFloat(ci.right) << ',' << formatUiFloat(ci.bottom) << '\n';
    if (w.resize_keep_aspect) out << "resize_keep_aspect=1\n";
    if (w.graphic_scale_with_window) out << "graphic_scale_with_window=1\n";
    flag(out, "interface_default", w.interface_default);
    if (w.band_allow_set) {
        std::string sides;
        auto add = [&](bool on, const char* name) {
            if (!on) return;
            if (!sides.empty()) sides += ',';
            sides += name;
        };
        add(w.band_allow_left, "left_of_game");
        add(w.band_allow_top, "top_of_game");
        add(w.band_allow_right, "right_of_game");
        add(w.band_allow_bottom, "bottom_of_game");
        out << "band_allow=" << sides << '\n';
    }
    if (w.band_flow == KivaUiBandFlow::horizontal) out << "band_flow=horizontal\n";
    if (w.band_flow == KivaUiBandFlow::vertical) out << "band_flow=vertical\n";
    if (!w.band_follow.empty()) text(out, "band_follow", w.band_follow);
    if (w.band_gap != 0) real(out, "band_gap", w.band_gap);
    if (w.autoresize) out << "autoresize=1\n";
    if (w.autoresize_keep_aspect) out << "autoresize_keep_aspect=1\n";
    const KivaUiEdges& gp = w.game_pad;
    if (gp.left != 0 || gp.top != 0 || gp.right != 0 || gp.bottom != 0)
        out << "game_pad=" << formatUiFloat(gp.left) << ',' << formatUiFloat(gp.top) << ',' << formatUiFloat(gp.right)
            << ',' << formatUiFloat(gp.bottom) << '\n';
    if (w.game_pad_mode != KivaUiGamePadMode::both)
        out << "game_pad_mode=" << (w.game_pad_mode == KivaUiGamePadMode::edge ? "edge" : "window") << '\n';
    out << "reopen=" << reopenPolicyName(w.reopen) << '\n';
    if (w.reopen == KivaUiReopenPolicy::copy) number(out, "max_copies", w.max_copies);
    if (w.type == KivaUiWindowType::item_viewer) {
        number(out, "preview_std_id", w.preview_std_id);
        number(out, "preview_rarity", w.preview_rarity);
    }
    flag(out, "system_locked", w.system_locked);
    text(out, "server_command", w.server_command);
    if (!w.focus_zone.empty()) text(out, "focus_zone", w.focus_zone);
    number(out, "order", w.order);
    flag(out, "archived", w.archived);
    writeColorKey(out, "bg_color", w.bg_color);
    text(out, "graphic", w.graphic);
    flag(out, "graphic_transparent", w.graphic_transparent);
    number(out, "graphic_opacity", std::clamp(w.graphic_opacity, 0, 255));
    flag(out, "holes_window", w.holes_window);
    flag(out, "show_borders", w.show_borders);
}

// Writes one zone. `host` and `page` are the tab host and page of a zone
// that lies in a tab page (empty host otherwise). The click lists the kind
// does not use are simply not written, and bindings without content are
// skipped by index, which is what a normalised copy would write.
void writeZone(std::ostream& out, const KivaUiWindowDefinition& w, const KivaUiZoneDefinition& z,
               const std::string* host, int page) {
    const KivaUiZoneKind k = z.kind;

    out << "\n[zone]\n";
    text(out, "parent", w.system_name);
    text(out, "system_name", z.system_name);
    text(out, "display_name", z.display_name);
    writeLocalizedText(out, "display_name", z.display_name_texts);
    number(out, "order", z.order);
    flag(out, "archived", z.archived);
    real(out, "x", z.x);
    real(out, "y", z.y);
    real(out, "w", z.w);
    real(out, "h", z.h);
    writeZoneAnchors(out, z);
    out << "kind=" << zoneKindName(k) << '\n';
    if (host) {
        KivaUiZoneDefinition tabFields;
        tabFields.tab_host = *host;
        tabFields.tab_index = page;
        tabAttrs_Write(out, tabFields);
    } else {
        tabAttrs_Write(out, z);
    }
    number(out, "max_chars", z.max_chars);
    number(out, "inventory_cols", z.inventory_cols);
    number(out, "inventory_rows", z.inventory_rows);
    out << "inventory_source=" << inventorySourceName(z.inventory_source) << '\n';
    number(out, "wear_slot", z.wear_slot);
    out << "sprite_kind=" << (z.sprite_kind == 0 ? "preview" : z.sprite_kind == 2 ? "ground" : "inventory") << '\n';
    if (k == KivaUiZoneKind::punishment_rules_list && !z.punishment_mode.empty())
        text(out, "punishment_mode", z.punishment_mode);
    flag(out, "color_from_rarity", z.color_from_rarity);
    flag(out, "show_durability", z.show_durability);
    flag(out, "show_description", z.show_description);
    flag(out, "save_state", z.save_state);
    flag(out, "saved_on", z.saved_on);
    if (k == KivaUiZoneKind::button_on_off) {
        if (!z.button_on_off_group.empty()) text(out, "button_on_off_group", z.button_on_off_group);
        if (z.button_on_off_display != 0) {
            out << "button_on_off_display="
                << (z.button_on_off_display == 1   ? "checkbox"
                    : z.button_on_off_display == 2 ? "radio"
                                                   : "button")
                << '\n';
            if (z.button_on_off_mark_size > 0)
                out << "button_on_off_mark_size=" << static_cast<unsigned>(z.button_on_off_mark_size) << '\n';
            if (z.button_on_off_mark_offset_x != 4)
                number(out, "button_on_off_mark_offset_x", z.button_on_off_mark_offset_x);
            if (z.button_on_off_display == 1 && z.button_on_off_checkbox_mark != 0)
                out << "button_on_off_checkbox_mark="
                    << (z.button_on_off_checkbox_mark == 1   ? "cross"
                        : z.button_on_off_checkbox_mark == 2 ? "empty"
                                                             : "check")
                    << '\n';
        }
    }
    if (k == KivaUiZoneKind::text_area && z.entity_id == "Team.Members") {
        text(out, "team_leader_prefix", z.team_leader_prefix);
        writeLocalizedText(out, "team_leader_prefix", z.team_leader_prefix_texts);
        writeTextStyle(out, "team_leader", z.team_leader);
    }
    if ((k == KivaUiZoneKind::table_content || k == KivaUiZoneKind::rarity_loot_list ||
         k == KivaUiZoneKind::autoloot_item_table || k == KivaUiZoneKind::friends_list) &&
        z.list_row_height > 0)
        number(out, "list_row_height", z.list_row_height);
    if (k == KivaUiZoneKind::friends_list) writeFriendsBlock(out, z);
    if (k == KivaUiZoneKind::table_content) writeTableContentBlock(out, z);
    if (k == KivaUiZoneKind::spell_slot) writeSpellBlock(out, z);
    real(out, "system_message_duration_sec", z.system_message_duration_sec);
    number(out, "system_message_max_lines", z.system_message_max_lines);
    flag(out, "system_message_hide_empty", z.system_message_hide_empty);
    flag(out, "chat_allow_resize", z.chat_allow_resize);
    flag(out, "chat_stretch_composer", z.chat_stretch_composer);
    flag(out, "chat_ctrl_enter", z.chat_ctrl_enter);
    if (k == KivaUiZoneKind::entity_value) {
        out << "entity_value_layout=" << entityValueLayoutName(z.entity_value_layout) << '\n';
        real(out, "entity_value_name_col_width", z.entity_value_name_col_width);
        real(out, "entity_value_value_col_width", z.entity_value_value_col_width);
        text(out, "entity_value_separator", z.entity_value_separator);
        writeTextStyle(out, "entity_value_name", z.entity_value_name);
        writeTextStyle(out, "entity_value_sep", z.entity_value_sep);
        writeTextStyle(out, "entity_value_value", z.entity_value_value);
        writeTextStyle(out, "entity_value_placeholder", z.entity_value_placeholder);
    }
    if (k == KivaUiZoneKind::perks) writePerksBlock(out, z);
    if (k == KivaUiZoneKind::player_stats) writePlayerStatsBlock(out, z);
    for (int c = 0; c < chat_channel_count; ++c)
        writeColorKey(out, std::string("chat_color_") + kChatWords[c], z.chat_color[c]);
    for (int c = 0; c < chat_channel_count; ++c)
        if (!z.chat_font_id[c].empty())
            out << "chat_font_id_" << kChatWords[c] << '=' << escapeUiText(z.chat_font_id[c]) << '\n';
    for (int c = 0; c < chat_channel_count; ++c)
        if (z.chat_font_px[c] > 0)
            out << "chat_font_px_" << kChatWords[c] << '=' << static_cast<unsigned>(z.chat_font_px[c]) << '\n';
    flag(out, "text_scroll", z.text_scroll);
    if (z.text_allow_copy) out << "text_allow_copy=1\n";
    // An empty id reads back as "default"; writing it so keeps the file settled after one cycle.
    text(out, "font_id", z.font_id.empty() ? std::string("default") : z.font_id);
    out << "font_px=" << static_cast<unsigned>(z.font_px) << '\n';
    writeColorKey(out, "text_color", z.text_color);
    flag(out, "text_bold", z.text_bold);
    flag(out, "text_italic", z.text_italic);
    flag(out, "text_underline", z.text_underline);
    out << "align=" << anchorName(z.align) << '\n';
    text(out, "label", z.label);
    writeLocalizedText(out, "label", z.label_texts);
    text(out, "entity_id", z.entity_id);
    text(out, "entity_max_id", z.entity_max_id);
    text(out, "linked_zone", z.linked_zone);
    flag(out, "editable", z.editable);
    if (k == KivaUiZoneKind::entity_value || k == KivaUiZoneKind::graphic) {
        out << "entity_value_edit_mode=" << entityValueEditModeName(z.entity_value_edit_mode) << '\n';
        number(out, "entity_value_dropdown_to_ref_at", z.entity_value_dropdown_to_ref_at);
    }
    if (k == KivaUiZoneKind::entity_value) {
        flag(out, "entity_value_show_name", z.entity_value_show_name);
        flag(out, "entity_value_use_placeholder", z.entity_value_use_placeholder);
        flag(out, "entity_value_multiline", z.entity_value_multiline);
        if (z.editable && z.entity_value_edit_mode == 0 && !z.entity_id.empty()) {
            number(out, "entity_value_max_chars", std::max(z.entity_value_max_chars, 0));
            real(out, "entity_value_edit_offset_x", z.entity_value_edit_offset_x);
            real(out, "entity_value_edit_offset_y", z.entity_value_edit_offset_y);
        }
    }
    out << "step_direction=" << (z.step_direction == 1 ? "decrement" : "increment") << '\n';
    number(out, "step_amount", z.step_amount);
    text(out, "graphic", z.graphic);
    if (k == KivaUiZoneKind::graphic && z.graphic_figure_dir != 0)
        number(out, "graphic_figure_dir", z.graphic_figure_dir);
    writeColorKey(out, "bg_color", z.bg_color);
    writeColorKey(out, "fill_color", z.fill_color);
    writeColorKey(out, "answer_idle_bg", z.answer_idle_bg);
    writeColorKey(out, "answer_hover_bg", z.answer_hover_bg);
    writeColorKey(out, "answer_pressed_bg", z.answer_pressed_bg);
    writeColorKey(out, "hover_bg", z.hover_bg);
    writeColorKey(out, "pressed_bg", z.pressed_bg);
    writeColorKey(out, "forge_craftable_color", z.forge_craftable_color);
    writeColorKey(out, "forge_selected_color", z.forge_selected_color);
    for (int i = 0; i < kFilterGraphicCount; ++i)
        if (!z.filter_graphic[i].empty())
            out << "filter_graphic_" << kFilterGraphicNames[i] << '=' << escapeUiText(z.filter_graphic[i]) << '\n';
    number(out, "answer_item_gap", z.answer_item_gap);
    if (k == KivaUiZoneKind::punishment_rules_list) {
        number(out, "punishment_text_header_gap", z.punishment_text_header_gap);
        number(out, "punishment_text_wrap_gap", z.punishment_text_wrap_gap);
        number(out, "punishment_text_paragraph_gap", z.punishment_text_paragraph_gap);
    }
    out << "answer_list_style=" << (z.answer_list_style == 1 ? "bullet" : "plain") << '\n';
    flag(out, "show_borders", z.show_borders);
    flag(out, "label_without_graphic", z.label_without_graphic);
    flag(out, "border_without_graphic", z.border_without_graphic);
    writeZoneHint(out, z.hint);
    flag(out, "interactive", z.interactive);
    if (k == KivaUiZoneKind::auto_action_hud) flag(out, "fit_content", z.fit_content);
    if (!z.depend_of_entity.empty()) text(out, "depend_of_entity", z.depend_of_entity);
    if (z.depend_of_entity_invert) out << "depend_of_entity_invert=1\n";
    if (!z.depend_of_button_on_off.empty()) text(out, "depend_of_button_on_off", z.depend_of_button_on_off);
    if (z.depend_of_button_on_off_invert) out << "depend_of_button_on_off_invert=1\n";

    const bool takesBindings = zoneKindHasClickBindings(k);
    if (k == KivaUiZoneKind::button_on_off) {
        writeStateStyle(out, "on", z.on);
        writeStateStyle(out, "off", z.off);
    } else if (k == KivaUiZoneKind::button_enum) {
        out << "enum_display=" << enumUiKindName(z.enum_display) << '\n';
        if (z.enum_display != 1) {
            writeClickBindings(out, z.enum_next, "enum_next");
            writeClickBindings(out, z.enum_prev, "enum_prev");
            writeClickBindings(out, z.enum_open, "enum_open");
        }
        for (const auto& s : z.enum_states) writeEnumState(out, s);
    } else if (takesBindings) {
        writeClickBindings(out, z.clicks, "");
    }
}

}  // namespace

std::string interfaceProfileText(const KivaUiProfile& profile) {
    std::ostringstream out;
    out << "# KivaInterface v1\n";
    text(out, "title", profile.title);
    writeProfileHeader(out, profile.header);
    std::vector<const KivaUiWindowDefinition*> windows;
    windows.reserve(profile.windows.size());
    for (const auto& w : profile.windows) windows.push_back(&w);
    std::stable_sort(
        windows.begin(), windows.end(),
        [](const KivaUiWindowDefinition* a, const KivaUiWindowDefinition* b) { return a->order < b->order; });
    for (const KivaUiWindowDefinition* w : windows) {
        writeWindow(out, *w);
        // The order of collectTabPageZones, without copying the zones.
        std::vector<const KivaUiZoneDefinition*> hosts;
        for (const auto& z : w->zones) {
            writeZone(out, *w, z, nullptr, -1);
            if (z.kind == KivaUiZoneKind::tabs) hosts.push_back(&z);
        }
        for (std::size_t h = 0; h < hosts.size(); ++h) {
            const KivaUiZoneDefinition& host = *hosts[h];
            for (std::size_t p = 0; p < host.tab_pages.size(); ++p)
                for (const auto& pz : host.tab_pages[p].zones) {
                    if (pz.kind == KivaUiZoneKind::tabs) {
                        writeZone(out, *w, pz, nullptr, -1);
                        hosts.push_back(&pz);
                    } else {
                        writeZone(out, *w, pz, &host.system_name, static_cast<int>(p));
                    }
                }
        }
    }
    return out.str();
}

bool writeInterfaceProfile(const std::filesystem::path& path, const KivaUiProfile& profile) {
    if (path.empty()) return false;
    return writeFileAtomic(path, interfaceProfileText(profile));
}

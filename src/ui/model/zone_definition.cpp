#include "ui/model/zone_definition.hpp"

#include "ui/model/profile_values.hpp"

namespace {

const char* const kZoneKindNames[] = {
    "title",
    "button",
    "text_line",
    "text_area",
    "number",
    "label",
    "game_param",
    "value_change_step",
    "minimap",
    "full_map",
    "spell_slot",
    "table_content",
    "chat_macro_slots",
    "inventory_slot",
    "equip_slot",
    "item_slot",
    "progress_bar",
    "player_stats",
    "button_on_off",
    "ground_items",
    "network_status",
    "system_messages",
    "chat_all",
    "inventory_full",
    "inventory_quick",
    "item_creation_bench",
    "tattoo_slot",
    "item_graphic",
    "graphic",
    "punishment_rules_list",
    "string_list",
    "text_area_item_param",
    "entity_value",
    "npc_talk_answers",
    "forge_recipe_list",
    "forge_materials",
    "button_enum",
    "rarity_loot_list",
    "autoloot_item_table",
    "spell_panel_settings",
    "friends_list",
    "auto_fish_filter",
    "auto_fish_hotkeys",
    "auto_mine_metal",
    "auto_mine_crystal_color",
    "auto_mine_crystal_size",
    "auto_mine_hotkeys",
    "auto_action_hud",
    "interface_layout",
    "tabs",
    "perks",
};
constexpr int kZoneKindCount = sizeof(kZoneKindNames) / sizeof(kZoneKindNames[0]);

}  // namespace

KivaUiZoneKind parseZoneKindName(std::string_view text) {
    const std::string lower = toLowerCopy(text);
    for (int i = 0; i < kZoneKindCount; ++i)
        if (lower == kZoneKindNames[i]) return static_cast<KivaUiZoneKind>(i);
    if (lower == "status_bar" || lower == "hp_bar" || lower == "mp_bar") return KivaUiZoneKind::progress_bar;
    if (lower == "settings_option") return KivaUiZoneKind::button_on_off;
    if (lower == "chat_zone_all") return KivaUiZoneKind::chat_all;
    if (lower == "admin_name_candidates_list") return KivaUiZoneKind::string_list;
    return KivaUiZoneKind::button;
}

const char* zoneKindName(KivaUiZoneKind kind) {
    const int v = static_cast<int>(kind);
    if (v < 0 || v >= kZoneKindCount) return "button";
    return kZoneKindNames[v];
}

bool zoneKindHasClickBindings(KivaUiZoneKind kind) {
    switch (kind) {
        case KivaUiZoneKind::button:
        case KivaUiZoneKind::game_param:
        case KivaUiZoneKind::value_change_step:
        case KivaUiZoneKind::minimap:
        case KivaUiZoneKind::spell_slot:
        case KivaUiZoneKind::table_content:
        case KivaUiZoneKind::equip_slot:
        case KivaUiZoneKind::button_on_off:
        case KivaUiZoneKind::ground_items:
        case KivaUiZoneKind::inventory_full:
        case KivaUiZoneKind::inventory_quick:
        case KivaUiZoneKind::item_creation_bench:
        case KivaUiZoneKind::tattoo_slot:
        case KivaUiZoneKind::string_list:
        case KivaUiZoneKind::npc_talk_answers:
        case KivaUiZoneKind::forge_recipe_list:
        case KivaUiZoneKind::button_enum:
        case KivaUiZoneKind::rarity_loot_list:
        case KivaUiZoneKind::autoloot_item_table:
        case KivaUiZoneKind::spell_panel_settings:
        case KivaUiZoneKind::friends_list:
            return true;
        default:
            return false;
    }
}

bool clickListHasEffectiveLeftBinding(const KivaUiClickList& list) {
    for (const auto& b : list)
        if (b.mouse == KivaUiMouseButton::left && clickActionDoesSomething(b.act)) return true;
    return false;
}

KivaUiColor defaultChatChannelColor(int channel) {
    switch (channel) {
        case 0:
            return makeUiColor(255, 0, 255);
        case 1:
            return makeUiColor(255, 255, 255);
        case 2:
        case 3:
            return makeUiColor(100, 255, 100);
        case 4:
            return makeUiColor(0, 255, 0);
        case 5:
            return makeUiColor(255, 100, 100);
        default:
            return makeUiColor(220, 220, 230);
    }
}

void applyChatZoneDefaults(KivaUiZoneDefinition& zone) {
    zone.kind = KivaUiZoneKind::chat_all;
    zone.interactive = true;
    zone.text_scroll = false;
    zone.chat_allow_resize = false;
    zone.chat_stretch_composer = true;
    zone.chat_ctrl_enter = false;
    for (int i = 0; i < chat_channel_count; ++i) zone.chat_color[i] = defaultChatChannelColor(i);
    if (zone.font_px == 0) zone.font_px = 14;
}

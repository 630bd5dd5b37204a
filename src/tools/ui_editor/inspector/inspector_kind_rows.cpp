#include "tools/ui_editor/inspector/inspector_kind_rows.hpp"

#include <algorithm>
#include <array>

namespace {

using K = KivaUiZoneKind;
using R = KivaInspectorRow;
using S = KivaInspectorRowSet;

constexpr KivaInspectorKindRows kKindRows[] = {
    {K::title, 22, R::bgColor | R::graphic | R::label | R::font},
    {K::button, 25, R::bgColor | R::graphic | R::label | R::linkedZone | R::font | R::hoverPressed},
    {K::text_line, 30, R::bgColor | R::editable | R::entityId | R::graphic | R::label | R::linkedZone | R::maxChars | R::font | R::hoverPressed},
    {K::text_area, 27, R::bgColor | R::entityId | R::graphic | R::label | R::linkedZone | R::maxChars | R::font},
    {K::number, 23, R::bgColor | R::editable | R::entityId | R::maxChars | R::hoverPressed},
    {K::label, 25, R::bgColor | R::graphic | R::label | R::linkedZone | R::font | R::hoverPressed},
    {K::game_param, 20, R::bgColor | R::label | R::hoverPressed},
    {K::value_change_step, 27, R::bgColor | R::entityId | R::graphic | R::label | R::font | R::hoverPressed},
    {K::minimap, 16, S{}},
    {K::full_map, 16, S{}},
    {K::spell_slot, 16, S{}},
    {K::table_content, 42, R::bgColor | R::font},
    {K::chat_macro_slots, 17, S{} | R::bgColor},
    {K::inventory_slot, 16, S{}},
    {K::equip_slot, 18, R::graphic | R::wearSlot},
    {K::item_slot, 16, S{}},
    {K::progress_bar, 20, R::bgColor | R::entityId | R::fillColor},
    {K::player_stats, 39, R::fillColor | R::font},
    {K::button_on_off, 30, R::bgColor | R::entityId | R::graphic | R::label | R::linkedZone | R::font | R::hoverPressed},
    {K::ground_items, 18, S{} | R::grid},
    {K::network_status, 25, R::bgColor | R::graphic | R::label | R::systemMessages | R::font},
    {K::system_messages, 25, R::bgColor | R::graphic | R::label | R::systemMessages | R::font},
    {K::chat_all, 24, R::bgColor | R::graphic | R::font},
    {K::inventory_full, 18, R::graphic | R::inventorySource},
    {K::inventory_quick, 20, R::graphic | R::grid | R::inventorySource},
    {K::item_creation_bench, 17, S{} | R::graphic},
    {K::tattoo_slot, 18, R::graphic | R::wearSlot},
    {K::item_graphic, 19, R::bgColor | R::entityId},
    {K::graphic, 20, R::bgColor | R::editable | R::entityId | R::graphic},
    {K::punishment_rules_list, 20, R::bgColor | R::graphic},
    {K::string_list, 18, R::bgColor | R::entityId},
    {K::text_area_item_param, 27, R::bgColor | R::graphic | R::label | R::linkedZone | R::maxChars | R::font},
    {K::entity_value, 32, R::bgColor | R::editable | R::entityId | R::label | R::hoverPressed},
    {K::npc_talk_answers, 25, R::bgColor | R::font},
    {K::forge_recipe_list, 36, R::bgColor | R::graphic | R::maxChars | R::font},
    {K::forge_materials, 21, R::bgColor | R::graphic | R::font},
    {K::button_enum, 27, R::entityId | R::hoverPressed},
    {K::rarity_loot_list, 29, R::bgColor | R::graphic | R::maxChars | R::font},
    {K::autoloot_item_table, 28, R::bgColor | R::graphic | R::maxChars | R::font},
    {K::spell_panel_settings, 17, S{} | R::bgColor},
    {K::friends_list, 30, R::bgColor | R::graphic | R::font},
    {K::auto_fish_filter, 17, S{} | R::bgColor},
    {K::auto_fish_hotkeys, 17, S{} | R::bgColor},
    {K::auto_mine_metal, 17, S{} | R::bgColor},
    {K::auto_mine_crystal_color, 17, S{} | R::bgColor},
    {K::auto_mine_crystal_size, 17, S{} | R::bgColor},
    {K::auto_mine_hotkeys, 17, S{} | R::bgColor},
    {K::auto_action_hud, 18, S{} | R::bgColor},
    {K::interface_layout, 23, R::bgColor | R::graphic | R::font},
    {K::tabs, 35, R::bgColor | R::font},
    {K::perks, 58, R::bgColor | R::graphic | R::font},
};

}  // namespace

const KivaInspectorKindRows& inspectorKindRows(KivaUiZoneKind kind) {
    static constexpr KivaInspectorKindRows kUnknown{K::button, 25, S{} | R::bgColor};
    const auto* it = std::find_if(std::begin(kKindRows), std::end(kKindRows),
                                  [kind](const KivaInspectorKindRows& r) { return r.kind == kind; });
    return it == std::end(kKindRows) ? kUnknown : *it;
}

bool zoneKindShows(KivaUiZoneKind kind, KivaInspectorRow row) { return inspectorKindRows(kind).rows.has(row); }

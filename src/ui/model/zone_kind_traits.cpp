/*
 * Holds one constant row per zone kind and answers questions about a kind by indexing that table.
 * Lookup by enum value is a plain array access, which works only while row order equals enum
 * order, so compile-time checks guard that order. Lookup by name scans the same rows, and trait
 * tests go through the lookup by value. A row with a single trait starts from an empty trait set,
 * because the field is a set and one trait alone does not convert to it.
 */
#include "ui/model/zone_kind_traits.hpp"

#include "ui/model/zone_presets.hpp"

#include <algorithm>
#include <iterator>

namespace {

using K = KivaUiZoneKind;
using T = KivaUiZoneKindTrait;
using S = KivaUiZoneKindTraits;

// In enum order: a kind's value is its row's index.
constexpr KivaUiZoneKindInfo kKindRows[] = {
    {K::title, "title", S{} | T::windowTitle},
    {K::button, "button", S{} | T::clickBindings},
    {K::text_line, "text_line", S{}},
    {K::text_area, "text_area", S{} | T::teamLeaderRows},
    {K::number, "number", S{}},
    {K::label, "label", S{}},
    {K::game_param, "game_param", S{} | T::clickBindings},
    {K::value_change_step, "value_change_step", T::clickBindings | T::interactiveTakesPress},
    {K::minimap, "minimap", S{} | T::clickBindings},
    {K::full_map, "full_map", S{}},
    {K::spell_slot, "spell_slot", S{} | T::clickBindings},
    {K::table_content, "table_content", T::clickBindings | T::setRowHeight | T::sourcedTable, &applyTableContentPreset},
    {K::chat_macro_slots, "chat_macro_slots", S{}},
    {K::inventory_slot, "inventory_slot", S{}},
    {K::equip_slot, "equip_slot", S{} | T::clickBindings},
    {K::item_slot, "item_slot", S{}},
    {K::progress_bar, "progress_bar", S{} | T::presetRefills, &applyProgressBarPreset},
    {K::player_stats, "player_stats", S{}},
    {K::button_on_off, "button_on_off", T::clickBindings | T::toggleStates},
    {K::ground_items, "ground_items", S{} | T::clickBindings},
    {K::network_status, "network_status", S{} | T::statusLines},
    {K::system_messages, "system_messages", S{} | T::statusLines},
    {K::chat_all, "chat_all", S{} | T::chatView},
    {K::inventory_full, "inventory_full", T::clickBindings | T::bagGrid},
    {K::inventory_quick, "inventory_quick", T::clickBindings | T::bagGrid | T::quickBar},
    {K::item_creation_bench, "item_creation_bench", S{} | T::clickBindings},
    {K::tattoo_slot, "tattoo_slot", S{} | T::clickBindings},
    {K::item_graphic, "item_graphic", S{}},
    {K::graphic, "graphic", S{} | T::valueEditModes},
    {K::punishment_rules_list, "punishment_rules_list", S{} | T::interactiveTakesPress},
    {K::string_list, "string_list", T::clickBindings | T::interactiveTakesPress},
    {K::text_area_item_param, "text_area_item_param", S{}},
    {K::entity_value, "entity_value", S{} | T::valueEditModes},
    {K::npc_talk_answers, "npc_talk_answers", S{} | T::clickBindings, &applyNpcTalkAnswersPreset},
    {K::forge_recipe_list, "forge_recipe_list", S{} | T::clickBindings, &applyForgeRecipeListPreset},
    {K::forge_materials, "forge_materials", S{}},
    {K::button_enum, "button_enum", T::clickBindings | T::enumStates | T::interactiveTakesPress},
    {K::rarity_loot_list, "rarity_loot_list", T::clickBindings | T::setRowHeight, &applyRarityLootListPreset},
    {K::autoloot_item_table, "autoloot_item_table", T::clickBindings | T::setRowHeight, &applyAutolootItemTablePreset},
    {K::spell_panel_settings, "spell_panel_settings", S{} | T::clickBindings, &applySpellPanelSettingsPreset},
    {K::friends_list, "friends_list", T::clickBindings | T::interactiveTakesPress | T::setRowHeight},
    {K::auto_fish_filter, "auto_fish_filter", S{} | T::interactiveTakesPress},
    {K::auto_fish_hotkeys, "auto_fish_hotkeys", S{} | T::interactiveTakesPress},
    {K::auto_mine_metal, "auto_mine_metal", S{} | T::interactiveTakesPress},
    {K::auto_mine_crystal_color, "auto_mine_crystal_color", S{} | T::interactiveTakesPress},
    {K::auto_mine_crystal_size, "auto_mine_crystal_size", S{} | T::interactiveTakesPress},
    {K::auto_mine_hotkeys, "auto_mine_hotkeys", S{} | T::interactiveTakesPress},
    {K::auto_action_hud, "auto_action_hud", T::interactiveTakesPress | T::fitsContent},
    {K::interface_layout, "interface_layout", S{} | T::takesAnyPress},
    {K::tabs, "tabs", S{} | T::tabHost},
    {K::perks, "perks", S{}},
};

// Compares each row's own kind with its position, so swapping two rows, say those of button and
// text_line, makes this false and stops the build instead of giving both kinds each other's name
// and traits.
constexpr bool rowsInEnumOrder() {
    for (std::size_t i = 0; i < std::size(kKindRows); ++i)
        if (static_cast<std::size_t>(kKindRows[i].kind) != i) return false;
    return true;
}
static_assert(rowsInEnumOrder());
// The order check alone would still pass if rows were missing at the end, so the count is tied to
// the last kind. A kind added after perks needs its own row, and this line must then name the new
// last kind.
static_assert(std::size(kKindRows) == static_cast<std::size_t>(K::perks) + 1);

}  // namespace

// The reference is to static data, so callers may keep it for as long as they like.
const KivaUiZoneKindInfo& zoneKindInfo(KivaUiZoneKind kind) {
    // A negative value turns into a huge unsigned one here, so the single upper bound test below
    // rejects values on both sides of the enum.
    const auto v = static_cast<std::size_t>(kind);
    // Written as a button, it has none of a button's traits.
    static constexpr KivaUiZoneKindInfo kUnknown{K::button, "button", S{}};
    return v < std::size(kKindRows) ? kKindRows[v] : kUnknown;
}

// The whole text has to match, including case: "button" finds its row, while "Button" or "button_"
// gives null. Callers must test the result before they use it.
const KivaUiZoneKindInfo* findZoneKindInfo(std::string_view name) {
    const auto* it = std::find_if(std::begin(kKindRows), std::end(kKindRows),
                                  [name](const KivaUiZoneKindInfo& r) { return name == r.name; });
    // The iterator of a plain array is already a pointer to the row, so it can be returned as it
    // is and stays valid for the whole run.
    return it == std::end(kKindRows) ? nullptr : it;
}

// A value outside the enum gets the fallback row, so the answer is false for every trait.
bool zoneKindHas(KivaUiZoneKind kind, KivaUiZoneKindTrait trait) { return zoneKindInfo(kind).traits.has(trait); }

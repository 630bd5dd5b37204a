/*
 * Answers what the inspector shows and does for a zone kind from constant tables, with no state
 * that changes. inspectorKindRows finds a kind's row count and its set of optional rows, and
 * zoneKindShows tests one row in that set. zoneKindIs answers traits from two places: those listed
 * in kModelTraits go to the model's zoneKindHas, the others are looked up as kind and trait pairs.
 * A kind absent from a table is no error: it gets the default rows or a plain false.
 */
#include "tools/ui_editor/inspector/inspector_kind_rows.hpp"

#include "ui/model/zone_kind_traits.hpp"

#include <algorithm>
#include <array>

namespace {

using K = KivaUiZoneKind;
using R = KivaInspectorRow;
using S = KivaInspectorRowSet;

// The count is written by hand, not derived from the flags, so a change to one needs a check of
// the other. minimap counts 16 with no optional rows and chat_macro_slots 17 with the background
// alone, while ground_items counts 18 with only grid, so one flag can stand for more than one row.
// A lone flag is written S{} | flag because a bare row does not convert to a set. The search stops
// at the first match, so a second entry for a kind would have no effect.
constexpr KivaInspectorKindRows kKindRows[] = {
    {K::title, 22, R::bgColor | R::graphic | R::label | R::font},
    {K::button, 25, R::bgColor | R::graphic | R::label | R::linkedZone | R::font | R::hoverPressed},
    {K::text_line, 30,
     R::bgColor | R::editable | R::entityId | R::graphic | R::label | R::linkedZone | R::maxChars | R::font |
         R::hoverPressed | R::allowCopy},
    {K::text_area, 27,
     R::bgColor | R::entityId | R::graphic | R::label | R::linkedZone | R::maxChars | R::font | R::allowCopy},
    {K::number, 23, R::bgColor | R::editable | R::entityId | R::maxChars | R::hoverPressed},
    {K::label, 25, R::bgColor | R::graphic | R::label | R::linkedZone | R::font | R::hoverPressed},
    {K::game_param, 20, R::bgColor | R::label | R::hoverPressed},
    {K::value_change_step, 27,
     R::bgColor | R::entityId | R::graphic | R::label | R::font | R::hoverPressed | R::stepRows},
    {K::minimap, 16, S{}},
    {K::full_map, 16, S{}},
    {K::spell_slot, 16, S{}},
    {K::table_content, 42, R::bgColor | R::font | R::tableContentBlock},
    {K::chat_macro_slots, 17, S{} | R::bgColor},
    {K::inventory_slot, 16, S{}},
    {K::equip_slot, 18, R::graphic | R::wearSlot},
    {K::item_slot, 16, S{}},
    {K::progress_bar, 20, R::bgColor | R::entityId | R::fillColor | R::entityMax},
    {K::player_stats, 39, R::fillColor | R::font | R::playerStats},
    {K::button_on_off, 30,
     R::bgColor | R::entityId | R::graphic | R::label | R::linkedZone | R::font | R::hoverPressed},
    {K::ground_items, 18, S{} | R::grid},
    {K::network_status, 25, R::bgColor | R::graphic | R::label | R::systemMessages | R::font},
    {K::system_messages, 25, R::bgColor | R::graphic | R::label | R::systemMessages | R::font},
    {K::chat_all, 24, R::bgColor | R::graphic | R::font | R::chatBlock},
    {K::inventory_full, 18, R::graphic | R::inventorySource},
    {K::inventory_quick, 20, R::graphic | R::grid | R::inventorySource},
    {K::item_creation_bench, 17, S{} | R::graphic},
    {K::tattoo_slot, 18, R::graphic | R::wearSlot},
    {K::item_graphic, 19, R::bgColor | R::entityId | R::spriteKind},
    {K::graphic, 20, R::bgColor | R::editable | R::entityId | R::graphic},
    {K::punishment_rules_list, 20, R::bgColor | R::graphic | R::selectedColor | R::punishmentGaps},
    {K::string_list, 18, R::bgColor | R::entityId},
    {K::text_area_item_param, 27,
     R::bgColor | R::graphic | R::label | R::linkedZone | R::maxChars | R::font | R::itemParamToggles},
    {K::entity_value, 32, R::bgColor | R::editable | R::entityId | R::label | R::hoverPressed | R::entityValueBlock},
    {K::npc_talk_answers, 25, R::bgColor | R::font | R::answers | R::answerStyle},
    {K::forge_recipe_list, 36, R::bgColor | R::graphic | R::maxChars | R::font | R::forgeBlock},
    {K::forge_materials, 21, R::bgColor | R::graphic | R::font},
    {K::button_enum, 27, R::entityId | R::hoverPressed},
    {K::rarity_loot_list, 29, R::bgColor | R::graphic | R::maxChars | R::font | R::answers | R::selectedColor},
    {K::autoloot_item_table, 28, R::bgColor | R::graphic | R::maxChars | R::font | R::answers | R::listRowHeight},
    {K::spell_panel_settings, 17, S{} | R::bgColor},
    {K::friends_list, 30, R::bgColor | R::graphic | R::font | R::friendsBlock},
    {K::auto_fish_filter, 17, S{} | R::bgColor},
    {K::auto_fish_hotkeys, 17, S{} | R::bgColor},
    {K::auto_mine_metal, 17, S{} | R::bgColor},
    {K::auto_mine_crystal_color, 17, S{} | R::bgColor},
    {K::auto_mine_crystal_size, 17, S{} | R::bgColor},
    {K::auto_mine_hotkeys, 17, S{} | R::bgColor},
    {K::auto_action_hud, 18, S{} | R::bgColor | R::fitContent},
    {K::interface_layout, 23, R::bgColor | R::graphic | R::font | R::answerGap | R::listRowHeight},
    {K::tabs, 35, R::bgColor | R::font},
    {K::perks, 58, R::bgColor | R::graphic | R::font | R::perksStyle},
};

using T = KivaZoneKindTrait;

// One kind holding one trait; a kind with several traits takes one entry for each.
struct KindTraits {
    KivaUiZoneKind kind;
    T trait;
};

// The order of the pairs does not matter, since only the presence of a pair is tested. text_line
// appears three times, for valueKey, keyMakesInteractive and rarityForItemKey.
constexpr KindTraits kKindTraits[] = {
    {K::table_content, T::tablePreview},
    {K::perks, T::perksPreview},
    {K::string_list, T::tallClickCards},
    {K::text_line, T::valueKey},
    {K::text_area, T::valueKey},
    {K::number, T::valueKey},
    {K::value_change_step, T::valueKey},
    {K::item_graphic, T::valueKey},
    {K::entity_value, T::valueKey},
    {K::tattoo_slot, T::tattooWear},
    {K::text_line, T::keyMakesInteractive},
    {K::number, T::keyMakesInteractive},
    {K::graphic, T::keyMakesInteractive},
    {K::entity_value, T::keyMakesInteractive},
    {K::value_change_step, T::keyMakesInteractive},
    {K::button, T::labelMark},
    {K::value_change_step, T::labelMark},
    {K::button_on_off, T::labelMark},
    {K::text_area, T::scrollsText},
    {K::text_area_item_param, T::scrollsText},
    {K::button_on_off, T::staticText},
    {K::entity_value, T::staticText},
    {K::entity_value, T::namedValue},
    {K::text_area_item_param, T::rarityColour},
    {K::text_line, T::rarityForItemKey},
    {K::text_area, T::rarityForItemKey},
    {K::number, T::rarityForItemKey},
    {K::ground_items, T::wideGrid},
};

// Traits the model also asks: the model's kind table answers them.
struct ModelTrait {
    T trait;
    KivaUiZoneKindTrait model;
};

// A trait listed here is answered by the model alone. A pair for the same trait in kKindTraits
// would never be read.
constexpr ModelTrait kModelTraits[] = {
    {T::toggle, KivaUiZoneKindTrait::toggleStates},
    {T::enumStates, KivaUiZoneKindTrait::enumStates},
    {T::tabHost, KivaUiZoneKindTrait::tabHost},
    {T::valueEditModes, KivaUiZoneKindTrait::valueEditModes},
    {T::windowTitle, KivaUiZoneKindTrait::windowTitle},
    {T::quickBar, KivaUiZoneKindTrait::quickBar},
    {T::teamLeaderRows, KivaUiZoneKindTrait::teamLeaderRows},
};

}  // namespace

// The model's answer is returned as it comes, even when false, so toggle never falls through to
// the pairs below.
bool zoneKindIs(KivaUiZoneKind kind, KivaZoneKindTrait trait) {
    for (const ModelTrait& m : kModelTraits)
        if (m.trait == trait) return zoneKindHas(kind, m.model);
    // Both halves must match in the same pair: text_area with scrollsText is true, while text_area
    // with keyMakesInteractive is false although each occurs elsewhere in the table.
    return std::any_of(std::begin(kKindTraits), std::end(kKindTraits),
                       [&](const KindTraits& r) { return r.kind == kind && r.trait == trait; });
}

// The reference leads to static storage on either path, so callers may keep it.
const KivaInspectorKindRows& inspectorKindRows(KivaUiZoneKind kind) {
    static constexpr KivaInspectorKindRows kUnknown{K::button, 25, S{} | R::bgColor};
    const auto* it = std::find_if(std::begin(kKindRows), std::end(kKindRows),
                                  [kind](const KivaInspectorKindRows& r) { return r.kind == kind; });
    // The end test guards the dereference. Both branches are const lvalues of one type, so the
    // result refers to the table or the default entry, not to a temporary copy.
    return it == std::end(kKindRows) ? kUnknown : *it;
}

// A kind without an entry answers true for bgColor and false for the other rows, as the default
// set holds only that one.
bool zoneKindShows(KivaUiZoneKind kind, KivaInspectorRow row) { return inspectorKindRows(kind).rows.has(row); }

/*
 * Holds one constant table of interface texts, each row a key followed by its Russian and its
 * English wording. The row type comes from the included particle editor header, so a change to
 * that type reaches this table too. The table is inline, so several sources can include the header
 * and still share a single object.
 */
#pragma once
// Demo language texts of a zone's first property rows: its names, tab host,
// value binding and enum states.

#include "demo/demo_particle_editor_texts.hpp"

namespace tavri::demo {

// Rows stand in byte order of their keys, which makes a duplicate easy to spot: enum_state_label
// comes before enum_states because '_' sorts below 's'. Keep a new row in its place; the array
// takes its length from the rows, so no count needs changing. Many field rows carry the same
// identifier in both languages on purpose of showing the property's own name, as with entity_id,
// while others are worded, as with state. The texts hold characters outside ASCII, so the source
// has to be read as UTF-8.
inline constexpr KivaDemoText kInspectorIdentityTexts[] = {
    {"ui.editor.tabs.active_graphic", "Графика активной", "Active tab graphic"},
    {"ui.editor.tabs.auto_width_label", "Автоширина", "Auto width"},
    {"ui.editor.tabs.content_graphic", "Графика контента", "Content graphic"},
    {"ui.editor.tabs.gap", "Зазор", "Gap"},
    {"ui.editor.tabs.height", "Высота", "Height"},
    {"ui.editor.tabs.hover_graphic", "Графика наведения", "Hover graphic"},
    {"ui.editor.tabs.label_graphic", "Графика ярлыка", "Tab graphic"},
    {"ui.editor.tabs.lines", "Строк", "Lines"},
    {"ui.editor.tabs.open", "Вкладки…", "Tabs…"},
    {"ui.editor.tabs.placement", "Положение", "Placement"},
    {"ui.editor.tabs.rotate_label", "Поворот", "Rotate"},
    {"ui.editor.tabs.separator", "Отображать разделитель", "Show separator"},
    {"ui.editor.tabs.style", "Стиль ярлыков", "Tab style"},
    {"ui.editor.tabs.width", "Ширина", "Width"},
    {"ui.editor.zones.field.color_from_rarity", "color_from_rarity", "color_from_rarity"},
    {"ui.editor.zones.field.editable", "editable", "editable"},
    {"ui.editor.zones.field.entity_id", "entity_id", "entity_id"},
    {"ui.editor.zones.field.entity_max_id", "entity_max_id", "entity_max_id"},
    {"ui.editor.zones.field.entity_value_dropdown_to_ref_at", "список→выбор после N", "dropdown→ref after N"},
    {"ui.editor.zones.field.entity_value_edit_offset", "сдвиг поля", "edit offset"},
    {"ui.editor.zones.field.entity_value_max_chars", "макс. символов ввода", "max input characters"},
    {"ui.editor.zones.field.enum_display", "enum_display", "enum_display"},
    {"ui.editor.zones.field.enum_state_label", "подпись состояния", "state label"},
    {"ui.editor.zones.field.enum_states", "enum_states", "enum_states"},
    {"ui.editor.zones.field.hint", "hint", "hint"},
    {"ui.editor.zones.field.inventory_source", "inventory_source", "inventory_source"},
    {"ui.editor.zones.field.sprite_kind", "sprite_kind", "sprite_kind"},
    {"ui.editor.zones.field.state", "состояние", "state"},
    {"ui.editor.zones.field.step_amount", "step_amount", "step_amount"},
    {"ui.editor.zones.field.step_direction", "step_direction", "step_direction"},
    {"ui.editor.zones.field.team_leader_font", "шрифт лидера", "leader_font"},
    {"ui.editor.zones.field.team_leader_prefix", "team_leader_prefix", "team_leader_prefix"},
    {"ui.editor.zones.hint.border_without_graphic",
     "Вкл: рамка зоны только без UI-графики окна/зоны. Выкл: рамка всегда при включённых границах.",
     "On: the zone frame only without window/zone UI graphics. Off: always framed while borders are on."},
    {"ui.editor.zones.hint.empty", "(нет)", "(none)"},
    {"ui.editor.zones.hint.enum_select_state", "выберите состояние", "select a state"},
};

}  // namespace tavri::demo

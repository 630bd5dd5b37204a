/*
 * Holds a constant table of colour names, each row giving a text key, the Russian wording and the
 * English wording in that order. It is plain compile-time data with no code that runs, and being
 * inline it is one object however many sources include the header. The keys fall into tabs,
 * translation, zone field and zone hint groups.
 */
#pragma once
// The window settings editor's colour picker titles in the demo language files.

#include "demo/demo_particle_editor_texts.hpp"

namespace tavri::demo {

// Rows are sorted by key and no key repeats, so a new row has one proper place and a duplicate
// shows up beside its twin. Key endings are not uniform: hover_bg and table_content_header_text
// lack the _color ending that player_stats_bar_bg_color has, so a key must be copied whole and not
// built from a rule. The wordings are not literal translations either: the Russian for
// forge_selected_color names the recipe while the English says only "Selected color".
inline constexpr KivaDemoText kColourTargetTexts[] = {
    {"ui.editor.tabs.active_bg", "Фон активной", "Active tab background"},
    {"ui.editor.tabs.active_text", "Текст активной", "Active tab text"},
    {"ui.editor.translation.font_off_color", "Цвет текста OFF", "OFF text color"},
    {"ui.editor.translation.font_on_color", "Цвет текста ON", "ON text color"},
    {"ui.editor.zones.field.entity_value_name_color", "Цвет названия", "Name color"},
    {"ui.editor.zones.field.entity_value_placeholder_color", "Цвет подсказки", "Placeholder color"},
    {"ui.editor.zones.field.entity_value_sep_color", "Цвет разделителя", "Separator color"},
    {"ui.editor.zones.field.entity_value_value_color", "Цвет значения", "Value color"},
    {"ui.editor.zones.field.forge_craftable_color", "Цвет доступного рецепта", "Craftable color"},
    {"ui.editor.zones.field.forge_selected_color", "Цвет выбранного рецепта", "Selected color"},
    {"ui.editor.zones.field.friends_hover_row_color", "Строка друга под курсором", "Friends hovered row color"},
    {"ui.editor.zones.field.friends_online_text_color", "Текст друга в сети", "Friends online text color"},
    {"ui.editor.zones.field.hover_bg", "Фон под курсором", "Hover background"},
    {"ui.editor.zones.field.mark_fill_color", "Цвет отметки", "Mark fill color"},
    {"ui.editor.zones.field.perks_color", "Цвет", "Color"},
    {"ui.editor.zones.field.player_stats_bar_bg_color", "Фон полосы", "Bar background"},
    {"ui.editor.zones.field.player_stats_hover_row_color", "Строка под курсором", "Hovered row color"},
    {"ui.editor.zones.field.player_stats_pending_color", "Цвет ожидания", "Pending color"},
    {"ui.editor.zones.field.player_stats_selected_row_color", "Выбранная строка", "Selected row color"},
    {"ui.editor.zones.field.player_stats_skill_value_color", "Цвет значения навыка", "Skill value color"},
    {"ui.editor.zones.field.player_stats_value_btn_color", "Цвет кнопки значения", "Value button color"},
    {"ui.editor.zones.field.pressed_bg", "Фон нажатия", "Pressed background"},
    {"ui.editor.zones.field.table_content_grid_color", "Цвет сетки", "Grid color"},
    {"ui.editor.zones.field.table_content_group_bg", "Фон группы", "Group background"},
    {"ui.editor.zones.field.table_content_header_bg", "Фон заголовка", "Header background"},
    {"ui.editor.zones.field.table_content_header_text", "Текст заголовка", "Header text"},
    {"ui.editor.zones.field.table_content_row_alt_bg", "Фон чётной строки", "Alternate row background"},
    {"ui.editor.zones.field.table_content_row_bg", "Фон строки", "Row background"},
    {"ui.editor.zones.field.team_leader_text_color", "Текст лидера", "Leader text color"},
    {"ui.editor.zones.hint.bg_color", "Фон подсказки", "Hint background"},
    {"ui.editor.zones.hint.text_color", "Текст подсказки", "Hint text color"},
};

}  // namespace tavri::demo

/*
 * Supplies one constant table that pairs a text key with its Russian and its English wording. It
 * holds data alone: the row type comes from the included particle editor header, and nothing here
 * reads the rows, so a user of the table has to walk it itself. Because the table is an inline
 * constant in a header, the sources that include it share one object and need no separate
 * definition. The dots in a key group the choices and the last part names the single choice, as
 * left does in ui.editor.tabs.side.left.
 */
#pragma once
// The window settings editor's drop-down choices in the demo language files:
// click actions, tab sides and styles, anchors and the zone field lists.

#include "demo/demo_particle_editor_texts.hpp"

namespace tavri::demo {

// Every row reads key, Russian, English, and a new row has to keep that order. The rows stand in
// alphabetical order of their keys, which makes a repeated key easy to spot. The array has no
// written size, so its length follows the rows. A text belongs to its key and not to the English
// word: point_bottom is низ and preset_bottom is снизу, though both are bottom in English, so such
// rows can't be merged.
inline constexpr KivaDemoText kDropdownChoiceTexts[] = {
    {"ui.editor.click.action.cancel", "отмена", "cancel"},
    {"ui.editor.click.action.close", "закрыть", "close"},
    {"ui.editor.click.action.none", "нет", "none"},
    {"ui.editor.click.action.save", "сохранить", "save"},
    {"ui.editor.click.action.use_zone", "использовать зону", "use zone"},
    {"ui.editor.tabs.side.bottom", "Снизу", "Bottom"},
    {"ui.editor.tabs.side.left", "Слева", "Left"},
    {"ui.editor.tabs.side.right", "Справа", "Right"},
    {"ui.editor.tabs.side.top", "Сверху", "Top"},
    {"ui.editor.tabs.style.buttons", "Кнопки", "Buttons"},
    {"ui.editor.tabs.style.folder", "Папки", "Folders"},
    {"ui.editor.tabs.style.pills", "Капсулы", "Pills"},
    {"ui.editor.tabs.style.segments", "Сегменты", "Segments"},
    {"ui.editor.tabs.style.trapezoid", "Трапеции", "Trapezoids"},
    {"ui.editor.tabs.style.underline", "Подчёркивание", "Underline"},
    {"ui.editor.zones.anchor.none", "(нет)", "(none)"},
    {"ui.editor.zones.anchor.percent", "доля, %", "share, %"},
    {"ui.editor.zones.anchor.point_bottom", "низ", "bottom"},
    {"ui.editor.zones.anchor.point_center", "центр", "centre"},
    {"ui.editor.zones.anchor.point_fraction", "доля", "share"},
    {"ui.editor.zones.anchor.point_left", "лево", "left"},
    {"ui.editor.zones.anchor.point_middle", "середина", "middle"},
    {"ui.editor.zones.anchor.point_right", "право", "right"},
    {"ui.editor.zones.anchor.point_top", "верх", "top"},
    {"ui.editor.zones.anchor.preset_bottom", "снизу", "bottom"},
    {"ui.editor.zones.anchor.preset_center", "по центру", "centred"},
    {"ui.editor.zones.anchor.preset_custom", "свои настройки", "custom"},
    {"ui.editor.zones.anchor.preset_left", "слева", "left"},
    {"ui.editor.zones.anchor.preset_middle", "по середине", "middle"},
    {"ui.editor.zones.anchor.preset_percent", "пропорционально", "proportional"},
    {"ui.editor.zones.anchor.preset_right", "справа", "right"},
    {"ui.editor.zones.anchor.preset_stretch", "растянуть", "stretch"},
    {"ui.editor.zones.anchor.preset_top", "сверху", "top"},
    {"ui.editor.zones.anchor.window", "окно", "window"},
    {"ui.editor.zones.answer_list_style.bullet", "маркеры", "bullet"},
    {"ui.editor.zones.answer_list_style.plain", "простой", "plain"},
    {"ui.editor.zones.field.entity_value_edit_mode.dropdown", "список", "dropdown"},
    {"ui.editor.zones.field.entity_value_edit_mode.manual", "ручной ввод", "manual input"},
    {"ui.editor.zones.field.entity_value_edit_mode.reference", "справочник", "reference"},
    {"ui.editor.zones.field.entity_value_layout.columns", "колонки", "columns"},
    {"ui.editor.zones.field.entity_value_layout.one_line", "в строку", "one_line"},
    {"ui.editor.zones.field.entity_value_layout.two_lines", "в две строки", "two_lines"},
    {"ui.editor.zones.field.perks_mark_check", "галка", "check"},
    {"ui.editor.zones.field.perks_mark_cross", "крест", "cross"},
    {"ui.editor.zones.field.perks_mark_fill", "заливка", "fill"},
    {"ui.editor.zones.table.filter_layout.columns", "По колонкам", "Per column"},
    {"ui.editor.zones.table.filter_layout.unified", "Общий", "Unified"},
    {"ui.editor.zones.table.match_ui.choose", "Выбирает игрок", "Player chooses"},
    {"ui.editor.zones.table.match_ui.fixed", "Содержит", "Contains"},
};

}  // namespace tavri::demo

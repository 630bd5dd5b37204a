/*
 * Holds a table of interface strings, one entry per text key, with the Russian wording second and
 * the English third. The array is an inline constexpr variable, so several source files can
 * include the header and still share a single definition.
 */
#pragma once
// The perks zone's style rows of the zone inspector in the demo language files.

#include "demo/demo_particle_editor_texts.hpp"

namespace tavri::demo {

// Keys share the prefix ui.editor.zones.field.perks_ and are plain strings, so the compiler
// notices neither a misspelt key nor a repeated one; keep them unique by hand. Find an entry by
// its key, not by its wording: the Russian "фон выбранного раздела" stands for both
// perks_section_selected_bg and perks_section_selected_graphic, and only the English tells the two
// apart, as "selected section background" and "selected section graphic". The array takes its
// length from the list, so a new row needs no count changed. When a wording changes, change both
// languages in the same row.
inline constexpr KivaDemoText kPerksRowsTexts[] = {
    {"ui.editor.zones.field.perks_section_font", "шрифт раздела", "section font"},
    {"ui.editor.zones.field.perks_level_font", "шрифт уровня", "level font"},
    {"ui.editor.zones.field.perks_chosen_font", "шрифт выбранного", "chosen font"},
    {"ui.editor.zones.field.perks_option_font", "шрифт перка", "perk font"},
    {"ui.editor.zones.field.perks_apply_font", "шрифт кнопки", "button font"},
    {"ui.editor.zones.field.perks_pad", "отступ", "padding"},
    {"ui.editor.zones.field.perks_sections_fraction", "доля разделов", "sections share"},
    {"ui.editor.zones.field.perks_block_gap", "зазор списков", "lists gap"},
    {"ui.editor.zones.field.perks_section_row_gap", "зазор разделов", "sections gap"},
    {"ui.editor.zones.field.perks_option_row_gap", "зазор перков", "perks gap"},
    {"ui.editor.zones.field.perks_checkbox", "Чекбокс", "Checkbox"},
    {"ui.editor.zones.field.perks_checkbox_gap", "отступ от чекбокса", "checkbox gap"},
    {"ui.editor.zones.field.perks_apply_h", "высота кнопки", "button height"},
    {"ui.editor.zones.field.perks_show_apply", "кнопка установки", "apply button"},
    {"ui.editor.zones.field.perks_show_chosen", "выбранный на строке", "chosen on the row"},
    {"ui.editor.zones.field.perks_hide_chosen_if_tight", "прятать, если не влезает и со второй строки",
     "hide when it does not fit, from the second row"},
    {"ui.editor.zones.field.perks_row_hover", "подсветка строки", "row highlight"},
    {"ui.editor.zones.field.perks_section_locked_color", "закрытый раздел", "locked section"},
    {"ui.editor.zones.field.perks_section_selected_color", "текст выбранного раздела", "selected section text"},
    {"ui.editor.zones.field.perks_section_selected_bg", "фон выбранного раздела", "selected section background"},
    {"ui.editor.zones.field.perks_level_locked_color", "уровень закрытого", "locked level"},
    {"ui.editor.zones.field.perks_option_selected_color", "текст выбранного перка", "selected perk text"},
    {"ui.editor.zones.field.perks_option_selected_bg", "фон выбранного перка", "selected perk background"},
    {"ui.editor.zones.field.perks_hover_bg", "фон под курсором", "hover background"},
    {"ui.editor.zones.field.perks_checkbox_color", "рамка квадрата", "checkbox frame"},
    {"ui.editor.zones.field.perks_checkbox_mark_color", "цвет галки", "mark colour"},
    {"ui.editor.zones.field.perks_apply_bg", "фон кнопки", "button background"},
    {"ui.editor.zones.field.perks_checkbox_mark", "галка", "mark"},
    {"ui.editor.zones.field.perks_checkbox_graphic", "картинка квадрата", "checkbox graphic"},
    {"ui.editor.zones.field.perks_checkbox_on_graphic", "картинка отметки", "checked graphic"},
    {"ui.editor.zones.field.perks_section_selected_graphic", "фон выбранного раздела", "selected section graphic"},
    {"ui.editor.zones.field.perks_apply_graphic", "картинка кнопки", "button graphic"},
};

}  // namespace tavri::demo

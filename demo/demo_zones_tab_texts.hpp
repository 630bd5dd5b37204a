/*
 * Gives the zone list and its tools their wording as one constant table of key, Russian text and
 * English text. Button labels, tool names and menu entries share the table with the longer hints,
 * which sit under their own hint keys. It is plain data with no code to run, and being inline it
 * is one object however many sources include it.
 */
#pragma once
// The zones tab's texts in the demo language files: the list buttons, the
// alignment toolbar, the depend-key strip and the zones' context menu.

#include "demo/demo_particle_editor_texts.hpp"

namespace tavri::demo {

// Keys are in byte order without repeats. A button's label and its hint are separate rows:
// ui.editor.zones.add pairs with ui.editor.zones.hint.add, so a renamed action needs both changed,
// in both languages. Some hints, such as the one for delete, have no label row of the same name
// here.  The two ui.common rows are outside the editor's prefix. The paste_n text ends in a colon
// and has no place for a number inside it. The prefix ui.editor.zones.space is also used by
// kInspectorWalkTexts for its mixed row, so look there too before adding a key under it.
inline constexpr KivaDemoText kZonesTabTexts[] = {
    {"ui.common.down", "Вниз", "Down"},
    {"ui.common.up", "Вверх", "Up"},
    {"ui.editor.tabs.edit_page", "Редактировать вкладку", "Edit tab page"},
    {"ui.editor.zones.add", "+ Добавить", "+ Add"},
    {"ui.editor.zones.align.bottom", "Выровнять по нижнему краю", "Align bottom edges"},
    {"ui.editor.zones.align.center_h", "Выровнять по центру по горизонтали", "Align horizontal centres"},
    {"ui.editor.zones.align.center_v", "Выровнять по центру по вертикали", "Align vertical centres"},
    {"ui.editor.zones.align.left", "Выровнять по левому краю", "Align left edges"},
    {"ui.editor.zones.align.right", "Выровнять по правому краю", "Align right edges"},
    {"ui.editor.zones.align.top", "Выровнять по верхнему краю", "Align top edges"},
    {"ui.editor.zones.auto_create_close", "создать btn_close автоматически", "create btn_close automatically"},
    {"ui.editor.zones.control.revert_geometry", "Откатить геометрию", "Revert geometry"},
    {"ui.editor.zones.copy", "+Копия", "+Copy"},
    {"ui.editor.zones.ctx.copy", "Копировать", "Copy"},
    {"ui.editor.zones.ctx.cut", "Вырезать", "Cut"},
    {"ui.editor.zones.ctx.duplicate", "Сделать копию", "Duplicate"},
    {"ui.editor.zones.ctx.paste", "Вставить", "Paste"},
    {"ui.editor.zones.ctx.paste_n", "Вставить зон:", "Paste zones:"},
    {"ui.editor.zones.depend_preview.scroll_left", "Прокрутить влево", "Scroll left"},
    {"ui.editor.zones.depend_preview.scroll_right", "Прокрутить вправо", "Scroll right"},
    {"ui.editor.zones.distribute.h", "Распределить по горизонтали", "Distribute horizontally"},
    {"ui.editor.zones.distribute.v", "Распределить по вертикали", "Distribute vertically"},
    {"ui.editor.zones.hint.add", "Добавить зону: копию последней или новую",
     "Add a zone: a copy of the last or a new one"},
    {"ui.editor.zones.hint.auto_create_close", "Добавить стандартную кнопку закрытия", "Add the standard close button"},
    {"ui.editor.zones.hint.copy", "Копия выбранной зоны в точке (0, 0)", "Copy of the selected zone at (0, 0)"},
    {"ui.editor.zones.hint.delete", "Удалить выбранную зону", "Delete the selected zone"},
    {"ui.editor.zones.hint.move_down", "Переместить зону ниже в списке", "Move the zone down the list"},
    {"ui.editor.zones.hint.move_up", "Переместить зону выше в списке", "Move the zone up the list"},
    {"ui.editor.zones.hint.revert_geometry", "Вернуть положение и размер зоны", "Restore the zone's place and size"},
    {"ui.editor.zones.match.height", "Одинаковая высота", "Same height"},
    {"ui.editor.zones.match.width", "Одинаковая ширина", "Same width"},
    {"ui.editor.zones.pack.h", "Упаковать по горизонтали", "Pack horizontally"},
    {"ui.editor.zones.pack.v", "Упаковать по вертикали", "Pack vertically"},
    {"ui.editor.zones.select_hint", "Выберите зону", "Select a zone"},
    {"ui.editor.zones.space.h", "Интервал по горизонтали…", "Horizontal spacing…"},
    {"ui.editor.zones.space.v", "Интервал по вертикали…", "Vertical spacing…"},
};

}  // namespace tavri::demo

/*
 * Holds a constant table that pairs each interface text key with its Russian and its English
 * wording. The rows are plain literals fixed at compile time, and the row type comes in through
 * the included header. The first group of rows serves the sync dialog, the next the inspector
 * rows, and the last ones the repeat timing, move and spacing texts. No key occurs twice, which
 * has to stay so for a key to name one text.
 */
#pragma once
// The click-action sync and spacing dialogs of the window settings editor in
// the demo language files.

#include "demo/demo_particle_editor_texts.hpp"

namespace tavri::demo {

// Position alone tells the languages apart: key, Russian, English. The key is the identity, not
// the wording, since click.sync.col.standard and zones.field.action carry the same text in both
// languages. The repeat abbreviations and their hints belong together: "з" and "d" are explained
// by the initial hint, "и" and "r" by the interval hint, so a changed letter must change in both
// rows. Titles such as "Sync click action to" and "Create new on" end in a preposition and hold no
// placeholder, so they read as complete only with a target after them.
inline constexpr KivaDemoText kClickSyncTexts[] = {
    {"ui.editor.click.sync.offer_title", "Синхронизировать действие с", "Sync click action to"},
    {"ui.editor.click.sync.source_label", "Источник", "Source"},
    {"ui.editor.click.sync.col.gesture", "мышь", "mouse"},
    {"ui.editor.click.sync.col.win", "окно", "window"},
    {"ui.editor.click.sync.col.cmd", "команда", "cmd"},
    {"ui.editor.click.sync.col.standard", "действие", "action"},
    {"ui.editor.click.sync.col.sound", "звук", "snd"},
    {"ui.editor.click.sync.no_candidates", "Нет кандидатов", "No candidates"},
    {"ui.editor.click.sync.badge.link", "связь", "link"},
    {"ui.editor.click.sync.badge.action", "команда/окно", "cmd/win"},
    {"ui.editor.click.sync.badge.gesture", "жест", "gesture"},
    {"ui.editor.click.sync.badge.standard", "стандартное", "standard"},
    {"ui.editor.click.sync.already_equal", "уже совпадает", "already equal"},
    {"ui.editor.click.sync.remember", "Запомнить выбор до сохранения", "Remember choice until save"},
    {"ui.editor.click.sync.undo_edit", "Отменить изменение", "Undo change"},
    {"ui.editor.click.sync.create_new", "Создать новое на", "Create new on"},
    {"ui.editor.click.sync.without_sync", "Без синхронизации", "Without sync"},
    {"ui.editor.click.sync.update_selected", "Обновить выбранное", "Update selected"},
    {"ui.editor.click.sync.delete_intro", "Удалить и совпадающее действие на", "Also delete matching action on"},
    // The inspector's dependency, enum click and click binding rows.
    {"ui.editor.zones.field.depend_of_entity", "зависит от ключа", "depend_of_entity"},
    {"ui.editor.zones.field.depend_of_button_on_off", "зависит от переключателя", "depend_of_button_on_off"},
    {"ui.editor.zones.field.enum_clicks", "клики списка", "enum clicks"},
    {"ui.editor.zones.enum_click.next", "след.", "next"},
    {"ui.editor.zones.enum_click.prev", "пред.", "prev"},
    {"ui.editor.zones.enum_click.open", "открыть", "open"},
    {"ui.editor.zones.field.interactive", "интерактивная", "interactive"},
    {"ui.editor.zones.add_variant", "+ вариант", "+ variant"},
    {"ui.editor.zones.field.click", "клик", "click"},
    {"ui.editor.zones.field.mods", "модификаторы", "mods"},
    {"ui.editor.zones.field.set_entity_id", "задать ключ", "set_entity_id"},
    {"ui.editor.zones.field.set_zone_id", "задать зону", "set_zone_id"},
    {"ui.editor.zones.field.action", "действие", "action"},
    {"ui.editor.zones.field.close_after", "закрыть после", "close_after"},
    {"ui.editor.zones.field.repeat_hold", "повтор при удержании", "repeat_hold"},
    {"ui.editor.zones.field.click_sound", "звук клика", "click_sound"},
    {"ui.editor.click.repeat_initial_abbr", "з", "d"},
    {"ui.editor.click.repeat_interval_abbr", "и", "r"},
    {"ui.editor.click.repeat_initial_hint", "з = задержка до первого повтора (мс)",
     "d = delay before first repeat (ms)"},
    {"ui.editor.click.repeat_interval_hint", "и = интервал повтора (мс)", "r = repeat interval (ms)"},
    {"ui.editor.click.move_up_hint", "Поднять это действие", "Move this click action up"},
    {"ui.editor.click.move_down_hint", "Опустить это действие", "Move this click action down"},
    {"ui.editor.click.sync.hint", "Копировать это действие в другое состояние ВКЛ/ВЫКЛ",
     "Copy this click action to the other ON/OFF state"},
    {"ui.editor.zones.space.dialog_title", "Интервал (px)", "Spacing (px)"},
};

}  // namespace tavri::demo

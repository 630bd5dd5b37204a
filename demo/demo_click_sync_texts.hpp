#pragma once
// The click-action sync and spacing dialogs of the window settings editor in
// the demo language files.

#include "demo/demo_particle_editor_texts.hpp"

namespace tavri::demo {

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
    {"ui.editor.zones.space.dialog_title", "Интервал (px)", "Spacing (px)"},
};

}  // namespace tavri::demo

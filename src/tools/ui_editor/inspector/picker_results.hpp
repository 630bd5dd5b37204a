#pragma once
// Writing a chosen row of the window settings editor's drop-down list into
// the working window or the selected zones, ending the open list by a row,
// and storing an anchor choice.

#include "tools/ui_editor/window_settings_editor.hpp"

// Types outside 1..72 and indices outside a type's list change nothing.
void applyReferencePick(KivaUiWindowSettingsEditor& editor, int type, int index);
// The user chose a row of the open list: commit, store, keep the list's type
// and row as the focused field, close.
void finishPickerSelection(KivaUiWindowSettingsEditor& editor, int row);
// Types 56..67 on every selected zone; a zone never anchors to itself.
void applyAnchorChoice(KivaUiWindowSettingsEditor& editor, int type, int index);
// The reference picker ended (result 1 a row chosen with its key, 2 cleared):
// the key goes to the field of `refPickerType`; then the picker is done.
void applyRefPickerResult(KivaUiWindowSettingsEditor& editor);

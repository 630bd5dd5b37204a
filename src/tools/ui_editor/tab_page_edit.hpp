#pragma once
// Editing one page of a tab host in place of the window.

#include "tools/ui_editor/window_settings_editor.hpp"

// Puts the open page back into its tab host and restores the window; does
// nothing when no page is open.
void closeTabPageEditing(KivaUiWindowSettingsEditor& editor);

#pragma once
// Editing one inline page of a tab host in place of the window.

#include "tools/ui_editor/window_settings_editor.hpp"

// Puts the page back into its host and restores the window.
void closeTabPageEditing(KivaUiWindowSettingsEditor& editor);

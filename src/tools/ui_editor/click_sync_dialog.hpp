#pragma once
// The click-action sync dialog of two-state zones.

#include "tools/ui_editor/window_settings_editor.hpp"

// Pairs the matching ON and OFF bindings of every two-state zone anew.
void rebuildClickSyncLinks(KivaUiWindowSettingsEditor& editor);

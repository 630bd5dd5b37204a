#pragma once
// What the window settings editor's model uses of the click-action sync
// dialog. Minimal until the click-action sync dialog is built.

#include "tools/ui_editor/window_settings_editor.hpp"

// Offered after a field of a click binding of a two-state zone changed.
void offerClickActionSync(KivaUiWindowSettingsEditor& editor, int index, const KivaUiClickBinding& before,
                          const KivaUiClickBinding& after);

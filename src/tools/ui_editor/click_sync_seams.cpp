#include "tools/ui_editor/click_sync_seams.hpp"

// Minimal until the click-action sync dialog is built: a change stays on its
// own state.
void offerClickActionSync(KivaUiWindowSettingsEditor&, int, const KivaUiClickBinding&, const KivaUiClickBinding&) {}

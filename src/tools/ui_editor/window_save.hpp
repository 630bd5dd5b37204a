#pragma once
// Saving the edited window into the profile's window list: refused while a
// sub-dialog is open or the system name is unusable, otherwise every pending
// edit is finished, the window normalised and stored, the list kept sorted by
// order and the editor reset to the saved state.

#include "tools/ui_editor/window_settings_editor.hpp"

#include <string>
#include <vector>

// True when the window was stored into `windows`; otherwise `error` holds
// the message and the list is untouched.
bool validateWindowSave(KivaUiWindowSettingsEditor& editor, std::vector<KivaUiWindowDefinition>& windows,
                        int& windowIndex, bool& isNew, std::string& error);
// An open drop-down applies its current choice, then the active field commits.
void commitPendingEdits(KivaUiWindowSettingsEditor& editor);
// Outside tab page editing, with a font source: every tab host and the
// window grow to what their pages need in the "default" font.
void fitTabHostsBeforeSave(KivaUiWindowSettingsEditor& editor);

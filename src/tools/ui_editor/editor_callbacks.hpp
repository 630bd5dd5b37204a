#pragma once
// The window settings editor's answers to the zone drawing and pickers it
// reuses: toggle states of the preview (so it behaves like the running
// interface without touching the game), two sort orders of its pickers and
// the label of a value key.

#include "tools/ui_editor/window_settings_editor.hpp"

#include <string>
#include <string_view>

// A two-state zone's preview state; false for other kinds.
bool previewToggleStateOf(const KivaUiWindowSettingsEditor& editor, const KivaUiWindowDefinition& window,
                          const KivaUiZoneDefinition& zone);
// The same without the kind test.
bool previewToggleStateOf(const KivaUiWindowSettingsEditor& editor, const KivaUiZoneDefinition& zone);
void setPreviewToggleState(KivaUiWindowSettingsEditor& editor, const KivaUiZoneDefinition& zone, bool on);
// A depend key switched in the preview, else the first two-state zone named
// by the key (its entity_id, else its system_name).
bool toggleStateByKey(const KivaUiWindowSettingsEditor& editor, std::string_view key);

// English, Russian, then the other codes by bytes.
bool languageCodeLess(std::string_view a, std::string_view b);
// By leading integer; an empty text counts as -1.
bool numericTextLess(std::string_view a, std::string_view b);
// tr("entity." + key) with the registry name (else the key) as default; in
// English an untranslated key shows its last dotted part.
std::string entityKeyLabel(std::string_view key);

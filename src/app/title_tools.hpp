#pragma once
// The title screen's ways into the two editors, over an offline world, and
// the interface scale choice.

struct KivaApplication;

inline constexpr const char* kOfflineCharacterName = "Orvel";

// The interface editor on the offline world; leaving it returns to the title screen.
void enterInterfaceEditorOffline(KivaApplication& app);
// The particle editor screen; leaving it returns to the title screen.
void enterParticleEditor(KivaApplication& app);
// Stores the scale of that row of the scale list as `ui_scale`, closes the
// list and applies the change; an index outside the list changes nothing.
void applyUiScaleChoice(KivaApplication& app, int index);

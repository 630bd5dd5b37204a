#pragma once
// The input of the spell panel settings page and its dialogs.

struct KivaInputEvent;
struct KivaSpellHudRuntime;
struct KivaSpellRuntimeContext;

// Takes every event while the panel delete confirmation is open.
bool handleDeleteConfirmEvent(KivaSpellHudRuntime& runtime, const KivaInputEvent& event, float x, float y,
                              KivaSpellRuntimeContext& context);

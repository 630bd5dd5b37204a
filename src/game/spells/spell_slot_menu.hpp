#pragma once
// The right-button menu of a spell panel cell or float icon and the hotkey
// it assigns.

#include <string>

struct KivaSpellHudRuntime;
struct KivaSpellRuntimeContext;

// targetKind 1 a panel cell (of hitPanel), 2 a float icon.
void openSpellSlotMenu(KivaSpellHudRuntime& runtime, int targetKind, int slot, float x, float y, bool editMode,
                       bool hasSpell, float viewWidth, float viewHeight);
void runSpellSlotMenuAction(KivaSpellHudRuntime& runtime, int id, KivaSpellRuntimeContext& context);
void applyHotkeyModalResult(KivaSpellHudRuntime& runtime, KivaSpellRuntimeContext& context);

#pragma once
// A spell_slot zone: the bound spell's icon (or the zone's label) and the
// hotkey that casts it.

struct KivaGame;
struct KivaUiRuntime;

void fillSpellSlotZoneRow(KivaGame& game, KivaUiRuntime& runtime);

#pragma once
// The spells' and controls' slots: the known-spell, hotkey and gesture
// tables, and the control bindings' part of the settings (their keys, their
// defaults and the writer a reset saves through).

#include <filesystem>

struct KivaGame;
struct KivaUiRuntime;

void installSpells(KivaGame& game, KivaUiRuntime& runtime, const std::filesystem::path& settingsRoot);
// The spell records the runtime lends its drawers: the known spells and the
// spell panel set.
void installSpellRecords(KivaGame& game, KivaUiRuntime& runtime);
// The spell panel settings zone kind's row: its frame, and presses that go
// to the spell HUD.
void installSpellZonePress(KivaGame& game, KivaUiRuntime& runtime);

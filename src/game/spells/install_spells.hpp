#pragma once
// The spells' and controls' slots: their command rows, the known-spell
// table, the spell records and zone press the runtime
// uses, the hotkey clash list and spell context filler, the control
// bindings' part of the settings (their keys, their defaults and the writer
// a reset saves through), the buff event code, the spell slot zones' row
// and the spells' key consumer rows.

#include <filesystem>

struct KivaGame;
struct KivaUiRuntime;

void installSpells(KivaGame& game, KivaUiRuntime& runtime, const std::filesystem::path& settingsRoot);
// The clash lists of the controls table's and the auto actions' hotkey prompts.
void installHotkeyConflictSource(KivaGame& game);
// The spell HUD's own contexts are filled like the game's.
void installSpellContextFiller(KivaGame& game, const std::filesystem::path& root);
// The spell panel settings zone kind's row: its frame, and presses that go
// to the spell HUD.
void installSpellZonePress(KivaGame& game, KivaUiRuntime& runtime);

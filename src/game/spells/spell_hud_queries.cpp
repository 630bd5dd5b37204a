#include "game/spells/spell_hud_queries.hpp"

// Minimal until spells, hotkeys and controls is built: no spell HUD is shown.
bool isSpellHudBusy(const KivaSpellHudState&) { return false; }
// Minimal until spells, hotkeys and controls is built.
bool isSpellUiModal(const KivaSpellHudState&) { return false; }
// Minimal until spells, hotkeys and controls is built.
bool isPointOnSpellHud(const KivaGame&, float, float) { return false; }

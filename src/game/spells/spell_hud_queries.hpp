#pragma once
// What the playfield and the event routing ask of the spell HUD.

#include "game/spells/spell_services.hpp"

struct KivaGame;

// A spell HUD menu, modal or picker is open.
bool isSpellHudBusy(const KivaSpellHudState& hud);
// The spell interface shows a modal view.
bool isSpellUiModal(const KivaSpellHudState& hud);
// The point lies on the spell HUD, one of its menus or the buff panel's menus.
bool isPointOnSpellHud(const KivaGame& game, float x, float y);

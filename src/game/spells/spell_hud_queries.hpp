#pragma once
// What the playfield and the event routing ask of the spell HUD.

#include "game/spells/spell_hud_runtime.hpp"
#include "game/spells/spell_services.hpp"

struct KivaGame;

// A spell HUD menu, modal or picker is open.
bool isSpellHudBusy(const KivaSpellHudRuntime& hud);
// The spell interface shows a modal view.
bool isSpellUiModal(const KivaSpellHudRuntime& hud);
// The point lies on a spell panel or float icon, or on the buff panel while
// it is being arranged (its border within 5 pixels too) or dragged.
bool isPointOnSpellHud(const KivaSpellHud& hud, const KivaBuffPanelOptions& buffPanel, float x, float y,
                       const KivaBuffPanelState* buffInteraction);
bool isPointOnBuffPanelOrDrag(const KivaBuffPanelOptions& buffPanel, float x, float y,
                              const KivaBuffPanelState* buffInteraction);
// The same for the game's own HUD and buff panel.
bool isPointOnSpellHud(const KivaGame& game, float x, float y);

#pragma once
// What the playfield and the event routing ask of the spell HUD.

#include "game/spells/spell_hud_runtime.hpp"
#include "game/spells/spell_services.hpp"

struct KivaGame;
struct KivaUiPointerEnv;

// The hotkey prompt, replace picker, delete confirmation, slot menu or a
// colour picker is open: the HUD takes the game's events and no hotkey casts.
bool isSpellHudBusy(const KivaSpellHudRuntime& runtime);
// The hotkey prompt, replace picker or delete confirmation is open: key
// presses and text go to the HUD, no chat-macro key runs.
bool isSpellHudModalOpen(const KivaSpellHudRuntime& runtime);
// Something of the HUD's own takes typed keys: one of the dialogs above, a
// colour picker, or a value field of the settings page being edited.
bool spellHudHasTextInput(const KivaSpellHudRuntime& runtime);
// Pressed, dragging, moving or resizing a panel, or moving a float icon.
bool isSpellHudPointerActive(const KivaSpellHudRuntime& runtime);
// The point lies on a spell panel or float icon, or on the buff panel while
// it is being arranged (its border within 5 pixels too) or dragged.
bool isPointOnSpellHud(const KivaSpellHud& hud, const KivaBuffPanelOptions& buffPanel, float x, float y,
                       const KivaBuffPanelState* buffInteraction);
bool isPointOnBuffPanelOrDrag(const KivaBuffPanelOptions& buffPanel, float x, float y,
                              const KivaBuffPanelState* buffInteraction);
// The same for the game's own HUD and buff panel.
bool isPointOnSpellHud(const KivaGame& game, float x, float y);
// The HUD's game layers for the pointer's hit test: float icons over panels.
void addSpellHudHitLayers(const KivaSpellHud& hud, KivaUiPointerEnv& env);

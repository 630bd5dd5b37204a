#pragma once
// The spell HUD's popups as transient entries of the interface runtime, and
// the busy tests the application asks before routing input.

#include "game/spells/spell_hud_runtime.hpp"
#include "ui/runtime/transient_popups.hpp"

#include <SFML/Graphics/RenderTarget.hpp>

// One entry per open popup, in stacking order; nothing while none is open.
void addSpellHudTransients(KivaSpellHudRuntime& runtime, KivaUiTransientList& transients, float viewWidth,
                           float viewHeight);
// Draws the panel delete confirmation; a stand-in until the panel deletion
// is built.
void drawPanelDeleteConfirm(KivaSpellHudRuntime& runtime, sf::RenderTarget& target, const KivaDrawTextFn& drawText,
                            KivaSpellRuntimeContext& context);

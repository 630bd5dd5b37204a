/*
 * Adds a layer above the popups that draws the spell being dragged. Its callback builds a new
 * spell context on each call, so the ghost follows the game's current state and window size.
 */
#include "game/spells/spell_runtime_overlays.hpp"

#include "base/logical_screen.hpp"
#include "game/game.hpp"
#include "game/spells/spell_drop.hpp"
#include "game/spells/spell_hud_input.hpp"
#include "game/spells/spell_hud_runtime.hpp"
#include "ui/runtime/game_frame.hpp"

void fillSpellRuntimeOverlays(KivaGame& game, KivaUiGameFrameInputs& in) {
    // The callback holds the game by reference, so the game must outlive the drawer list.
    in.drawers.layers.push_back({KivaUiGameLayerStage::abovePopups, [&game](const KivaUiGameFrameInputs& inputs) {
                                     if (!inputs.window) return;
                                     KivaSpellRuntimeContext context;
                                     initSpellRuntimeContext(context);
                                     context.logicalSize = logicalTargetSize(*inputs.window);
                                     fillSpellRuntimeContext(game, context);
                                     drawSpellDragGhost(game.spellHud, *inputs.window, inputs.overlayTextDrawer,
                                                        context);
                                 }});
}

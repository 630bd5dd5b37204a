/*
 * Stops playback with a reason code per cause: 0 for a player move, 1 for death, 2 for a map
 * change.
 */
#include "game/macros/macro_stops.hpp"

#include "game/game.hpp"
#include "game/macros/macro_player.hpp"

void stopMacroOnDeath(KivaGame& game) {
    game.macros.deathStopMark = true;
    stopMacroPlayback(game.macros, 1, true);
}
void stopMacroOnPlayerMove(KivaGame& game) { stopMacroPlayback(game.macros, 0, true); }
void stopMacroOnMapChange(KivaGame& game) { stopMacroPlayback(game.macros, 2, true); }

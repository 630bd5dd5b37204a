/*
 * Lets callers that hold the whole game read, clear and set the dropped magic-target mark kept in
 * the macro player.
 */
#include "game/macros/macro_magic_target.hpp"

#include "game/game.hpp"
#include "game/macros/macro_player.hpp"

bool isMagicTargetDropped(const KivaGame& game) { return macroMagicTargetDropped(game.macros); }

void clearMagicTargetDropped(KivaGame& game) { game.macros.player.magicTargetDropped = false; }

bool dropMagicTargetOnFailure(KivaGame& game) { return dropMacroMagicTargetOnFailure(game.macros); }

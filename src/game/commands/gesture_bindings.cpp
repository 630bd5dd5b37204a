/*
 * Turns a pointer gesture and what lies under it into the action the game's controls bind to it,
 * and supplies the spell words to repeat or to show on a slot.
 */
#include "game/commands/gesture_bindings.hpp"

#include "game/game.hpp"
#include "game/spells/spell_cast.hpp"
#include "game/spells/spell_hud_input.hpp"

namespace {

// Gives each target its own bit, so several can hold at once. The bits don't follow the field
// order: a monster over items is 2 | 32 = 34.
int maskOf(const KivaGestureTargets& t) {
    return (t.nothing ? 1 : 0) | (t.groundItems ? 16 : 0) | (t.monster ? 2 : 0) | (t.player ? 4 : 0) |
           (t.self ? 8 : 0) | (t.itemsUnderFigure ? 32 : 0);
}

}  // namespace

int resolveMouseGesture(const KivaGame& game, const KivaPointerGesture& gesture, const KivaGestureTargets& targets) {
    // A press no gesture matches does nothing, a plain left one included.
    return resolveMouseGestureKind(game.controls, gesture.kind, gesture.ctrl, gesture.alt, gesture.shift,
                                   maskOf(targets));
}

std::string lastSpellWords(const KivaGame& game) { return game.repeatSpellWords; }

std::string spellCellCaption(const KivaGame& game, const KivaUiWindowDefinition&, const KivaUiZoneDefinition& zone) {
    return spellSlotZoneWords(zone, &game.spellCatalog);
}

#pragma once
// What the control bindings and the spell system answer for a mouse gesture
// on the playfield: the action bound to it and the spell to repeat.

#include <string>
#include <string_view>

struct KivaGame;
struct KivaUiWindowDefinition;
struct KivaUiZoneDefinition;

// What lies under the pointer, in this order.
struct KivaGestureTargets {
    bool nothing = false;
    bool groundItems = false;
    bool monster = false;
    bool player = false;
    bool self = false;
    bool itemsUnderFigure = false;
};

struct KivaPointerGesture {
    int kind = 0;  // 1 left, 2 right, 3 middle press, 4 wheel forward, 5 wheel back
    bool ctrl = false;
    bool alt = false;
    bool shift = false;
};

// Action code 0..7: 1 and 2 walk, 3 attack target, 4 magic target, 5 ground
// view, 6 equipment view, 7 repeat spell.
int resolveMouseGesture(const KivaGame& game, const KivaPointerGesture& gesture, const KivaGestureTargets& targets);
std::string lastSpellWords(const KivaGame& game);
// The spell words a spell slot zone shows, empty when none.
std::string spellCellCaption(const KivaGame& game, const KivaUiWindowDefinition& window,
                             const KivaUiZoneDefinition& zone);

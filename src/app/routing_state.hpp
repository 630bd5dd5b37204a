#pragma once
// What the event routing keeps between events: the pointer and its press,
// the walk controls a press starts, the key latches (a held key fires once),
// the item being dragged and the game screen's controls-reset confirmation.
// Lives inside the application object.

#include "game/core/item_drag_state.hpp"

#include <SFML/System/Vector2.hpp>

struct KivaRoutingState {
    bool leftHeld = false;  // from the window's press and release events
    bool holdWalk = false;
    bool pressUsed = false;
    bool mouseFollow = false;
    sf::Vector2f pointer{-1.f, -1.f};
    bool forgeTarget = false;
    KivaItemDragState drag;
    bool mouseFollowLatch = false;
    bool combatModeLatch = false;
    // The last key press was a combination a binding or hotkey took: the
    // character the window sends after it types nothing.
    bool dropTypedChar = false;
    // While it is held, the key that opened a screen from the title or whose
    // binding opened, closed or switched something in game (-1 for none):
    // its repeats act no more and type nothing.
    int heldOpeningKey = -1;
    bool controlsResetConfirmOpen = false;
};

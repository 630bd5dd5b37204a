#pragma once
// What lies under the pointer on the playfield, as a mouse gesture sees it.

#include "game/commands/gesture_bindings.hpp"

struct KivaGame;

struct KivaGesturePick {
    int id = -1;  // the picked entity, -1 none
    int cellX = 0, cellY = 0;
    KivaGestureTargets targets;
};

// The entity nearest the world pixel and what else the cell holds.
KivaGesturePick pickGestureTarget(const KivaGame& game, float worldX, float worldY);

#pragma once
// What the game's playfield gestures, targets and opened windows reach in
// the application: the world pixel under the pointer, the world's attack
// target, the shown target name and the in-place edit of a focus zone.

struct KivaApplication;

void installGameScreenLinks(KivaApplication& app);

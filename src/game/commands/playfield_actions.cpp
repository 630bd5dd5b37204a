#include "game/commands/playfield_actions.hpp"

// Minimal until the game interface is built: the default binding walks on
// a left press and nothing else is bound.
int runPlayfieldGesture(KivaGame&, int gesture, float, float) { return gesture == 1 ? 1 : 0; }

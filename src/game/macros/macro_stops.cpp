#include "game/macros/macro_stops.hpp"

// Minimal until macros is built: no macro runs.
void stopMacroOnDeath() {}
// Minimal until macros is built: no macro runs.
void stopMacroOnPlayerMove() {}
// Minimal until macros is built: no macro runs.
void stopMacroOnMapChange() {}

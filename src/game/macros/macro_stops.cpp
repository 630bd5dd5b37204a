#include "game/macros/macro_stops.hpp"

// Minimal until macros is built: no macro runs.
void stopMacroOnDeath(KivaGame&) {}
// Minimal until macros is built: no macro runs.
void stopMacroOnPlayerMove(KivaGame&) {}
// Minimal until macros is built: no macro runs.
void stopMacroOnMapChange(KivaGame&) {}

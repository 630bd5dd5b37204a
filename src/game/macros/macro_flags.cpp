#include "game/macros/macro_flags.hpp"

// Minimal until the macro player is built: nothing loops, records or plays.
bool macroStateFlag(const KivaGame&, std::string_view) { return false; }

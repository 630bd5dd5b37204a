#include "game/macros/macro_magic_target.hpp"

// Minimal until macros are built: no macro runs, so none drops its target.
bool isMacroMagicDropped(const KivaGame&) { return false; }

// Minimal until macros are built: there is no mark to clear.
void clearMacroMagicDropped(KivaGame&) {}

// Minimal until macros are built: no running macro has the option on.
bool dropMacroMagicTarget(KivaGame&) { return false; }

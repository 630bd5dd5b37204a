#pragma once
// The running macro's mark that it has dropped its magic target.

struct KivaGame;

bool isMacroMagicDropped(const KivaGame& game);
void clearMacroMagicDropped(KivaGame& game);
// True when the running macro drops its magic target (its option is on).
bool dropMacroMagicTarget(KivaGame& game);

#pragma once
// The playing macro's mark that it has dropped its magic target after a
// failed magic-target step: its spell steps are skipped until one succeeds.

struct KivaGame;

bool isMagicTargetDropped(const KivaGame& game);
void clearMagicTargetDropped(KivaGame& game);
// True when the open macro drops its magic target (its option is on).
bool dropMagicTargetOnFailure(KivaGame& game);

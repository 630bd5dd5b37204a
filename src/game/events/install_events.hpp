#pragma once
// The events feature's one installer: its server event codes.

struct KivaGame;

void installEvents(KivaGame& game);

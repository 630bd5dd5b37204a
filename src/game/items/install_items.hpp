#pragma once
// The items' slots: their command rows.

struct KivaGame;

void installItems(KivaGame& game);

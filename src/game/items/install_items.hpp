#pragma once
// The items' slots: their command rows and the truth of an item key.

struct KivaGame;
struct KivaUiRuntime;

void installItems(KivaGame& game, KivaUiRuntime& runtime);

#pragma once
// The features' slots: the trade showcase table and the admin context that
// the settings reader refreshes.

struct KivaGame;
struct KivaUiRuntime;

void installFeatures(KivaGame& game, KivaUiRuntime& runtime);

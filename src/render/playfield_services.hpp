#pragma once
// What start-up and the frame loop ask of the playfield renderer: tree
// profiles and figure frame tables.

#include "render/figure_frames.hpp"

#include <cstdint>

struct KivaCastEffects;
struct KivaCombatEffects;
struct KivaFloatingTextLayer;
struct KivaMonsterEffects;
struct KivaOverheadBubbles;
struct KivaTextureStore;
struct KivaTreeWind;

void buildTreeProfiles(KivaTreeWind& trees, KivaTextureStore& textureStore);

// What a connection's events placed on the playfield goes with it: the
// bubbles, the floating texts and marks, the cast, combat and monster
// effects.
void clearPlacedEffects(KivaOverheadBubbles& bubbles, KivaFloatingTextLayer& texts, KivaCastEffects& casts,
                        KivaCombatEffects& combat, KivaMonsterEffects& monsters);

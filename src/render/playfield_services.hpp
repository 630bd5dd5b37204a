#pragma once
// What start-up and the frame loop ask of the playfield renderer: tree
// profiles, figure frame tables, the layer cache and the effects' per-frame
// work.

#include "render/figure_frames.hpp"

#include <cstdint>

struct KivaTextureStore;
struct KivaTreeWind;


void buildTreeProfiles(KivaTreeWind& trees, KivaTextureStore& textureStore);
void expireCastEffects(std::uint64_t nowMs);
void updateCastEffects(float dt);
void expireCombatEffects(std::uint64_t nowMs);
void updateCombatEffects(float dt);

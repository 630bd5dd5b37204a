#pragma once
// What start-up and the frame loop ask of the playfield renderer: tree
// profiles, figure frame tables, the layer cache and the effects' per-frame
// work.

#include "render/figure_frames.hpp"

#include <cstdint>

struct KivaTextureStore;

void buildTreeProfiles(KivaTextureStore& textureStore);
void expireOverheadTexts(std::uint64_t nowMs);
void expireCastEffects(std::uint64_t nowMs);
void updateCastEffects(float dt);
void expireCombatEffects(std::uint64_t nowMs);
void updateCombatEffects(float dt);
void updateMonsterEffects(float dt);

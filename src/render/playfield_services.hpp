#pragma once
// What start-up and the frame loop ask of the playfield renderer: the dark
// map rule, tree profiles, figure frame tables, the layer cache, tree wind,
// light level and the effects' per-frame work.

#include "render/figure_frames.hpp"

#include <cstdint>

struct KivaMap;
struct KivaTextureStore;
struct KivaTreeWind;


void applyDarkMapRule(KivaMap& map);
void buildTreeProfiles(KivaTreeWind& trees, KivaTextureStore& textureStore);
void advanceTreeWind(float dt);
void stepLightLevel(float dt);
// The login's light level, clamped to 0..150.
void setLightLevel(int level);
void expireCastEffects(std::uint64_t nowMs);
void updateCastEffects(float dt);
void expireCombatEffects(std::uint64_t nowMs);
void updateCombatEffects(float dt);
void updateMonsterEffects(float dt);

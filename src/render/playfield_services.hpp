#pragma once
// What start-up and the frame loop ask of the playfield renderer: tree
// profiles, figure frame tables, the layer cache and the effects' per-frame
// work.

#include "render/figure_frames.hpp"

#include <cstdint>

struct KivaTextureStore;
struct KivaTreeWind;


void buildTreeProfiles(KivaTreeWind& trees, KivaTextureStore& textureStore);
void updateMonsterEffects(float dt);

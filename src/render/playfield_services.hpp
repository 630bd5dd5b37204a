#pragma once
// What start-up and the frame loop ask of the playfield renderer: tree
// profiles and figure frame tables.

#include "render/figure_frames.hpp"

#include <cstdint>

struct KivaTextureStore;
struct KivaTreeWind;

void buildTreeProfiles(KivaTreeWind& trees, KivaTextureStore& textureStore);

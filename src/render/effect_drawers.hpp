#pragma once
// The effect drawers the playfield frame and the entity pass call: cast
// glows, combat effects, monster effects, figure marks, floating texts and
// overhead bubbles.

#include "render/cast_effects.hpp"
#include "render/combat_effects.hpp"
#include "render/figure_marks.hpp"
#include "render/floating_texts.hpp"
#include "render/monster_effects.hpp"
#include "render/overhead_bubbles.hpp"

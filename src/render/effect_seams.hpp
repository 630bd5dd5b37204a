#pragma once
// What the playfield frame and the entity pass ask of the effect managers
// (particles, monster effects, overhead bubbles, floating texts, figure
// marks). The managers are null
// until their systems exist, so the frame skips these steps.

// The drawers already built, for the frame and the entity pass.
#include "render/figure_marks.hpp"
#include "render/floating_texts.hpp"
#include "render/monster_effects.hpp"
#include "render/overhead_bubbles.hpp"

#include <SFML/Graphics/Color.hpp>

#include <cstdint>

namespace sf {
class Font;
class RenderTarget;
}  // namespace sf

struct KivaPlayfieldDrawContext;
struct KivaWorldSnapshot;
struct KivaCastEffects;
struct KivaCombatEffects;

void drawCastEffects(KivaCastEffects& effects, sf::RenderTarget& target, const KivaPlayfieldDrawContext& context);
void drawCombatEffects(KivaCombatEffects& effects, sf::RenderTarget& target, const KivaPlayfieldDrawContext& context);
void drawProjectiles(KivaCombatEffects& effects, sf::RenderTarget& target, const KivaPlayfieldDrawContext& context);

#include "render/effect_seams.hpp"

// Minimal until the spell-cast effects are built.
void drawCastEffects(KivaCastEffects&, sf::RenderTarget&, const KivaPlayfieldDrawContext&) {}
// Minimal until the combat effects are built.
void drawCombatEffects(KivaCombatEffects&, sf::RenderTarget&, const KivaPlayfieldDrawContext&) {}
// Minimal until the combat effects are built.
void drawProjectiles(KivaCombatEffects&, sf::RenderTarget&, const KivaPlayfieldDrawContext&) {}

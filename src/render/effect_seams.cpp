#include "render/effect_seams.hpp"

// Minimal until the monster effects are built.
void syncMonsterEffects(KivaMonsterEffects&, const KivaWorldSnapshot*) {}
// Minimal until the spell-cast effects are built.
void drawCastEffects(KivaCastEffects&, sf::RenderTarget&, const KivaPlayfieldDrawContext&) {}
// Minimal until the combat effects are built.
void drawCombatEffects(KivaCombatEffects&, sf::RenderTarget&, const KivaPlayfieldDrawContext&) {}
// Minimal until the combat effects are built.
void drawProjectiles(KivaCombatEffects&, sf::RenderTarget&, const KivaPlayfieldDrawContext&) {}
// Minimal until the floating damage numbers are built.
void drawGroundMarks(KivaFloatingTextLayer&, sf::RenderTarget&, int, int, int, int) {}
// Minimal until the floating damage numbers are built.
void drawCentreMessage(KivaFloatingTextLayer&, sf::RenderTarget&, const sf::Font&, float, float, double) {}
// Minimal until the figure marks are built.
void drawFreePointsReminder(sf::RenderTarget&, const sf::Font&, const KivaPlayerStats&, const KivaLocalWalkState&,
                            float, float) {}
// Minimal until the overhead bubbles are built.
void drawEntityBubbles(KivaOverheadBubbles&, sf::RenderTarget&, const sf::Font&, int, float, float, float) {}

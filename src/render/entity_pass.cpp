#include "render/entity_pass.hpp"

#include "render/playfield_frame.hpp"
#include "world/local_walk_state.hpp"

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

// Minimal until the entity pass is built: a marker for the local player.
void drawEntityPass(const KivaPlayfieldDrawContext&, KivaLabelAnchors&, bool, bool) {}

void drawLocalPlayer(const KivaPlayfieldDrawContext& context, KivaLabelAnchors&, bool bodies, bool) {
    if (!bodies || !context.localWalk || !context.target) return;
    sf::CircleShape marker(8.f);
    marker.setOrigin(8.f, 8.f);
    marker.setFillColor(sf::Color(230, 200, 90));
    marker.setPosition(context.localWalk->drawX * 20.f, context.localWalk->drawY * 20.f);
    context.target->draw(marker);
}

void drawTrainingDummy(const KivaPlayfieldDrawContext&, KivaLabelAnchors&) {}

void drawBowShots(const KivaPlayfieldDrawContext&) {}

#pragma once
// Where the playfield goes inside the game area (letterbox), and the legacy
// player-view overlay that marks the 21 x 21 cells around the player.

#include <SFML/Graphics/Rect.hpp>

namespace sf {
class RenderTarget;
}

struct KivaPlayfieldLetterbox {
    float offsetX = 0.f;
    float offsetY = 0.f;
    float scaleX = 1.f;
    float scaleY = 1.f;
};

// The playfield (from the visible half-sizes and the cell scale) fitted into
// a view of the given size: never enlarged unless playfield_fill is "scale".
KivaPlayfieldLetterbox computePlayfieldLetterbox(float viewWidth, float viewHeight, int tilesX, int tilesY);

// Dims the view around the 21 x 21 cells centred on the player's tile and
// outlines them; a square outside the view dims the whole view.
void drawLegacyPlayerView(sf::RenderTarget& target, const sf::FloatRect& view, int tileX, int tileY);

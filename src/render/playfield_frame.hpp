#pragma once
// Drawing one frame of the playfield into a target: the map's cells within
// the visible range and the local player.

#include <SFML/Graphics/Rect.hpp>

namespace sf {
class RenderTarget;
}
struct KivaMap;
struct KivaLocalWalkState;

struct KivaPlayfieldDrawContext {
    sf::RenderTarget* target = nullptr;
    const KivaMap* map = nullptr;
    const KivaLocalWalkState* walk = nullptr;
    sf::FloatRect view;      // camera view in world pixels
    sf::FloatRect area;      // where the playfield lies on the target
    int firstColumn = 0, firstRow = 0, lastColumn = 0, lastRow = 0;
    bool offline = true;
};

// Minimal until render is built: flat cells (passable, blocked) and a marker
// for the player, no map art, figures or effects.
void drawPlayfieldFrame(const KivaPlayfieldDrawContext& context);

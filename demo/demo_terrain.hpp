#pragma once
// Ground, detail and effect art of the demo map images: noisy grass, earth
// and stone tiles with blended edges, small objects scattered over them, the
// training dummy, the combat sparks, the figure mark and the ground marks.

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Image.hpp>

namespace tavri::demo {

// The picture of map image `n` (see isDemoTerrainImage).
sf::Image drawTerrainImage(int n);
// The colour of a ground image on the whole-map picture.
sf::Color groundOverviewColour(int n);
// Map image 0, the plain grass.
sf::Image drawGrassTile();

}  // namespace tavri::demo

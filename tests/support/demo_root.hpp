#pragma once
#include "support/temp_dir.hpp"

#include <SFML/Graphics/Color.hpp>

#include <memory>

namespace tavri::test {

// A temporary folder holding a freshly written demo data root.
std::unique_ptr<TempDir> makeDemoRoot();

// The demo's ground is textured, so its pixels are told by their kind of
// colour: green grass and leaves, brown earth and bark.
inline bool isDemoGrassPixel(sf::Color c) { return c.g > c.r + 25 && c.g > c.b + 25; }
inline bool isDemoEarthPixel(sf::Color c) { return c.r > 80 && c.r > c.g + 10 && c.g > c.b + 10; }

}  // namespace tavri::test

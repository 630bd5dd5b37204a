#include "render/light_weather_seams.hpp"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Sprite.hpp>

// Minimal until the tree wind pass is built.
bool isTreeWindActive() { return false; }
// Minimal until the tree wind pass is built.
void prepareTreeWind() {}
// Minimal until the tree wind pass is built.
void countTreeDraw(int, int, bool) {}
// Minimal until the tree wind pass is built: the plain draw.
void drawTreeWithShader(sf::RenderTarget& target, const sf::Sprite& sprite, int, int, int, int) {
    target.draw(sprite);
}
// Minimal until the tree wind pass is built.
void resetTreeWindFrameStats() {}
// Minimal until the tree wind log is built.
void logTreeWindFrame(std::string_view) {}

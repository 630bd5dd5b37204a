#pragma once
// What the playfield frame asks of the tree wind: no wind.

#include <SFML/Graphics/Color.hpp>

#include <string_view>

namespace sf {
class RenderTarget;
class Sprite;
}  // namespace sf

struct KivaMap;
struct KivaTextureStore;
struct KivaWorldSnapshot;

bool isTreeWindActive();
void prepareTreeWind();
void countTreeDraw(int layer, int image, bool isTree);
void drawTreeWithShader(sf::RenderTarget& target, const sf::Sprite& sprite, int image, int cellX, int cellY,
                        int layer);
void resetTreeWindFrameStats();
void logTreeWindFrame(std::string_view modeName);

#pragma once
// Drawing a graphic spec into a rectangle: placement, tiling (repeat and
// mirror), nine-slice and scale, with the window's design stretch.

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/System/Vector2.hpp>

#include <cstdint>
#include <optional>
#include <string_view>

struct KivaTextureStore;

// A tiled graphic draws at most this many tiles: a tiny tile over a large
// zone is grown until the count fits, still covering the zone.
inline constexpr int kMaxGraphicTiles = 16384;

struct KivaTileGrid {
    float tileW = 1.f, tileH = 1.f;  // grown from the asked size when needed
    int cols = 0, rows = 0;
};
KivaTileGrid graphicTileGrid(float boxW, float boxH, float tileW, float tileH);

void drawGraphic(sf::RenderTarget& target, std::string_view specText, const sf::FloatRect& rect,
                 KivaTextureStore* store, std::optional<sf::FloatRect> clipRect, float clipMargin, std::uint8_t alpha,
                 std::optional<sf::Vector2f> designSize, std::optional<sf::Vector2f> offsetBase);
// The graphic as the game draws it into a box of `ownSize`, shown scaled
// as a whole into `rect` (a preview shrunk to fit).
void drawGraphicShownFrom(sf::RenderTarget& target, std::string_view specText, const sf::FloatRect& rect,
                          KivaTextureStore* store, std::optional<sf::FloatRect> clipRect, std::uint8_t alpha,
                          sf::Vector2f ownSize);
void drawGraphicPreview(sf::RenderTarget& target, std::string_view specText, const sf::FloatRect& rect,
                        KivaTextureStore* store, std::optional<sf::FloatRect> clipRect);
std::optional<sf::FloatRect> graphicBounds(std::string_view specText, const sf::FloatRect& rect,
                                           std::optional<sf::Vector2f> designSize,
                                           std::optional<sf::Vector2f> offsetBase);
bool graphicDesignScale(std::string_view specText, const sf::FloatRect& rect, std::optional<sf::Vector2f> designSize,
                        sf::Vector2f& scale);
float nineSliceSourceCoord(float position, float destinationLength, float sourceLength, float insetStart,
                           float insetEnd);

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

void drawGraphic(sf::RenderTarget& target, std::string_view specText, const sf::FloatRect& rect,
                 KivaTextureStore* store, std::optional<sf::FloatRect> clipRect, float clipMargin, std::uint8_t alpha,
                 std::optional<sf::Vector2f> designSize, std::optional<sf::Vector2f> offsetBase);
void drawGraphicPreview(sf::RenderTarget& target, std::string_view specText, const sf::FloatRect& rect,
                        KivaTextureStore* store, std::optional<sf::FloatRect> clipRect);
std::optional<sf::FloatRect> graphicBounds(std::string_view specText, const sf::FloatRect& rect,
                                           std::optional<sf::Vector2f> designSize,
                                           std::optional<sf::Vector2f> offsetBase);
bool graphicDesignScale(std::string_view specText, const sf::FloatRect& rect, std::optional<sf::Vector2f> designSize,
                        sf::Vector2f& scale);
float nineSliceSourceCoord(float position, float destinationLength, float sourceLength, float insetStart,
                           float insetEnd);

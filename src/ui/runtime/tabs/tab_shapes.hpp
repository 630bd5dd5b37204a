#pragma once
// The small shapes tab hosts are drawn with: boxes, bars, lines, polygons,
// pills, folder and trapezoid outlines. Every one of them ignores rectangles
// without area.

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/System/Vector2.hpp>

#include <cstddef>
#include <vector>

#include "ui/model/tab_page.hpp"

// A filled rectangle with a 1-pixel outline outside it (only when the
// outline's alpha is not 0).
void drawBox(sf::RenderTarget& target, const sf::FloatRect& rect, sf::Color fill, sf::Color outline);
// A filled rectangle at least 1 x 1, snapped to whole pixels.
void drawBar(sf::RenderTarget& target, float x, float y, float w, float h, sf::Color colour);
void drawPolyline(sf::RenderTarget& target, const sf::Vector2f* points, std::size_t count, sf::Color colour,
                  bool closed);
void drawThickLine(sf::RenderTarget& target, float x1, float y1, float x2, float y2, sf::Color colour, float width);
void fillConvexPolygon(sf::RenderTarget& target, const sf::Vector2f* points, std::size_t count, sf::Color colour);

// Points of a pill's outline: two half circles of 9 points each; none when
// the pill's radius is below 1.
std::vector<sf::Vector2f> pillOutlinePoints(const sf::FloatRect& rect, bool horizontal);
void drawPill(sf::RenderTarget& target, const sf::FloatRect& rect, sf::Color fill, sf::Color outline, bool horizontal);
void drawPillOutline(sf::RenderTarget& target, const sf::FloatRect& rect, sf::Color colour, bool horizontal);
// Four bars of 2 pixels along the rectangle's edges.
void drawTwoPixelFrame(sf::RenderTarget& target, const sf::FloatRect& rect, sf::Color colour);
// Bars of the given thickness on the four sides; the bar on `openSide` is
// left out when the tab touches the content.
void drawFolderOutline(sf::RenderTarget& target, const sf::FloatRect& rect, sf::Color colour, float thickness,
                       bool touchesContent, KivaUiTabPlacement openSide);
void drawTrapezoidOutline(sf::RenderTarget& target, const sf::FloatRect& rect, sf::Color colour, bool active);
// The slant of a trapezoid tab and the top edge of its fill.
float trapezoidSlant(const sf::FloatRect& rect);
float trapezoidTop(const sf::FloatRect& rect, bool active);

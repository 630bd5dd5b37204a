#pragma once
// Pixel drawing for the demo pictures: every image of the demo data root is
// drawn by code, so nothing binary sits in the repository.

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Image.hpp>

#include <filesystem>
#include <string>

namespace tavri::demo {

void fillRect(sf::Image& image, int x, int y, int w, int h, sf::Color color);
void fillEllipse(sf::Image& image, float cx, float cy, float rx, float ry, sf::Color color);
void drawLine(sf::Image& image, float x0, float y0, float x1, float y1, sf::Color color, int thickness = 1);
void drawFrame(sf::Image& image, int x, int y, int w, int h, sf::Color color);
// Decimal number in a 3x5 pixel font scaled by `scale`, top-left at (x, y).
void drawNumber(sf::Image& image, int x, int y, int number, sf::Color color, int scale = 1);
// Capital ASCII letters and digits in the same 3x5 font (others are skipped).
void drawLabel(sf::Image& image, int x, int y, const std::string& text, sf::Color color, int scale = 1);

// Saves through a temporary file beside the target, so no half-written
// picture is left behind. The format follows the extension of `path`.
bool saveDemoImage(const sf::Image& image, const std::filesystem::path& path, std::string& error);

}  // namespace tavri::demo

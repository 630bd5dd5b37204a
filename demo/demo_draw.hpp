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
// Alpha-blends `color` over the pixel (x, y); outside the image nothing.
void blendPixel(sf::Image& image, int x, int y, sf::Color color);
void blendEllipse(sf::Image& image, float cx, float cy, float rx, float ry, sf::Color color);
// An ellipse lit from the upper left: a highlight, the colour and a shade.
void shadedEllipse(sf::Image& image, float cx, float cy, float rx, float ry, sf::Color color);
// The colour with red, green and blue times `factor` (alpha kept).
sf::Color scaled(sf::Color color, float factor);
// A repeatable pseudo-random value 0 to 255 for a point and a seed.
int noiseAt(int x, int y, int seed);
// Smooth value noise 0 to 1 over cells of `cell` pixels.
float smoothNoise(float x, float y, float cell, int seed);

// Decimal number in a 3x5 pixel font scaled by `scale`, top-left at (x, y).
void drawNumber(sf::Image& image, int x, int y, int number, sf::Color color, int scale = 1);
// Capital ASCII letters and digits in the same 3x5 font (others are skipped).
void drawLabel(sf::Image& image, int x, int y, const std::string& text, sf::Color color, int scale = 1);

// Saves through a temporary file beside the target, so no half-written
// picture is left behind. The format follows the extension of `path`.
bool saveDemoImage(const sf::Image& image, const std::filesystem::path& path, std::string& error);

}  // namespace tavri::demo

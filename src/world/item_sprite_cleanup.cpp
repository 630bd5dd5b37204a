/*
 * Edits item images in place, pixel by pixel, to remove colour hidden under transparency and green
 * left around or inside the picture. Both filters judge green by how far it exceeds the larger of
 * red and blue. The spill filter also needs to know which pixels border on transparency, so it
 * builds an edge mask before cutting and again before its final blending pass.
 */
#include "world/item_sprite_cleanup.hpp"

#include <SFML/Graphics/Image.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

void sanitizeItemFringe(sf::Image& image, bool removeFringe) {
    const sf::Vector2u size = image.getSize();
    for (unsigned y = 0; y < size.y; ++y) {
        for (unsigned x = 0; x < size.x; ++x) {
            sf::Color c = image.getPixel(x, y);
            if (c.a == 0) {
                // Colour left under zero alpha could bleed into visible neighbours if the texture
                // is smoothed.
                if (c.r || c.g || c.b) image.setPixel(x, y, sf::Color(0, 0, 0, 0));
                continue;
            }
            if (!removeFringe) continue;
            const int maxRb = std::max(c.r, c.b);
            // Only faint pixels qualify: (10, 20, 12) with alpha 40 is cleared because 20 exceeds
            // 12 + 4, while with alpha 48 it stays.
            if (c.a < 48 && c.g > maxRb + 4 && c.g >= c.r && c.g >= c.b) image.setPixel(x, y, sf::Color(0, 0, 0, 0));
        }
    }
}

namespace {

int greenExcess(const sf::Color& c) { return static_cast<int>(c.g) - std::max<int>(c.r, c.b); }

// Marks, row by row, each visible pixel with at least one of its eight neighbours at or below
// edgeAlpha. Neighbours outside the image are skipped, so touching the image border alone doesn't
// make an edge.
std::vector<char> edgeMask(const sf::Image& image, int edgeAlpha) {
    const int w = static_cast<int>(image.getSize().x), h = static_cast<int>(image.getSize().y);
    std::vector<char> mask(static_cast<std::size_t>(w) * h, 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (image.getPixel(x, y).a == 0) continue;
            bool edge = false;
            for (int dy = -1; dy <= 1 && !edge; ++dy)
                for (int dx = -1; dx <= 1 && !edge; ++dx) {
                    if (dx == 0 && dy == 0) continue;
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                    if (image.getPixel(nx, ny).a <= edgeAlpha) edge = true;
                }
            mask[static_cast<std::size_t>(y) * w + x] = edge;
        }
    }
    return mask;
}

}  // namespace

void removeItemGreenSpill(sf::Image& image, int mode, int strength) {
    if (mode != 1 && mode != 2) return;
    const int w = static_cast<int>(image.getSize().x), h = static_cast<int>(image.getSize().y);
    if (w <= 0 || h <= 0) return;
    // Strength lowers the three colour thresholds and raises the edge alpha, so a higher value
    // catches more. From 0 to 100, E goes from 16 to 2, B from 36 to 6, G from 58 to 32 and A from
    // 40 to 90; at 50 they are 9, 21, 45 and 65.
    const double s = std::clamp(strength, 0, 100) / 100.0;
    const int E = static_cast<int>(std::lround(16 - 14 * s));
    const int B = static_cast<int>(std::lround(36 - 30 * s));
    const int G = static_cast<int>(std::lround(58 - 26 * s));
    const int A = static_cast<int>(std::lround(40 + 50 * s));

    // Edge pixels need an excess of only E, inner ones need B. At strength 50, (100, 115, 90) has
    // excess 15: spill on an edge, but not inside.
    auto spill = [&](const sf::Color& c, bool edge) {
        const int ex = greenExcess(c);
        return c.a != 0 && c.g >= G && ex > 0 && ((edge && ex >= E) || ex >= B);
    };

    // The mask is fixed before the loop, so clearing one pixel doesn't turn its neighbour into an
    // edge during the same pass.
    std::vector<char> mask = edgeMask(image, A);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            sf::Color c = image.getPixel(x, y);
            if (spill(c, mask[static_cast<std::size_t>(y) * w + x])) {
                c.a = 0;
                image.setPixel(x, y, c);
            }
        }
    if (mode == 1) return;

    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            sf::Color c = image.getPixel(x, y);
            // Green still visible is lowered to the larger of red and blue: at strength 50, (100,
            // 115, 90) becomes (100, 100, 90).
            if (c.a != 0 && greenExcess(c) > E && c.g >= G && (c.g >= c.r || c.g >= c.b)) {
                c.g = std::max(c.r, c.b);
                image.setPixel(x, y, c);
            }
        }

    // The cut made new transparent pixels and so new edges. After the capping above, a pixel still
    // counts as spill only if its excess is exactly E and it lies on such an edge.
    mask = edgeMask(image, A);
    // Results go to a copy so that each average reads unblended neighbours.
    sf::Image out = image;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const sf::Color c = image.getPixel(x, y);
            if (!spill(c, mask[static_cast<std::size_t>(y) * w + x])) continue;
            int r = 0, g = 0, b = 0, n = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    if (dx == 0 && dy == 0) continue;
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                    const sf::Color q = image.getPixel(nx, ny);
                    // Only fairly opaque neighbours with little green contribute; with none, the
                    // pixel keeps its colour. Its own alpha is kept either way.
                    if (q.a >= 120 && greenExcess(q) < E) {
                        r += q.r;
                        g += q.g;
                        b += q.b;
                        ++n;
                    }
                }
            if (n > 0)
                out.setPixel(x, y,
                             sf::Color(static_cast<sf::Uint8>(r / n), static_cast<sf::Uint8>(g / n),
                                       static_cast<sf::Uint8>(b / n), c.a));
        }
    image = out;
}

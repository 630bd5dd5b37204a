/*
 * Software drawing on an sf::Image for the demo pictures: shapes, shading, repeatable noise, tiny
 * block lettering and saving to disk. Opaque shapes, lines and glyphs end in put, which replaces a
 * pixel, while the blend functions end in blendPixel, which mixes with what is there. Both drop
 * pixels outside the image, so callers may draw across the edges.
 */
#include "demo/demo_draw.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <system_error>

namespace tavri::demo {

namespace {

void put(sf::Image& image, int x, int y, sf::Color color) {
    // setPixel does not check its coordinates, so the test must come first, and the negative check
    // before the cast to unsigned.
    if (x < 0 || y < 0 || x >= static_cast<int>(image.getSize().x) || y >= static_cast<int>(image.getSize().y)) return;
    image.setPixel(static_cast<unsigned>(x), static_cast<unsigned>(y), color);
}

// 3x5 glyphs, one row per 3 bits, top row first.
const unsigned short kDigits[10] = {0x7B6F, 0x2C97, 0x73E7, 0x73CF, 0x5BC9, 0x79CF, 0x79EF, 0x7249, 0x7BEF, 0x7BCF};
const unsigned short kLetters[26] = {0x2BED, 0x6BAE, 0x3923, 0x6B6E, 0x79A7, 0x79A4, 0x396B, 0x5BED, 0x7497,
                                     0x1256, 0x5BAD, 0x4927, 0x5FED, 0x6B6D, 0x2B6A, 0x6BA4, 0x2B79, 0x6BAD,
                                     0x388E, 0x7492, 0x5B6F, 0x5B6A, 0x5BFD, 0x5AAD, 0x5A92, 0x72A7};

// Bit 14 is the top left cell and bit 0 the bottom right; row 2, column 1 reads bit 14 - 7 = 7.
// Each set bit becomes a square of scale pixels.
void drawGlyph(sf::Image& image, int x, int y, unsigned short bits, sf::Color color, int scale) {
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 3; ++col)
            if (bits & (1u << (14 - (row * 3 + col))))
                fillRect(image, x + col * scale, y + row * scale, scale, scale, color);
}

}  // namespace

void fillRect(sf::Image& image, int x, int y, int w, int h, sf::Color color) {
    for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx) put(image, xx, yy, color);
}

void fillEllipse(sf::Image& image, float cx, float cy, float rx, float ry, sf::Color color) {
    if (rx <= 0 || ry <= 0) return;
    for (int y = static_cast<int>(cy - ry); y <= static_cast<int>(cy + ry); ++y)
        for (int x = static_cast<int>(cx - rx); x <= static_cast<int>(cx + rx); ++x) {
            // Tests the pixel's centre, hence the 0.5. With cx = 5 and rx = 2 the loop visits 3 to
            // 7, but 7 gives dx = 1.25 and is left out.
            const float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
            if (dx * dx + dy * dy <= 1.0f) put(image, x, y, color);
        }
}

void drawLine(sf::Image& image, float x0, float y0, float x1, float y1, sf::Color color, int thickness) {
    const float len = std::max(std::fabs(x1 - x0), std::fabs(y1 - y0));
    // The added 1 keeps the division valid for a line of zero length and makes each step shorter
    // than a pixel, so no gaps appear. From (0, 0) to (4, 2) there are 5 steps and 6 stamps, two
    // of them on (2, 1), which is harmless because put overwrites.
    const int steps = static_cast<int>(len) + 1;
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / steps;
        const int x = static_cast<int>(std::lround(x0 + (x1 - x0) * t));
        const int y = static_cast<int>(std::lround(y0 + (y1 - y0) * t));
        fillRect(image, x - thickness / 2, y - thickness / 2, thickness, thickness, color);
    }
}

void blendPixel(sf::Image& image, int x, int y, sf::Color color) {
    if (x < 0 || y < 0 || x >= static_cast<int>(image.getSize().x) || y >= static_cast<int>(image.getSize().y)) return;
    const sf::Color under = image.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
    const int a = color.a, ua = under.a;
    // Colours are stored without alpha multiplied in, so mix weights by alpha and divides by outA.
    // Alpha 128 over an opaque pixel gives outA 255, and channel 200 over 100 becomes 150.
    const int outA = a + ua * (255 - a) / 255;
    // Zero means both pixels are fully transparent; leaving here avoids a division by zero.
    if (outA == 0) return;
    auto mix = [&](int c, int u) { return static_cast<sf::Uint8>((c * a + u * ua * (255 - a) / 255) / outA); };
    image.setPixel(
        static_cast<unsigned>(x), static_cast<unsigned>(y),
        sf::Color(mix(color.r, under.r), mix(color.g, under.g), mix(color.b, under.b), static_cast<sf::Uint8>(outA)));
}

// Visits each pixel once, so a translucent colour is laid on evenly.
void blendEllipse(sf::Image& image, float cx, float cy, float rx, float ry, sf::Color color) {
    if (rx <= 0 || ry <= 0) return;
    for (int y = static_cast<int>(cy - ry); y <= static_cast<int>(cy + ry); ++y)
        for (int x = static_cast<int>(cx - rx); x <= static_cast<int>(cx + rx); ++x) {
            const float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
            if (dx * dx + dy * dy <= 1.0f) blendPixel(image, x, y, color);
        }
}

sf::Color scaled(sf::Color color, float factor) {
    // Adding 0.5 rounds to nearest, and the clamp stops bright channels from wrapping: 240 * 1.18
    // becomes 255.
    auto one = [&](int c) { return static_cast<sf::Uint8>(std::clamp(static_cast<int>(c * factor + 0.5f), 0, 255)); };
    return {one(color.r), one(color.g), one(color.b), color.a};
}

void shadedEllipse(sf::Image& image, float cx, float cy, float rx, float ry, sf::Color color) {
    if (rx <= 0 || ry <= 0) return;
    for (int y = static_cast<int>(cy - ry); y <= static_cast<int>(cy + ry); ++y)
        for (int x = static_cast<int>(cx - rx); x <= static_cast<int>(cx + rx); ++x) {
            const float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
            if (dx * dx + dy * dy > 1.0f) continue;
            const float light = -0.6f * dx - 0.5f * dy;  // toward the upper left
            // Three flat bands, not a gradient: dx = dy = -0.6 gives light 0.66 and the bright
            // factor, the opposite point the dark one, the centre none.
            const float factor = light > 0.45f ? 1.18f : light < -0.35f ? 0.72f : 1.0f;
            put(image, x, y, scaled(color, factor));
        }
}

int noiseAt(int x, int y, int seed) {
    // Unsigned arithmetic wraps by definition, so equal inputs give the same value from 0 to 255,
    // negative coordinates included.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<int>((h ^ (h >> 16)) & 255u);
}

float smoothNoise(float x, float y, float cell, int seed) {
    const float gx = x / cell, gy = y / cell;
    // floor, not a plain cast, keeps the fraction within 0 to 1 left of zero: x = -1 with cell 4
    // gives ix = -1 and fx = 0.75.
    const int ix = static_cast<int>(std::floor(gx)), iy = static_cast<int>(std::floor(gy));
    const float fx = gx - ix, fy = gy - iy;
    // This curve is flat at both ends, so neighbouring cells join without a visible crease.
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    auto v = [&](int a, int b) { return noiseAt(a, b, seed) / 255.f; };
    const float top = v(ix, iy) + (v(ix + 1, iy) - v(ix, iy)) * sx;
    const float bottom = v(ix, iy + 1) + (v(ix + 1, iy + 1) - v(ix, iy + 1)) * sx;
    return top + (bottom - top) * sy;
}

void drawFrame(sf::Image& image, int x, int y, int w, int h, sf::Color color) {
    fillRect(image, x, y, w, 1, color);
    fillRect(image, x, y + h - 1, w, 1, color);
    fillRect(image, x, y, 1, h, color);
    fillRect(image, x + w - 1, y, 1, h, color);
}

void drawNumber(sf::Image& image, int x, int y, int number, sf::Color color, int scale) {
    std::string text = std::to_string(number);
    drawLabel(image, x, y, text, color, scale);
}

void drawLabel(sf::Image& image, int x, int y, const std::string& text, sf::Color color, int scale) {
    for (char c : text) {
        if (c >= '0' && c <= '9')
            drawGlyph(image, x, y, kDigits[c - '0'], color, scale);
        else if (c >= 'A' && c <= 'Z')
            drawGlyph(image, x, y, kLetters[c - 'A'], color, scale);
        else if (c == '-')
            fillRect(image, x, y + 2 * scale, 3 * scale, scale, color);
        // Three columns plus one of space. Characters without a glyph, lowercase included, still
        // advance and leave a blank.
        x += 4 * scale;
    }
}

bool saveDemoImage(const sf::Image& image, const std::filesystem::path& path, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) {
        error = "cannot create " + path.parent_path().string() + ": " + ec.message();
        return false;
    }
    // Writing beside the target and renaming keeps a half-written picture from appearing under the
    // final name. The prefix goes in front because saveToFile picks the format from the extension.
    const std::filesystem::path tmp = path.parent_path() / (".tmp_" + path.filename().string());
    if (!image.saveToFile(tmp.string())) {
        error = "cannot write " + path.string();
        return false;
    }
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        // The message must be built before remove, which reuses ec.
        error = "cannot rename " + tmp.string() + ": " + ec.message();
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

}  // namespace tavri::demo

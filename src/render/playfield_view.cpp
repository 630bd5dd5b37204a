/*
 * Works out how a playfield of a given number of tiles sits inside a view, and paints the dimming
 * overlay around the player's square. The letterbox is plain arithmetic on the view size and two
 * settings, the cell scale and the fill mode. The overlay draws straight to the target, in
 * coordinates of 20 units per cell. The two share no state.
 */
#include "render/playfield_view.hpp"

#include "base/settings.hpp"
#include "widgets/rect_draw.hpp"
#include "world/frame_predicates.hpp"

#include <SFML/Graphics/RenderTarget.hpp>

#include <algorithm>
#include <cmath>

namespace {

// Rounds down to an even number, so half the view is a whole number of pixels: 7.9 becomes 6.
float evenAtLeastTwo(float v) {
    if (!(v >= 2.f)) return 2.f;  // NaN too
    return std::floor(v / 2.f) * 2.f;
}

void fillBand(sf::RenderTarget& target, float x, float y, float w, float h, sf::Color colour) {
    if (w <= 0.5f || h <= 0.5f) return;
    drawRect(target, {x, y, w, h}, colour, sf::Color::Transparent);
}

}  // namespace

KivaPlayfieldLetterbox computePlayfieldLetterbox(float viewWidth, float viewHeight, int tilesX, int tilesY) {
    const float scaleCells = getCellScale();
    const float pw = static_cast<float>(gameAreaPixelExtent(tilesX, scaleCells));
    const float ph = static_cast<float>(gameAreaPixelExtent(tilesY, scaleCells));
    const float vw = evenAtLeastTwo(viewWidth);
    const float vh = evenAtLeastTwo(viewHeight);
    float scale = 1.f;
    if (pw > 1.f && ph > 1.f) {
        // The smaller ratio keeps both sides inside: 1000 x 800 in an 800 x 600 view gives
        // min(0.75, 0.8) = 0.75, so offsetX is 25 and offsetY 0.
        const float fit = std::min(vh / ph, vw / pw);
        if (getPlayfieldFill() == 1 || pw > vw || ph > vh) scale = fit;
    }
    KivaPlayfieldLetterbox out;
    out.offsetX = std::max(0.f, (vw - scale * pw) * 0.5f);
    out.offsetY = std::max(0.f, (vh - scale * ph) * 0.5f);
    // At scale 1 a half-pixel offset would blur the art, so both offsets are rounded to whole
    // pixels.
    if (std::fabs(scale - 1.f) < 0.001f) {
        out.offsetX = std::floor(out.offsetX + 0.5f);
        out.offsetY = std::floor(out.offsetY + 0.5f);
    }
    out.scaleX = scale;
    out.scaleY = scale;
    return out;
}

void drawLegacyPlayerView(sf::RenderTarget& target, const sf::FloatRect& v, int tileX, int tileY) {
    const sf::Color dim(0, 0, 0, 96);
    constexpr float kSide = 420.f;  // 21 cells
    // Tile 50 gives 800, so the square runs from 800 to 1220, cells 40 to 60.
    const float sx = static_cast<float>(tileX - 10) * 20.f;
    const float sy = static_cast<float>(tileY - 10) * 20.f;
    const float l = std::max(sx, v.left), r = std::min(sx + kSide, v.left + v.width);
    const float t = std::max(sy, v.top), b = std::min(sy + kSide, v.top + v.height);
    if (r <= l + 0.5f || b <= t + 0.5f) {
        fillBand(target, v.left, v.top, v.width, v.height, dim);
        return;
    }
    // The side bands cover only the rows between t and b; overlapping the top and bottom bands
    // would dim the corners twice.
    fillBand(target, v.left, v.top, v.width, t - v.top, dim);
    fillBand(target, v.left, b, v.width, v.top + v.height - b, dim);
    fillBand(target, v.left, t, l - v.left, b - t, dim);
    fillBand(target, r, t, v.left + v.width - r, b - t, dim);
    fillBand(target, l, t, r - l, b - t, sf::Color(255, 196, 64, 28));
    // The outline uses the uncut square, so an edge outside the view is not drawn along the view's
    // border instead.
    drawOutlinedRect(target, {sx, sy, kSide, kSide}, sf::Color::Transparent, sf::Color(255, 210, 80, 220), 2.f);
}

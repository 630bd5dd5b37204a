/*
 * Builds one soft round texture and stamps it, scaled and coloured, wherever a glow is wanted. The
 * water pass walks the given range of cells and asks a pure function of cell, time and darkness
 * for each glint, so no glint state is kept between frames. The texture record is the only thing
 * that lasts: it is filled on the first draw that needs it and must outlive the sprites made from
 * it.
 */
#include "render/water_glints.hpp"

#include "render/ambience.hpp"
#include "world/map_file.hpp"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Sprite.hpp>

#include <algorithm>
#include <cmath>

namespace {

constexpr unsigned kGlowSide = 128;

void drawGlintAt(sf::RenderTarget& target, sf::Sprite& sprite, const sf::RenderStates& states, int x, int y, float time,
                 float d) {
    const KivaWaterGlint g = waterGlintAt(x, y, time, d);
    if (g.alpha > 0) drawGlowSprite(target, sprite, states, g.x, g.y, g.size, sf::Color(195, 210, 255, g.alpha));
}

}  // namespace

// The remainder is taken in integers before the conversion, because a float could not hold a full
// millisecond clock finely enough. For example 1234567 leaves 34567, which gives 34.567 seconds.
float cyclicWallClockSeconds(std::uint64_t nowMs) { return static_cast<float>(nowMs % 600000u) * 0.001f; }

int cellHash16(std::uint32_t v) {
    const std::uint32_t mixed = ((v >> 13) ^ v) * 4294942561u;  // wraps: unsigned arithmetic
    // The mask keeps the result in 0 to 65535, so unitHash can return both 0 and 1 exactly.
    return static_cast<int>(mixed & 0xFFFFu);
}

float unitHash(std::uint32_t v) { return static_cast<float>(cellHash16(v)) / 65535.f; }

// The ready flag is set only after a successful upload, so a failed attempt is repeated on the
// next call.
bool ensureGlowTexture(KivaGlowTexture& glow) {
    if (glow.ready) return true;
    sf::Image image;
    image.create(kGlowSide, kGlowSide, sf::Color(255, 255, 255, 0));
    for (unsigned y = 0; y < kGlowSide; ++y)
        for (unsigned x = 0; x < kGlowSide; ++x) {
            // 63.5 lies midway between pixels 63 and 64, which makes the disc symmetric on an even
            // side.
            const double dx = static_cast<double>(x) - 63.5, dy = static_cast<double>(y) - 63.5;
            const double d = std::sqrt(dx * dx + dy * dy) / 63.5;
            if (d >= 1.0) continue;
            const double t = 1.0 - d;
            // A smoothstep, squared below for a softer rim. Halfway out t is 0.5, smooth is 0.5,
            // and the alpha is 0.25 * 255, rounded to 64.
            const double smooth = (3.0 - 2.0 * t) * t * t;
            image.setPixel(x, y,
                           sf::Color(255, 255, 255, static_cast<sf::Uint8>(std::lround(smooth * smooth * 255.0))));
        }
    if (!glow.texture) glow.texture = std::make_unique<sf::Texture>();
    if (!glow.texture->loadFromImage(image)) return false;
    glow.texture->setSmooth(true);
    glow.ready = true;
    return true;
}

sf::Sprite makeGlowSprite(const KivaGlowTexture& glow) {
    // A sprite without a texture is skipped by drawGlowSprite.
    if (!glow.texture) return {};
    sf::Sprite sprite(*glow.texture);
    const sf::Vector2u size = glow.texture->getSize();
    sprite.setOrigin(static_cast<float>(size.x) / 2.f, static_cast<float>(size.y) / 2.f);
    return sprite;
}

void drawGlowSprite(sf::RenderTarget& target, sf::Sprite& sprite, const sf::RenderStates& states, float x, float y,
                    float size, sf::Color colour) {
    const sf::Texture* texture = sprite.getTexture();
    if (!texture || texture->getSize().x == 0 || texture->getSize().y == 0 || !(size > 0.f)) return;
    sprite.setColor(colour);
    sprite.setScale(size / static_cast<float>(texture->getSize().x), size / static_cast<float>(texture->getSize().y));
    sprite.setPosition(x, y);
    target.draw(sprite, states);
}

void drawHaloGlow(sf::RenderTarget& target, sf::Sprite& sprite, const sf::RenderStates& states, float x, float y,
                  int size, float haloScale, float haloAlphaFactor, sf::Color colour) {
    if (haloScale > 1.02f) {
        const float factor = std::clamp(haloAlphaFactor, 0.f, 1.f);
        const int alpha = static_cast<int>(std::min(static_cast<float>(colour.a) * factor, 255.f));
        const int haloSize = static_cast<int>(static_cast<float>(size) * haloScale);
        // The halo goes first so that the core lies over it, and only if it is more than 4 pixels
        // wider: size 10 at scale 1.25 gives 12 and is skipped, size 40 at 1.5 gives 60 and is
        // drawn.
        if (haloSize > size + 4)
            drawGlowSprite(target, sprite, states, x, y, static_cast<float>(haloSize),
                           sf::Color(colour.r, colour.g, colour.b, static_cast<sf::Uint8>(alpha)));
    }
    drawGlowSprite(target, sprite, states, x, y, static_cast<float>(size), colour);
}

void drawGlow(sf::RenderTarget& target, KivaGlowTexture& glow, float x, float y, float size, sf::Color colour,
              bool additive) {
    if (!(size > 0.f) || colour.a == 0 || !ensureGlowTexture(glow)) return;
    sf::Sprite sprite = makeGlowSprite(glow);
    drawGlowSprite(target, sprite, additive ? sf::RenderStates(sf::BlendAdd) : sf::RenderStates::Default, x, y, size,
                   colour);
}

KivaWaterGlint waterGlintAt(int x, int y, float time, float darkness) {
    const std::uint32_t hx = static_cast<std::uint32_t>(x) * 374761393u;
    const std::uint32_t hy = static_cast<std::uint32_t>(y) * 668265263u;
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    const float phase = (0.35f * unitHash(hx + hy - 1712773021u) + 0.85f) * time + 1.17f * fx + 0.73f * fy;
    const float s = 0.5f * std::sin(phase) + 0.5f;
    // Only the crest of the wave shows, so a cell twinkles on and off. With s = 0.8 and darkness
    // 0.5 the alpha is 44 and the size 22 + 12 = 34.
    if (s < 0.62f) return {};
    const int alpha = static_cast<int>(std::min(darkness * s * 110.f, 255.f));
    if (alpha < 8) return {};
    const float speed = 0.55f * unitHash(hx + hy - 730321368u) + 0.7f;
    KivaWaterGlint g;
    // The glint wanders up to 25 pixels sideways and 18 up or down, so it can leave its own
    // 20-pixel cell.
    g.x = std::sin(speed * time + 0.85f * phase) * 20.f * 1.25f + fx * 20.f + 10.f;
    g.y = std::cos(0.82f * speed * time + 0.65f * phase) * 20.f * 0.9f + fy * 20.f + 11.f;
    g.size = 22.f + std::trunc(16.f * s);
    g.alpha = static_cast<sf::Uint8>(alpha);
    return g;
}

bool isWaterGlintCell(std::uint16_t v) { return (v >= 2 && v <= 14) || v == 752 || v == 753; }

void drawWaterGlints(sf::RenderTarget& target, KivaGlowTexture& glow, const KivaAmbienceState& state,
                     const KivaMap& map, int firstCol, int firstRow, int endCol, int endRow, float timeSeconds) {
    if (state.blackout || state.lightLevel >= 100) return;
    const float d = static_cast<float>(100 - state.lightLevel) / 100.f;
    // Light levels 96 to 99 stop here, before the texture is asked for.
    if (d < 0.05f || !ensureGlowTexture(glow)) return;
    sf::Sprite sprite = makeGlowSprite(glow);
    const sf::RenderStates additive(sf::BlendAdd);
    for (int y = firstRow; y < endRow; ++y)
        for (int x = firstCol; x < endCol; ++x)
            if (isInsideMap(map, x, y) && isWaterGlintCell(mapLayerCell(map, 0, x, y)))
                drawGlintAt(target, sprite, additive, x, y, timeSeconds, d);
}

sf::Color waterTintColor(const KivaAmbienceState& state) {
    if (state.blackout) return {0, 0, 0, 255};
    // Light 75 gives k = 0.5 and the colour (178, 122, 228); from 150 upward the tint stays at its
    // brightest.
    const float k = std::clamp(state.currentLight / 150.f, 0.f, 1.f);
    return {static_cast<sf::Uint8>(std::lround(100.f + 155.f * k)),
            static_cast<sf::Uint8>(std::lround(68.f + 107.f * k)),
            static_cast<sf::Uint8>(std::lround(200.f + 55.f * k)), 255};
}

#pragma once
// The soft round glow texture that water glints, lamp glows and snow share,
// its drawing helpers, the glint pass over water cells and the water
// overlay's colour under the current light.

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <cstdint>
#include <memory>

namespace sf {
class RenderTarget;
class RenderStates;
class Sprite;
}  // namespace sf

struct KivaMap;
struct KivaAmbienceState;

// The texture is made on first use: a texture needs a graphics context,
// which a record built without a display must not ask for.
struct KivaGlowTexture {
    std::unique_ptr<sf::Texture> texture;
    bool ready = false;
};

// Wall-clock seconds that restart every 600 seconds.
float cyclicWallClockSeconds(std::uint64_t nowMs);
int cellHash16(std::uint32_t v);
// cellHash16 (v) / 65535.
float unitHash(std::uint32_t v);

// Makes the 128 x 128 texture when it is not ready; true when it is.
bool ensureGlowTexture(KivaGlowTexture& glow);
// The sprite shows the whole glow texture with its origin at the centre, so
// (x, y) is the glow's centre and size its diameter.
void drawGlowSprite(sf::RenderTarget& target, sf::Sprite& sprite, const sf::RenderStates& states, float x, float y,
                    float size, sf::Color colour);
void drawHaloGlow(sf::RenderTarget& target, sf::Sprite& sprite, const sf::RenderStates& states, float x, float y,
                  int size, float haloScale, float haloAlphaFactor, sf::Color colour);
void drawGlow(sf::RenderTarget& target, KivaGlowTexture& glow, float x, float y, float size, sf::Color colour,
              bool additive);
// A sprite over the whole glow texture with its origin at the centre.
sf::Sprite makeGlowSprite(const KivaGlowTexture& glow);

// Water-like layer-0 cells: 2 to 14, 752 and 753.
bool isWaterGlintCell(std::uint16_t layer0Value);
// One cell's glint at a time for a darkness (100 - level) / 100; alpha 0
// when the cell shows none.
struct KivaWaterGlint {
    float x = 0.f, y = 0.f, size = 0.f;
    sf::Uint8 alpha = 0;
};
KivaWaterGlint waterGlintAt(int x, int y, float time, float darkness);
void drawWaterGlints(sf::RenderTarget& target, KivaGlowTexture& glow, const KivaAmbienceState& state,
                     const KivaMap& map, int firstCol, int firstRow, int endCol, int endRow, float timeSeconds);
sf::Color waterTintColor(const KivaAmbienceState& state);

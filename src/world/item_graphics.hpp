#pragma once
// The item size table sz_img.tvr (three picture rectangles per item sheet),
// trimming a picture to its visible pixels, and drawing item pictures into
// interface cells or onto the playfield.

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/Sprite.hpp>

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <vector>

namespace sf {
class RenderTarget;
class Texture;
}  // namespace sf

// Picture numbers come from the catalog's u16 Item.Image: a size table
// never needs more rows than this.
constexpr std::size_t kItemPictureCountLimit = 65536;

struct KivaItemGraphics {
    std::vector<std::array<sf::IntRect, 3>> entries;
    bool loaded = false;
};

bool loadItemGraphics(KivaItemGraphics& graphics, const std::filesystem::path& root);
sf::IntRect itemGraphicRect(const KivaItemGraphics& graphics, int picture, int variant);

// Smallest rectangle inside `source` holding every pixel with alpha above 16,
// cached per (picture key, variant) unless the key is negative.
sf::IntRect itemSpriteTrimRect(const sf::Texture& texture, const sf::IntRect& source, bool trim, int pictureKey,
                               int variant);
void clearItemTrimCache();

// The sprite of `source` placed in `destination`: scaled to fill it, or
// with `fit` trimmed, scaled evenly and centred. None when nothing shows.
std::optional<sf::Sprite> placeItemSprite(const sf::Texture& texture, const sf::IntRect& source,
                                          const sf::FloatRect& destination, sf::Color color, bool fit, int pictureKey,
                                          int variant);
bool drawItemSprite(sf::RenderTarget& target, const sf::Texture& texture, const sf::IntRect& source,
                    const sf::FloatRect& destination, sf::Color color, bool fit, int pictureKey, int variant);
void drawItemSpriteCentered(sf::RenderTarget& target, const sf::Texture& texture, const sf::IntRect& source, float cx,
                            float cy, sf::Color color, bool trim, int pictureKey, int variant);

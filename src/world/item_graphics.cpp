/*
 * Reads the picture rectangles of the items and draws item pictures into a target area.
 * loadItemGraphics fills the table, itemGraphicRect picks a rectangle by picture and variant, and
 * the drawing functions can shrink a rectangle to its visible pixels before placing it. Trimmed
 * rectangles are kept in a cache shared by the whole process, so code that replaces textures must
 * call clearItemTrimCache.
 */
#include "world/item_graphics.hpp"

#include "world/item_catalog.hpp"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <fstream>
#include <iostream>
#include <map>
#include <system_error>
#include <utility>

namespace {

// Keyed by picture and variant alone: texture and source rectangle are not part of the key, so a
// pair must stand for the same pixels until the cache is cleared.
std::map<std::pair<int, int>, sf::IntRect>& trimCache() {
    static std::map<std::pair<int, int>, sf::IntRect> cache;
    return cache;
}

// Relative to the source rectangle; the whole source when nothing shows.
sf::IntRect scanVisible(const sf::Texture& texture, const sf::IntRect& source) {
    // Copies the whole texture back from graphics memory, which is slow; callers avoid repeating
    // it by passing a picture key.
    const sf::Image image = texture.copyToImage();
    const int w = static_cast<int>(image.getSize().x), h = static_cast<int>(image.getSize().y);
    int minX = 0, minY = 0, maxX = -1, maxY = -1;
    bool any = false;
    for (int y = source.top; y < source.top + source.height; ++y) {
        if (y < 0 || y >= h) continue;
        for (int x = source.left; x < source.left + source.width; ++x) {
            if (x < 0 || x >= w) continue;
            // Pixels with alpha up to 16 count as empty, so a faint edge does not widen the
            // rectangle.
            if (image.getPixel(x, y).a <= 16) continue;
            if (!any) {
                minX = maxX = x;
                minY = maxY = y;
                any = true;
            } else {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
    }
    if (!any) return {0, 0, source.width, source.height};
    // For a source at (0, 150) with visible pixels at x 5..24 and y 160..179 this gives left 5,
    // top 10, width 20 and height 20; the + 1 counts both end pixels.
    return {minX - source.left, minY - source.top, maxX - minX + 1, maxY - minY + 1};
}

}  // namespace

bool loadItemGraphics(KivaItemGraphics& graphics, const std::filesystem::path& root) {
    graphics.entries.clear();
    graphics.loaded = false;
    std::ifstream in;
    const auto path = openItemsDataFile(root, {"sz_img.tvr"}, "KivaItemGraphics", true, in);
    if (path.empty()) return false;
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    // A row is three pairs of width and height, two bytes each, so a size that is not a multiple
    // of 12 cannot be such a table.
    if (ec || size == 0 || size % 12 != 0) {
        std::cerr << "KivaItemGraphics: unexpected sz_img.tvr size " << (ec ? 0 : size) << "\n";
        return false;
    }
    std::size_t rows = kItemPictureCountLimit;
    if (size / 12 > rows)
        std::cerr << "KivaItemGraphics: sz_img.tvr lists " << size / 12 << " pictures; only the first " << rows
                  << " can be named\n";
    else
        rows = static_cast<std::size_t>(size / 12);
    graphics.entries.assign(rows, {});
    // Corners of the three variants within a picture: (0, 0), (0, 150) and (35, 150). The file
    // supplies just the sizes.
    const int tops[3] = {0, 150, 150};
    const int lefts[3] = {0, 0, 35};
    for (std::size_t i = 0; i < rows; ++i) {
        // Zeroed for each row, so bytes that cannot be read count as zero and lead to empty
        // rectangles, not to the sizes of the row before.
        unsigned char b[12] = {};
        in.read(reinterpret_cast<char*>(b), 12);
        for (int v = 0; v < 3; ++v) {
            const int w = b[4 * v] | (b[4 * v + 1] << 8);
            const int h = b[4 * v + 2] | (b[4 * v + 3] << 8);
            graphics.entries[i][v] = (w == 0 || h == 0) ? sf::IntRect() : sf::IntRect(lefts[v], tops[v], w, h);
        }
    }
    graphics.loaded = in.good() || in.eof();
    return graphics.loaded;
}

sf::IntRect itemGraphicRect(const KivaItemGraphics& graphics, int picture, int variant) {
    if (picture < 0 || static_cast<std::size_t>(picture) >= graphics.entries.size() || variant < 0 || variant > 2)
        return {};
    return graphics.entries[static_cast<std::size_t>(picture)][variant];
}

sf::IntRect itemSpriteTrimRect(const sf::Texture& texture, const sf::IntRect& source, bool trim, int pictureKey,
                               int variant) {
    if (!trim || source.width < 1 || source.height < 1) return source;
    sf::IntRect rel;
    // A negative key means there is no identity to cache under, so the texture is scanned on each
    // call.
    if (pictureKey >= 0) {
        auto& cache = trimCache();
        auto it = cache.find({pictureKey, variant});
        if (it == cache.end())
            it = cache.emplace(std::make_pair(pictureKey, variant), scanVisible(texture, source)).first;
        rel = it->second;
    } else {
        rel = scanVisible(texture, source);
    }
    if (rel.width <= 0 || rel.height <= 0) return source;
    return {source.left + rel.left, source.top + rel.top, rel.width, rel.height};
}

void clearItemTrimCache() { trimCache().clear(); }

// The sprite refers to the texture without owning it, so the texture must outlive the returned
// sprite.
std::optional<sf::Sprite> placeItemSprite(const sf::Texture& texture, const sf::IntRect& source,
                                          const sf::FloatRect& destination, sf::Color color, bool fit, int pictureKey,
                                          int variant) {
    if (source.width < 1 || source.height < 1 || destination.width <= 0 || destination.height <= 0) return std::nullopt;
    const sf::IntRect r = itemSpriteTrimRect(texture, source, fit, pictureKey, variant);
    if (r.width <= 0 || r.height <= 0) return std::nullopt;
    sf::Sprite sprite(texture, r);
    sprite.setColor(color);
    if (fit) {
        // The smaller ratio keeps the proportions and stays inside the area: a 20 x 40 picture in
        // a 100 x 100 area gets min(2.5, 5) = 2.5, becomes 50 x 100 and starts 25 from the left.
        const float scale = std::min(destination.height / r.height, destination.width / r.width);
        sprite.setScale(scale, scale);
        sprite.setPosition(destination.left + (destination.width - r.width * scale) / 2.f,
                           destination.top + (destination.height - r.height * scale) / 2.f);
    } else {
        // fit also controls the trimming, so here r is the full source, stretched separately in
        // both directions.
        sprite.setScale(destination.width / r.width, destination.height / r.height);
        sprite.setPosition(destination.left, destination.top);
    }
    return sprite;
}

bool drawItemSprite(sf::RenderTarget& target, const sf::Texture& texture, const sf::IntRect& source,
                    const sf::FloatRect& destination, sf::Color color, bool fit, int pictureKey, int variant) {
    const std::optional<sf::Sprite> sprite =
        placeItemSprite(texture, source, destination, color, fit, pictureKey, variant);
    if (!sprite) return false;
    target.draw(*sprite);
    return true;
}

void drawItemSpriteCentered(sf::RenderTarget& target, const sf::Texture& texture, const sf::IntRect& source, float cx,
                            float cy, sf::Color color, bool trim, int pictureKey, int variant) {
    if (source.width <= 0 || source.height <= 0) return;
    const sf::IntRect r = itemSpriteTrimRect(texture, source, trim, pictureKey, variant);
    if (r.width <= 0 || r.height <= 0) return;
    sf::Sprite sprite(texture, r);
    sprite.setColor(color);
    // Taken from the trimmed size, so with trim on it is the visible part that is centred on (cx,
    // cy). No scale is set, so the picture keeps its pixel size.
    sprite.setOrigin(r.width / 2.f, r.height / 2.f);
    sprite.setPosition(cx, cy);
    target.draw(sprite);
}

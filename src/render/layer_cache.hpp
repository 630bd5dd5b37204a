#pragma once
// Terrain layers 0 to 2: drawn live cell by cell, from the map cache (layers
// 0 and 1 of exactly the visible range, tinted) or from one buffer per layer
// (untinted, the visible range plus 4 cells, shifted rather than redrawn when
// the view pans). Animated tiles never enter the buffers; they are drawn live
// over them. A buffer wraps around: cell (x, y) lives at (x - wrapX mod
// width, y - wrapY mod height) of its texture, so a pan redraws only the
// cells it uncovers and copies nothing.

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Sprite.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

struct KivaMap;
struct KivaTextureStore;
struct KivaPlayfieldDrawContext;
struct KivaPlayfieldTiming;

struct KivaLayerBuffer {
    std::unique_ptr<sf::RenderTexture> texture = std::make_unique<sf::RenderTexture>();
    std::array<sf::Sprite, 4> pieces;  // the covered cells as they lie in the wrapped texture
    int pieceCount = 0;
    int wrapX = 0, wrapY = 0;  // the cell at the texture's top-left corner, modulo its size
    bool hasTexture = false;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // covered cells, ends exclusive
    const KivaMap* map = nullptr;
    bool valid = false;
};

struct KivaMapCacheKey {
    const KivaMap* map = nullptr;
    int originX = 0, originY = 0;
    int firstCol = 0, firstRow = 0, endCol = 0, endRow = 0;
    int lightLevel = 155;
    bool operator==(const KivaMapCacheKey&) const = default;
};

struct KivaLayerCaches {
    KivaMapCacheKey mapCacheKey;
    bool mapCacheValid = false;
    std::unique_ptr<sf::RenderTexture> mapCache = std::make_unique<sf::RenderTexture>();
    sf::Sprite mapCacheSprite;
    bool mapCacheHasTexture = false;
    std::array<KivaLayerBuffer, 3> buffers;
    // Render textures with a side above this many pixels cannot be made
    // (0: only the driver's limit). Lets a test stand in for a small driver.
    unsigned maxTextureSide = 0;
};

// How live terrain is drawn this frame.
struct KivaTerrainStyle {
    sf::Color tint = sf::Color::White;
    bool moving = false;              // smoothing on while walking or scrolling
    bool overlayTransparent = false;  // layer 2 at alpha 100
};

void drawLayerLive(const KivaPlayfieldDrawContext& context, const KivaTerrainStyle& style, int layer);
// The part of the layer a buffer lacks: from the first animated cell of the
// visible range on, in live order.
void drawAnimatedTilesOver(const KivaPlayfieldDrawContext& context, const KivaTerrainStyle& style, int layer);
// Prepares the map cache and draws it; false when nothing was drawn.
bool drawMapCache(const KivaPlayfieldDrawContext& context, const KivaTerrainStyle& style);
// Layers 0 and 1 in one pass without smoothing or tree handling.
void drawLayersPlain(const KivaPlayfieldDrawContext& context, const KivaTerrainStyle& style);
// Makes the layer's buffer cover the visible range and draws it tinted;
// `rebuilt` tells whether it was redrawn or shifted in this call.
bool drawLayerBuffer(const KivaPlayfieldDrawContext& context, const KivaTerrainStyle& style, int layer, bool& rebuilt);

// Marks the map cache and every buffer invalid and records why. Either
// record may be null (before start-up made them).
void invalidateLayerCache(KivaLayerCaches* caches, KivaPlayfieldTiming* timing, std::string_view reason,
                          std::string_view detail);
void invalidateLayerCacheAt(KivaLayerCaches* caches, KivaPlayfieldTiming* timing, std::string_view reason,
                            std::string_view detail, std::uint64_t nowMs);

// Once a frame before the terrain: ticks the animated tile groups and, when
// a ticked group shows in or near the view, invalidates the caches (or, with
// the buffer experiment on, leaves them: the animated tiles go live over them).
void stepAnimatedTileGroups(const KivaPlayfieldDrawContext& context);

// The largest map image's extent in cells minus 1 (not below 0); 2 without a store.
int mapImageMargin(const KivaTextureStore* textures);

/*
 * Draws the three terrain layers of a map of 20-pixel cells, either live cell by cell, from one
 * buffer per layer, or from a single cache of layers 0 and 1. drawLayerBuffer reuses a buffer
 * while it covers the view and otherwise shifts or rebuilds it through redrawWrapped and
 * holdCells. Buffers leave animated cells out, so drawAnimatedTilesOver has to follow to put them
 * in with the overlaps intact. stepAnimatedTileGroups advances the animations and marks the caches
 * stale when a change is near the view. Functions that return false have drawn nothing to the
 * target, and the caller must use another way.
 */
#include "render/layer_cache.hpp"

#include "base/settings.hpp"
#include "base/text_util.hpp"
#include "render/camera.hpp"
#include "render/frame_timing.hpp"
#include "render/ambience.hpp"
#include "render/playfield_frame.hpp"
#include "render/tree_wind.hpp"
#include "world/local_walk_state.hpp"
#include "world/map_art.hpp"
#include "world/map_file.hpp"
#include "world/texture_store.hpp"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/View.hpp>

#include <algorithm>
#include <set>
#include <unordered_map>
#include <vector>

namespace {

// A half-open range of cells: x1 and y1 are the first column and row outside it, so 3..5 holds
// columns 3 and 4.
struct CellRange {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

CellRange visibleRange(const KivaPlayfieldDrawContext& c) { return {c.firstCol, c.firstRow, c.endCol, c.endRow}; }

// The image a cell shows now: the animated group's current frame, or -1.
int cellImageNow(const KivaMap& map, int layer, int x, int y) {
    // A cell stores its image number plus one, so 0 is an empty cell and 5 means image 4.
    const std::uint16_t v = mapLayerCell(map, layer, x, y);
    if (v == 0) return -1;
    return animatedTileFrameImage(static_cast<std::int32_t>(v) - 1);
}

// Asks about the stored image, not the frame shown now, so the buffers skip exactly the cells that
// drawAnimatedTilesOver treats as animated.
bool startsAnimatedGroup(const KivaMap& map, int layer, int x, int y) {
    const std::uint16_t v = mapLayerCell(map, layer, x, y);
    return v != 0 && isAnimatedTileImage(static_cast<std::int32_t>(v) - 1);
}

// Puts the image on the sprite; false when it has no texture or no size.
bool setCellImage(sf::Sprite& sprite, KivaTextureStore& textures, int image) {
    if (image < 0) return false;
    const sf::Texture* texture = mapImageTexture(textures, image);
    if (!texture) return false;
    const sf::Vector2i size = mapImageSize(textures, image);
    if (size.x < 1 || size.y < 1) return false;
    sprite.setTexture(*texture);
    // The sprite is reused from cell to cell and setTexture keeps the old rectangle, so it has to
    // be set for each image.
    sprite.setTextureRect({0, 0, size.x, size.y});
    return true;
}

// One live cell with smoothing and tree handling.
void drawLiveCell(const KivaPlayfieldDrawContext& c, const KivaTerrainStyle& style, sf::Sprite& sprite, int layer,
                  int x, int y) {
    const int image = cellImageNow(*c.map, layer, x, y);
    if (!setCellImage(sprite, *c.textures, image)) return;
    sf::Color colour = style.tint;
    if (layer == 2 && style.overlayTransparent) colour.a = 100;
    sprite.setColor(colour);
    sprite.setPosition(static_cast<float>(x) * 20.f, static_cast<float>(y) * 20.f);
    // The store owns its textures mutably; smoothing follows the motion.
    const_cast<sf::Texture*>(sprite.getTexture())->setSmooth(style.moving);
    const bool tree =
        isTreeImage(layer, image) || (getTreeWindShadowSway() && layer == 1 && isTreeShadowMixImage(image));
    // Trees are counted whether or not the wind is active; only the way they are drawn below
    // depends on it.
    countTreeDraw(c.treeWind, layer, image, tree);
    if (tree && isTreeWindActive(c.treeWind))
        drawTreeWithShader(*c.treeWind, *c.target, sprite, image, x, y, layer, c.nowMs);
    else
        c.target->draw(sprite);
}

bool canDrawLive(const KivaPlayfieldDrawContext& c, int layer) {
    return c.target && c.map && c.textures && layer >= 0 && layer <= 2;
}

// A cache keeps its pixels premultiplied: a translucent image drawn into a
// transparent texture and that texture drawn again would otherwise be
// darkened by its alpha twice.
const sf::BlendMode kIntoCache(sf::BlendMode::SrcAlpha, sf::BlendMode::OneMinusSrcAlpha, sf::BlendMode::Add,
                               sf::BlendMode::One, sf::BlendMode::OneMinusSrcAlpha, sf::BlendMode::Add);
// The colour is already multiplied by alpha, so it is added as it is. A value of 200 at alpha 128
// is stored as about 100, and drawing it with SrcAlpha would halve it again to about 50.
const sf::BlendMode kFromCache(sf::BlendMode::One, sf::BlendMode::OneMinusSrcAlpha);

// The cells' images gathered into one quad array per texture and drawn with
// as few calls as their overlaps allow. An image joins the latest array of
// its texture unless an array opened after that one holds something on a
// cell the image reaches; then it opens a new array at the end. The arrays
// are drawn in their order, so what lies over what stays as drawn cell by
// cell, and each quad covers the pixels the cell's sprite covers.
class CellBatch {
public:
    // The range must not be empty, since its area sizes the per-cell list; drawCellRangeInto
    // returns before building a batch for an empty one.
    explicit CellBatch(CellRange r)
        : range_(r), under_(static_cast<std::size_t>(r.x1 - r.x0) * static_cast<std::size_t>(r.y1 - r.y0), -1) {}

    void add(const sf::Texture& texture, int x, int y, sf::Vector2i size, sf::Color colour) {
        // The cells the image reaches, within the range: two images that
        // meet past its edge both reach its last row or column there too.
        const int xe = std::min(range_.x1, x + std::max(1, (size.x + 19) / 20));
        // Sizes round up to whole cells: 20 pixels reach one cell, 21 reach two.
        const int ye = std::min(range_.y1, y + std::max(1, (size.y + 19) / 20));
        int lastUnder = -1;
        for (int cy = y; cy < ye; ++cy)
            for (int cx = x; cx < xe; ++cx) lastUnder = std::max(lastUnder, under_[cell(cx, cy)]);
        auto latest = latest_.find(&texture);
        int group = latest != latest_.end() ? latest->second : -1;
        // Say texture A opened array 0 and B then opened array 1 over cell (1,0). Another A image
        // on that cell finds 0 < 1 and opens array 2, as joining array 0 would put it under B. An
        // equal index is fine, because quads within one array keep their order.
        if (group < 0 || group < lastUnder) {
            group = static_cast<int>(groups_.size());
            groups_.push_back({&texture, {}});
            latest_[&texture] = group;
        }
        // The chosen array is never older than any found under these cells, so the numbers in
        // under_ only grow.
        for (int cy = y; cy < ye; ++cy)
            for (int cx = x; cx < xe; ++cx) under_[cell(cx, cy)] = group;
        const float l = static_cast<float>(x) * 20.f, t = static_cast<float>(y) * 20.f;
        const float r = l + static_cast<float>(size.x), b = t + static_cast<float>(size.y);
        const float u = static_cast<float>(size.x), v = static_cast<float>(size.y);
        std::vector<sf::Vertex>& out = groups_[static_cast<std::size_t>(group)].vertices;
        out.push_back(sf::Vertex({l, t}, colour, {0.f, 0.f}));
        out.push_back(sf::Vertex({r, t}, colour, {u, 0.f}));
        out.push_back(sf::Vertex({r, b}, colour, {u, v}));
        out.push_back(sf::Vertex({l, b}, colour, {0.f, v}));
    }

    // Arrays keep only a pointer to their texture, so every texture passed to add must stay in
    // place until this call is done.
    void draw(sf::RenderTarget& target, const sf::BlendMode& blend) const {
        for (const Group& g : groups_)
            target.draw(g.vertices.data(), g.vertices.size(), sf::Quads,
                        sf::RenderStates(blend, sf::Transform::Identity, g.texture, nullptr));
    }

private:
    struct Group {
        const sf::Texture* texture;
        std::vector<sf::Vertex> vertices;
    };
    // Row by row from the range's own corner: in a range 5 cells wide starting at (10,4), cell
    // (12,5) has index 1 x 5 + 2 = 7.
    std::size_t cell(int x, int y) const {
        return static_cast<std::size_t>(y - range_.y0) * static_cast<std::size_t>(range_.x1 - range_.x0) +
               static_cast<std::size_t>(x - range_.x0);
    }
    CellRange range_;
    std::vector<int> under_;  // per cell: the last array holding something there, -1 none
    std::vector<Group> groups_;
    // Holds indices into groups_ rather than pointers, because the vector may move its elements as
    // it grows.
    std::unordered_map<const sf::Texture*, int> latest_;
};

// Draws layer by layer, each in rows from the top and left to right, the same order as the live
// path. All layers share one batch, so an image of a higher layer also stays above the lower ones
// it overlaps.
void drawCellRangeInto(sf::RenderTarget& target, const KivaMap* map, KivaTextureStore* textures, int layerFrom,
                       int layerTo, CellRange r, bool skipAnimated, sf::Color colour,
                       sf::BlendMode blend = sf::BlendAlpha) {
    if (r.empty() || !map || !textures) return;
    CellBatch batch(r);
    for (int layer = layerFrom; layer <= layerTo; ++layer)
        for (int y = r.y0; y < r.y1; ++y)
            for (int x = r.x0; x < r.x1; ++x) {
                if (mapLayerCell(*map, layer, x, y) == 0) continue;
                if (skipAnimated && startsAnimatedGroup(*map, layer, x, y)) continue;
                const int image = cellImageNow(*map, layer, x, y);
                if (image < 0) continue;
                const sf::Texture* texture = mapImageTexture(*textures, image);
                const sf::Vector2i size = mapImageSize(*textures, image);
                if (!texture || size.x < 1 || size.y < 1) continue;
                batch.add(*texture, x, y, size, colour);
            }
    batch.draw(target, blend);
}

// Sizes the texture (each side at least 1); false when it cannot be made.
bool sizeTexture(const KivaLayerCaches& caches, sf::RenderTexture& texture, unsigned w, unsigned h) {
    w = std::max(w, 1u);
    h = std::max(h, 1u);
    // A maxTextureSide of 0 sets no limit.
    if (caches.maxTextureSide != 0 && (w > caches.maxTextureSide || h > caches.maxTextureSide)) return false;
    // A texture that already has the size keeps its pixels. A newly created one has no usable
    // content, so the caller must redraw all of it.
    if (texture.getSize() == sf::Vector2u(w, h)) return true;
    if (!texture.create(w, h)) return false;
    texture.setSmooth(false);
    return true;
}

void beginDrawingInto(sf::RenderTexture& texture, CellRange r) {
    texture.clear(sf::Color::Transparent);
    const sf::Vector2u size = texture.getSize();
    // The view is as large as the texture and starts at the range's corner, so cells are drawn at
    // their map positions and land one to one: with x0 = 10, map pixel 200 falls on the left edge.
    texture.setView(sf::View(sf::FloatRect(static_cast<float>(r.x0) * 20.f, static_cast<float>(r.y0) * 20.f,
                                           static_cast<float>(size.x), static_cast<float>(size.y))));
}

void placeSprite(sf::Sprite& sprite, const sf::RenderTexture& texture, int x0, int y0) {
    // Passing true resets the rectangle, which would otherwise keep the size from before the
    // texture was resized.
    sprite.setTexture(texture.getTexture(), true);
    sprite.setPosition(static_cast<float>(x0) * 20.f, static_cast<float>(y0) * 20.f);
}

void recordReason(const KivaPlayfieldDrawContext& c, int layer, char reason) {
    if (c.playfieldTiming) setLayerRebuildReason(*c.playfieldTiming, layer, reason);
}

int wrapCell(int v, int n) {
    // In C++ the remainder takes the sign of v: -3 % 10 is -3, which becomes 7 here. Negative
    // values come up when the range lies left of or above the wrap origin.
    const int r = v % n;
    return r < 0 ? r + n : r;
}

// Calls f(piece, texture column, texture row) for each part of the range that
// lies unbroken in the buffer's wrapped texture (at most four).
template <class F>
void forEachWrappedPiece(const KivaLayerBuffer& b, CellRange r, F f) {
    const int w = static_cast<int>(b.texture->getSize().x) / 20, h = static_cast<int>(b.texture->getSize().y) / 20;
    if (r.empty() || w < 1 || h < 1) return;
    for (int y = r.y0; y < r.y1;) {
        // With h = 10 and wrapY = 5, rows 12..20 start at texture row 7. The first piece takes the
        // 3 rows left before the edge, 12..15, and the second takes 15..20 from texture row 0.
        const int ty = wrapCell(y - b.wrapY, h), yEnd = std::min(r.y1, y + (h - ty));
        for (int x = r.x0; x < r.x1;) {
            const int tx = wrapCell(x - b.wrapX, w), xEnd = std::min(r.x1, x + (w - tx));
            f(CellRange{x, y, xEnd, yEnd}, tx, ty);
            x = xEnd;
        }
        y = yEnd;
    }
}

sf::Vector2i textureCells(const sf::RenderTexture& texture) {
    return {static_cast<int>(texture.getSize().x) / 20, static_cast<int>(texture.getSize().y) / 20};
}

// Clears the cells of r in the wrapped texture and draws them again: every
// cell of n whose image may reach them, in live order, clipped to them, so
// the pixels are those a whole redraw of n gives.
void redrawWrapped(const KivaPlayfieldDrawContext& c, KivaLayerBuffer& b, int layer, CellRange r, CellRange n) {
    sf::RenderTexture& texture = *b.texture;
    const sf::Vector2f size(texture.getSize());
    const int margin = mapImageMargin(c.textures);
    // For each piece the view shows its map cells and the viewport places them on its texture
    // cells. Whatever reaches outside the view is cut off, which protects the neighbouring cells
    // in the texture.
    forEachWrappedPiece(b, r, [&](CellRange p, int tx, int ty) {
        const sf::Vector2f topLeft(static_cast<float>(p.x0) * 20.f, static_cast<float>(p.y0) * 20.f);
        const sf::Vector2f extent(static_cast<float>(p.x1 - p.x0) * 20.f, static_cast<float>(p.y1 - p.y0) * 20.f);
        sf::View view(sf::FloatRect(topLeft, extent));
        view.setViewport({static_cast<float>(tx) * 20.f / size.x, static_cast<float>(ty) * 20.f / size.y,
                          extent.x / size.x, extent.y / size.y});
        texture.setView(view);
        sf::RectangleShape clear(extent);
        clear.setPosition(topLeft);
        clear.setFillColor(sf::Color::Transparent);
        // Without BlendNone a transparent rectangle would leave the old pixels as they are.
        texture.draw(clear, sf::BlendNone);
        // Images hang to the right and down from their cell, so only cells to the left and above
        // can reach into the piece. With margin 2 a piece starting at column 10 is drawn from
        // column 8, but never from outside n.
        const CellRange reach{std::max(n.x0, p.x0 - margin), std::max(n.y0, p.y0 - margin), p.x1, p.y1};
        drawCellRangeInto(texture, c.map, c.textures, layer, layer, reach, true, sf::Color::White, kIntoCache);
    });
}

// The buffer's drawn texture now holds the cells of `n`.
bool holdCells(const KivaPlayfieldDrawContext& c, KivaLayerBuffer& b, CellRange n) {
    // wrapX and wrapY are not touched here: they say where cells lie in the texture, and a shift
    // relies on them staying the same.
    b.x0 = n.x0, b.y0 = n.y0, b.x1 = n.x1, b.y1 = n.y1;
    b.map = c.map;
    b.valid = true;
    b.pieceCount = 0;
    forEachWrappedPiece(b, n, [&](CellRange p, int tx, int ty) {
        if (b.pieceCount >= static_cast<int>(b.pieces.size())) return;
        sf::Sprite& piece = b.pieces[static_cast<std::size_t>(b.pieceCount++)];
        piece.setTexture(b.texture->getTexture());
        // Each piece is a part of the texture that is unbroken on the map, so a range that wraps
        // both ways needs four sprites to show it.
        piece.setTextureRect({tx * 20, ty * 20, (p.x1 - p.x0) * 20, (p.y1 - p.y0) * 20});
        piece.setPosition(static_cast<float>(p.x0) * 20.f, static_cast<float>(p.y0) * 20.f);
    });
    b.hasTexture = true;
    return true;
}

// A range larger than the texture would wrap onto itself, and two of its cells would share the
// same pixels.
bool holdsRange(const sf::RenderTexture& texture, CellRange n) {
    const sf::Vector2i have = textureCells(texture);
    return have.x >= n.x1 - n.x0 && have.y >= n.y1 - n.y0;
}

// The cells a buffer's texture holds: the visible range plus 4 on each side
// as if the map's edge cut nothing, within the map, so that a range the edge
// cut short grows back by a pan without a rebuild and no more is kept.
sf::Vector2i wantedCells(const KivaPlayfieldDrawContext& c) {
    // A view 30 columns wide that the edge cuts to 20 still asks for 38 columns, or for the map's
    // width if that is smaller.
    return {std::min(std::max(c.endCol - c.firstCol, c.fullCols) + 8, c.map->width),
            std::min(std::max(c.endRow - c.firstRow, c.fullRows) + 8, c.map->height)};
}

bool sizeWrapped(const KivaPlayfieldDrawContext& c, sf::RenderTexture& texture, CellRange n) {
    const KivaLayerCaches& caches = *c.layerCaches;
    const sf::Vector2i wanted = wantedCells(c);
    const sf::Vector2i have = textureCells(texture);
    // A texture that is large enough and not larger than wanted is kept. Asking for its own size
    // again creates nothing but still checks it against the side limit.
    if (holdsRange(texture, n) && have.x <= wanted.x && have.y <= wanted.y)
        return sizeTexture(caches, texture, texture.getSize().x, texture.getSize().y);
    // The size with spare room is tried first; if that is over the limit or cannot be made, a
    // texture of just the range will do.
    const int w = std::max(0, n.x1 - n.x0), h = std::max(0, n.y1 - n.y0);
    return sizeTexture(caches, texture, static_cast<unsigned>(std::max(w, wanted.x) * 20),
                       static_cast<unsigned>(std::max(h, wanted.y) * 20)) ||
           sizeTexture(caches, texture, static_cast<unsigned>(w * 20), static_cast<unsigned>(h * 20));
}

bool rebuildLayerBuffer(const KivaPlayfieldDrawContext& c, KivaLayerBuffer& b, int layer, CellRange n, char reason) {
    recordReason(c, layer, reason);
    if (!sizeWrapped(c, *b.texture, n)) {
        // The buffer stays invalid after a failure, so the next draw tries to build it again.
        b.valid = false;
        return false;
    }
    // A whole redraw puts the range's corner at the texture's: one piece.
    b.wrapX = n.x0;
    b.wrapY = n.y0;
    redrawWrapped(c, b, layer, n, n);
    // The texture shows what was drawn into it only after display, so this comes after the last
    // draw and before the buffer is used.
    b.texture->display();
    return holdCells(c, b, n);
}

// A pan of layer 0 redraws only the strips it uncovers (widened by the
// largest image so that images crossing into them are whole again); the
// kept cells stay where they lie in the wrapped texture.
bool shiftLayerBuffer0(const KivaPlayfieldDrawContext& c, KivaLayerBuffer& b, CellRange n) {
    const CellRange o{b.x0, b.y0, b.x1, b.y1};
    const CellRange v{std::max(o.x0, n.x0), std::max(o.y0, n.y0), std::min(o.x1, n.x1), std::min(o.y1, n.y1)};
    const long long overlap = v.empty() ? 0 : static_cast<long long>(v.x1 - v.x0) * (v.y1 - v.y0);
    const long long wanted = std::max(1LL, static_cast<long long>(n.x1 - n.x0) * (n.y1 - n.y0));
    // Shifting pays only while at least half of the new range is kept. For 40x30 cells a pan of 20
    // columns keeps 600 of 1200 and still shifts; one of 21 keeps 570 and rebuilds. The range must
    // also fit the present texture, since a new one would lose the kept cells.
    if (v.empty() || 2 * overlap < wanted || !holdsRange(*b.texture, n)) return rebuildLayerBuffer(c, b, 0, n, 'p');
    recordReason(c, 0, 's');
    const int margin = mapImageMargin(c.textures);
    // After a pan to the left by 3 with margin 2, the strip 0..3 grows to 0..5. Images starting in
    // the new columns can spill into columns 3 and 4, which were drawn without them.
    const auto redraw = [&](CellRange strip) {
        const CellRange r{std::max(n.x0, strip.x0 - margin), std::max(n.y0, strip.y0 - margin),
                          std::min(n.x1, strip.x1 + margin), std::min(n.y1, strip.y1 + margin)};
        redrawWrapped(c, b, 0, r, n);
    };
    // The side strips run the full height and those above and below only span the kept columns, so
    // a diagonal pan has no corner in two strips before they are widened.
    if (v.x0 > n.x0) redraw({n.x0, n.y0, v.x0, n.y1});
    if (v.x1 < n.x1) redraw({v.x1, n.y0, n.x1, n.y1});
    if (v.y0 > n.y0) redraw({v.x0, n.y0, v.x1, v.y0});
    if (v.y1 < n.y1) redraw({v.x0, v.y1, v.x1, n.y1});
    b.texture->display();
    // The wrap origin stays put, so new cells take the place of those that left: in a texture 38
    // columns wide with wrapX 0, columns 38..41 go where 0..3 were.
    return holdCells(c, b, n);
}

bool prepareMapCache(const KivaPlayfieldDrawContext& c, const KivaTerrainStyle& style) {
    KivaLayerCaches& caches = *c.layerCaches;
    // The tint is drawn into this cache, so the light level belongs to the key. The animation
    // frame does not: a new frame causes a redraw only when mapCacheValid is cleared.
    const KivaMapCacheKey key{
        c.map,      c.camera->originX, c.camera->originY, c.firstCol,
        c.firstRow, c.endCol,          c.endRow,          c.ambience ? c.ambience->lightLevel : 150};
    const unsigned w = static_cast<unsigned>(std::max(1, (c.endCol - c.firstCol) * 20));
    const unsigned h = static_cast<unsigned>(std::max(1, (c.endRow - c.firstRow) * 20));
    if (caches.mapCacheValid && caches.mapCacheKey == key && caches.mapCache->getSize() == sf::Vector2u(w, h))
        return true;
    if (!sizeTexture(caches, *caches.mapCache, w, h)) {
        caches.mapCacheValid = false;
        return false;
    }
    const CellRange r = visibleRange(c);
    beginDrawingInto(*caches.mapCache, r);
    // Animated cells are included here, unlike in the layer buffers, so nothing has to be drawn
    // over this cache for them.
    drawCellRangeInto(*caches.mapCache, c.map, c.textures, 0, 1, r, false, style.tint, kIntoCache);
    caches.mapCache->display();
    caches.mapCacheKey = key;
    caches.mapCacheValid = true;
    placeSprite(caches.mapCacheSprite, *caches.mapCache, c.firstCol, c.firstRow);
    caches.mapCacheHasTexture = true;
    return true;
}

std::string quotedGroup(const std::string& name) { return "\"" + normalizeMapArtName(name) + "\""; }

// " player=x,y view=a..b,c..d (WxH) buf=... (W+8xH+8+margin4)"
std::string placement(const KivaPlayfieldDrawContext& c) {
    // The buffer range in the text is the view plus 4 cells without regard to the map's edge, so
    // it can start at -4 where drawLayerBuffer stops at 0. Without a local player the position
    // reads -1,-1.
    const int px = c.localWalk ? c.localWalk->tileX : -1, py = c.localWalk ? c.localWalk->tileY : -1;
    const int w = std::max(0, c.endCol - c.firstCol), h = std::max(0, c.endRow - c.firstRow);
    auto s = [](int v) { return std::to_string(v); };
    return " player=" + s(px) + "," + s(py) + " view=" + s(c.firstCol) + ".." + s(c.endCol) + "," + s(c.firstRow) +
           ".." + s(c.endRow) + " (" + s(w) + "x" + s(h) + ") buf=" + s(c.firstCol - 4) + ".." + s(c.endCol + 4) + "," +
           s(c.firstRow - 4) + ".." + s(c.endRow + 4) + " (" + s(w + 8) + "x" + s(h + 8) + "+margin4)";
}

std::string animMessage(const KivaPlayfieldDrawContext& c, const std::vector<KivaMapArtFrameChange>& changes,
                        const KivaMapImageHit& hit) {
    const auto it = std::find_if(changes.begin(), changes.end(),
                                 [&](const KivaMapArtFrameChange& ch) { return ch.first == hit.image; });
    // The hit carries the image stored in the cell, which is matched with the first image of a
    // changed group. A group starting at 40 and now at frame 2 is logged as img=40 with draw=42.
    std::string m = "yesanim group=" + (it != changes.end() ? quotedGroup(it->name) : std::string("\"\"")) +
                    " img=" + std::to_string(hit.image);
    if (it != changes.end())
        m += " frame=" + std::to_string(it->frame) + " (draw=" + std::to_string(it->first + it->frame) + ")";
    m += " map=" + std::to_string(c.localWalk ? c.localWalk->mapId : -1) + " tile=" + std::to_string(hit.x) + "," +
         std::to_string(hit.y) + " layer=" + std::to_string(hit.layer) + placement(c);
    // Only the group that was found is described and the others are counted: three changes give
    // "+2_groups_ticked".
    if (changes.size() > 1) m += " +" + std::to_string(changes.size() - 1) + "_groups_ticked";
    return m;
}

void logSkippedAnimation(const KivaPlayfieldDrawContext& c, const std::vector<KivaMapArtFrameChange>& changes,
                         const std::set<std::int32_t>& firsts) {
    KivaPlayfieldTiming* t = c.playfieldTiming;
    if (!t || !getShowPlayfieldPerfLog()) return;
    // The flag lets the first line through at any clock value; after that a line at 4200 holds
    // back others until 5200.
    if (t->skipAnimWritten && c.nowMs < t->lastSkipAnimMs + 1000) return;
    t->skipAnimWritten = true;
    t->lastSkipAnimMs = c.nowMs;
    std::string line = "t=" + std::to_string(c.nowMs) + " INVALIDATE skip anim (not in view) map=" +
                       std::to_string(c.localWalk ? c.localWalk->mapId : -1) +
                       " groups_ticked=" + std::to_string(changes.size()) + placement(c);
    KivaMapImageHit hit;
    // Searches the whole map to tell a group that is merely out of view from one the map does not
    // use. It comes after the time check so that this search runs at most once a second.
    if (findMapImageInView(*c.map, 0, 0, c.map->width, c.map->height, firsts, &hit)) {
        const auto it = std::find_if(changes.begin(), changes.end(),
                                     [&](const KivaMapArtFrameChange& ch) { return ch.first == hit.image; });
        line += " on_map=1 group=" + (it != changes.end() ? quotedGroup(it->name) : std::string("\"\"")) +
                " img=" + std::to_string(hit.image) + " tile=" + std::to_string(hit.x) + "," + std::to_string(hit.y) +
                " layer=" + std::to_string(hit.layer);
    } else {
        line += " on_map=0 (no ticked yesanim begin-tile on this map)";
    }
    appendPlayfieldPerfLine(*t, line);
}

}  // namespace

int mapImageMargin(const KivaTextureStore* textures) {
    if (!textures) return 2;
    // The extent counts the image's own cell, so one that is 3 cells long reaches 2 beyond it.
    // Without a store 2 is assumed.
    return std::max(0, textures->largestMapImageExtent - 1);
}

void drawLayerLive(const KivaPlayfieldDrawContext& c, const KivaTerrainStyle& style, int layer) {
    if (!canDrawLive(c, layer)) return;
    // Layer 0 has no trees to sway. For the others the wind must be prepared before drawLiveCell
    // asks whether it is active.
    if (layer >= 1) prepareTreeWind(c.treeWind, c.nowMs);
    sf::Sprite sprite;
    for (int y = c.firstRow; y < c.endRow; ++y)
        for (int x = c.firstCol; x < c.endCol; ++x) drawLiveCell(c, style, sprite, layer, x, y);
}

void drawAnimatedTilesOver(const KivaPlayfieldDrawContext& c, const KivaTerrainStyle& style, int layer) {
    if (!canDrawLive(c, layer)) return;
    const CellRange r = visibleRange(c);
    if (r.empty()) return;
    // Redrawing an animated cell spoils the pixels it covers; every later
    // cell whose image reaches a spoiled cell is drawn again after it so
    // overlaps keep the live order. Cells that touch nothing spoiled are
    // already right in the buffer, which spares most of the view.
    const int w = r.x1 - r.x0, h = r.y1 - r.y0;
    std::vector<unsigned char> spoiled;
    bool found = false;
    sf::Sprite sprite;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x) {
            const bool animated = startsAnimatedGroup(*c.map, layer, x, y);
            // Nothing is allocated or drawn until the first animated cell turns up, so a view
            // without any costs only the search. Cells before it need no repair, because they lie
            // beneath it in the drawing order.
            if (!found) {
                if (!animated) continue;
                found = true;
                spoiled.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
                if (layer >= 1) prepareTreeWind(c.treeWind, c.nowMs);
            }
            const int image = cellImageNow(*c.map, layer, x, y);
            if (image < 0) continue;
            const sf::Vector2i size = mapImageSize(*c.textures, image);
            const int xe = std::min(r.x1, x + std::max(1, (size.x + 19) / 20));
            const int ye = std::min(r.y1, y + std::max(1, (size.y + 19) / 20));
            bool redraw = animated;
            // An animated image 60 pixels wide at (4,2) spoils columns 4..6 of row 2, so a plain
            // tile at (5,2) must be drawn again on top of it.
            for (int cy = y; cy < ye && !redraw; ++cy)
                for (int cx = x; cx < xe && !redraw; ++cx)
                    redraw = spoiled[static_cast<std::size_t>((cy - r.y0) * w + (cx - r.x0))] != 0;
            if (!redraw) continue;
            // A repaired cell covers its neighbours in turn, so its whole reach is marked too and
            // the repair carries on to later cells that overlap it.
            for (int cy = y; cy < ye; ++cy)
                for (int cx = x; cx < xe; ++cx) spoiled[static_cast<std::size_t>((cy - r.y0) * w + (cx - r.x0))] = 1;
            drawLiveCell(c, style, sprite, layer, x, y);
        }
}

bool drawMapCache(const KivaPlayfieldDrawContext& c, const KivaTerrainStyle& style) {
    if (!c.target || !c.map || !c.textures || !c.camera || !c.layerCaches) return false;
    if (!prepareMapCache(c, style)) return false;
    KivaLayerCaches& caches = *c.layerCaches;
    if (!caches.mapCacheValid || !caches.mapCacheHasTexture) return false;
    c.target->draw(caches.mapCacheSprite, kFromCache);
    return true;
}

void drawLayersPlain(const KivaPlayfieldDrawContext& c, const KivaTerrainStyle& style) {
    if (!c.target) return;
    // Gathers straight into the target with ordinary alpha blending, animated cells included. This
    // path needs no cache texture, but it also applies neither tree sway nor a change of
    // smoothing.
    drawCellRangeInto(*c.target, c.map, c.textures, 0, 1, visibleRange(c), false, style.tint);
}

bool drawLayerBuffer(const KivaPlayfieldDrawContext& c, const KivaTerrainStyle& style, int layer, bool& rebuilt) {
    rebuilt = false;
    if (!c.target || !c.map || !c.textures || !c.layerCaches || layer < 0 || layer > 2) return false;
    KivaLayerBuffer& b = c.layerCaches->buffers[static_cast<std::size_t>(layer)];
    // The buffer aims for 4 cells more than the view on each side, cut at the map's edge: view
    // columns 10..40 give 6..44, and 0..30 give 0..34.
    const CellRange n{std::max(0, c.firstCol - 4), std::max(0, c.firstRow - 4), std::min(c.endCol + 4, c.map->width),
                      std::min(c.endRow + 4, c.map->height)};
    // Tests the bare view and not the wider n, so a buffer holding 6..44 serves each pan that
    // stays within those columns.
    const bool covers = b.x0 <= c.firstCol && b.y0 <= c.firstRow && b.x1 >= c.endCol && b.y1 >= c.endRow;
    if (!(b.valid && b.map == c.map && covers)) {
        char reason = 'p';
        if (!b.valid) {
            // An invalid buffer takes the reason noted when it was invalidated; with none noted it
            // counts as a first build, 'f'. A different map gives 'm', and a view that has left
            // the buffer 'p'.
            reason = c.playfieldTiming ? pendingInvalidateReason(*c.playfieldTiming) : '-';
            if (reason == '-') reason = 'f';
        } else if (b.map != c.map) {
            reason = 'm';
        }
        // Only layer 0 can be shifted on a pan. Layers 1 and 2 are redrawn whole.
        const bool done =
            (layer == 0 && reason == 'p') ? shiftLayerBuffer0(c, b, n) : rebuildLayerBuffer(c, b, layer, n, reason);
        if (!done) return false;
        rebuilt = true;
    }
    if (!b.hasTexture) return false;
    for (int i = 0; i < b.pieceCount; ++i) {
        sf::Sprite& piece = b.pieces[static_cast<std::size_t>(i)];
        // Buffers are filled with white, that is untinted, and get their tint here, so a change of
        // tint needs no rebuild.
        piece.setColor(style.tint);
        c.target->draw(piece, kFromCache);
    }
    return true;
}

void invalidateLayerCache(KivaLayerCaches* caches, KivaPlayfieldTiming* timing, std::string_view reason,
                          std::string_view detail) {
    invalidateLayerCacheAt(caches, timing, reason, detail, nowMs());
}

void invalidateLayerCacheAt(KivaLayerCaches* caches, KivaPlayfieldTiming* timing, std::string_view reason,
                            std::string_view detail, std::uint64_t now) {
    if (caches) {
        // Only the flags are cleared. The textures stay allocated, and the next draw that needs
        // one fills it again.
        caches->mapCacheValid = false;
        for (KivaLayerBuffer& b : caches->buffers) b.valid = false;
    }
    // Only the first letter of the reason is kept, so "anim" and "a" are the same. It is recorded
    // even when there are no caches.
    if (timing) recordInvalidate(*timing, reason.empty() ? '-' : reason[0], detail, now);
}

void stepAnimatedTileGroups(const KivaPlayfieldDrawContext& c) {
    std::vector<KivaMapArtFrameChange> changes;
    // The animations advance before the caches are looked at, so they keep running when everything
    // is drawn live.
    if (!advanceTileAnimations(c.nowMs, &changes)) return;
    if (!c.layerCaches || !c.map || changes.empty()) return;
    std::set<std::int32_t> firsts;
    for (const KivaMapArtFrameChange& ch : changes) firsts.insert(ch.first);
    KivaMapImageHit hit;
    // Searches the same 4 cells around the view that the buffers aim to hold. A change further out
    // leaves the caches valid and is at most logged.
    if (!findMapImageInView(*c.map, c.firstCol - 4, c.firstRow - 4, c.endCol + 4, c.endRow + 4, firsts, &hit)) {
        logSkippedAnimation(c, changes, firsts);
        return;
    }
    // The layer buffers hold no animated cells, so a new frame alters none of their pixels. With
    // this setting on, the change is only logged and the caches stay valid.
    if (getPlayfieldLayerCacheExperiment()) {
        if (c.playfieldTiming)
            appendPlayfieldPerfLine(*c.playfieldTiming, "t=" + std::to_string(c.nowMs) + " yesanim live suffix L" +
                                                            std::to_string(hit.layer) + " (no invalidate) " +
                                                            animMessage(c, changes, hit));
        return;
    }
    // One changed group in range is enough to make the map cache and every layer buffer stale.
    invalidateLayerCacheAt(c.layerCaches, c.playfieldTiming, "a", animMessage(c, changes, hit), c.nowMs);
}

/*
 * Gathers texts, boxes, sprites and shape fills into few vertex arrays, so that many pieces share
 * one draw call. Each add function works out its corners and the area it covers, then asks
 * groupFor for the array to append to; groupFor also records that area in the group's slot grid,
 * which later overlap tests read. Nothing reaches the target until flushLabelBatch runs, directly
 * or through flushLabelsUnder, so code that draws straight to the target has to flush what should
 * lie beneath first. Groups hold plain texture pointers, so the textures have to live until the
 * flush.
 */
#include "widgets/label_batch.hpp"

#include "widgets/text_glyphs.hpp"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Shape.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

// The default texture rectangle is all zeros, for pieces drawn without a texture.
void quad(sf::VertexArray& out, float left, float top, float right, float bottom, sf::Color colour,
          sf::FloatRect tex = {}) {
    appendGlyphCorners(out, left, top, right, bottom, colour, tex.left, tex.top, tex.left + tex.width,
                       tex.top + tex.height);
}

bool overlapsAny(const std::vector<sf::FloatRect>& areas, const sf::FloatRect& r) {
    return std::any_of(areas.begin(), areas.end(), [&](const sf::FloatRect& a) { return a.intersects(r); });
}

// The grid's squares and slots: an area no wider or taller than the slots
// span touches each slot at most once, and two areas that overlap share the
// slot of a square they both touch.
constexpr float kSquare = 64.f;
// Sixteen squares of 64 reach 1024 before slots repeat, so positions 10 and 1034 share slot 0.
constexpr int kSlotsAcross = 16;
constexpr float kFarthest = 1.0e9f;  // farther corners, or spans wider than the slots, take every slot

// The first square and the count of squares, across or down, of an edge pair.
std::pair<int, int> squareSpan(float low, float high) {
    // A negative width or height gives the edges in reverse order.
    if (low > high) std::swap(low, high);
    // Written as a negation so that NaN fails it too and takes every slot. The limit also keeps
    // the integer casts below in range.
    if (!(std::abs(low) < kFarthest && std::abs(high) < kFarthest) || high - low >= kSquare * kSlotsAcross)
        return {0, kSlotsAcross};
    // Floor, not truncation, puts -10 in square -1 rather than 0. Edges -70 and 10 give squares -2
    // to 0: a count of 3 starting at slot 14.
    const auto first = static_cast<std::int64_t>(std::floor(low / kSquare));
    const auto last = static_cast<std::int64_t>(std::floor(high / kSquare));
    // A span just under 1024 can touch 17 squares, as from 63 to 1086; the cap keeps the first
    // slot from being visited twice.
    const int count = static_cast<int>(std::min<std::int64_t>(last - first + 1, kSlotsAcross));
    return {static_cast<int>(((first % kSlotsAcross) + kSlotsAcross) % kSlotsAcross), count};
}

// Slots are numbered row by row, and both directions wrap: three columns from 14 are 14, 15 and 0.
template <class Visit>
void forEachSlot(const sf::FloatRect& r, Visit&& visit) {
    const auto [x0, columns] = squareSpan(r.left, r.left + r.width);
    const auto [y0, rows] = squareSpan(r.top, r.top + r.height);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x) visit(((y0 + y) % kSlotsAcross) * kSlotsAcross + (x0 + x) % kSlotsAcross);
}

void indexArea(KivaLabelBatchGroup& g, const sf::FloatRect& area) {
    // The grid is made at a group's first area; -1 marks the end of a slot's chain.
    if (g.head.empty()) g.head.assign(kSlotsAcross * kSlotsAcross, -1);
    const auto index = static_cast<std::uint32_t>(g.areas.size());
    g.areas.push_back(area);
    forEachSlot(area, [&](int slot) {
        // The new link goes to the front of the slot's chain. If area 0 then area 1 are the first
        // to touch slot 5 alone, links become (0, -1) and (1, 0), and head[5] ends as 1.
        g.links.emplace_back(index, g.head[static_cast<std::size_t>(slot)]);
        g.head[static_cast<std::size_t>(slot)] = static_cast<int>(g.links.size()) - 1;
    });
}

void clearAreas(KivaLabelBatchGroup& g) {
    // Refilling all 256 heads is skipped when no link was made. Links hold indices into `areas`,
    // so the two are cleared together.
    if (!g.links.empty()) std::fill(g.head.begin(), g.head.end(), -1);
    g.links.clear();
    g.areas.clear();
}

// Whether a piece over `r` lies over anything gathered in the group.
bool groupOverlaps(const KivaLabelBatchGroup& g, const sf::FloatRect& r) {
    // The emptiness test has to come first, since `bounds` keeps its old value after clearAreas.
    if (g.areas.empty() || !g.bounds.intersects(r)) return false;
    if (g.head.empty()) return overlapsAny(g.areas, r);
    // Squares far apart share slots, so a chain only offers candidates and each is tested exactly.
    // Once one is found, the loops for the remaining slots end at once.
    bool found = false;
    forEachSlot(r, [&](int slot) {
        for (int at = g.head[static_cast<std::size_t>(slot)]; at >= 0 && !found;
             at = g.links[static_cast<std::size_t>(at)].second)
            found = g.areas[g.links[static_cast<std::size_t>(at)].first].intersects(r);
    });
    return found;
}

sf::FloatRect unite(const sf::FloatRect& a, const sf::FloatRect& b) {
    const float l = std::min(a.left, b.left), t = std::min(a.top, b.top);
    const float r = std::max(a.left + a.width, b.left + b.width);
    const float bottom = std::max(a.top + a.height, b.top + b.height);
    return {l, t, r - l, bottom - t};
}

}  // namespace

void layOutLabel(const sf::Font& font, unsigned size, bool bold, const sf::String& text, KivaLaidOutLabel& out) {
    out.letters.clear();
    // These starting values can remain in the result: at size 14 the left edge is at most 14 and
    // the right edge at least 0.
    float minX = static_cast<float>(size), minY = static_cast<float>(size), maxX = 0.f, maxY = 0.f;
    forEachTextGlyph(
        font, size, bold, text,
        [&](const sf::Glyph& g, sf::Vector2f pen) {
            out.letters.emplace_back(g, pen);
            minX = std::min(minX, pen.x + g.bounds.left);
            maxX = std::max(maxX, pen.x + g.bounds.left + g.bounds.width);
            minY = std::min(minY, pen.y + g.bounds.top);
            maxY = std::max(maxY, pen.y + g.bounds.top + g.bounds.height);
        },
        [&](sf::Vector2f before, sf::Vector2f after) {
            // This widens the bounds but stores no letter, so a label can have bounds and still
            // gather nothing.
            minX = std::min(minX, before.x);
            minY = std::min(minY, before.y);
            maxX = std::max(maxX, after.x);
            maxY = std::max(maxY, after.y);
        });
    out.bounds = {minX, minY, maxX - minX, maxY - minY};
}

namespace {

// The group a piece over `area` joins: the first group of its kind after the
// last group holding something under the piece; a new group right after
// that one when none of its kind follows it.
sf::VertexArray& groupFor(KivaLabelBatch& batch, const sf::Texture* texture, const sf::BlendMode& blend,
                          const sf::FloatRect& area, sf::PrimitiveType type = sf::Quads) {
    // Walks from the last group down, with `join` holding the earliest group of the piece's kind
    // met so far and `at` the place just after the blocking group. With a font group then a sheet
    // group, a letter over neither joins index 0; one over a sheet piece opens a new group at 2.
    std::size_t at = 0;
    std::size_t join = batch.used;
    for (std::size_t i = batch.used; i-- > 0;) {
        KivaLabelBatchGroup& g = batch.groups[i];
        // The kind is checked before the overlap, so the blocking group itself can be joined:
        // within one array, later vertices are drawn over earlier ones.
        if (g.texture == texture && g.blend == blend && g.vertices.getPrimitiveType() == type) join = i;
        if (groupOverlaps(g, area)) {
            at = i + 1;
            break;
        }
    }
    if (join == batch.used) {
        if (batch.used == batch.groups.size()) batch.groups.emplace_back();
        // The spare group at `used` moves into place, keeping its storage.
        std::rotate(batch.groups.begin() + static_cast<std::ptrdiff_t>(at),
                    batch.groups.begin() + static_cast<std::ptrdiff_t>(batch.used),
                    batch.groups.begin() + static_cast<std::ptrdiff_t>(batch.used) + 1);
        ++batch.used;
        join = at;
        // A spare group was emptied by the last flush, so only its kind has to be set.
        batch.groups[join].texture = texture;
        batch.groups[join].blend = blend;
        batch.groups[join].vertices.setPrimitiveType(type);
    }
    KivaLabelBatchGroup& g = batch.groups[join];
    // Bounds left from before a flush must not be united with the new area. This has to run before
    // indexArea, which makes `areas` non-empty.
    g.bounds = g.areas.empty() ? area : unite(g.bounds, area);
    indexArea(g, area);
    // The reference holds only until the next groupFor call, which may grow or rotate the groups.
    return g.vertices;
}

}  // namespace

void addLabelText(KivaLabelBatch& batch, const sf::String& text, sf::Vector2f position, sf::Vector2f origin,
                  sf::Color colour) {
    if (!batch.font) return;
    // Kept between calls so the letters' storage is reused; layOutLabel clears it first.
    thread_local KivaLaidOutLabel laid;
    layOutLabel(*batch.font, batch.size, batch.bold, text, laid);
    addLaidOutLabel(batch, laid, position, origin, colour);
}

void addLaidOutLabel(KivaLabelBatch& batch, const KivaLaidOutLabel& label, sf::Vector2f position, sf::Vector2f origin,
                     sf::Color colour) {
    if (!batch.font || label.letters.empty()) return;
    // Only a move is applied, so labels gathered here are neither scaled nor rotated.
    const sf::Vector2f shift(-origin.x + position.x, -origin.y + position.y);
    constexpr float pad = 1.f;  // the text's quads reach one pixel past each letter
    struct Edges {
        float left, top, right, bottom;
    };
    const auto edges = [](const sf::Glyph& g) {
        return Edges{g.bounds.left - pad, g.bounds.top - pad, g.bounds.left + g.bounds.width + pad,
                     g.bounds.top + g.bounds.height + pad};
    };
    // The width of -1 marks that no letter has been taken in yet; otherwise the area would stretch
    // to the origin.
    sf::FloatRect area(0.f, 0.f, -1.f, -1.f);
    for (const auto& [g, pen] : label.letters) {
        const auto [left, top, right, bottom] = edges(g);
        const sf::FloatRect r(pen.x + left + shift.x, pen.y + top + shift.y, right - left, bottom - top);
        area = area.width < 0.f ? r : unite(area, r);
    }
    // The whole label goes into one group, so its full area has to be known before the group is
    // chosen. The letters' texture rectangles must belong to this font's page for the batch's
    // size.
    sf::VertexArray& letters = groupFor(batch, &batch.font->getTexture(batch.size), sf::BlendAlpha, area);
    for (const auto& [g, pen] : label.letters) {
        const auto [left, top, right, bottom] = edges(g);
        // Grown by the same pixel on each side as the corners, so the letter is not stretched: 8
        // by 10 becomes 10 by 12 in both.
        const sf::FloatRect tex(
            static_cast<float>(g.textureRect.left) - pad, static_cast<float>(g.textureRect.top) - pad,
            static_cast<float>(g.textureRect.width) + 2.f * pad, static_cast<float>(g.textureRect.height) + 2.f * pad);
        quad(letters, pen.x + left + shift.x, pen.y + top + shift.y, pen.x + right + shift.x, pen.y + bottom + shift.y,
             colour, tex);
    }
}

void addLabelBox(KivaLabelBatch& batch, const sf::FloatRect& box, sf::Color fill, float outline,
                 sf::Color outlineColour) {
    // The outline lies outside the box and counts for overlaps: a box 10 wide with an outline of 2
    // covers 14.
    const sf::FloatRect whole(box.left - outline, box.top - outline, box.width + 2.f * outline,
                              box.height + 2.f * outline);
    sf::VertexArray& bars = groupFor(batch, nullptr, sf::BlendAlpha, whole);
    const float l = box.left, t = box.top, r = box.left + box.width, b = box.top + box.height;
    quad(bars, l, t, r, b, fill);
    if (outline > 0.f) {
        // The top and bottom bars take the corners and the side bars stop at the box's edges, so a
        // see-through outline is not blended twice there.
        quad(bars, l - outline, t - outline, r + outline, t, outlineColour);
        quad(bars, l - outline, b, r + outline, b + outline, outlineColour);
        quad(bars, l - outline, t, l, b, outlineColour);
        quad(bars, r, t, r + outline, b, outlineColour);
    }
}

void addBatchSprite(KivaLabelBatch& batch, const sf::Sprite& sprite, const sf::BlendMode& blend,
                    const std::optional<sf::FloatRect>& covers) {
    const sf::Texture* texture = sprite.getTexture();
    const sf::IntRect rect = sprite.getTextureRect();
    if (!texture || rect.width == 0 || rect.height == 0) return;
    // The corners as the sprite's own draw places them: its transform applied
    // to each, as one quad.
    const sf::Transform& t = sprite.getTransform();
    // A negative size mirrors the picture, not the corners: left 32 with width -32 runs the
    // texture from 32 to 0 while the corners still go from 0 to 32.
    const float w = static_cast<float>(std::abs(rect.width)), h = static_cast<float>(std::abs(rect.height));
    const float u0 = static_cast<float>(rect.left), v0 = static_cast<float>(rect.top);
    const float u1 = u0 + static_cast<float>(rect.width), v1 = v0 + static_cast<float>(rect.height);
    const sf::Color colour = sprite.getColor();
    const sf::Vertex tl(t.transformPoint(0.f, 0.f), colour, {u0, v0});
    const sf::Vertex bl(t.transformPoint(0.f, h), colour, {u0, v1});
    const sf::Vertex tr(t.transformPoint(w, 0.f), colour, {u1, v0});
    const sf::Vertex br(t.transformPoint(w, h), colour, {u1, v1});
    // A tighter `covers` overlaps fewer groups and so joins existing ones more often. One that
    // misses changed pixels could let the sprite be drawn in the wrong order.
    sf::VertexArray& out = groupFor(batch, texture, blend, covers ? *covers : sprite.getGlobalBounds());
    // The corners go round the outline; a quad given as tl, tr, bl, br would cross itself.
    for (const sf::Vertex& v : {tl, tr, br, bl}) out.append(v);
}

void addBatchShapeFill(KivaLabelBatch& batch, const sf::Shape& shape) {
    const std::size_t count = shape.getPointCount();
    if (count < 3) return;
    // The fan the shape draws: its first point repeated at the end, and in
    // front the middle of the points' bounds.
    const sf::Transform& t = shape.getTransform();
    float l = shape.getPoint(0).x, top = shape.getPoint(0).y, r = l, b = top;
    for (std::size_t i = 1; i < count; ++i) {
        const sf::Vector2f p = shape.getPoint(i);
        l = std::min(l, p.x), top = std::min(top, p.y), r = std::max(r, p.x), b = std::max(b, p.y);
    }
    const sf::Color colour = shape.getFillColor();
    // The middle is found in the shape's own coordinates and then transformed, so it stays right
    // when the shape is rotated.
    const sf::Vertex middle(t.transformPoint(l + (r - l) / 2.f, top + (b - top) / 2.f), colour);
    sf::VertexArray& out = groupFor(batch, nullptr, sf::BlendAlpha, shape.getGlobalBounds(), sf::Triangles);
    sf::Vertex previous(t.transformPoint(shape.getPoint(0)), colour);
    // The last step wraps to point 0 and closes the fan: 4 points give 4 triangles, 12 vertices.
    // Separate triangles let several shapes share one array, which a single fan could not.
    for (std::size_t i = 1; i <= count; ++i) {
        const sf::Vertex next(t.transformPoint(shape.getPoint(i % count)), colour);
        out.append(middle);
        out.append(previous);
        out.append(next);
        previous = next;
    }
}

void flushLabelBatch(KivaLabelBatch& batch) {
    bool drew = false;
    for (std::size_t i = 0; i < batch.used; ++i) {
        KivaLabelBatchGroup& g = batch.groups[i];
        // Without a target the pieces are dropped, since the clearing below runs either way.
        if (batch.target && g.vertices.getVertexCount() > 0) {
            batch.target->draw(g.vertices, sf::RenderStates(g.blend, sf::Transform::Identity, g.texture, nullptr));
            ++batch.draws;
            drew = true;
        }
        // Clearing keeps the storage, and the group becomes a spare for groupFor to reuse.
        g.vertices.clear();
        clearAreas(g);
    }
    batch.used = 0;
    if (drew) ++batch.flushes;
}

void flushLabelsUnder(KivaLabelBatch& batch, const sf::FloatRect& area) {
    // One overlap flushes the whole batch, because the overlapping group's pieces may themselves
    // lie over earlier groups. With no overlap everything stays gathered.
    for (std::size_t i = 0; i < batch.used; ++i)
        if (groupOverlaps(batch.groups[i], area)) {
            flushLabelBatch(batch);
            return;
        }
}

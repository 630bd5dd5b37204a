/*
 * Turns the text of a graphic spec into sprites on a render target and works out where such a
 * graphic lands. A draw call parses the text, asks the texture store for the image, cuts the
 * source rectangle from it and then follows the placement number: 13 is a nine-slice, 10 a tiled
 * fill, and the others a single sprite. Where a design size applies, the layout is done at that
 * size and then stretched onto the real rectangle about its top left corner. Nothing is kept
 * between calls, and a missing store, path or texture means that nothing is drawn. The bounds and
 * coordinate helpers work without a texture, from the spec and sizes alone.
 */
#include "widgets/graphic_draw.hpp"

#include "widgets/graphic_line.hpp"
#include "widgets/widget_clip.hpp"
#include "world/texture_store.hpp"

#include <SFML/Graphics/Sprite.hpp>

#include <algorithm>
#include <cmath>

namespace {

// Maps points and scales from the design-size layout to the real rectangle. The corner is the
// fixed point: with corner.x 100 and pair.x 2, a point at 110 lands at 120. While `on` is false
// both methods return their input, so callers can apply them without a test.
struct Stretch {
    bool on = false;
    sf::Vector2f pair{1.f, 1.f};
    sf::Vector2f corner;
    sf::Vector2f apply(sf::Vector2f p) const {
        if (!on) return p;
        return {(p.x - corner.x) * pair.x + corner.x, (p.y - corner.y) * pair.y + corner.y};
    }
    sf::Vector2f scale(sf::Vector2f s) const { return on ? sf::Vector2f(s.x * pair.x, s.y * pair.y) : s; }
};

// Halves go away from zero on both sides, so 2.5 gives 3 and -2.5 gives -3, and opposite offsets
// stay symmetrical.
float roundAway(float v) { return v < 0.f ? -std::round(-v) : std::round(v); }

// The offset must be scaled once. When the design stretch is on it stays in design units, because
// Stretch multiplies it later; otherwise it is scaled here by rect over base, so an offset of 10
// for a base width of 100 becomes 20 in a rect 200 wide. offsetBase wins over designSize, and a
// missing or non-positive base leaves the offset as written. The result is rounded to whole units.
sf::Vector2f drawOffset(const KivaGraphicSpec& spec, const sf::FloatRect& rect, bool designApplied,
                        std::optional<sf::Vector2f> designSize, std::optional<sf::Vector2f> offsetBase) {
    float ox = static_cast<float>(spec.offsetX), oy = static_cast<float>(spec.offsetY);
    const std::optional<sf::Vector2f> base = offsetBase ? offsetBase : designSize;
    if (!designApplied && base && base->x > 0.f && base->y > 0.f && rect.width > 0.f && rect.height > 0.f) {
        ox = ox * rect.width / base->x;
        oy = oy * rect.height / base->y;
    }
    return {roundAway(ox), roundAway(oy)};
}

// The source rectangle of step 4; false when there is nothing to draw.
bool sourceRect(const KivaGraphicSpec& spec, const sf::Texture& tex, sf::IntRect& out) {
    if (spec.cropX < 0 || spec.cropY < 0) return false;
    // Signed 64-bit sizes let `texLen - origin` go negative when the crop starts past the edge; in
    // SFML's unsigned type it would wrap to a huge length.
    const long long tw = tex.getSize().x, th = tex.getSize().y;
    // A crop length of 0 or less means the whole texture length, and what remains after the origin
    // caps it. With a texture of 64 and an origin of 48, a crop of 32 yields 16; with an origin of
    // 64 the rest is 0 and the caller gives up.
    auto axis = [](long long texLen, long long origin, long long crop) {
        const long long wanted = crop > 0 ? crop : texLen;
        const long long rest = texLen - origin;
        return rest < wanted ? rest : std::max(wanted, 1LL);
    };
    const long long w = axis(tw, spec.cropX, spec.cropW), h = axis(th, spec.cropY, spec.cropH);
    // A crop at or past the image's edge leaves nothing to draw.
    if (w <= 0 || h <= 0) return false;
    out = sf::IntRect(spec.cropX, spec.cropY, static_cast<int>(w), static_cast<int>(h));
    return true;
}

// Sends sprites to the target, through the clip helper when there is a clip. It holds the target
// by reference, so it must not outlive the draw call.
struct SpriteSink {
    sf::RenderTarget& target;
    std::optional<sf::FloatRect> clip;
    float margin;
    void draw(const sf::Sprite& sprite) {
        if (!clip) {
            target.draw(sprite);
            return;
        }
        sf::FloatRect c = *clip;
        // The margin grows the clip on all four sides: with 2, a 10 by 10 clip at (5, 5) becomes
        // 14 by 14 at (3, 3). Without a clip it has no effect.
        if (margin > 0.f) c = {c.left - margin, c.top - margin, c.width + 2.f * margin, c.height + 2.f * margin};
        drawWidgetClipped(target, c, [&] { target.draw(sprite); });
    }
};

// `shown` scales the drawn insets: the whole graphic shown smaller or larger
// than laid out, corners included.
void nineAxis(float srcLen, float dstLen, float startInset, float endInset, float& a, float& b, float& da, float& db,
              float shown = 1.f) {
    a = std::max(startInset, 0.f);
    b = std::max(endInset, 0.f);
    // Insets that overlap in the source share its length in proportion, leaving no middle: 8 and
    // 12 on a length of 10 become 4 and 6. Taking b as the remainder keeps the sum exact despite
    // the floor.
    if (srcLen < a + b && a + b > 0.f) {
        a = std::floor(srcLen * a / (a + b));
        b = srcLen - a;
    }
    da = a * shown;
    db = b * shown;
    // The same sharing for a destination too short for both corners: 10 and 10 in 15 become 7 and
    // 8. Only the drawn sizes shrink; a and b still name the full source corners.
    if (dstLen < da + db && da + db > 0.f) {
        const float sum = da + db;
        da = std::floor(da * dstLen / sum);
        db = std::max(dstLen - da, 0.f);
    }
}

// Splits source and destination at four boundaries per axis and draws up to nine cells. Corners
// keep their inset size times `shown`, while edges and middle stretch to fill what is left.
void drawNine(SpriteSink& sink, const sf::Texture& tex, const sf::IntRect& src, const sf::FloatRect& rect,
              const KivaGraphicSpec& spec, std::uint8_t alpha, sf::Vector2f shown = {1.f, 1.f}) {
    const float sw = static_cast<float>(src.width), sh = static_cast<float>(src.height);
    float a, b, da, db, c, d, dc, dd;
    nineAxis(sw, rect.width, static_cast<float>(spec.insetLeft), static_cast<float>(spec.insetRight), a, b, da, db,
             shown.x);
    nineAxis(sh, rect.height, static_cast<float>(spec.insetTop), static_cast<float>(spec.insetBottom), c, d, dc, dd,
             shown.y);
    const float sx[4] = {0.f, a, sw - b, sw};
    const float sy[4] = {0.f, c, sh - d, sh};
    // The far edge is rounded from left plus width, not from a rounded width, so rectangles that
    // share an edge meet on the same pixel. Left 10.4 and width 20.4 give 10 and 31, and a
    // neighbour starting at 30.8 also starts at 31.
    const float x0 = std::round(rect.left), x3 = std::round(rect.left + rect.width);
    const float y0 = std::round(rect.top), y3 = std::round(rect.top + rect.height);
    const float dx[4] = {x0, x0 + da, x3 - db, x3};
    const float dy[4] = {y0, y0 + dc, y3 - dd, y3};
    for (int r = 0; r < 3; ++r)
        for (int col = 0; col < 3; ++col) {
            const float sW = sx[col + 1] - sx[col], sH = sy[r + 1] - sy[r];
            const float dW = dx[col + 1] - dx[col], dH = dy[r + 1] - dy[r];
            // A zero inset or a squeezed-out middle gives an empty cell. Skipping it also keeps
            // the scale below from dividing by zero.
            if (sW <= 0.f || sH <= 0.f || dW <= 0.f || dH <= 0.f) continue;
            // sx and sy count from the crop's corner, so the crop origin has to be added to reach
            // texture coordinates.
            sf::Sprite sp(tex, sf::IntRect(src.left + static_cast<int>(sx[col]), src.top + static_cast<int>(sy[r]),
                                           static_cast<int>(sW), static_cast<int>(sH)));
            sp.setPosition(dx[col], dy[r]);
            sp.setScale(dW / sW, dH / sH);
            sp.setColor(sf::Color(255, 255, 255, alpha));
            sink.draw(sp);
        }
}

}  // namespace

// Tells whether a graphic is laid out at its design size and then stretched, and by how much: a
// design of 100 by 50 in a rect of 200 by 50 gives (2, 1). On false the scale is (1, 1). True
// implies that designSize holds a value, which callers rely on when they dereference it.
bool graphicDesignScale(std::string_view specText, const sf::FloatRect& rect, std::optional<sf::Vector2f> designSize,
                        sf::Vector2f& scale) {
    scale = {1.f, 1.f};
    if (!designSize || designSize->x <= 0.f || designSize->y <= 0.f) return false;
    // A difference under half a unit on both axes counts as the same size, so rounding noise does
    // not trigger a stretch.
    if (std::fabs(rect.width - designSize->x) < 0.5f && std::fabs(rect.height - designSize->y) < 0.5f) return false;
    KivaGraphicSpec spec;
    parseGraphicSpec(specText, spec);
    if (spec.path.empty() || !placementUsesScale(spec.placement)) return false;
    scale = {rect.width / designSize->x, rect.height / designSize->y};
    return true;
}

// Counts the tiles that cover the box, enlarging them until the count fits kMaxGraphicTiles.
// Callers must draw with the returned tile size, which may exceed the one they passed.
KivaTileGrid graphicTileGrid(float boxW, float boxH, float tileW, float tileH) {
    KivaTileGrid g{std::max(tileW, 1.f), std::max(tileH, 1.f), 0, 0};
    for (;;) {
        const double cols = std::ceil(boxW / g.tileW), rows = std::ceil(boxH / g.tileH);
        // Written as a negated test so that NaN is caught along with an empty box; the counts then
        // stay 0.
        if (!(cols > 0) || !(rows > 0)) return g;
        if (cols * rows <= kMaxGraphicTiles) {
            g.cols = static_cast<int>(cols);
            g.rows = static_cast<int>(rows);
            return g;
        }
        // Growing both sides by the square root of the excess cuts the count by about that excess:
        // four times the limit doubles each side. Since ceil can leave the count just above the
        // limit, the minimum of 1.01 makes sure the loop still advances.
        const auto grow = static_cast<float>(std::max(std::sqrt(cols * rows / kMaxGraphicTiles), 1.01));
        g.tileW *= grow;
        g.tileH *= grow;
    }
}

void drawGraphic(sf::RenderTarget& target, std::string_view specText, const sf::FloatRect& rect,
                 KivaTextureStore* store, std::optional<sf::FloatRect> clipRect, float clipMargin, std::uint8_t alpha,
                 std::optional<sf::Vector2f> designSize, std::optional<sf::Vector2f> offsetBase) {
    if (!store || alpha == 0 || rect.width <= 0.f || rect.height <= 0.f) return;
    KivaGraphicSpec spec;
    parseGraphicSpec(specText, spec);
    if (spec.path.empty()) return;
    Stretch st;
    st.corner = {rect.left, rect.top};
    st.on = graphicDesignScale(specText, rect, designSize, st.pair);
    // With the stretch on, layout happens in a design-size box at the rect's corner, and st maps
    // the result onto the rect afterwards. Otherwise the box is the rect itself.
    const sf::FloatRect box = st.on ? sf::FloatRect(rect.left, rect.top, designSize->x, designSize->y) : rect;
    const sf::Vector2f off = drawOffset(spec, rect, st.on, designSize, offsetBase);
    const sf::Texture* tex = textureForPath(*store, spec.path);
    if (!tex) return;
    sf::IntRect src;
    if (!sourceRect(spec, *tex, src)) return;
    SpriteSink sink{target, clipRect, clipMargin};
    const sf::Color tint(255, 255, 255, alpha);
    const float sw = static_cast<float>(src.width), sh = static_cast<float>(src.height);
    const float s = static_cast<float>(clampGraphicScale(spec.scale)) / 100.f;
    // The nine-slice works on the real rect and bypasses box, offset and stretch, so its corners
    // are not distorted.
    if (spec.placement == 13) {
        drawNine(sink, *tex, src, rect, spec, alpha);
        return;
    }
    if (spec.placement == 10) {
        const KivaTileGrid grid = graphicTileGrid(box.width, box.height, std::max(sw * s, 1.f), std::max(sh * s, 1.f));
        const float tw = grid.tileW, th = grid.tileH;
        // Derived from the grid's tile size rather than from s, because the grid may have enlarged
        // the tiles.
        const sf::Vector2f tileScale(tw / sw, th / sh);
        const float ax = box.left + off.x, ay = box.top + off.y;
        const int cols = grid.cols, rows = grid.rows;
        if (cols <= 0 || rows <= 0) return;
        // Whole tiles are drawn, so the last column and row can run past the box unless clipRect
        // cuts them: tiles of 30 in a box of 100 take 4 columns and reach 120.
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                const bool flipX = spec.tileMode == 1 && (c % 2) == 1;
                const bool flipY = spec.tileMode == 1 && (r % 2) == 1;
                // A negative scale mirrors a sprite about its position, so a flipped tile starts
                // one tile further on and draws back into its cell. With tw 32, column 1 is placed
                // at ax + 64 and covers ax + 32 to ax + 64.
                sf::Vector2f pos(ax + static_cast<float>(c) * tw + (flipX ? tw : 0.f),
                                 ay + static_cast<float>(r) * th + (flipY ? th : 0.f));
                sf::Sprite sp(*tex, src);
                sp.setPosition(st.apply(pos));
                sp.setScale(st.scale({flipX ? -tileScale.x : tileScale.x, flipY ? -tileScale.y : tileScale.y}));
                sp.setColor(tint);
                sink.draw(sp);
            }
        return;
    }
    sf::Vector2f pos, scale;
    switch (spec.placement) {
        // Cases 11 and 12 measure against the real rect, not the box. They depend on
        // placementUsesScale refusing them, or the stretch below would be applied on top.
        case 11:
            scale = {rect.width / sw, rect.height / sh};
            pos = {rect.left, rect.top};
            break;
        case 12: {
            // The smaller ratio makes the whole image fit with its proportions kept; the spare
            // room stays at the right or bottom, as the position is the top left corner.
            const float k = std::min(rect.width / sw, rect.height / sh);
            scale = {k, k};
            pos = {rect.left, rect.top};
            break;
        }
        case 0:
            // Exact puts the image at its offset from the box corner.
            scale = {s, s};
            pos = {box.left + off.x, box.top + off.y};
            break;
        default: {
            const int p = spec.placement;
            const float w = sw * s, h = sh * s;
            // Placements 1 to 9 read as a 3 by 3 grid, row by row: 6 gives column 2 and row 1, the
            // right edge at middle height. An image larger than the box gets a negative shift, so
            // a width of 140 centred in 100 starts 20 to the left.
            const int col = (p - 1) % 3, row = (p - 1) / 3;
            float x = box.left, y = box.top;
            if (col == 1) x += (box.width - w) / 2.f;
            if (col == 2) x += box.width - w;
            if (row == 1) y += (box.height - h) / 2.f;
            if (row == 2) y += box.height - h;
            scale = {s, s};
            pos = {x, y};
            break;
        }
    }
    if (placementUsesOffset(spec.placement)) pos += off;
    sf::Sprite sp(*tex, src);
    sp.setPosition(st.apply(pos));
    sp.setScale(st.scale(scale));
    sp.setColor(tint);
    sink.draw(sp);
}

// Draws a graphic laid out for ownSize inside a rect of another size. Other placements pass
// ownSize on as both design size and offset base; a nine-slice instead gets its corners scaled. A
// non-positive ownSize also takes the first path, which ignores it and avoids dividing by zero
// here.
void drawGraphicShownFrom(sf::RenderTarget& target, std::string_view specText, const sf::FloatRect& rect,
                          KivaTextureStore* store, std::optional<sf::FloatRect> clipRect, std::uint8_t alpha,
                          sf::Vector2f ownSize) {
    KivaGraphicSpec spec;
    parseGraphicSpec(specText, spec);
    if (spec.placement != 13 || ownSize.x <= 0.f || ownSize.y <= 0.f) {
        drawGraphic(target, specText, rect, store, clipRect, 0.f, alpha, ownSize, ownSize);
        return;
    }
    // A 9-slice keeps its corners whatever its size: shown smaller, they shrink with it.
    if (!store || alpha == 0 || rect.width <= 0.f || rect.height <= 0.f || spec.path.empty()) return;
    const sf::Texture* tex = textureForPath(*store, spec.path);
    sf::IntRect src;
    if (!tex || !sourceRect(spec, *tex, src)) return;
    SpriteSink sink{target, clipRect, 0.f};
    // With an own width of 200 shown in 100 the factor is 0.5, so a 16 wide corner is drawn 8
    // wide.
    drawNine(sink, *tex, src, rect, spec, alpha, {rect.width / ownSize.x, rect.height / ownSize.y});
}

// Shows the cropped image alone, centred, without regard to placement, offset or scale in the
// spec.
void drawGraphicPreview(sf::RenderTarget& target, std::string_view specText, const sf::FloatRect& rect,
                        KivaTextureStore* store, std::optional<sf::FloatRect> clipRect) {
    if (rect.width <= 0.f || rect.height <= 0.f || !store) return;
    KivaGraphicSpec spec;
    parseGraphicSpec(specText, spec);
    if (spec.path.empty()) return;
    const sf::Texture* tex = textureForPath(*store, spec.path);
    if (!tex) return;
    sf::IntRect src;
    if (!sourceRect(spec, *tex, src)) return;
    const float sw = static_cast<float>(src.width), sh = static_cast<float>(src.height);
    // The 1 in the list stops small images from being enlarged. A 200 by 100 image in a 50 by 50
    // rect gets 0.25 and is drawn 50 by 25, while a 16 by 16 one keeps its size.
    const float k = std::min({rect.width / sw, rect.height / sh, 1.f});
    sf::Sprite sp(*tex, src);
    sp.setScale(k, k);
    sp.setPosition(rect.left + (rect.width - sw * k) / 2.f, rect.top + (rect.height - sh * k) / 2.f);
    SpriteSink sink{target, clipRect, 0.f};
    sink.draw(sp);
}

// Estimates the area a graphic covers, cut to the rect, or nullopt when nothing falls inside. No
// texture is consulted, so the crop size stands for the image size even if the crop reaches past
// the image.
std::optional<sf::FloatRect> graphicBounds(std::string_view specText, const sf::FloatRect& rect,
                                           std::optional<sf::Vector2f> designSize,
                                           std::optional<sf::Vector2f> offsetBase) {
    if (rect.width <= 0.f || rect.height <= 0.f) return std::nullopt;
    sf::Vector2f pair;
    if (graphicDesignScale(specText, rect, designSize, pair)) {
        // Solves the case at design size, then stretches the answer. Passing no design size makes
        // the inner call skip this branch, so it recurses once. With rect.left 10 and a factor of
        // 2, inner bounds at 30 and 40 wide become 50 and 80 wide.
        auto b =
            graphicBounds(specText, {rect.left, rect.top, designSize->x, designSize->y}, std::nullopt, std::nullopt);
        if (!b) return std::nullopt;
        return sf::FloatRect((b->left - rect.left) * pair.x + rect.left, (b->top - rect.top) * pair.y + rect.top,
                             b->width * pair.x, b->height * pair.y);
    }
    KivaGraphicSpec spec;
    parseGraphicSpec(specText, spec);
    if (spec.path.empty()) return std::nullopt;
    const sf::Vector2f off = drawOffset(spec, rect, false, designSize, offsetBase);
    // Rectangles that merely touch do not intersect in SFML, so a graphic pushed right up to the
    // edge yields nullopt.
    auto cut = [&](sf::FloatRect r) -> std::optional<sf::FloatRect> {
        sf::FloatRect out;
        if (!r.intersects(rect, out)) return std::nullopt;
        return out;
    };
    if (spec.placement == 10) return cut({rect.left + off.x, rect.top + off.y, rect.width, rect.height});
    if (spec.placement == 11 || spec.placement == 13) return rect;
    // Without a full crop size the image's extent is unknown here, so the whole rect is the
    // answer.
    if (spec.cropW <= 0 || spec.cropH <= 0) return rect;
    const float cw = static_cast<float>(spec.cropW), ch = static_cast<float>(spec.cropH);
    float w, h, x = rect.left, y = rect.top;
    if (spec.placement == 12) {
        const float k = std::min(rect.width / cw, rect.height / ch);
        w = cw * k;
        h = ch * k;
    } else {
        const float s = static_cast<float>(clampGraphicScale(spec.scale)) / 100.f;
        w = cw * s;
        h = ch * s;
        if (spec.placement >= 1 && spec.placement <= 9) {
            const int col = (spec.placement - 1) % 3, row = (spec.placement - 1) / 3;
            if (col == 1) x += (rect.width - w) / 2.f;
            if (col == 2) x += rect.width - w;
            if (row == 1) y += (rect.height - h) / 2.f;
            if (row == 2) y += rect.height - h;
        }
    }
    return cut({x + off.x, y + off.y, w, h});
}

// Finds the source coordinate shown at destination position p along one nine-slice axis, D being
// the drawn length, S the source length, and i and j the start and end insets. For S 30, D 100 and
// insets of 10, p 5 gives 5, p 50 gives 15 and p 95 gives 25. It shares nineAxis with the drawing
// so both agree on shrunken corners. p is expected within 0 to D and is not clamped.
float nineSliceSourceCoord(float p, float D, float S, float i, float j) {
    float a, b, da, db;
    nineAxis(S, D, i, j, a, b, da, db);
    if (p < da) return da > 0.f ? p / da * a : 0.f;
    if (p >= D - db) return db > 0.f ? S - b + b * (p - (D - db)) / db : S - b;
    const float mid = D - da - db;
    return mid > 0.f ? a + (S - b - a) * (p - da) / mid : a;
}

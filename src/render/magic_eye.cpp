/*
 * Turns a list of reported tile positions into squares drawn over the minimap and the full map,
 * and adds the minimap window's top-left tile to the spell's words. applyMagicEye parses a body,
 * converts window-relative points to map tiles and stores them in the view with the time; the draw
 * functions read that view until it is cleared or its expiry passes. Drawing and conversion share
 * one set of geometry helpers, so the window that is drawn and the origin that is sent or added
 * come from the same formula. A map without a loaded image gives size (0, 0), which stops both
 * storing and drawing.
 */
#include "render/magic_eye.hpp"

#include <SFML/Graphics/RenderTarget.hpp>

#include <algorithm>
#include <cmath>

#include "base/colour_table.hpp"
#include "base/text_util.hpp"
#include "net/reply_parsers.hpp"
#include "platform/text_trim.hpp"
#include "widgets/rect_draw.hpp"
#include "world/local_walk_state.hpp"
#include "world/map_file.hpp"

namespace {

constexpr int kMinimapSpan = 80;  // the minimap window's largest side, texture pixels
constexpr std::string_view kWords = "dem vix";
// Where a scaled map picture starts past the zone's centring: a pixel's
// centre then never falls on a texel's edge, where a window drawn into its
// image and drawn straight could each take the other neighbour.
constexpr float kTexelEdgeNudge = 1.f / 64.f;

// Leading blanks, an optional '-', then digits to the end of the field,
// within 32 bits.
bool parseBlankPaddedInt(std::string_view field, std::int32_t& out) {
    const std::string_view number = trimmedView(field, " ", {});
    long long value = 0;
    std::size_t used = 0;
    // A leading '+' is refused here, and comparing the used length with the field's size makes
    // "12a" fail instead of reading as 12.
    if (number.starts_with('+') || !readLeadingInteger(number, value, &used, {}) || used != number.size() ||
        value < INT32_MIN || value > INT32_MAX)
        return false;
    out = static_cast<std::int32_t>(value);
    return true;
}

// Keeps a window of span pixels inside the side: with side 200 and span 80, a start of 150 becomes
// 120. The early 0 also keeps std::clamp from getting an upper bound below its lower one.
int clampStart(int start, int side, int span) {
    const int room = side - span;
    return room < 1 ? 0 : std::clamp(start, 0, room);
}

void drawSquare(sf::RenderTarget& target, sf::Vector2f topLeft, float side) {
    drawOutlinedRect(target, {topLeft, {side, side}}, kivaColour("sighting.fill"), kivaColour("sighting.outline"), 1.f);
}

}  // namespace

// The result is at least 1, so callers can divide by it even for a map with no size.
float mapTileSide(int tiles) { return tiles < 2 ? 1.f : static_cast<float>(tiles); }

sf::Vector2u mapImageSize(const KivaMap& map) {
    if (!map.fullImageLoaded || !map.fullImage) return {0, 0};
    return map.fullImage->getSize();
}

// The smaller of the two ratios makes the whole image fit with 2 pixels free on each side. A
// 400x100 image in a 204x104 zone gets min(100/100, 200/400) = 0.5. Both image sides must be above
// 0, as they are divisors; the floor of 4 keeps the scale positive in a tiny zone.
KivaFullMapFit fullMapFit(const sf::FloatRect& zone, sf::Vector2u imageSize) {
    const float tw = static_cast<float>(imageSize.x), th = static_cast<float>(imageSize.y);
    KivaFullMapFit fit;
    fit.scale = std::min(std::max(zone.height - 4.f, 4.f) / th, std::max(zone.width - 4.f, 4.f) / tw);
    fit.origin = {zone.left + (zone.width - tw * fit.scale) * 0.5f + kTexelEdgeNudge,
                  zone.top + (zone.height - th * fit.scale) * 0.5f + kTexelEdgeNudge};
    return fit;
}

// Same fit with a margin of 4 pixels: an 80x80 window in a 168x168 zone gets scale 2. The viewport
// must not be empty, so callers test it first.
KivaMinimapPlacement minimapPlacement(const sf::FloatRect& zone, const sf::IntRect& viewport) {
    KivaMinimapPlacement p;
    const float vw = static_cast<float>(viewport.width), vh = static_cast<float>(viewport.height);
    p.scale = std::min(std::max(zone.height - 8.f, 8.f) / vh, std::max(zone.width - 8.f, 8.f) / vw);
    p.origin = {zone.left + (zone.width - vw * p.scale) * 0.5f + kTexelEdgeNudge,
                zone.top + (zone.height - vh * p.scale) * 0.5f + kTexelEdgeNudge};
    return p;
}

// Centres the window on the player, then pushes it back inside the image. With a 200-pixel image
// for 100 tiles, a player at tile 50 is at pixel 100 and the window starts at 60; at tile 95 the
// start of 150 is held at 120.
sf::IntRect minimapViewport(const KivaMap& map, int tw, int th, sf::Vector2f player) {
    const int width = std::min(tw, kMinimapSpan), height = std::min(th, kMinimapSpan);
    if (tw < 1 || th < 1 || width < 1 || height < 1) return {};
    const double px = static_cast<double>(tw) * player.x / mapTileSide(map.width);
    const double py = static_cast<double>(th) * player.y / mapTileSide(map.height);
    // Far-off or broken positions are held within int before clamping.
    const auto floorTo = [](double v) {
        // NaN needs its own branch because std::clamp would pass it on, and converting it to int
        // is undefined.
        return std::isnan(v) ? 0 : static_cast<int>(std::clamp(std::floor(v), -1e9, 1e9));
    };
    // The 0.001 keeps a start that rounding left just under a whole pixel from dropping to the
    // pixel before.
    const int left = floorTo(px - width * 0.5 + 0.001), top = floorTo(py - height * 0.5 + 0.001);
    return {clampStart(left, tw, width), clampStart(top, th, height), width, height};
}

sf::Vector2i magicEyeOriginTile(const KivaMap& map, sf::Vector2f player) {
    const sf::Vector2u size = mapImageSize(map);
    if (size.x == 0 || size.y == 0) return {0, 0};
    const int tw = static_cast<int>(size.x), th = static_cast<int>(size.y);
    const sf::IntRect v = minimapViewport(map, tw, th, player);
    // The float tile side comes first, so nothing is cut off before the floor: 100 tiles * 60 /
    // 200 pixels gives tile 30.
    return {static_cast<int>(std::floor(mapTileSide(map.width) * v.left / tw)),
            static_cast<int>(std::floor(mapTileSide(map.height) * v.top / th))};
}

// Reads "x:y:x:y", so "3:4:5:6" gives (3, 4) and (5, 6). Only ':' ends a number; ';' is skipped
// just ahead of a pair, as in "3:4:;5:6". Pairs read before a bad one are kept.
std::vector<sf::Vector2i> parseMagicEyePoints(std::string_view body) {
    std::vector<sf::Vector2i> points;
    std::size_t at = 0;
    while (true) {
        while (at < body.size() && (body[at] == ':' || body[at] == ';')) ++at;
        if (at >= body.size()) break;
        const std::size_t xEnd = body.find(':', at);
        if (xEnd == std::string_view::npos) break;
        std::int32_t x = 0, y = 0;
        if (!parseBlankPaddedInt(body.substr(at, xEnd - at), x)) break;
        const std::size_t yEnd = body.find(':', xEnd + 1);
        const std::size_t yLength = yEnd == std::string_view::npos ? std::string_view::npos : yEnd - xEnd - 1;
        if (!parseBlankPaddedInt(body.substr(xEnd + 1, yLength), y)) break;
        points.emplace_back(x, y);
        if (yEnd == std::string_view::npos || yEnd + 1 >= body.size()) break;
        at = yEnd + 1;
    }
    return points;
}

void applyMagicEye(KivaMagicEyeView& view, std::string_view body, const KivaMap& map, sf::Vector2f player,
                   std::uint64_t now) {
    // Clearing comes first, so a body without points or a map without an image also ends the
    // previous view.
    clearMagicEyeState(view);
    std::vector<sf::Vector2i> points = parseMagicEyePoints(body);
    if (points.empty()) return;
    const sf::Vector2u size = mapImageSize(map);
    if (size.x < 1 || size.y < 1) return;
    // The points count as offsets from the minimap window only if all lie in 0 to 79 on both axes;
    // a single one outside leaves the whole list as map tiles. With origin (30, 10), a lone (5, 6)
    // is stored as (35, 16).
    const bool relative = std::all_of(points.begin(), points.end(), [](const sf::Vector2i& p) {
        return p.x >= 0 && p.x < kMinimapSpan && p.y >= 0 && p.y < kMinimapSpan;
    });
    if (relative) {
        const sf::Vector2i origin = magicEyeOriginTile(map, player);
        for (sf::Vector2i& p : points) p += origin;
    }
    view.points = std::move(points);
    view.receivedAtMs = now;
    view.moveExpireAtMs = 0;
}

void clearMagicEyeState(KivaMagicEyeView& view) {
    view.points.clear();
    view.receivedAtMs = 0;
    view.moveExpireAtMs = 0;
}

// Without an armed expiry the view stays live until it is cleared or replaced.
bool isMagicEyeViewLive(const KivaMagicEyeView& view, std::uint64_t now) {
    return !view.points.empty() && view.receivedAtMs != 0 && (view.moveExpireAtMs == 0 || now < view.moveExpireAtMs);
}

void startMagicEyeMoveExpiry(KivaMagicEyeView& view, std::uint64_t now, int timeoutSeconds) {
    if (view.points.empty() || view.receivedAtMs == 0) return;
    if (timeoutSeconds <= 0) {
        clearMagicEyeState(view);
        return;
    }
    // Only the first call arms the expiry, so further calls do not extend it: 30 seconds from 5000
    // ends at 35000. The cast widens before multiplying.
    if (view.moveExpireAtMs == 0) view.moveExpireAtMs = now + static_cast<std::uint64_t>(timeoutSeconds) * 1000u;
}

void expireMagicEyeIfDue(KivaMagicEyeView& view, std::uint64_t now) {
    if (view.moveExpireAtMs != 0 && now >= view.moveExpireAtMs) clearMagicEyeState(view);
}

void drawMagicEyeOnMinimap(sf::RenderTarget& target, const KivaMap& map, sf::Vector2f player, const sf::FloatRect& zone,
                           const KivaMagicEyeView& view, std::uint64_t now) {
    if (!isMagicEyeViewLive(view, now)) return;
    const sf::Vector2u size = mapImageSize(map);
    if (size.x < 1 || size.y < 1) return;
    const int tw = static_cast<int>(size.x), th = static_cast<int>(size.y);
    // The window follows the player's current position while the points stay fixed in tiles, so
    // the squares shift as the player moves.
    const sf::IntRect v = minimapViewport(map, tw, th, player);
    if (v.width < 1 || v.height < 1) return;
    const KivaMinimapPlacement place = minimapPlacement(zone, v);
    const float side = std::max(place.scale * 1.2f, 2.f);
    for (const sf::Vector2i& p : view.points) {
        const float px = static_cast<float>(p.x) * tw / mapTileSide(map.width);
        const float py = static_cast<float>(p.y) * th / mapTileSide(map.height);
        // Right and bottom edges are exclusive, so a point exactly on them is skipped.
        if (px < v.left || py < v.top || px >= v.left + v.width || py >= v.top + v.height) continue;
        drawSquare(target,
                   {(px - v.left) * place.scale + place.origin.x - side / 2.f,
                    (py - v.top) * place.scale + place.origin.y - side / 2.f},
                   side);
    }
}

void drawMagicEyeOnFullMap(sf::RenderTarget& target, const KivaMap& map, const sf::FloatRect& zone,
                           const KivaMagicEyeView& view, std::uint64_t now) {
    if (!isMagicEyeViewLive(view, now)) return;
    const sf::Vector2u size = mapImageSize(map);
    if (size.x < 1 || size.y < 1) return;
    // The binding goes by member order: scale must stay ahead of origin in KivaFullMapFit.
    const auto [scale, origin] = fullMapFit(zone, size);
    drawMagicEyePoints(target, view, map, size, scale, origin,
                       {origin.x, origin.y, static_cast<float>(size.x) * scale, static_cast<float>(size.y) * scale});
}

// Does not test whether the view is live; the caller must. Clipping looks at the square's centre
// only, so a square may reach half its side past the clip. The side is 1.2 image pixels at the
// given scale, but at least 2.
void drawMagicEyePoints(sf::RenderTarget& target, const KivaMagicEyeView& view, const KivaMap& map,
                        sf::Vector2u textureSize, float scale, sf::Vector2f origin, const sf::FloatRect& clip) {
    const float side = std::max(scale * 1.2f, 2.f);
    const float tw = static_cast<float>(textureSize.x), th = static_cast<float>(textureSize.y);
    for (const sf::Vector2i& p : view.points) {
        const float cx = tw * static_cast<float>(p.x) / mapTileSide(map.width) * scale + origin.x;
        if (cx < clip.left || cx >= clip.left + clip.width) continue;
        const float cy = th * static_cast<float>(p.y) / mapTileSide(map.height) * scale + origin.y;
        if (cy < clip.top || cy >= clip.top + clip.height) continue;
        drawSquare(target, {cx - side / 2.f, cy - side / 2.f}, side);
    }
}

bool isMagicEyeWords(std::string_view text) { return trimmedView(text, " \t", " \t") == kWords; }

// The origin follows the words without a blank, as in "dem vix30:10", and blanks around the input
// are lost. The result no longer matches isMagicEyeWords, so a second pass leaves it unchanged.
std::string buildMagicEyeWords(std::string_view text, const KivaMagicEyeContext& context) {
    if (!isMagicEyeWords(text)) return std::string(text);
    const sf::Vector2i origin = context.map ? magicEyeOriginTile(*context.map, context.player) : sf::Vector2i{};
    return std::string(kWords) + std::to_string(origin.x) + ":" + std::to_string(origin.y);
}

// Tests only that the view pointer is set, not that the view is live, so the caller must pass a
// context for live views only.
std::string expandMagicEyeWords(std::string_view text, const KivaMagicEyeContext* context) {
    if (context && context->view && isMagicEyeWords(text)) return buildMagicEyeWords(text, *context);
    return std::string(text);
}

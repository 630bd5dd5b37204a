/*
 * Draws the minimap and the full map, and hooks both into the structures that describe a frame.
 * fillMapPanelDrawers stores the panel drawers and a digest of what they show in the draw context;
 * fillMagicEyeOverlays gives the frame inputs separate drawers for the squares on top. Both panels
 * turn the player's map position into texture pixels, then into screen pixels, and hold the marker
 * inside the picture. A null map is drawn as an empty one, which leaves a bare frame, while the
 * overlays are skipped without a map.
 */
#include "game/events/map_panels.hpp"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Sprite.hpp>

#include <algorithm>
#include <bit>
#include <cstdint>

#include "base/text_util.hpp"
#include "render/magic_eye.hpp"
#include "game/game.hpp"
#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/game_frame.hpp"
#include "ui/runtime/surfaces/digest_fold.hpp"
#include "widgets/rect_draw.hpp"
#include "world/map_file.hpp"

namespace {

void drawBox(sf::RenderTarget& target, sf::Vector2f position, sf::Vector2f size, sf::Color fill, sf::Color outline,
             float thickness) {
    drawOutlinedRect(target, {position, size}, fill, outline, thickness);
}

// A marker's edge, kept inside the drawn image: the far bound first, then the near one.
float heldInside(float edge, float start, float length, float side) {
    // With start 10, length 100 and side 4, an edge at 109 is pulled back to 106, so the marker's
    // far side ends at 110.
    if (edge > start + length - side) edge = start + length - side;
    // The near bound comes last so that it wins when the marker is larger than the image: the far
    // bound then lies before start, and the marker is put at start.
    return std::max(edge, start);
}

const KivaMap& mapOrEmpty(const KivaMap* map) {
    static const KivaMap kNoMap;
    return map ? *map : kNoMap;
}

// All both map panels draw: the map's picture and grid size, and with a
// picture the player's drawn position to the last bit, as his square and the
// minimap's window follow it between cells too.
std::uint64_t mapPanelsDigest(const KivaMap& map, sf::Vector2f player) {
    KivaDigestFold f;
    f.add(map.loadStamp);
    f.addInt(map.width);
    f.addInt(map.height);
    const sf::Vector2u size = mapImageSize(map);
    f.addInt(size.x);
    f.addInt(size.y);
    // Without a picture the panels draw a frame alone, so the player's walking is kept out of the
    // digest.
    if (size.x > 0 && size.y > 0) {
        f.add(std::bit_cast<std::uint32_t>(player.x));
        f.add(std::bit_cast<std::uint32_t>(player.y));
    }
    return f.h;
}

}  // namespace

void drawMinimapPanel(sf::RenderTarget& target, const KivaMap& map, sf::Vector2f player, const sf::FloatRect& zone) {
    const sf::Color fill(0, 0, 0, 150), outline(180, 150, 80, 200);
    const sf::Vector2u size = mapImageSize(map);
    const int tw = static_cast<int>(size.x), th = static_cast<int>(size.y);
    const sf::IntRect v = minimapViewport(map, tw, th, player);
    // A missing picture or an empty window ends here, before fullImage is dereferenced. The frame
    // is still drawn, at least 40 by 32, so a tiny zone stays visible.
    if (tw < 1 || th < 1 || v.width < 1 || v.height < 1) {
        drawBox(target, {zone.left, zone.top}, {std::max(zone.width, 40.f), std::max(zone.height, 32.f)}, fill, outline,
                2.f);
        return;
    }
    const KivaMinimapPlacement place = minimapPlacement(zone, v);
    const float drawnW = static_cast<float>(v.width) * place.scale, drawnH = static_cast<float>(v.height) * place.scale;
    const sf::Vector2f g = place.origin;
    // The frame reaches 4 pixels past the picture on each side, hence 8 more in both sizes: a
    // window 128 wide at scale 2 is drawn 256 wide in a 264 wide frame.
    drawBox(target, {g.x - 4.f, g.y - 4.f}, {drawnW + 8.f, drawnH + 8.f}, fill, outline, 2.f);
    sf::Sprite image(*map.fullImage, v);
    image.setPosition(g);
    image.setScale(place.scale, place.scale);
    target.draw(image);
    // The marker covers one texture pixel at the drawn scale, but never less than 2 screen pixels.
    const float side = std::max(place.scale, 2.f);
    // Rescales from map units to texture pixels: where mapTileSide gives 100 and the picture is
    // 400 wide, a player at 25 stands at pixel 100.
    const float px = static_cast<float>(tw) * player.x / mapTileSide(map.width);
    const float py = static_cast<float>(th) * player.y / mapTileSide(map.height);
    // Takes off the window's own offset, scales, moves to the picture's origin and steps back half
    // a side to centre the square. With px 50, v.left 40, scale 2, origin 100 and side 2 the left
    // edge is 20 + 100 - 1 = 119.
    const float left = heldInside((px - v.left) * place.scale + g.x - side / 2.f, g.x, drawnW, side);
    const float top = heldInside((py - v.top) * place.scale + g.y - side / 2.f, g.y, drawnH, side);
    drawBox(target, {left, top}, {side, side}, sf::Color(255, 80, 60, 245), sf::Color(255, 255, 255, 200), 1.f);
}

void drawFullMapPanel(sf::RenderTarget& target, const KivaMap& map, sf::Vector2f player, const sf::FloatRect& zone) {
    // The background goes first: the picture and the marker are drawn over it, and it is what
    // remains when there is no picture.
    drawBox(target, {zone.left, zone.top}, {zone.width, zone.height}, sf::Color(16, 18, 26, 220),
            sf::Color(120, 140, 170, 255), 1.f);
    const sf::Vector2u size = mapImageSize(map);
    if (size.x < 1 || size.y < 1) return;
    const auto [scale, origin] = fullMapFit(zone, size);
    sf::Sprite image(*map.fullImage);
    image.setPosition(origin);
    image.setScale(scale, scale);
    target.draw(image);
    drawFullMapPlayerMarker(target, map, player, scale, origin, size);
}

void drawFullMapPlayerMarker(sf::RenderTarget& target, const KivaMap& map, sf::Vector2f player, float scale,
                             sf::Vector2f origin, sf::Vector2u textureSize) {
    // A little larger than one texture pixel: scale 5 gives a side of 6, while scale 1 would give
    // 1.2 and is raised to 2.
    const float side = std::max(scale * 1.2f, 2.f);
    const float tw = static_cast<float>(textureSize.x), th = static_cast<float>(textureSize.y);
    // The player's position in texture pixels, as on the minimap.
    const float px = tw * player.x / mapTileSide(map.width), py = th * player.y / mapTileSide(map.height);
    // No window offset is taken off here, unlike on the minimap, because the whole texture is
    // drawn from origin.
    const float left = heldInside(px * scale + origin.x - side / 2.f, origin.x, tw * scale, side);
    const float top = heldInside(py * scale + origin.y - side / 2.f, origin.y, th * scale, side);
    drawBox(target, {left, top}, {side, side}, sf::Color(255, 70, 50, 250), sf::Color(255, 255, 255, 230), 1.f);
}

// The drawers are stored in the very context they refer to, so ctx must stay where it is while
// they are in use; a copy of it would still read the old one. They also keep the map pointer,
// which must outlive them.
void fillMapPanelDrawers(const KivaMap* map, KivaUiGameDrawContext& ctx) {
    ctx.drawMinimap = [&ctx, map](const sf::FloatRect& zone) {
        if (sf::RenderTarget* target = drawContextTarget(ctx))
            drawMinimapPanel(*target, mapOrEmpty(map), {ctx.playerX, ctx.playerY}, zone);
    };
    ctx.drawFullMap = [&ctx, map](const sf::FloatRect& zone) {
        if (sf::RenderTarget* target = drawContextTarget(ctx))
            drawFullMapPanel(*target, mapOrEmpty(map), {ctx.playerX, ctx.playerY}, zone);
    };
    // The position is read when the digest is asked for, as in the two drawers, so digest and
    // picture follow the same ctx fields.
    ctx.mapDigest = [&ctx, map] { return mapPanelsDigest(mapOrEmpty(map), {ctx.playerX, ctx.playerY}); };
}

void fillMagicEyeOverlays(const KivaGame& game, const KivaMap* map, KivaUiGameFrameInputs& in) {
    // Without a map, window or draw context the inputs stay untouched, so the drawers below can
    // dereference their pointers unchecked.
    if (!map || !in.window || !in.drawContext) return;
    in.mapState = map;
    in.magicEyeState = &game.magicEye;
    // The position is copied now, so ctx must already hold this frame's player position when this
    // runs.
    in.playerPosition = {in.drawContext->playerX, in.drawContext->playerY};
    sf::RenderTarget* window = in.window;
    // The drawers keep plain pointers to the window, the map and the game's view; these must
    // outlive the frame inputs.
    const KivaMagicEyeView* view = &game.magicEye;
    in.drawers.drawMinimapZone = [window, map, view](const KivaUiZoneDefinition&, const sf::FloatRect& zone,
                                                     sf::Vector2f player, float) {
        // The clock is read at each draw, not when the drawer is made.
        drawMagicEyeOnMinimap(*window, *map, player, zone, *view, nowMs());
    };
    in.drawers.drawFullMapZone = [window, map, view](const KivaUiZoneDefinition&, const sf::FloatRect& zone, float) {
        drawMagicEyeOnFullMap(*window, *map, zone, *view, nowMs());
    };
}

/*
 * Draws one playfield frame from back to front: water, lower terrain, ground marks, objects,
 * items, figures, effects, upper terrain and finally bubbles, texts and weather. One draw context
 * carries the records and is passed to every step; optional records are tested where they are
 * used. The terrain steps choose between stored pictures and live drawing. The figure step fills a
 * list of label anchors, which the overlay step reads to keep bubbles and centre texts clear of
 * name tags, so the figures must be drawn first.
 */
#include "render/playfield_frame.hpp"

#include "widgets/label_batch.hpp"

#include "base/settings.hpp"
#include "render/ambience.hpp"
#include "render/camera.hpp"
#include "render/effect_drawers.hpp"
#include "render/entity_pass.hpp"
#include "render/figure_frames.hpp"
#include "render/frame_timing.hpp"
#include "render/layer_cache.hpp"
#include "render/tree_wind.hpp"
#include "render/water_glints.hpp"
#include "render/weather.hpp"
#include "widgets/rect_draw.hpp"
#include "world/item_graphics.hpp"
#include "world/local_walk_state.hpp"
#include "world/map_file.hpp"
#include "world/player_stats.hpp"
#include "world/remote_motion.hpp"
#include "world/texture_store.hpp"
#include "world/world_snapshot.hpp"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/View.hpp>

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <vector>

namespace {

// One line of the 22-pixel centre texts, and the room a name and a bar take
// above a head.
constexpr float kCentreTextLine = 28.f;
constexpr float kCentreTextNameRoom = 26.f;

// The counter wraps at 32, so a full cycle takes 32 * 44 = 1408 ms.
constexpr std::uint64_t kCausticStepMs = 44;

// The local entity record is not among them: it is only valid once the
// server has sent it, and offline the frame draws without it.
bool hasRequiredRecords(const KivaPlayfieldDrawContext& c) {
    // These pointers are used further down without another test. A record that may be null must
    // stay off this list and be checked at each use.
    return c.target && c.map && c.textures && c.camera && c.world && c.motion && c.localWalk && c.figureFrames &&
           c.monsterFrames;
}

// Phases run from 0 to 6 in drawing order. A frame may skip some: 2, 3 and 5 need effects that are
// switched on, and 4 is not begun in render mode 1.
void beginPhase(const KivaPlayfieldDrawContext& c, int phase) {
    if (c.frameTiming) beginFramePhase(*c.frameTiming, phase);
}

// Each way out of the frame after timing has begun must pass through here, or the last phase stays
// open.
void endTimings(const KivaPlayfieldDrawContext& c) {
    if (c.frameTiming) endFramePhase(*c.frameTiming);
    if (c.playfieldTiming) endPlayfieldTiming(*c.playfieldTiming, c.nowMs);
}

// The marks tell how a layer was drawn: 'l' live, 'b' from its buffer, 'r' from a buffer rebuilt
// in this frame, 'c' from the map cache.
void mark(const KivaPlayfieldDrawContext& c, int layer, char m) {
    if (c.playfieldTiming) setLayerDrawMark(*c.playfieldTiming, layer, m);
}

void setView(const KivaPlayfieldDrawContext& c) {
    // With a known window size the view is confined to the game area inside the window. If either
    // side is zero, the camera's rectangle is shown over the whole target instead.
    if (c.windowWidth != 0 && c.windowHeight != 0)
        c.target->setView(
            gameAreaView(*c.camera, c.areaWidth, c.areaHeight, c.windowWidth, c.windowHeight, c.areaLeft, c.areaTop));
    else
        c.target->setView(sf::View(cameraViewRect(*c.camera, getVisSizeX(), getVisSizeY())));
}

// Covers only the rectangle of the current view, so the view must be set first; a clear of the
// target would ignore it.
void fillViewBlack(const KivaPlayfieldDrawContext& c) {
    const sf::View& view = c.target->getView();
    drawRect(*c.target, {view.getCenter() - view.getSize() / 2.f, view.getSize()}, sf::Color::Black,
             sf::Color::Transparent);
}

bool lightChanging(const KivaPlayfieldDrawContext& c) { return c.ambience && isLightLevelChanging(*c.ambience); }

void drawLamps(const KivaPlayfieldDrawContext& c) {
    if (c.ambience && c.glow)
        drawLampGlows(*c.target, *c.glow, *c.ambience, *c.map, *c.world, c.firstCol, c.firstRow, c.endCol, c.endRow);
}

// Tiles the current water picture over the water cells. The sprite keeps its top left corner on
// the cell and is scaled to 60 pixels on its longer side, three cells, so it spills right and
// down; a 128-pixel texture gets the scale 60 / 128 = 0.47. It has to come before the terrain,
// which is drawn over it.
void drawWaterCaustics(const KivaPlayfieldDrawContext& c) {
    if (!c.textures->waterCausticsLoaded) return;
    const int frame = c.caustics ? c.caustics->counter : 0;
    const sf::Texture* texture = waterCausticTexture(*c.textures, frame);
    if (!texture) return;
    const sf::Vector2u size = texture->getSize();
    if (size.x == 0 || size.y == 0) return;
    sf::Sprite sprite(*texture);
    const float scale = 60.f / static_cast<float>(std::max(size.x, size.y));
    sprite.setScale(scale, scale);
    sprite.setColor(c.ambience ? waterTintColor(*c.ambience) : sf::Color::White);
    for (int y = c.firstRow; y < c.endRow; ++y)
        for (int x = c.firstCol; x < c.endCol; ++x) {
            // The visible range may reach past the map's edge, so the bounds test must come before
            // the cell is read.
            if (!isInsideMap(*c.map, x, y) || !isWaterGlintCell(mapLayerCell(*c.map, 0, x, y))) continue;
            sprite.setPosition(static_cast<float>(x) * 20.f, static_cast<float>(y) * 20.f);
            c.target->draw(sprite);
        }
}

// Draws layers 0 and 1 and returns a name for the way taken, which ends up in the tree wind log.
// Stored pictures are tried only while the light level is steady; whenever one can't be used, the
// layer is drawn live, so neither layer is left out.
const char* drawLowerTerrain(const KivaPlayfieldDrawContext& c, const KivaTerrainStyle& style, bool renderMode1) {
    const bool lightIsChanging = lightChanging(c);
    const bool scrolling = isSlideInProgress(*c.camera);
    const bool walking = c.localWalk->moving;
    if (renderMode1) {
        drawLayerLive(c, style, 0);
        drawLayerLive(c, style, 1);
        mark(c, 0, 'l');
        mark(c, 1, 'l');
        return "tavri_legacy_live";
    }
    if (getPlayfieldLayerCacheExperiment() && c.layerCaches && !lightIsChanging) {
        bool served = false, live = false;
        for (int layer = 0; layer <= 1; ++layer) {
            bool rebuilt = false;
            // Wind rules out the buffer for layer 1 but not for layer 0. The buffer call stands
            // last because it does the drawing: it must not run when an earlier test fails.
            if (getPlayfieldLayerCache(layer) && (!isTreeWindActive(c.treeWind) || layer == 0) &&
                drawLayerBuffer(c, style, layer, rebuilt)) {
                // A reused buffer may be older than this frame, so the animated tiles go over it
                // afresh.
                drawAnimatedTilesOver(c, style, layer);
                mark(c, layer, rebuilt ? 'r' : 'b');
                served = true;
            } else {
                drawLayerLive(c, style, layer);
                mark(c, layer, 'l');
                live = true;
            }
        }
        // In wind, for example, layer 0 can come from its buffer while layer 1 is live, which
        // gives "layer_exp_mix".
        return !served ? "layer_exp_live" : (live ? "layer_exp_mix" : "layer_exp_buf");
    }
    // This cache holds both layers in one picture and is used only while the camera, the player,
    // the light and the trees are all at rest.
    if (!getPlayfieldLayerCacheExperiment() && c.layerCaches && !scrolling && !walking && !lightIsChanging &&
        !isTreeWindActive(c.treeWind)) {
        const bool cached = drawMapCache(c, style);
        if (!cached) drawLayersPlain(c, style);
        mark(c, 0, cached ? 'c' : 'l');
        mark(c, 1, cached ? 'c' : 'l');
        return cached ? "cache" : "cache_miss";
    }
    // Also reached with the experiment on, when the light is changing or there are no caches.
    drawLayerLive(c, style, 0);
    drawLayerLive(c, style, 1);
    mark(c, 0, 'l');
    mark(c, 1, 'l');
    return "live";
}

void drawUpperTerrain(const KivaPlayfieldDrawContext& c, const KivaTerrainStyle& style) {
    bool rebuilt = false;
    // The buffer call must stay last in this chain: if it succeeds the layer is already drawn, and
    // a test failing after it would draw the layer a second time.
    if (getPlayfieldLayerCacheExperiment() && getPlayfieldLayerCache(2) && !isTreeWindActive(c.treeWind) &&
        !lightChanging(c) && !style.overlayTransparent && c.layerCaches && drawLayerBuffer(c, style, 2, rebuilt)) {
        drawAnimatedTilesOver(c, style, 2);
        mark(c, 2, rebuilt ? 'r' : 'b');
        return;
    }
    drawLayerLive(c, style, 2);
    mark(c, 2, 'l');
}

void drawObjects(const KivaPlayfieldDrawContext& c) {
    for (const KivaVrObject& o : c.world->objects) {
        if (o.value <= 0) continue;
        const sf::Texture* texture = mapImageTexture(*c.textures, o.value);
        if (!texture) continue;
        const sf::Vector2i size = mapImageSize(*c.textures, o.value);
        if (size.x < 1 || size.y < 1) continue;
        sf::Sprite sprite(*texture, {0, 0, size.x, size.y});
        sprite.setOrigin(static_cast<float>(size.x) / 2.f, static_cast<float>(size.y) / 2.f);
        // The origin is the picture's middle, so one larger than its cell spills evenly to all
        // sides. Column 3 gives x = 3.5 * 20 = 70.
        sprite.setPosition((static_cast<float>(o.x) + 0.5f) * 20.f, (static_cast<float>(o.y) + 0.5f) * 20.f);
        c.target->draw(sprite);
    }
}

void drawGroundItems(const KivaPlayfieldDrawContext& c) {
    for (const KivaVrGroundItem& item : c.world->groundItems) {
        // The item's count field is what selects the picture here, both for the texture and for
        // the rectangle within it.
        const sf::Texture* texture = itemTexture(*c.textures, item.count);
        if (!texture || texture->getSize().x == 0 || texture->getSize().y == 0) continue;
        sf::IntRect source(0, 0, static_cast<int>(texture->getSize().x), static_cast<int>(texture->getSize().y));
        // Until the graphics table is loaded, the whole texture is taken as the source.
        if (c.itemGraphics && c.itemGraphics->loaded) source = itemGraphicRect(*c.itemGraphics, item.count, 2);
        if (source.width <= 0 || source.height <= 0) continue;
        drawItemSpriteCentered(*c.target, *texture, source, (static_cast<float>(item.x) + 0.5f) * 20.f,
                               (static_cast<float>(item.y) + 0.5f) * 20.f, sf::Color::White, getItemSpriteFitContent(),
                               item.count, 2);
    }
}

// Whether any of a figure shows in the view: its cell's half width about
// the head point across, and from the head down to its feet.
bool figureInView(const sf::View& view, float headX, float headY) {
    // Touching the edge does not count as visible. With the view's left edge at 100, a head at 91
    // shows (101 > 100) and one at 90 does not.
    constexpr float kHalfCell = 10.f, kHeadToFeet = 54.f;
    const sf::Vector2f corner = view.getCenter() - view.getSize() / 2.f;
    return headX + kHalfCell > corner.x && headX - kHalfCell < corner.x + view.getSize().x &&
           headY + kHeadToFeet > corner.y && headY < corner.y + view.getSize().y;
}

// The name tags of the figures other than `speaker`, which its bubble keeps clear of.
std::vector<sf::FloatRect> otherTags(const KivaLabelAnchors& anchors, int speaker) {
    std::vector<sf::FloatRect> tags;
    for (const KivaPlayfieldLabelAnchor& a : anchors)
        if (a.entityId != speaker && a.right > a.left && a.bottom > a.labelTop)
            tags.emplace_back(a.left, a.labelTop, a.right - a.left, a.bottom - a.labelTop);
    return tags;
}

// A bubble hangs over a figure the view shows, above the other figures' name
// tags and the bubbles hung before it. A speaker out of sight gets none:
// pushed inside the view it would stand at an edge, over nobody. The
// rectangles of the bubbles drawn.
std::vector<sf::FloatRect> drawBubbles(const KivaPlayfieldDrawContext& c, const KivaLabelAnchors& anchors) {
    std::vector<sf::FloatRect> placed;
    if (!c.bubbles || !c.fontReady || !c.font || c.bubbles->bubbles.empty()) return placed;
    const sf::View view = c.target->getView();
    // Ids already dealt with, so a figure that has an anchor and also stands in the entity list
    // gets its bubbles once.
    std::unordered_set<int> served(anchors.size() + 8);
    // Reads the placed list anew at each call, so the order of calls decides who gives way: later
    // bubbles avoid earlier ones.
    const auto hang = [&](int id, float x, float top, float secondTop) {
        std::vector<sf::FloatRect> keepClear = otherTags(anchors, id);
        keepClear.insert(keepClear.end(), placed.begin(), placed.end());
        if (const auto drawn = drawEntityBubbles(*c.bubbles, *c.target, *c.font, id, x, top, secondTop, keepClear))
            placed.push_back(*drawn);
    };
    for (const KivaPlayfieldLabelAnchor& a : anchors) {
        // Marked even when the figure is out of view, which keeps the second loop from trying it
        // again.
        served.insert(a.entityId);
        if (figureInView(view, a.x, a.headY)) hang(a.entityId, a.x, a.labelTop, a.secondTop);
    }
    // Entities without an anchor from the figure pass have no measured label, so their position is
    // worked out here.
    for (const KivaVrEntity& e : c.world->entities) {
        if (e.id <= 0 || e.isNpcMarker || e.isExitMarker || served.count(e.id)) continue;
        served.insert(e.id);
        sf::Vector2f at(static_cast<float>(e.tileX), static_cast<float>(e.tileY));
        // A moving figure is drawn between cells; its motion record has that position, the entity
        // only its whole cell.
        if (const KivaMotionRecord* m = findRemoteMotion(*c.motion, e.id)) at = {m->drawX, m->drawY};
        const KivaFigureAnchors head = figureTileAnchors(at.x, at.y, e.step == 3 ? 1.f : 0.f);
        if (!figureInView(view, head.headX, head.headY)) continue;
        const float x = std::round(head.headX);
        float y = std::round(head.headY);
        // Figures with hit points get 8 pixels more room above the head: a top of 200 becomes 192.
        if (e.maxHp > 0 || e.hp > 0) y = std::round(y - 8.f);
        hang(e.id, x, y, y);
    }
    return placed;
}

// The top of the local figure's labels (its head when none were drawn),
// with the view's centre on the figure's cell.
float localLabelTop(const KivaPlayfieldDrawContext& c, const KivaLabelAnchors& anchors, float centreY) {
    // The centre is in pixels and the anchors want cells, hence the division by 20: 410 becomes
    // 20.5. Only the height is used, so the column can be 0. Y grows downwards, so the smaller
    // value below is the higher one.
    float top = figureScreenAnchors(0.f, centreY / 20.f, 0.f).headY - kCentreTextNameRoom;
    for (const KivaPlayfieldLabelAnchor& a : anchors)
        if (c.localPlayerId > 0 && a.entityId == c.localPlayerId) top = std::min(top, a.labelTop);
    return top;
}

// The centre message and the free-points reminder stand over the figure,
// the reminder nearer to it, so that neither hides the other or the figure;
// both above the bubbles their line would cross.
void drawCentreTexts(const KivaPlayfieldDrawContext& c, const KivaLabelAnchors& anchors, float cx, float cy,
                     const std::vector<sf::FloatRect>& bubbles) {
    if (!c.floatTexts || !c.fontReady || !c.font) return;
    // The line is lifted by the reminder's width even if no reminder shows, and the centre message
    // follows from the same height.
    const float bottom =
        liftClearOf(localLabelTop(c, anchors, cy), kCentreTextLine, cx, freePointsReminderWidth(*c.font), bubbles, 0.f);
    // Texts are placed by the middle of their line. A bottom of 200 puts the reminder at 186 and
    // the message at 158; without a reminder the message moves down to 186.
    const float reminderY = bottom - kCentreTextLine * 0.5f;
    const bool reminder = c.playerStats && drawFreePointsReminder(*c.target, *c.font, cx, reminderY, c.localWalk->hp,
                                                                  c.playerStats->values[kStatStatPoints],
                                                                  c.playerStats->values[kStatSkillPoints]);
    drawCentreMessage(*c.floatTexts, *c.target, *c.font, cx, reminder ? reminderY - kCentreTextLine : reminderY,
                      static_cast<std::int64_t>(c.nowMs));
}

void drawOverlays(const KivaPlayfieldDrawContext& c, const KivaLabelAnchors& anchors) {
    // Bubbles come first because the centre texts need their final rectangles.
    const std::vector<sf::FloatRect> bubbles = drawBubbles(c, anchors);
    const sf::FloatRect v = cameraViewRect(*c.camera, getVisSizeX(), getVisSizeY());
    const float cx = v.left + v.width * 0.5f, cy = v.top + v.height * 0.5f;
    drawCentreTexts(c, anchors, cx, cy, bubbles);
    // The view is put back after the weather, so the caller finds the target as the earlier steps
    // left it.
    const sf::View before = c.target->getView();
    if (c.weather && c.glow) drawWeather(*c.target, *c.weather, *c.glow, v.left, v.top, v.width, v.height);
    c.target->setView(before);
}

void drawFigures(const KivaPlayfieldDrawContext& c, const KivaTerrainStyle& style, bool renderMode1,
                 const char* terrainMode, KivaLabelAnchors& anchors) {
    // The figures' bodies and labels are gathered and drawn a few calls at a time.
    KivaLabelBatch labels;
    labels.target = c.target;
    labels.font = c.fontReady ? c.font : nullptr;
    // The context is const, so a copy carries the batch. The batch lives only as long as this
    // call, and whatever is gathered in it must be flushed before the end.
    KivaPlayfieldDrawContext batched = c;
    batched.labelBatch = &labels;
    if (renderMode1) {
        // The figure pass is split around layer 2: what the first flag asks for goes under the
        // layer, what the second asks for goes over it and the lamps.
        drawEntityPass(batched, anchors, true, false);
        drawLocalPlayer(batched, anchors, true, false);
        // Without this flush the gathered drawing would come out after layer 2 and cover it.
        flushLabelBatch(labels);
        drawLayerLive(c, style, 2);
        logTreeWindFrame(c.treeWind, terrainMode, c.nowMs);
        drawLamps(c);
        drawEntityPass(batched, anchors, false, true);
        drawLocalPlayer(batched, anchors, false, true);
    } else {
        drawEntityPass(batched, anchors, true, true);
        drawLocalPlayer(batched, anchors, true, true);
    }
    flushLabelBatch(labels);
    // The dummy and the bow shots get the plain context, since anything added to the local batch
    // after its last flush would never be drawn.
    if (c.showDummy) drawTrainingDummy(c, anchors);
    drawBowShots(c);
}

}  // namespace

void stepWaterCaustics(KivaWaterCaustics& caustics, std::uint64_t nowMs) {
    // Zero means not started: the first call only notes the time.
    if (caustics.stepTimeMs == 0) {
        caustics.stepTimeMs = nowMs;
        return;
    }
    // Written as a sum so that a clock behind the last step also returns here, before the unsigned
    // subtraction could wrap.
    if (nowMs < caustics.stepTimeMs + kCausticStepMs) return;
    // After 100 ms two steps are taken and 12 ms carry over. After 1000 ms, 22 are due but 4 are
    // taken; the time advances by 176 ms, and later frames work off the rest, up to 4 each.
    const std::uint64_t steps = std::clamp<std::uint64_t>((nowMs - caustics.stepTimeMs) / kCausticStepMs, 1, 4);
    caustics.stepTimeMs += steps * kCausticStepMs;
    caustics.counter = static_cast<int>((static_cast<std::uint64_t>(caustics.counter) + steps) % 32);
}

void drawPlayfieldFrame(const KivaPlayfieldDrawContext& c) {
    // Returns before any timing is begun, so there is nothing to end.
    if (!hasRequiredRecords(c)) return;
    if (c.playfieldTiming) beginPlayfieldTiming(*c.playfieldTiming, c.nowMs);
    beginPhase(c, 0);
    // Done ahead of the blackout test, so the monster effects keep up with the world during dark
    // frames too.
    if (c.monsterEffects) syncMonsterEffects(*c.monsterEffects, c.world);
    setView(c);
    if (c.clearFirst) c.target->clear(sf::Color(30, 30, 36, 255));
    // Must precede the blackout test and the tint, which both read the state updated here.
    if (c.ambience) updateAmbience(*c.ambience, c.nowMs);
    // A blackout hides everything, labels, bubbles and weather included.
    if (c.ambience && isBlackout(*c.ambience)) {
        fillViewBlack(c);
        endTimings(c);
        return;
    }
    if (c.caustics) stepWaterCaustics(*c.caustics, c.nowMs);
    stepAnimatedTileGroups(c);
    drawWaterCaustics(c);

    KivaTerrainStyle style;
    style.tint = c.ambience ? ambienceTint(*c.ambience) : sf::Color::White;
    // The wind figures are gathered from here until the log call that follows layer 2 in either
    // render mode.
    resetTreeWindFrameStats(c.treeWind);
    style.moving = c.localWalk->moving || isSlideInProgress(*c.camera);
    style.overlayTransparent = getMapOverlayTransparent();
    const bool renderMode1 = getPlayfieldRenderMode() != 0;
    const char* terrainMode = drawLowerTerrain(c, style, renderMode1);

    if (c.ambience && c.glow && isAmbienceEnabled(*c.ambience) && !isBlackout(*c.ambience))
        drawWaterGlints(*c.target, *c.glow, *c.ambience, *c.map, c.firstCol, c.firstRow, c.endCol, c.endRow,
                        cyclicWallClockSeconds(c.nowMs));
    if (c.floatTexts)
        drawGroundMarks(*c.floatTexts, *c.target, *c.textures, c.firstCol, c.firstRow, c.endCol, c.endRow);
    drawObjects(c);
    drawGroundItems(c);
    if (c.ambience) drawLightMarkers(*c.target, *c.textures, *c.ambience, *c.world, c.timeSeconds);

    beginPhase(c, 1);
    KivaLabelAnchors anchors;
    anchors.reserve(32);
    drawFigures(c, style, renderMode1, terrainMode, anchors);

    // This one setting governs cast effects, combat effects and projectiles alike.
    const bool particles = getShowMagicParticles();
    if (c.castEffects && particles) {
        beginPhase(c, 2);
        drawCastEffects(*c.castEffects, *c.target, c);
    }
    if (c.combatEffects && particles) {
        beginPhase(c, 3);
        drawCombatEffects(*c.combatEffects, *c.target, c);
    }
    // In render mode 1 layer 2, the log call and the lamps were already handled among the figures;
    // repeating them would draw the layer over the labels.
    if (!renderMode1) {
        beginPhase(c, 4);
        drawUpperTerrain(c, style);
        logTreeWindFrame(c.treeWind, terrainMode, c.nowMs);
        drawLamps(c);
    }
    // Projectiles are kept apart from the other combat effects so that they fly above the upper
    // terrain.
    if (c.combatEffects && particles) {
        beginPhase(c, 5);
        drawProjectiles(*c.combatEffects, *c.target, c);
    }
    beginPhase(c, 6);
    drawOverlays(c, anchors);
    endTimings(c);
}

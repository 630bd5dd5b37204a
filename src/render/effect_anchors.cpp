/*
 * Turns an entity id into world pixels in two steps: a lookup yields a position in tiles, then
 * plain arithmetic turns it into the point where an effect starts or ends. The lookup tries the
 * local walk state, the current snapshot, the previous one and last a bare motion record. The
 * id-based anchors chain both steps and pass an empty result on; the coordinate-based ones skip
 * the lookup. Nothing is cached here, so a call reads whatever its context points to at that
 * moment.
 */
#include "render/effect_anchors.hpp"

#include "base/settings.hpp"
#include "render/effect_drawers.hpp"
#include "render/playfield_frame.hpp"
#include "world/entity_id.hpp"
#include "world/local_walk_state.hpp"
#include "world/remote_motion.hpp"
#include "world/world_snapshot.hpp"

#include <cmath>
#include <cstdlib>

namespace {

// monsterEffects may be null: entityShowsMonsterEffect then settles for a positive particle number
// instead of asking for a preset.
bool contextComplete(const KivaEffectPositionContext& c) { return c.snapshot && c.motion && c.walk; }

// The entity lies within the view around the local player.
bool withinView(const KivaVrEntity& e, const KivaLocalWalkState& walk) {
    // Floor turns a tile centre such as 10.5 into tile 10, and -0.5 into -1 where a plain cast
    // would give 0.
    const auto wx = static_cast<std::int64_t>(std::floor(walk.drawX));
    const auto wy = static_cast<std::int64_t>(std::floor(walk.drawY));
    return std::llabs(static_cast<std::int64_t>(e.tileX) - wx) <= getVisSizeX() &&
           std::llabs(static_cast<std::int64_t>(e.tileY) - wy) <= getVisSizeY();
}

KivaEffectEntityPosition positionOf(const KivaVrEntity& e, const KivaEffectPositionContext& c) {
    KivaEffectEntityPosition p;
    p.x = static_cast<float>(e.tileX);
    p.y = static_cast<float>(e.tileY);
    // A present motion record overrides the snapshot's tile, so the effect follows the drawn
    // figure between tiles.
    if (const KivaMotionRecord* r = findRemoteMotion(*c.motion, e.id); r && r->present) {
        p.x = r->drawX;
        p.y = r->drawY;
    }
    p.monsterEffect = entityShowsMonsterEffect(e, c.monsterEffects);
    // Kept as 0 or 1 because the anchor formulas multiply by it; a monster effect never sits.
    p.sitting = !p.monsterEffect && e.step == 3 ? 1 : 0;
    return p;
}

}  // namespace

KivaEffectPositionContext effectPositionContext(const KivaPlayfieldDrawContext& frame) {
    KivaEffectPositionContext context;
    context.snapshot = frame.world;
    context.motion = frame.motion;
    context.walk = frame.localWalk;
    context.localId = frame.localPlayerId;
    context.monsterEffects = frame.monsterEffects;
    return context;
}

std::optional<KivaEffectEntityPosition> findEffectEntityPosition(std::int32_t id, const KivaEffectPositionContext& c) {
    if (id <= 0 || !contextComplete(c)) return std::nullopt;
    // Answered before the snapshot is searched, and with no view test.
    if (c.localId > 0 && isSameEntityId(id, c.localId)) {
        // The walk state holds the tile centre; positions here are tiles.
        return KivaEffectEntityPosition{c.walk->drawX - 0.5f, c.walk->drawY - 0.5f, c.walk->sitting ? 1 : 0, false};
    }
    const KivaVrEntity* e = findEntityById(c.snapshot->entities, id);
    if (!e) e = findEntityById(c.snapshot->previousEntities, id);
    if (e) {
        // Ends the search: an entity listed but out of view does not fall through to its motion
        // record.
        if (!withinView(*e, *c.walk)) return std::nullopt;
        return positionOf(*e, c);
    }
    // Without an entity there is no tile to test against the view and no pose, so it counts as
    // standing.
    if (const KivaMotionRecord* r = findRemoteMotion(*c.motion, id); r && r->present)
        return KivaEffectEntityPosition{r->drawX, r->drawY, 0, false};
    return std::nullopt;
}

sf::Vector2f tileCenterPixels(float x, float y) { return {(x + 0.5f) * 20.f, (y + 0.5f) * 20.f}; }

// Tile (3, 5) gives (70, 90) standing; sitting cancels the one-tile lift and gives (70, 110).
sf::Vector2f figureCenterPixels(float x, float y, int sitting) {
    return {(x + 0.5f) * 20.f, (y + 0.5f) * 20.f - 20.f + 20.f * static_cast<float>(sitting)};
}

// Eight pixels above the figure's centre in either pose: tile (3, 5) gives y 82 standing, 102
// sitting.
sf::Vector2f castEffectAnchor(float x, float y, int sitting) {
    return {(x + 0.5f) * 20.f, y * 20.f - 18.f + 20.f * static_cast<float>(sitting)};
}

sf::Vector2f casterAnchor(KivaCombatFrom from, const KivaEffectEntityPosition& p) {
    if (from == KivaCombatFrom::caster_cell || p.monsterEffect) return tileCenterPixels(p.x, p.y);
    return figureCenterPixels(p.x, p.y, p.sitting);
}

std::optional<sf::Vector2f> targetAnchor(KivaCombatTo to, const KivaEffectEntityPosition& p) {
    switch (to) {
        case KivaCombatTo::none:
        case KivaCombatTo::facing:
            return std::nullopt;
        case KivaCombatTo::target_figure_center:
            if (!p.monsterEffect) return figureCenterPixels(p.x, p.y, p.sitting);
            return tileCenterPixels(p.x, p.y);
        case KivaCombatTo::target_cell:
            break;
    }
    return tileCenterPixels(p.x, p.y);
}

std::optional<sf::Vector2f> casterAnchor(KivaCombatFrom from, std::int32_t id, const KivaEffectPositionContext& c) {
    if (id <= 0) return std::nullopt;
    const auto p = findEffectEntityPosition(id, c);
    if (!p) return std::nullopt;
    return casterAnchor(from, *p);
}

// Empty either when the entity is not found or when the kind has no point, as with none and
// facing.
std::optional<sf::Vector2f> targetAnchor(KivaCombatTo to, std::int32_t id, const KivaEffectPositionContext& c) {
    const auto p = findEffectEntityPosition(id, c);
    if (!p) return std::nullopt;
    return targetAnchor(to, *p);
}

sf::Vector2f casterAnchorPixels(KivaCombatFrom from, float x, float y, int sitting) {
    return casterAnchor(from, KivaEffectEntityPosition{x, y, sitting, false});
}

std::optional<sf::Vector2f> targetAnchorPixels(int to, float x, float y, int sitting) {
    // Zero and negative values become none.
    const KivaCombatTo kind = to <= 0   ? KivaCombatTo::none
                              : to == 1 ? KivaCombatTo::facing
                              : to == 2 ? KivaCombatTo::target_figure_center
                                        : KivaCombatTo::target_cell;
    return targetAnchor(kind, KivaEffectEntityPosition{x, y, sitting, false});
}

std::string_view effectTargetState(KivaCombatTo to, std::int32_t id, const KivaEffectPositionContext& c) {
    if (to == KivaCombatTo::none || to == KivaCombatTo::facing || !c.snapshot) return "no";
    if (c.walk && id > 0) {
        if (const KivaVrEntity* e = findEntityById(c.snapshot->entities, id); e && withinView(*e, *c.walk))
            return "yes";
        if (const KivaVrEntity* e = findEntityById(c.snapshot->previousEntities, id); e && withinView(*e, *c.walk))
            return "backup";
    }
    // Still finds the local player by the walk state, or an entity known only by its motion
    // record.
    return findEffectEntityPosition(id, c) ? "yes" : "no";
}

#include "game/features/name_list_zone.hpp"

#include "game/core/zone_kind_rows.hpp"
#include "game/game.hpp"
#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/rarity_list_draw.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/tables/list_row_hits.hpp"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// A name list shows the friends' candidates when bound to them, or when
// bound to nothing in the add-friend window; else the admin's.
const std::vector<std::string>& nameListOf(const KivaGame& game, const KivaUiZoneDefinition& zone,
                                           const KivaUiWindowDefinition& window) {
    const bool friends = zone.entity_id == "Friends.NameCandidates" ||
                         (zone.entity_id.empty() && window.type == KivaUiWindowType::friends_add);
    return friends ? game.friends.nameCandidates : game.admin.nameCandidates;
}

// The value a name list fills in: the friend's name or the admin's target.
const std::string& nameListValueOf(const KivaGame& game, const KivaUiZoneDefinition& zone,
                                   const KivaUiWindowDefinition& window) {
    if (&nameListOf(game, zone, window) == &game.friends.nameCandidates) return game.friends.addName;
    return game.admin.values.targetName;
}

}  // namespace

void installNameListZone(KivaGame& game, KivaUiRuntime& runtime) {
    KivaUiGameHooks& hooks = runtime.gameHooks;
    hooks.stringListItems = [&game](const KivaUiZoneDefinition& zone, const KivaUiWindowDefinition& window) {
        return nameListOf(game, zone, window);
    };
    hooks.stringListRowAt = [](const KivaUiZoneDefinition& zone, const sf::FloatRect& rect, float x, float y,
                               float offset, const std::vector<std::string>& items) {
        return stringListRowAt(zone, rect, x, y, offset, static_cast<int>(items.size()));
    };
    KivaUiZoneKindRow row;
    row.draw = [&game](const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                       const KivaUiZoneDefinition& zone, const sf::FloatRect& rect, const KivaItemInstance*,
                       const std::string&) {
        drawStringListZone(ctx, window, zone, rect, nameListOf(game, zone, window),
                           nameListValueOf(game, zone, window));
    };
    // The window's image follows the names and the value they fill in.
    row.digest = [&game](const KivaUiRuntime&, const KivaUiGameDrawContext&, const KivaUiWindowDefinition& window,
                         const KivaUiZoneDefinition& zone) {
        std::uint64_t digest = std::hash<std::string>{}(nameListValueOf(game, zone, window));
        for (const std::string& name : nameListOf(game, zone, window))
            digest = digest * 1099511628211ull ^ std::hash<std::string>{}(name);
        return digest;
    };
    row.hoverRedraw = true;
    fillGameZoneKindRow(runtime, KivaUiZoneKind::string_list, "features", std::move(row));
    // The list draws its texts with the game's text function, which draws on
    // the window: a window holding one is drawn directly every frame.
    runtime.zoneKinds.rows[static_cast<std::size_t>(KivaUiZoneKind::string_list)].cacheable = false;
}

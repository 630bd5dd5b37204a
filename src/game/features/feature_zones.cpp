#include "game/features/feature_zones.hpp"

#include "game/core/zone_kind_rows.hpp"
#include "game/features/feature_values.hpp"
#include "game/game.hpp"
#include "ui/runtime/runtime.hpp"

#include <utility>

namespace {

template <typename Draw>
void fillDraw(KivaUiRuntime& runtime, KivaUiZoneKind kind, Draw draw) {
    KivaUiZoneKindRow row;
    row.draw = [draw](const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                      const KivaUiZoneDefinition& zone, const sf::FloatRect& rect, const KivaItemInstance*,
                      const std::string&) { draw(ctx, window, zone, rect); };
    fillGameZoneKindRow(runtime, kind, "features", std::move(row));
}

}  // namespace

void installFeatureZones(KivaGame& game, KivaUiRuntime& runtime) {
    using K = KivaUiZoneKind;
    addFriendsAddNameRow(runtime.editableOwners, [&game] { return &game.friends.addName; });
    fillDraw(runtime, K::friends_list, [&game](const auto& ctx, const auto& window, const auto& zone, const auto& rect) {
        drawFriendsListZone(game, ctx, window, zone, rect);
    });
    fillDraw(runtime, K::npc_talk_answers,
             [&game](const auto& ctx, const auto& window, const auto& zone, const auto& rect) {
                 drawNpcTalkAnswersZone(game, ctx, window, zone, rect);
             });
    fillDraw(runtime, K::forge_recipe_list,
             [&game](const auto& ctx, const auto& window, const auto& zone, const auto& rect) {
                 drawForgeRecipeListZone(game, ctx, window, zone, rect);
             });
    fillDraw(runtime, K::forge_materials,
             [&game](const auto& ctx, const auto& window, const auto& zone, const auto& rect) {
                 drawForgeMaterialsZone(game, ctx, window, zone, rect);
             });
}

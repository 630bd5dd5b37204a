/*
 * Connects the painters of the friends list, the dialogue answers and the forge to their zone
 * kinds in the runtime's table. The friends list gets its painter and its scrolling as two
 * separate rows for one kind, and the forge kinds get their press and wheel handlers from
 * installForgeHooks. The stored functions hold the game by reference, so it must outlive their use
 * by the runtime.
 */
#include "game/features/feature_zones.hpp"

#include "game/core/zone_kind_rows.hpp"
#include "game/features/feature_values.hpp"
#include "game/game.hpp"
#include "ui/runtime/focus_wheel.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/tables/list_press.hpp"

#include <utility>

namespace {

template <typename Draw>
void fillDraw(KivaUiRuntime& runtime, KivaUiZoneKind kind, Draw draw) {
    KivaUiZoneKindRow row;
    // The table's signature also carries an item and a string; this adapter drops both, as these
    // painters take neither.
    row.draw = [draw](const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                      const KivaUiZoneDefinition& zone, const sf::FloatRect& rect, const KivaItemInstance*,
                      const std::string&) { draw(ctx, window, zone, rect); };
    fillGameZoneKindRow(runtime, kind, "features", std::move(row));
}

}  // namespace

void installFeatureZones(KivaGame& game, KivaUiRuntime& runtime) {
    using K = KivaUiZoneKind;
    // Gives the address of a member of the game, so this owner does not answer null.
    addFriendsAddNameRow(runtime.editableOwners, [&game] { return &game.friends.addName; });
    fillDraw(runtime, K::friends_list,
             [&game](const auto& ctx, const auto& window, const auto& zone, const auto& rect) {
                 drawFriendsListZone(game, ctx, window, zone, rect);
             });
    fillDraw(runtime, K::npc_talk_answers,
             [&game](const auto& ctx, const auto& window, const auto& zone, const auto& rect) {
                 drawNpcTalkAnswersZone(game, ctx, window, zone, rect);
             });
    // Unlike the two painters above, the forge painters take a game that is not const, so drawing
    // may change forge state.
    fillDraw(runtime, K::forge_recipe_list,
             [&game](const auto& ctx, const auto& window, const auto& zone, const auto& rect) {
                 drawForgeRecipeListZone(game, ctx, window, zone, rect);
             });
    fillDraw(runtime, K::forge_materials,
             [&game](const auto& ctx, const auto& window, const auto& zone, const auto& rect) {
                 drawForgeMaterialsZone(game, ctx, window, zone, rect);
             });
    // The friends list scrolls by its bar even without text_scroll.
    KivaUiZoneKindRow friends;
    friends.press = [](KivaUiZonePress& p) { return pressPlainList(p, true); };
    friends.wheel = [](KivaUiZoneWheel& w) { return wheelPlainList(w, true); };
    // This row has no painter of its own and relies on the one filled in above.
    fillGameZoneKindRow(runtime, K::friends_list, "features", std::move(friends));
    // Their rows light up under the pointer.
    for (const K kind : {K::friends_list, K::forge_recipe_list, K::forge_materials})
        runtime.zoneKinds.rows[static_cast<std::size_t>(kind)].hoverRedraw = true;
}

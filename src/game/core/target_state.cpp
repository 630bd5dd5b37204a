/*
 * Resolves entity ids for targeting and keeps the shown target name current. The attack target is
 * reached through an optional link, the magic target is stored in the game state.
 */
#include "game/core/target_state.hpp"

#include "game/core/world_view.hpp"
#include "game/game.hpp"

namespace {

bool isPlayerRange(int id) { return id >= 1000 && id <= 1999; }

}  // namespace

const KivaVrEntity* snapshotEntity(const KivaGame& game, int id) {
    if (!game.world) return nullptr;
    for (const KivaVrEntity& e : game.world->snapshot.entities)
        if (e.id == id) return &e;
    // Reached when the snapshot lacks the id; a snapshot entry wins over the own record.
    const KivaVrLocalRecord& local = game.world->localRecord;
    if (local.valid && local.entity.id == id) return &local.entity;
    return nullptr;
}

int localPlayerId(const KivaGame& game) {
    if (!game.world) return 0;
    const int id = game.world->loginFields.playerId;
    if (id == 0) return 0;
    // Short ids move into the player range: 42 becomes 1042, while 1042 stays.
    return id > 999 ? id : id + 1000;
}

int attackTargetOf(const KivaGame& game) {
    if (game.appLinks.attackTargetId) return *game.appLinks.attackTargetId > 0 ? *game.appLinks.attackTargetId : -1;
    return -1;
}

void setAttackTarget(KivaGame& game, int id) {
    if (game.appLinks.attackTargetId) *game.appLinks.attackTargetId = id;
}

void refreshTargetName(KivaGame& game) {
    game.targets.shownName.clear();
    // A live attack target takes precedence over the magic target.
    const int id = attackTargetOf(game) > 0 ? attackTargetOf(game) : game.targets.magicTargetId;
    if (!isPlayerRange(id)) return;
    if (const KivaVrEntity* e = snapshotEntity(game, id)) game.targets.shownName = e->name;
}

/*
 * Keeps the attack and the magic target exclusive: choosing one drops the other. Online, an attack
 * choice changes the local state only after its command's result is known, while a magic choice
 * changes it first and ignores the result. A completed choice or drop ends by recording a macro
 * step.
 */
#include "game/commands/playfield_targets.hpp"

#include "base/localisation.hpp"
#include "game/core/notices.hpp"
#include "game/core/target_state.hpp"
#include "game/core/world_view.hpp"
#include "game/game.hpp"
#include "game/macros/macro_recorder.hpp"
#include "net/target_requests.hpp"

void recordTargetMacroStep(KivaGame& game, bool magic, bool cleared, int id, int cellX, int cellY) {
    KivaMacroStep step;
    if (cleared) {
        step.op = magic ? 17 : 14;
    } else if (const KivaVrEntity* e = snapshotEntity(game, id); e && !e->name.empty()) {
        // A name is preferred; an entity without one is recorded by its own tile.
        step.op = magic ? 16 : 13;
        step.targetName = e->name;
    } else {
        step.op = magic ? 15 : 12;
        step.x = e ? e->tileX : cellX;
        step.y = e ? e->tileY : cellY;
    }
    macroRecordStep(game.macros, step);
}

void selectAttackTarget(KivaGame& game, int id, int cellX, int cellY) {
    if (id < 0) return;
    KivaGameSession* session = connectedGameSession(game);
    if (id == attackTargetOf(game)) {
        if (session) {
            const KivaTargetCommandResult r = sendFtTargetCommand(*session);
            if (r.rejected) pushNotice(game, tr("game.msg.target_error", "Не удалось снять цель"));
            // A failed or rejected drop leaves the target as it was and records nothing.
            if (!r.ok || r.rejected) return;
        }
        setAttackTarget(game, -1);
        recordTargetMacroStep(game, false, true, id);
        return;
    }
    if (session) {
        // Id 0 is not sent to the server; a default result stands in and is tested like a real
        // one.
        const KivaTargetCommandResult r = id == 0 ? KivaTargetCommandResult{} : sendSaTargetCommand(*session, id);
        if (r.rejected) {
            pushNotice(game, tr("game.msg.target_error", "Не удалось выбрать цель"));
            // A rejection also clears an earlier target, whereas a plain failure below keeps it.
            setAttackTarget(game, -1);
            return;
        }
        if (!r.ok) return;
    }
    setAttackTarget(game, id);
    game.targets.magicTargetId = -1;
    refreshTargetName(game);
    recordTargetMacroStep(game, false, false, id, cellX, cellY);
}

void toggleMagicTarget(KivaGame& game, int id, int cellX, int cellY) {
    if (id < 0) return;
    if (id == game.targets.magicTargetId) {
        game.targets.magicTargetId = -1;
        refreshTargetName(game);
        recordTargetMacroStep(game, true, true, id);
        return;
    }
    game.targets.magicTargetId = id;
    setAttackTarget(game, -1);
    refreshTargetName(game);
    // Sent on each new magic choice, even when no attack target was set.
    if (KivaGameSession* session = connectedGameSession(game)) (void)sendFtTargetCommand(*session);
    recordTargetMacroStep(game, true, false, id, cellX, cellY);
}

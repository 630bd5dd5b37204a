#pragma once
// The magic target and the name shown for the current target, and the
// small lookups around them. The attack target lives with the world view,
// which the server's replies update.

#include <string>

struct KivaTargetState {
    int magicTargetId = -1;  // -1 none
    std::string shownName;   // only for another player
};

struct KivaGame;
struct KivaVrEntity;

// The local player's entity id; 0 while no character is signed in.
int localPlayerId(const KivaGame& game);
// The entity with the id in the snapshot, or the player's own record.
const KivaVrEntity* snapshotEntity(const KivaGame& game, int id);
// The shown name: another player's name when the target is one.
void refreshTargetName(KivaGame& game);
int attackTargetOf(const KivaGame& game);
void setAttackTarget(KivaGame& game, int id);

#pragma once
// The attack and magic targets the player chooses on the playfield, and the
// macro steps that record the choices.

struct KivaGame;

// Chooses the entity as attack target, or drops it when it is the target
// already; online the server decides. The pointer's cell stands in for the
// macro step when the entity is not in the snapshot.
void selectAttackTarget(KivaGame& game, int id, int cellX = 0, int cellY = 0);
// Makes the entity the magic target, or drops it when it is that already.
void toggleMagicTarget(KivaGame& game, int id, int cellX, int cellY);
// Records a target choice while a macro is being recorded; the cell stands
// in when the entity is not in the snapshot.
void recordTargetMacroStep(KivaGame& game, bool magic, bool cleared, int id, int cellX = 0, int cellY = 0);

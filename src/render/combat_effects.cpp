#include "render/combat_effects.hpp"

// Minimal until the combat effects are built.
void startCombatEffectForAttack(KivaCombatEffects&, std::int32_t, std::int32_t, std::int32_t,
                                const KivaEffectPositionContext*) {}
// Minimal until the combat effects are built.
void startMonsterCombatEffect(KivaCombatEffects&, std::int32_t, std::int32_t, std::int32_t) {}

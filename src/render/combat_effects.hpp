#pragma once
// Attack and monster-action effects: flights, bolts, storms and gazes.

#include <cstdint>

struct KivaCombatEffects;
struct KivaEffectPositionContext;

// An attack event's effect; types other than 3..8 start nothing.
void startCombatEffectForAttack(KivaCombatEffects& effects, std::int32_t attackerId, std::int32_t targetId,
                                std::int32_t attackType, const KivaEffectPositionContext* context);
// A monster-action event (caster, direction, action).
void startMonsterCombatEffect(KivaCombatEffects& effects, std::int32_t casterId, std::int32_t direction,
                              std::int32_t action);

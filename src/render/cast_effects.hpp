#pragma once
// The spell-cast glows: one particle burst around a caster's upper body.

#include <cstdint>

struct KivaCastEffects;

// A cast event: starts or restarts the entity's glow.
void startCastEffect(KivaCastEffects& effects, std::int32_t entityId, std::uint64_t nowMs);

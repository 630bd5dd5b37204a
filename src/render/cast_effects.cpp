#include "render/cast_effects.hpp"

// Minimal until the spell-cast effects are built.
void startCastEffect(KivaCastEffects&, std::int32_t, std::uint64_t) {}

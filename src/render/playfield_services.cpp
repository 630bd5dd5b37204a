#include "render/playfield_services.hpp"

// Minimal until the playfield renderer is built.
void buildTreeProfiles(KivaTextureStore&) {}

// Minimal until the playfield renderer is built.
void expireOverheadTexts(std::uint64_t) {}
// Minimal until the playfield renderer is built.
void expireCastEffects(std::uint64_t) {}
// Minimal until the playfield renderer is built.
void updateCastEffects(float) {}
// Minimal until the playfield renderer is built.
void expireCombatEffects(std::uint64_t) {}
// Minimal until the playfield renderer is built.
void updateCombatEffects(float) {}
// Minimal until the playfield renderer is built.
void updateMonsterEffects(float) {}

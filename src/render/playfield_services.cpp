#include "render/playfield_services.hpp"

// Minimal until the playfield renderer is built.
void applyDarkMapRule(KivaMap&) {}

// Minimal until the playfield renderer is built.
void buildTreeProfiles(KivaTextureStore&) {}

// Minimal until the playfield renderer is built.
void buildMonsterFrameTables(KivaMonsterFrameTables& tables) { tables.built = true; }

// Minimal until the playfield renderer is built: 8 frames of 60x60 per row.
void buildPlayerFrameTable(KivaPlayerFrameTable& table) {
    for (int i = 0; i < 240; ++i) {
        const int sheet = i / 60;
        const int k = i % 60;
        table.frames[i] = {sheet, (k % 8) * 60, (k / 8) * 60, 60, 60};
    }
    table.built = true;
}

// Minimal until the playfield renderer is built.
void advanceTreeWind(float) {}
// Minimal until the playfield renderer is built.
void stepLightLevel(float) {}

// Minimal until the playfield renderer is built.
void setLightLevel(int) {}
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

/*
 * Thin entry points that pass the tree tables and the placed effects on to the modules that own
 * them, so callers need only forward-declared records.
 */
#include "render/playfield_services.hpp"

#include "render/cast_effects.hpp"
#include "render/combat_effects.hpp"
#include "render/floating_texts.hpp"
#include "render/monster_effects.hpp"
#include "render/overhead_bubbles.hpp"
#include "render/tree_wind.hpp"

// Rebuilds the tree profiles and their shaders' tables from the loaded map art.
void buildTreeProfiles(KivaTreeWind& trees, KivaTextureStore& textureStore) {
    buildTreeProfileTables(trees.profiles, trees.shaders, trees.log, textureStore);
}

void clearPlacedEffects(KivaOverheadBubbles& bubbles, KivaFloatingTextLayer& texts, KivaCastEffects& casts,
                        KivaCombatEffects& combat, KivaMonsterEffects& monsters) {
    clearBubbles(bubbles);
    // Assigning a fresh record drops the texts and puts the layer's other fields back to their
    // defaults.
    texts = {};
    clearCastEffects(casts);
    clearCombatEffects(combat);
    clearMonsterEffects(monsters);
}

#include "render/playfield_services.hpp"

#include "render/tree_wind.hpp"

// Rebuilds the tree profiles and their shaders' tables from the loaded map art.
void buildTreeProfiles(KivaTreeWind& trees, KivaTextureStore& textureStore) {
    buildTreeProfileTables(trees.profiles, trees.shaders, trees.log, textureStore);
}

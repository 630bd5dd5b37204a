#include "render/playfield_services.hpp"

#include "render/tree_wind.hpp"

// Minimal until the playfield renderer is built.
void buildTreeProfiles(KivaTreeWind& trees, KivaTextureStore& textureStore) {
    buildTreeProfileTables(trees.profiles, trees.shaders, trees.log, textureStore);
}

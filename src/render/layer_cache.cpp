#include "render/layer_cache.hpp"

// Minimal until render is built: the playfield keeps no layer cache yet.
void invalidateLayerCache(std::string_view, std::string_view) {}

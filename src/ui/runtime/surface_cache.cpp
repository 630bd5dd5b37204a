/*
 * Sets the dirty flag on one cached surface or on all, leaving textures and sizes as they are.
 */
#include "ui/runtime/surface_cache.hpp"

#include "ui/runtime/runtime.hpp"

void markAllSurfacesDirty(KivaUiSurfaceCache& cache) {
  for (auto& [key, entry] : cache)
    if (entry) entry->dirty = true;
}

// Uses find, so an unknown key adds no entry; that and an empty pointer both give null.
KivaUiSurfaceCacheEntry* markSurfaceDirty(KivaUiSurfaceCache& cache, const std::string& key) {
  auto it = cache.find(key);
  if (it == cache.end() || !it->second) return nullptr;
  it->second->dirty = true;
  return it->second.get();
}

void invalidateSurfaceCache(KivaUiRuntime& rt) { markAllSurfacesDirty(rt.surfaceCache); }

void markSurfaceDirtyByKey(KivaUiRuntime& rt, std::string_view key) {
  markSurfaceDirty(rt.surfaceCache, std::string(key));
}

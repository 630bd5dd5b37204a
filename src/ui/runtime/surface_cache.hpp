/*
 * Holds each surface's texture, sizes and signature under a string key, with a dirty flag the mark
 * functions set. Entries sit behind unique_ptr, so the pointer markSurfaceDirty returns survives a
 * rehash of the map, but not the entry's removal.
 */
#pragma once
// Per-surface render cache records and the dirty marks event handling sets.

#include <SFML/Graphics/RenderTexture.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

struct KivaUiSurfaceCacheEntry {
  sf::RenderTexture texture;
  std::int32_t logicalWidth = 0;
  std::int32_t logicalHeight = 0;
  std::uint32_t pixelWidth = 0;
  std::uint32_t pixelHeight = 0;
  std::uint64_t signature = 0;
  // Starts true, so a new entry counts as dirty before any mark.
  bool dirty = true;
};

struct KivaUiSurfaceHoverState {
  float pointerX = 0.f;
  float pointerY = 0.f;
  bool hasPointer = false;
  std::string hoveredZone;
  bool pointerInside = false;
};

using KivaUiSurfaceCache = std::unordered_map<std::string, std::unique_ptr<KivaUiSurfaceCacheEntry>>;

struct KivaUiRuntime;

void markAllSurfacesDirty(KivaUiSurfaceCache& cache);
KivaUiSurfaceCacheEntry* markSurfaceDirty(KivaUiSurfaceCache& cache, const std::string& key);
void invalidateSurfaceCache(KivaUiRuntime& rt);
void markSurfaceDirtyByKey(KivaUiRuntime& rt, std::string_view key);

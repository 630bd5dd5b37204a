#pragma once
// The playfield camera: the view's origin cell and the scroll of one step.

#include <cstdint>

// Minimal until render is built.
struct KivaCamera {
    std::int32_t originTileX = 0;
    std::int32_t originTileY = 0;
    std::int32_t scrollOffsetX = 0;  // whole pixels
    std::int32_t scrollOffsetY = 0;
    std::int32_t stepX = 0;
    std::int32_t stepY = 0;
    std::int32_t remainingPixels = 0;
    std::int32_t pixelsPerTile = 20;
    std::int32_t pixelsPerTick = 2;
    std::int32_t tickCount = 23;
    std::int32_t reserved0 = 0;
    std::int32_t reserved1 = 0;
    bool scrolling = false;
    std::int32_t scrollFromX = 0;
    std::int32_t scrollFromY = 0;
    std::int32_t scrollToX = -1;
    std::int32_t scrollToY = -1;
};

// Puts the camera on a tile after a map change or teleport: the origin is
// the tile minus the half view, scroll offsets and step are cleared and the
// scroll's from and to tiles become -1.
// Minimal until render is built.
void resetViewState(KivaCamera& camera, std::int32_t tileX, std::int32_t tileY, std::int32_t visibleHalfX,
                    std::int32_t visibleHalfY);

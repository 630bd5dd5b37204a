#include "render/camera.hpp"

// Minimal until render is built.
void resetViewState(KivaCamera& camera, std::int32_t tileX, std::int32_t tileY, std::int32_t visibleHalfX,
                    std::int32_t visibleHalfY) {
    camera.originTileX = tileX - visibleHalfX;
    camera.originTileY = tileY - visibleHalfY;
    camera.scrollOffsetX = 0;
    camera.scrollOffsetY = 0;
    camera.stepX = 0;
    camera.stepY = 0;
    camera.remainingPixels = 0;
    camera.scrolling = false;
    camera.scrollFromX = -1;
    camera.scrollFromY = -1;
    camera.scrollToX = -1;
    camera.scrollToY = -1;
}

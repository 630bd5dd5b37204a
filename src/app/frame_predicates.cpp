/*
 * Counts a slide as running while any pixel or offset remains.
 */
#include "app/frame_predicates.hpp"

#include "render/camera.hpp"

bool isSlideInProgress(const KivaCamera& camera) {
    return camera.remainingPixels > 0 || camera.scrolling || camera.scrollOffsetX != 0 || camera.scrollOffsetY != 0;
}

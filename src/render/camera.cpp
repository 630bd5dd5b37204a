/*
 * Slides the view from one tile to the next in fixed pixel steps and derives the view rectangle,
 * the walker's position and the walk frame from that slide. followCamera drives it: it resets the
 * camera when the player stands, otherwise starts a scroll with beginCameraScroll if the
 * destination changed, ticks it and settles on arrival. The state lives in KivaCamera, where
 * offset, step and remaining belong together and a toX below 0 means no destination. The query
 * functions read that state without changing it, so they show what the last followCamera left.
 */
#include "render/camera.hpp"

#include "base/settings.hpp"
#include "render/playfield_view.hpp"
#include "world/frame_predicates.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr float kStepSeconds = 0.44f;
// 99 percent of kStepSeconds: while a step is awaited the progress stays just short of a full
// step.
constexpr float kAwaitingProgress = 0.4356f;

std::int32_t unitStep(std::int32_t d) { return std::clamp(d, -1, 1); }

// Agrees with the minimum of 1 in cameraViewRect, so origin and view size use the same half.
std::int32_t halfOrOne(std::int32_t h) { return h < 2 ? 1 : h; }

// Far beyond any map, small enough that origins and pixel sums stay in range.
constexpr std::int32_t kTileLimit = 1 << 20;

std::int32_t boundedTile(std::int32_t t) { return std::clamp(t, -kTileLimit, kTileLimit); }

}  // namespace

// Pace times frame rate is 46 pixels a second in both modes, so a 20-pixel cell takes about 0.43 s
// either way.
std::int32_t cameraPace(bool onePixel) { return onePixel ? 1 : 2; }
std::int32_t cameraScrollFrameRate(bool onePixel) { return onePixel ? 46 : 23; }

void resetViewState(KivaCamera& camera, std::int32_t tileX, std::int32_t tileY, std::int32_t visibleHalfX,
                    std::int32_t visibleHalfY) {
    settleCamera(camera, tileX, tileY, visibleHalfX, visibleHalfY);
    // The toX of -1 tells followCamera that no earlier destination exists, so the next scroll
    // starts from the current tile.
    camera.fromX = camera.fromY = 0;
    camera.toX = camera.toY = -1;
}

void settleCamera(KivaCamera& camera, std::int32_t tileX, std::int32_t tileY, std::int32_t visibleHalfX,
                  std::int32_t visibleHalfY) {
    camera.originX = boundedTile(tileX) - halfOrOne(visibleHalfX);
    camera.originY = boundedTile(tileY) - halfOrOne(visibleHalfY);
    camera.offsetX = camera.offsetY = 0;
    camera.remaining = 0;
    camera.walkFrame = 0;
    camera.awaitingStep = false;
}

void beginCameraScroll(KivaCamera& camera, std::int32_t fromX, std::int32_t fromY, std::int32_t toX, std::int32_t toY,
                       std::int32_t visibleHalfX, std::int32_t visibleHalfY) {
    const bool onePixel = getCameraScroll1px();
    fromX = boundedTile(fromX);
    fromY = boundedTile(fromY);
    toX = boundedTile(toX);
    toY = boundedTile(toY);
    camera.originX = fromX - halfOrOne(visibleHalfX);
    camera.originY = fromY - halfOrOne(visibleHalfY);
    camera.fromX = fromX;
    camera.fromY = fromY;
    camera.toX = toX;
    camera.toY = toY;
    camera.pixelsPerTile = 20;
    // The pace has to divide the 20 pixels evenly, as 1 and 2 do; otherwise the last tick would
    // carry the offset past the cell while remaining stops at 0.
    camera.pace = std::max(1, cameraPace(onePixel));
    camera.remaining = camera.pixelsPerTile;
    camera.offsetX = camera.offsetY = 0;
    camera.walkFrame = 0;
    camera.awaitingStep = false;
    camera.scrollFrameRate = cameraScrollFrameRate(onePixel);
    // The offset runs against the walk because cameraViewRect subtracts it. A step to the right at
    // pace 2 gives stepX -2; after ten ticks offsetX is -20 and the view's left edge lies 20
    // pixels further right.
    camera.stepX = -(unitStep(toX - fromX) * camera.pace);
    camera.stepY = -(unitStep(toY - fromY) * camera.pace);
}

void cameraTick(KivaCamera& camera) {
    if (camera.remaining <= 0) return;
    const std::int32_t ppt = camera.pixelsPerTile > 0 ? camera.pixelsPerTile : 20;
    const std::int32_t pace = camera.pace > 0 ? camera.pace : cameraPace(getCameraScroll1px());
    camera.remaining = std::max(0, camera.remaining - pace);
    camera.offsetX += camera.stepX;
    camera.offsetY += camera.stepY;
    // With 20 pixels per tile and 10 remaining this gives frame 5; the finished scroll would give
    // 10 and is held at 9.
    camera.walkFrame = std::clamp((ppt - camera.remaining) * 10 / std::max(ppt, 1), 0, 9);
}

void followCamera(KivaCamera& camera, std::int32_t cx, std::int32_t cy, std::int32_t sx, std::int32_t sy,
                  std::int32_t wx, std::int32_t wy, bool walking, const KivaCameraFollow& f) {
    if (!walking) {
        resetViewState(camera, cx, cy, f.visibleHalfX, f.visibleHalfY);
        return;
    }
    const bool changed = !(wx == sx && wy == sy && wx == cx && wy == cy);
    // True while the camera scrolls to the walk's start tile or already rests there; then no new
    // scroll is started.
    const bool towardStart = camera.toX >= 0 && camera.toX == sx && camera.toY == sy;
    if (!towardStart) {
        // A scroll cut off by a new destination is finished at once, and the next one starts from
        // the tile it was heading for, so no part of a cell carries over.
        if (camera.remaining > 0) {
            const std::int32_t oldX = camera.toX, oldY = camera.toY;
            settleCamera(camera, oldX, oldY, f.visibleHalfX, f.visibleHalfY);
            beginCameraScroll(camera, oldX, oldY, sx, sy, f.visibleHalfX, f.visibleHalfY);
        } else if (camera.toX >= 0) {
            beginCameraScroll(camera, camera.toX, camera.toY, sx, sy, f.visibleHalfX, f.visibleHalfY);
        } else {
            beginCameraScroll(camera, cx, cy, sx, sy, f.visibleHalfX, f.visibleHalfY);
        }
    }
    // Ticks in the frame that starts the scroll too, so at pace 2 the view arrives on the tenth
    // frame.
    if (camera.remaining > 0) cameraTick(camera);
    if (camera.remaining != 0 || camera.toX != sx || camera.toY != sy) return;
    // Settling keeps toX and toY, so the next frame finds the destination reached and does not
    // scroll there again.
    settleCamera(camera, sx, sy, f.visibleHalfX, f.visibleHalfY);
    if (!changed || !f.chaining) return;
    camera.awaitingStep = true;
    // The straight neighbour toward the goal is the fallback when there is no passability test or
    // no path is found. From (5, 5) to (9, 3) it is (6, 4).
    std::int32_t nx = sx + unitStep(wx - sx), ny = sy + unitStep(wy - sy);
    if (f.pathGrid && *f.pathGrid) {
        const std::int32_t half = f.pathHalfExtent > 0 ? f.pathHalfExtent : 4;
        std::int32_t px = 0, py = 0;
        if (findWalkPath(*f.pathGrid, sx, sy, wx, wy, px, py, half, half)) {
            nx = px;
            ny = py;
        }
    }
    // beginCameraScroll clears awaitingStep; if the next tile equals the start tile, the flag
    // stays set and the slide counts as in progress.
    if (nx != sx || ny != sy) beginCameraScroll(camera, sx, sy, nx, ny, f.visibleHalfX, f.visibleHalfY);
}

bool isSlideInProgress(const KivaCamera& camera) {
    return camera.remaining > 0 || camera.awaitingStep || camera.offsetX != 0 || camera.offsetY != 0;
}

sf::FloatRect cameraViewRect(const KivaCamera& camera, std::int32_t visibleHalfX, std::int32_t visibleHalfY) {
    // The size is an odd number of cells with the camera's tile in the middle: a half of 8 gives
    // 340 pixels, or 17 cells.
    return {static_cast<float>(camera.originX * 20 - camera.offsetX),
            static_cast<float>(camera.originY * 20 - camera.offsetY),
            static_cast<float>(std::max(visibleHalfX, 1) * 40 + 20),
            static_cast<float>(std::max(visibleHalfY, 1) * 40 + 20)};
}

sf::Vector2f cameraDrivenPosition(sf::Vector2f fallback, const KivaCamera& camera) {
    if (camera.toX < 0 || !isSlideInProgress(camera)) return fallback;
    // The larger offset is the share of the cell covered, which serves straight and diagonal steps
    // alike. From x 5 to 6 with an offset of 10 pixels, t is 0.5 and the result is 6.0, halfway
    // between the cell centres 5.5 and 6.5.
    const float t =
        std::clamp(static_cast<float>(std::max(std::abs(camera.offsetX), std::abs(camera.offsetY))) / 20.f, 0.f, 1.f);
    return {static_cast<float>(camera.fromX) + 0.5f + static_cast<float>(camera.toX - camera.fromX) * t,
            static_cast<float>(camera.fromY) + 0.5f + static_cast<float>(camera.toY - camera.fromY) * t};
}

std::int32_t cameraWalkFrame(const KivaCamera& camera) {
    if (camera.remaining > 0 || camera.awaitingStep) return std::clamp(camera.walkFrame, 0, 9);
    const std::int32_t a = camera.offsetX != 0 ? camera.offsetX : camera.offsetY;
    return std::clamp(std::abs(a) * 10 / 20, 0, 9);
}

std::int32_t frameFromProgress(float progress) {
    // A progress of 1 would give frame 10, hence the upper limit of 9.
    return std::min(9, static_cast<std::int32_t>(std::clamp(progress, 0.f, 1.f) * 10.f));
}

float cameraSlideProgress(const KivaCamera& camera) {
    if (camera.awaitingStep) return kAwaitingProgress;
    if (camera.remaining <= 0) return 0.f;
    const std::int32_t ppt = camera.pixelsPerTile > 0 ? camera.pixelsPerTile : 20;
    return static_cast<float>(ppt - camera.remaining) / static_cast<float>(std::max(ppt, 1)) * kStepSeconds;
}

sf::View gameAreaView(const KivaCamera& camera, int areaWidth, int areaHeight, int windowWidth, int windowHeight,
                      int areaLeft, int areaTop) {
    sf::View view(cameraViewRect(camera, getVisSizeX(), getVisSizeY()));
    setCameraViewport(view, areaWidth, areaHeight, windowWidth, windowHeight, areaLeft, areaTop);
    return view;
}

void setCameraViewport(sf::View& view, int areaWidth, int areaHeight, int windowWidth, int windowHeight, int areaLeft,
                       int areaTop) {
    // The viewport is a fraction of the window, so a size of 0 must not reach the divisions below.
    const float w = static_cast<float>(std::max(windowWidth, 1));
    const float h = static_cast<float>(std::max(windowHeight, 1));
    const KivaPlayfieldLetterbox box = computePlayfieldLetterbox(
        static_cast<float>(areaWidth), static_cast<float>(areaHeight), getVisSizeX(), getVisSizeY());
    const float pw = static_cast<float>(gameAreaPixelWidth()) * box.scaleX;
    const float ph = static_cast<float>(gameAreaPixelHeight()) * box.scaleY;
    view.setViewport({(static_cast<float>(areaLeft) + box.offsetX) / w, (static_cast<float>(areaTop) + box.offsetY) / h,
                      pw / w, ph / h});
}

sf::Vector2f cameraCentreTiles(const KivaCamera& camera) {
    const sf::FloatRect v = cameraViewRect(camera, getVisSizeX(), getVisSizeY());
    return {(v.left + v.width * 0.5f) / 20.f, (v.top + v.height * 0.5f) / 20.f};
}

sf::Vector2f rebaseToCameraCenter(sf::Vector2f point, sf::Vector2f referenceTiles, const KivaCamera& camera) {
    // While scrolling the reference is the centre itself: the point stays.
    if (isSlideInProgress(camera)) return point;
    const sf::FloatRect v = cameraViewRect(camera, getVisSizeX(), getVisSizeY());
    const sf::Vector2f centre(v.left + v.width * 0.5f, v.top + v.height * 0.5f);
    // Both centres are in pixels: a point at 210 laid out around tile 10 (pixel 200) lands at 260
    // when the camera centre is at 250.
    return point - referenceTiles * 20.f + centre;
}

sf::Vector2i pixelToTile(sf::Vector2f point) {
    // Rounds down, not toward zero, so pixel -1 belongs to tile -1 and not to tile 0.
    return {static_cast<int>(std::floor(point.x / 20.f)), static_cast<int>(std::floor(point.y / 20.f))};
}

#pragma once
// The playfield camera: the view's origin cell and the scroll of one step.
// A step never jumps: the view slides a fixed number of pixels per tick and
// the frame loop lowers its frame rate while it does, so a cell always takes
// the same time, and the walking player's drawn position follows the slide.

#include "world/path_search.hpp"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/View.hpp>
#include <SFML/System/Vector2.hpp>

#include <cstdint>

struct KivaCamera {
    std::int32_t originX = 0;  // cell at the view's top-left before scrolling
    std::int32_t originY = 0;
    std::int32_t offsetX = 0;  // scroll offset in pixels
    std::int32_t offsetY = 0;
    std::int32_t stepX = 0;  // pixels added to the offsets per tick
    std::int32_t stepY = 0;
    std::int32_t remaining = 0;  // pixels left in the current scroll
    std::int32_t pixelsPerTile = 20;
    std::int32_t pace = 2;              // pixels per tick
    std::int32_t scrollFrameRate = 23;  // frame-rate limit while scrolling
    std::int32_t walkFrame = 0;
    bool awaitingStep = false;
    std::int32_t fromX = 0;
    std::int32_t fromY = 0;
    std::int32_t toX = -1;
    std::int32_t toY = -1;
};

// Puts the camera on a tile after a map change, a teleport or a jump.
void resetViewState(KivaCamera& camera, std::int32_t tileX, std::int32_t tileY, std::int32_t visibleHalfX,
                    std::int32_t visibleHalfY);
// The same, keeping the scroll's steps and its from and to tiles.
void settleCamera(KivaCamera& camera, std::int32_t tileX, std::int32_t tileY, std::int32_t visibleHalfX,
                  std::int32_t visibleHalfY);
// Starts the scroll of one step from one tile toward another (one tile's
// worth, whatever the distance).
void beginCameraScroll(KivaCamera& camera, std::int32_t fromX, std::int32_t fromY, std::int32_t toX, std::int32_t toY,
                       std::int32_t visibleHalfX, std::int32_t visibleHalfY);
// Advances a running scroll by one tick.
void cameraTick(KivaCamera& camera);

// What the per-frame follow needs besides the tiles.
struct KivaCameraFollow {
    std::int32_t visibleHalfX = 1;
    std::int32_t visibleHalfY = 1;
    const KivaPassabilityTest* pathGrid = nullptr;  // none: the straight neighbour
    std::int32_t pathHalfExtent = 0;                // 0: 9 by 9
    bool chaining = false;                          // may scroll on toward the goal by itself
};

// Once per frame in game: current tile, walk-start tile (the step under
// way), walk-target tile and whether the player walks.
void followCamera(KivaCamera& camera, std::int32_t currentX, std::int32_t currentY, std::int32_t startX,
                  std::int32_t startY, std::int32_t targetX, std::int32_t targetY, bool walking,
                  const KivaCameraFollow& follow);

// Scrolling: pixels remain, a step is awaited, or an offset is not 0.
bool isSlideInProgress(const KivaCamera& camera);
// The view in world pixels.
sf::FloatRect cameraViewRect(const KivaCamera& camera, std::int32_t visibleHalfX, std::int32_t visibleHalfY);
// The game area view: the camera view (the half-sizes of the settings) with
// the viewport that setCameraViewport gives it.
sf::View gameAreaView(const KivaCamera& camera, int areaWidth, int areaHeight, int windowWidth, int windowHeight,
                      int areaLeft, int areaTop);
// The letterboxed playfield inside the game area, as fractions of the target.
void setCameraViewport(sf::View& view, int areaWidth, int areaHeight, int windowWidth, int windowHeight, int areaLeft,
                       int areaTop);
// The view's centre in cells.
sf::Vector2f cameraCentreTiles(const KivaCamera& camera);
// A point laid out around `referenceTiles` moved so that the reference falls
// on the camera centre; unchanged while the camera scrolls.
sf::Vector2f rebaseToCameraCenter(sf::Vector2f point, sf::Vector2f referenceTiles, const KivaCamera& camera);
sf::Vector2i pixelToTile(sf::Vector2f point);
// The walking player's drawn position (cells) during a scroll, else the fallback.
sf::Vector2f cameraDrivenPosition(sf::Vector2f fallback, const KivaCamera& camera);
// Walk animation frame 0 to 9 of the local figure.
std::int32_t cameraWalkFrame(const KivaCamera& camera);
std::int32_t frameFromProgress(float progress);
// The local walk's slide progress in seconds of a 0.44 s step.
float cameraSlideProgress(const KivaCamera& camera);
// Pace and frame rate for the camera_scroll_1px setting.
std::int32_t cameraPace(bool onePixel);
std::int32_t cameraScrollFrameRate(bool onePixel);

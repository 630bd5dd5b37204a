#pragma once
// Walking, the camera, the death watch and world polling: one step per
// frame in game.

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

#include <string>

struct KivaApplication;

inline constexpr float kCellPixels = 20.f;
inline constexpr float kCellsPerSecond = 2.2727273f;  // one cell in 0.44 s
inline constexpr float kStepSeconds = 0.44f;

// The camera's view in world pixels: centred on the drawn player.
sf::FloatRect appCameraViewRect(const KivaApplication& app);
// The cell under a logical point, or false when off the playfield.
bool pointerCell(const KivaApplication& app, sf::Vector2f logical, int& cellX, int& cellY);
// The world pixel under a logical point of the game area; false outside it.
bool pointerWorldPixel(const KivaApplication& app, sf::Vector2f logical, sf::Vector2f& world);
// In game with no editor open: hides the windows and offers the restore
// window while the player is dead, closes it once alive again.
void watchDeath(KivaApplication& app);
// The whole per-frame step in game: death watch, walk, camera, pacing,
// steps and stop phases, world polling, remote motion, facing.
void stepWorld(KivaApplication& app, float dt);
// Outside the game: vertical sync and 60 frames a second again, should the
// game have been left during a scroll.
void restoreFramePacing(KivaApplication& app);
// The reason of the last world poll ("idle", "walk", "step_end", ...).
const std::string& lastPollReason(const KivaApplication& app);

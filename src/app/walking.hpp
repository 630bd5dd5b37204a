#pragma once
// Walking, the camera and world polling: one step per frame in game.

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

#include <string>

struct KivaApplication;

inline constexpr float kCellPixels = 20.f;
inline constexpr float kCellsPerSecond = 2.2727273f;  // one cell in 0.44 s
inline constexpr int kWalkHalfX = 20;
inline constexpr int kWalkHalfY = 12;

// The camera's view in world pixels: centred on the drawn player.
sf::FloatRect cameraViewRect(const KivaApplication& app);
// The playfield's area on the logical screen.
sf::FloatRect playfieldArea(const KivaApplication& app);
// The cell under a logical point, or false when off the playfield.
bool pointerCell(const KivaApplication& app, sf::Vector2f logical, int& cellX, int& cellY);
void stepWorld(KivaApplication& app, float dt);
// The reason of the last world poll ("idle", "walk", "step_end", ...).
const std::string& lastPollReason(const KivaApplication& app);

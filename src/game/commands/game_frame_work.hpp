#pragma once
// The game's share of one frame's work: the open container's check, the
// timers, the fields with a caret, the spell HUD's place in the game area.

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

#include <cstdint>
#include <filesystem>

namespace sf {
class Font;
}
struct KivaGame;

// In game, before the events: a container the player walked away from closes.
void beginGameFrame(KivaGame& game);
// Outside the editors: the magic eye ends when due, and in game the trade
// windows refresh on their timer.
void tickGameTimers(KivaGame& game, std::uint64_t nowMs, float seconds, bool inGame);
// The carets and key repeat of the forge search and the spell panel settings.
void tickGameFields(KivaGame& game, const sf::Font* font);
// The spell HUD follows the game area after a layout.
void placeGameHud(KivaGame& game, const std::filesystem::path& dataRoot, sf::Vector2u logical,
                  const sf::FloatRect& area);

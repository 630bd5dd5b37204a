#pragma once
// The application's side of the spell HUD: filling its runtime context,
// the save step behind every HUD change, and the HUD's part of entering the
// game after login.

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

#include <filesystem>
#include <string>

struct KivaGame;
struct KivaSpellRuntimeContext;
class KivaGameSession;

// Writes the binding file when the HUD has a character (a failure shows a
// notice and keeps the old file), the buff panel options and the settings.
bool saveSpellHud(KivaGame& game, const std::filesystem::path& root);
// The save step with every element at its anchored place in the stored
// HUD reference.
void storeSpellHud(KivaGame& game, const std::filesystem::path& root);
// The layout edit mode switched: mirrored into the buff panel; turning it
// off ends the buff panel's drag and stores the HUD.
void hudEditToggled(KivaGame& game, const std::filesystem::path& root, bool on);
// Once a frame in game: keeps the HUD anchored to the window and game area
// and stores it when something moved.
void reflowSpellHud(KivaGame& game, const std::filesystem::path& root, sf::Vector2u clientSize,
                    const sf::FloatRect& gameArea);
// After login: the known spells, the character's binding file (or the
// default panel at the game area's right edge), the buff panel options and
// the stored HUD reference (or every panel kept in view).
void enterSpellHud(KivaGame& game, KivaGameSession* session, const std::string& character,
                   const std::filesystem::path& root, sf::Vector2u viewSize, const sf::FloatRect& gameArea);

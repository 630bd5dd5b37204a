#pragma once
// The macro dialogs and the auto fishing and mining as the event routing
// reaches them.

#include "game/macros/macro_services.hpp"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

#include <filesystem>
#include <string>
#include <string_view>

namespace sf {
class Font;
}
struct KivaInputEvent;
class KivaGameSession;
struct KivaGame;

bool handleMacroEditorEvent(KivaGame& game, const KivaInputEvent& event, sf::Vector2f pointer, sf::Vector2u logicalSize,
                            const sf::Font* font);
// The hotkey capture of the shared modal prompt; true when it took the key.
bool applyAutoActionHotkeyCapture(KivaGame& game, const KivaInputEvent& event, const sf::FloatRect& screen);
// The fishing and mining hotkeys; true when the key was one of them.
bool runAutoActionHotkey(KivaGame& game, const KivaInputEvent& key, KivaGameSession* session,
                         const std::filesystem::path& dataRoot, const std::string& characterName);
// Runs one "game:auto_..." command.
bool dispatchAutoActionCommand(KivaGame& game, std::string_view command, KivaGameSession* session,
                               const std::filesystem::path& dataRoot, const std::string& characterName, double first,
                               double second);

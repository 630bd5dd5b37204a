#pragma once
// The macro dialogs and the auto fishing and mining as the event routing
// and the command dispatcher reach them.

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
// The hotkey capture prompt of the auto actions; true while it is open.
bool applyAutoActionHotkeyCapture(KivaGame& game, const KivaInputEvent& event, const sf::FloatRect& screen);
// The fishing and mining hotkeys; true when the key was one of them.
bool runAutoActionHotkey(KivaGame& game, const KivaInputEvent& key, KivaGameSession* session,
                         const std::filesystem::path& dataRoot, const std::string& characterName);
// Runs one "game:auto_..." command; `zoneRect` is the clicked zone's
// rectangle when known, `rowHeight` its row height.
bool dispatchAutoActionCommand(KivaGame& game, std::string_view command, KivaGameSession* session,
                               const std::filesystem::path& dataRoot, const std::string& characterName,
                               const sf::FloatRect* zoneRect, double rowHeight, double screenBottom);

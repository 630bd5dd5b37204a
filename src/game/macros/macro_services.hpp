#pragma once
// The macro player as the frame loop drives it.

#include <functional>

class KivaGameSession;
struct KivaGame;
namespace sf {
class Font;
class RenderWindow;
}  // namespace sf

// The 21 links of the macro player into the game, filled on the first frame.
struct KivaMacroHostCallbacks {
    std::function<void()> slots[21];
};

void publishGameSession(KivaGame& game, KivaGameSession* session);
// Hands the macro player the links kept in the game's macroHost.
void setMacroHost(KivaGame& game, const KivaMacroHostCallbacks& callbacks);
void tickMacroPlayer(KivaGame& game);

// A macro editing dialog is open.
bool isMacroDialogOpen(const KivaGame& game);
// Draws the open macro dialogs over the interface.
void drawMacroDialogs(KivaGame& game, sf::RenderWindow& window, const sf::Font* font);

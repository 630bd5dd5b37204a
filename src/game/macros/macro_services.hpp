#pragma once
// The macro player as the frame loop drives it.

#include <functional>

struct KivaGameSession;
namespace sf {
class Font;
class RenderWindow;
}

// The 21 links of the macro player into the game, filled on the first frame.
struct KivaMacroHostCallbacks {
    std::function<void()> slots[21];
};

void publishGameSession(KivaGameSession* session);
void setMacroHost(const KivaMacroHostCallbacks& callbacks);
void tickMacroPlayer();

// A macro editing dialog is open.
bool isMacroDialogOpen();
// Draws the open macro dialogs over the interface.
void drawMacroDialogs(sf::RenderWindow& window, const sf::Font* font);

#pragma once
// The game interface's part of the frame loop: entering the game screen,
// the open container, the connection watch and the window
// mode commands.

#include <string_view>

struct KivaGame;

void enterGameScreen(KivaGame& game);
void forgetClosedContainer();
void checkConnectionLost();
void toggleBorderlessWindow(std::string_view mode);
void applyWindowModeChange(bool force);

namespace sf {
template <typename T>
class Rect;
}

// Ends editing states whose window lost the focus or closed.
void syncEditStatesWithFocus(KivaGame& game);
// The playfield's place inside the (rounded) game area.
void fitPlayfieldInGameArea(const sf::Rect<float>& gameArea);

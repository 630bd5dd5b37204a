#include "game/commands/game_screen.hpp"

// Minimal until the game interface is built.
void enterGameScreen(KivaGame&) {}
// Minimal until the game interface is built.
void resetGameForEntry(KivaGame&, KivaGameSession*, const std::string&, std::int32_t) {}
// Minimal until the game interface is built.
void setAttackMode(KivaGame&, int) {}
// Minimal until the game interface is built.
void forgetClosedContainer() {}
// Minimal until the game interface is built.
void checkConnectionLost() {}
// Minimal until the game interface is built.
void toggleBorderlessWindow(std::string_view) {}
// Minimal until the game interface is built.
void applyWindowModeChange(bool) {}
// Minimal until the game interface is built.
void syncEditStatesWithFocus(KivaGame&) {}
// Minimal until the game interface is built.
void fitPlayfieldInGameArea(const sf::Rect<float>&) {}

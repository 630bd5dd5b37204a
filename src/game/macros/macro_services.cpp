#include "game/macros/macro_services.hpp"

// Minimal until macros are built.
void publishGameSession(KivaGameSession*) {}

// Minimal until macros are built.
void setMacroHost(const KivaMacroHostCallbacks&) {}

// Minimal until macros are built: no macro runs.
void tickMacroPlayer() {}

// Minimal until macros are built: no dialog is open.
bool isMacroDialogOpen() { return false; }

// Minimal until macros are built: no dialog is open, so none is drawn.
void drawMacroDialogs(sf::RenderWindow&, const sf::Font*) {}

#include "game/macros/macro_services.hpp"

// Minimal until macros are built.
void publishGameSession(KivaGame&, KivaGameSession*) {}

// Minimal until macros are built.
void setMacroHost(KivaGame&, const KivaMacroHostCallbacks&) {}

// Minimal until macros are built: no macro runs.
void tickMacroPlayer(KivaGame&) {}

// Minimal until macros are built: no dialog is open.
bool isMacroDialogOpen(const KivaGame&) { return false; }

// Minimal until macros are built: no dialog is open, so none is drawn.
void drawMacroDialogs(KivaGame&, sf::RenderWindow&, const sf::Font*) {}

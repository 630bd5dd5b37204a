#pragma once
// The macro player as the frame loop drives it.

#include "game/macros/macro_state.hpp"
#include "widgets/draw_text_fn.hpp"

class KivaGameSession;
struct KivaGame;
namespace sf {
class Font;
class RenderWindow;
}  // namespace sf

// The session the auto actions send with this frame; null while not connected.
void publishGameSession(KivaGame& game, KivaGameSession* session);
// Hands the macro player its links into the game.
void installMacroHost(KivaGame& game, KivaMacroHost host);
void tickMacroPlayer(KivaGame& game);

// A macro editing dialog is open.
bool isMacroDialogOpen(const KivaGame& game);
// Draws the open macro dialogs over the interface.
void drawMacroDialogs(KivaGame& game, sf::RenderWindow& window, const KivaDrawTextFn& drawText, const sf::Font* font);

/*
 * Thin adapters through which the frame loop reaches the macro subsystem by way of KivaGame: the
 * calls forward to the overloads taking game.macros, except the session one, which only stores its
 * pointer for the auto actions.
 */
#include "game/macros/macro_services.hpp"

#include "base/logical_screen.hpp"
#include "game/game.hpp"
#include "game/macros/macro_dialogs.hpp"

#include <SFML/Graphics/RenderWindow.hpp>

#include <utility>

void publishGameSession(KivaGame& game, KivaGameSession* session) { game.autoActionContext.session = session; }

void installMacroHost(KivaGame& game, KivaMacroHost host) { installMacroHost(game.macros, std::move(host)); }

void tickMacroPlayer(KivaGame& game) { tickMacroPlayer(game.macros); }

bool isMacroDialogOpen(const KivaGame& game) { return isMacroDialogOpen(game.macros); }

void drawMacroDialogs(KivaGame& game, sf::RenderWindow& window, const KivaDrawTextFn& drawText, const sf::Font* font) {
    drawMacroDialogs(game.macros, drawText, window, getLogicalSize(), font);
}

// Event routing. The consumers of later subsystems (editors, popups, the
// interface runtime, spell and buff panels, controls) join the chain as they
// are built; until then the client's own handlers see every event.
#include "app/event_routing.hpp"

#include "app/application.hpp"
#include "app/item_drag.hpp"
#include "app/playfield_pointer.hpp"
#include "app/sign_in.hpp"
#include "app/title_screen.hpp"

#include <SFML/Window/Event.hpp>

namespace {

void gameKey(KivaApplication& app, const sf::Event& event) {
    KivaShellState& shell = app.shell;
    if (event.key.code == sf::Keyboard::Escape && shell.combatQuitOpen) {
        shell.combatQuitOpen = false;
        shell.quitMode = 0;
    }
}

}  // namespace

void routeWindowEvent(KivaApplication& app, const sf::Event& event) {
    KivaShellState& shell = app.shell;
    switch (event.type) {
    case sf::Event::Closed:
        handleWindowClose(app);
        return;
    case sf::Event::LostFocus:
        shell.leftHeld = false;
        shell.holdWalk = false;
        return;
    case sf::Event::MouseMoved:
        shell.pointer = {static_cast<float>(event.mouseMove.x), static_cast<float>(event.mouseMove.y)};
        if (!app.inGame) (void)handleTitleInput(app, event);
        else if (!app.interfaceEditorOpen && !app.particleEditor.open)
            beginItemDragOnMove(app, shell.pointer.x, shell.pointer.y);
        return;
    case sf::Event::MouseButtonPressed:
        if (event.mouseButton.button != sf::Mouse::Left) shell.mouseFollow = false;
        if (app.inGame)
            handlePlayfieldPress(app, event);
        else if (!app.particleEditor.open)
            (void)handleTitleInput(app, event);
        return;
    case sf::Event::MouseButtonReleased:
        handleItemDrop(app, event);
        return;
    case sf::Event::MouseWheelScrolled:
        if (app.inGame) handlePlayfieldWheel(app, event);
        return;
    case sf::Event::TextEntered:
        if (!app.inGame) (void)handleTitleInput(app, event);
        return;
    case sf::Event::KeyPressed:
        if (app.inGame || app.particleEditor.open)
            gameKey(app, event);
        else
            (void)handleTitleInput(app, event);
        return;
    default:
        return;
    }
}

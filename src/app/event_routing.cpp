// Event routing. The consumers of later subsystems (editors, popups, the
// interface runtime, spell and buff panels, controls) join the chain as they
// are built; until then the client's own handlers see every event.
#include "app/event_routing.hpp"

#include "app/application.hpp"
#include "app/sign_in.hpp"
#include "app/title_screen.hpp"
#include "app/walking.hpp"

#include <SFML/Window/Event.hpp>

namespace {

void playfieldPress(KivaApplication& app, const sf::Event& event) {
    KivaShellState& shell = app.shell;
    if (event.mouseButton.button != sf::Mouse::Left) return;
    shell.leftHeld = true;
    shell.pointer = {static_cast<float>(event.mouseButton.x), static_cast<float>(event.mouseButton.y)};
    int cx = 0, cy = 0;
    if (app.interfaceEditorOpen || !pointerCell(app, shell.pointer, cx, cy)) return;
    shell.pressUsed = false;
    shell.holdWalk = true;
    shell.mouseFollow = false;
}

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
        return;
    case sf::Event::MouseButtonPressed:
        if (event.mouseButton.button != sf::Mouse::Left) shell.mouseFollow = false;
        if (app.inGame)
            playfieldPress(app, event);
        else if (!app.particleEditor.open)
            (void)handleTitleInput(app, event);
        return;
    case sf::Event::MouseButtonReleased:
        if (event.mouseButton.button == sf::Mouse::Left) {
            shell.leftHeld = false;
            shell.holdWalk = false;
            shell.pressUsed = false;
        }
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

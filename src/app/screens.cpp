#include "app/screens.hpp"

#include "app/application.hpp"

#include <SFML/Window/Event.hpp>

// Minimal until event routing is built: nothing in game consumes events.
bool routeGameEvent(KivaApplication&, const sf::Event&) { return false; }

// Minimal until the title and character screens are built: closing the
// window on these screens closes it at once.
void handleScreenEvent(KivaApplication& app, const sf::Event& event) {
    if (event.type == sf::Event::Closed && !app.inGame && app.window) app.window->close();
}

// Minimal until sign-in is built: no account job runs.
void collectAccountJob(KivaApplication&) {}
// Minimal until sign-in is built: no login job runs.
void collectLoginJob(KivaApplication&) {}
// Minimal until sign-in is built: no reconnect runs.
void collectReconnectResult(KivaApplication&) {}
// Minimal until the title screen is built.
void rebuildTitleProfileChoices(KivaApplication&) {}

// Minimal until the title screen is built: the cleared window is shown.
void drawTitleScreen(KivaApplication& app) { app.window->display(); }
// Minimal until the character screen is built.
void drawCharacterScreen(KivaApplication& app) { app.window->display(); }
// Minimal until the game screen is built.
void drawGameScreen(KivaApplication& app) { app.window->display(); }
// Minimal until the title screen is built: no error text.
bool titleErrorShown(const KivaApplication&) { return false; }

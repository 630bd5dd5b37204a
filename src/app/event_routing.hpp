#pragma once
// The routing of one window event (already in logical coordinates) through
// the client: in-game consumers first, then the client's own handlers.

namespace sf {
class Event;
}
struct KivaApplication;

// The whole road of one event after the loop's resize and Alt+Enter steps.
void routeWindowEvent(KivaApplication& app, const sf::Event& event);

#pragma once
// The routing of one window event (already in logical coordinates) through
// the client: in-game consumers first, then the client's own handlers.

namespace tavri::platform {
struct KivaInputEvent;
}
struct KivaApplication;

// The whole road of one event after the loop's resize and Alt+Enter steps.
void routeWindowEvent(KivaApplication& app, const tavri::platform::KivaInputEvent& event);

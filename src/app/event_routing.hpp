#pragma once
// The routing of one window event (already in logical coordinates) through
// the client: in-game consumers first, then the client's own handlers.

struct KivaInputEvent;
struct KivaApplication;

// The whole road of one event after the loop's resize and Alt+Enter steps.
void routeWindowEvent(KivaApplication& app, const KivaInputEvent& event);

#pragma once
// The screens of the client as the frame loop drives them: event routing,
// background job results and the drawing of the title, character and game
// screens.

struct KivaInputEvent;

struct KivaApplication;

// In-game consumers (editors, interface, controls); true when one took it.
bool routeGameEvent(KivaApplication& app, const KivaInputEvent& event);
// Title and character screens, and the window-close handling.
void handleScreenEvent(KivaApplication& app, const KivaInputEvent& event);
void collectAccountJob(KivaApplication& app);
void collectLoginJob(KivaApplication& app);
void collectReconnectResult(KivaApplication& app);
void rebuildTitleProfileChoices(KivaApplication& app);
// Each ends with the display of the window.
void drawTitleScreen(KivaApplication& app);
void drawCharacterScreen(KivaApplication& app);
void drawGameScreen(KivaApplication& app);
bool titleErrorShown(const KivaApplication& app);

#pragma once
// The one place start-up hands every subsystem its callback slots: each
// feature folder's installer, the renderer's and the editors', and the
// application's own sound wiring.

struct KivaApplication;

// Runs before the settings are read, so that their reader reaches the
// features' keys.
void installSubsystems(KivaApplication& app);
// Start-up steps 35-36: the enum drop-down's and the reference picker's
// popup sources, registered with the popup registry in that order.
void installPopupSources(KivaApplication& app);
// Steps 37-39: the item records the runtime's item zones use, the callbacks
// through which the runtime and the game's subsystems reach the game, in
// their fixed order, and the runtime's list scroll states; last, the saved
// toggles take the game's flags.
void installRuntimeCallbacks(KivaApplication& app);
// The way out: the process-wide slots that point into the application are
// emptied again.
void uninstallSubsystems();

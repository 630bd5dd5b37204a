#pragma once
// The one place start-up hands every subsystem its callback slots: each
// feature folder's installer, the renderer's and the editors', and the
// application's own sound wiring.

struct KivaApplication;

// Runs before the settings are read, so that their reader reaches the
// features' keys.
void installSubsystems(KivaApplication& app);
// The way out: the process-wide slots that point into the application are
// emptied again.
void uninstallSubsystems();

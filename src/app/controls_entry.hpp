#pragma once
// What the controls learn of the character on entering the game screen.

struct KivaApplication;

// The character's profession (from its statistics; none offline) and the
// loaded profile's windows, whose hotkeys the controls resolve.
void passCharacterToControls(KivaApplication& app);

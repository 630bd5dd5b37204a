#pragma once
// One frame of the particle editor screen, drawn over the world records the
// game screen would use.

struct KivaApplication;

// Hands the editor the playfield records and the clock, then draws it.
void drawParticleEditorScreen(KivaApplication& app);

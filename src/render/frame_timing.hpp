#pragma once
// Frame timing for the on-screen box: the frame split into nine phases
// (map, ent, cast, cbt, l2, bolt, ovl, ui, pres), measured while
// show_frame_perf_log is on; and the playfield timing box.

#include <string>

void beginFrameTiming();
// Closes the running phase and starts phase n (0..8); above 8 only closes.
void beginFramePhase(int n);
void endFramePhase();
void addParticleDrawStats(int particles, int draws);
void endFrameTiming();
// The box texts, empty when there is nothing to show.
std::string framePerfHudText();
std::string playfieldPerfHudText();

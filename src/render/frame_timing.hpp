#pragma once
// Frame timing for the on-screen box: the frame split into nine phases
// (map, ent, cast, cbt, l2, bolt, ovl, ui, pres), measured while
// show_frame_perf_log is on; and the playfield timing box.

#include <array>
#include <chrono>
#include <cstddef>
#include <string>

struct KivaFrameTimingEntry {
    std::array<float, 9> phaseMs{};
    float frameMs = 0.f;
    int bursts = 0, particles = 0, draws = 0;
};

// The frame being measured, the last 120 frames and the box text, rebuilt
// at most every 0.12 s. The application owns one; main thread only.
struct KivaFrameTiming {
    using Clock = std::chrono::steady_clock;
    bool active = false;
    Clock::time_point frameStart, phaseStart;
    int phase = -1;
    KivaFrameTimingEntry current;
    std::array<KivaFrameTimingEntry, 120> ring{};
    std::size_t writeIndex = 0;
    std::size_t count = 0;
    std::string boxText;
    Clock::time_point boxTime;
    bool boxBuilt = false;
};

void beginFrameTiming(KivaFrameTiming& timing);
// Closes the running phase and starts phase n (0..8); above 8 only closes.
void beginFramePhase(KivaFrameTiming& timing, int n);
void endFramePhase(KivaFrameTiming& timing);
void addParticleDrawStats(KivaFrameTiming& timing, int particles, int draws);
void endFrameTiming(KivaFrameTiming& timing);
// The box texts, empty when there is nothing to show.
std::string framePerfHudText(KivaFrameTiming& timing);
std::string playfieldPerfHudText(const KivaFrameTiming& timing);

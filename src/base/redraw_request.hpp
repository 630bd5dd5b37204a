#pragma once
// A screen that shows the same picture until something changes asks for its
// next frame here: an input, a changed picture state or a timer it runs (a
// caret's blink) asks; the frame loop draws only when asked or when the asked
// time has come, and otherwise waits a bounded while for events.

#include <cstdint>

struct KivaRedrawRequest {
    bool asked = true;                // draw on the next pass
    std::uint64_t dueMs = 0;          // also draw once this time has come (0: none)
    std::uint64_t shownDigest = 0;    // the state the last look saw
    std::uint64_t drawn = 0;          // frames drawn while the request ruled
    std::uint64_t skipped = 0;        // passes that drew nothing
    std::uint64_t livelyUntilMs = 0;  // a screen that keeps drawing every pass for a while after an input
};

void askRedraw(KivaRedrawRequest& request);
// Keeps the earliest of the times asked for.
void askRedrawAt(KivaRedrawRequest& request, std::uint64_t dueMs);
// Asks when the digest of what the screen shows differs from the last one seen.
void noteShownState(KivaRedrawRequest& request, std::uint64_t digest);
// True when the pass should draw; the request is then spent.
bool takeRedraw(KivaRedrawRequest& request, std::uint64_t nowMs);
// How long a pass that drew nothing may wait: until the asked time, at most
// `boundMs`, so background replies and timers are still looked at.
std::uint64_t redrawWaitMs(const KivaRedrawRequest& request, std::uint64_t nowMs, std::uint64_t boundMs);

#include "render/frame_timing.hpp"

#include "base/settings.hpp"

#include <cstdio>

namespace {

using Clock = KivaFrameTiming::Clock;

float msSince(Clock::time_point start, Clock::time_point now) {
    return std::chrono::duration<float, std::milli>(now - start).count();
}

void closePhase(KivaFrameTiming& s, Clock::time_point now) {
    if (s.phase >= 0 && s.phase <= 8)
        s.current.phaseMs[static_cast<std::size_t>(s.phase)] += msSince(s.phaseStart, now);
    s.phase = -1;
    s.phaseStart = now;
}

std::string one(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(v));
    return buf;
}

}  // namespace

void beginFrameTiming(KivaFrameTiming& s) {
    s.active = getShowFramePerfLog();
    if (!s.active) return;
    s.frameStart = s.phaseStart = Clock::now();
    s.phase = -1;
    s.current = {};
}

void beginFramePhase(KivaFrameTiming& s, int n) {
    if (!s.active) return;
    const Clock::time_point now = Clock::now();
    closePhase(s, now);
    if (n >= 0 && n <= 8) s.phase = n;
}

void endFramePhase(KivaFrameTiming& s) { beginFramePhase(s, 9); }

void addParticleDrawStats(KivaFrameTiming& s, int particles, int draws) {
    if (!s.active) return;
    s.current.bursts += 1;
    s.current.particles += particles > 0 ? particles : 0;
    s.current.draws += draws > 0 ? draws : 0;
}

// Minimal until render is built: the frame_perf.log summary is not written.
void endFrameTiming(KivaFrameTiming& s) {
    if (!s.active) return;
    const Clock::time_point now = Clock::now();
    closePhase(s, now);
    s.current.frameMs = msSince(s.frameStart, now);
    s.ring[s.writeIndex] = s.current;
    s.writeIndex = (s.writeIndex + 1) % s.ring.size();
    if (s.count < s.ring.size()) ++s.count;
    s.active = false;
}

std::string framePerfHudText(KivaFrameTiming& s) {
    if (!getShowFramePerfLog() || s.count == 0) return {};
    const Clock::time_point now = Clock::now();
    if (s.boxBuilt && std::chrono::duration<double>(now - s.boxTime).count() < 0.12) return s.boxText;
    const KivaFrameTimingEntry& e = s.ring[(s.writeIndex + s.ring.size() - 1) % s.ring.size()];
    const auto& p = e.phaseMs;
    s.boxText = "frm:" + one(e.frameMs) + "ms\nmap:" + one(p[0]) + " ent:" + one(p[1]) + " cast:" + one(p[2]) +
                "\ncbt:" + one(p[3]) + " bolt:" + one(p[5]) + " l2:" + one(p[4]) + "\nui:" + one(p[7]) +
                " pres:" + one(p[8]) + "\nfx b:" + std::to_string(e.bursts) + " p:" + std::to_string(e.particles) +
                " d:" + std::to_string(e.draws);
    s.boxTime = now;
    s.boxBuilt = true;
    return s.boxText;
}

// Minimal until render is built: the playfield frame records no timing yet.
std::string playfieldPerfHudText(const KivaFrameTiming&) { return {}; }

/*
 * Measures frame time by phase and playfield draw time by layer, and reports both as log lines and
 * short on-screen texts. Each timer works as a begin/end pair: begin decides from the settings
 * whether to record, the calls in between fill the current record, and end stores it in a ring.
 * Summaries go to the logs at most once a second, and the on-screen texts are cached for 0.12 s.
 * Durations come from the steady clock, while log stamps and summary pacing use the millisecond
 * value passed in.
 */
#include "render/frame_timing.hpp"

#include "base/settings.hpp"
#include "base/text_util.hpp"
#include "platform/executable_folder.hpp"
#include "platform/log_file.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kPlayfieldHeader =
    "---- playfield_perf.log: MODE + INVALIDATE detail + pf ms + L0-2 (b/r/l/c) + rebuild (f/a/i/p/m/x) ----";
constexpr const char* kFrameHeader =
    "---- frame_perf.log: 1s summary. Phases ms: map/ent/cast/cbt/l2/bolt/ovl/ui/pres. fxb=drawBurst calls "
    "fxp=particles drawn fxd=GPU draw() ----";
// Indexed by the phase number given to beginFramePhase, so the order here must match the numbers
// callers use.
constexpr const char* kPhaseNames[9] = {"map", "ent", "cast", "cbt", "l2", "bolt", "ovl", "ui", "pres"};

float msSince(Clock::time_point start, Clock::time_point now) {
    return std::chrono::duration<float, std::milli>(now - start).count();
}

bool withinOneSecond(Clock::time_point end, Clock::time_point now) {
    return std::chrono::duration<double>(now - end).count() <= 1.0;
}

// Adds to the phase's total, so a phase entered twice in one frame reports the sum. Time spent
// with no phase open counts only towards the whole frame.
void closePhase(KivaFrameTiming& s, Clock::time_point now) {
    if (s.phase >= 0 && s.phase <= 8)
        s.current.phaseMs[static_cast<std::size_t>(s.phase)] += msSince(s.phaseStart, now);
    s.phase = -1;
    s.phaseStart = now;
}

std::string one(double v) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

std::string stamp(std::uint64_t nowMs) { return "t=" + std::to_string(nowMs); }

// Default detail for a rebuild reason. 'a' has none and yields an empty string.
const char* detailWord(char reason) {
    switch (reason) {
        case 'f':
            return "buffer_invalid_first_fill";
        case 'm':
            return "map_pointer_changed";
        case 'p':
            return "visibility_left_margin";
        case 's':
            return "l0_slide_strips";
        case 'x':
            return "other";
        default:
            return "";
    }
}

bool playfieldLogOn() { return getShowPlayfieldPerfLog(); }

struct PlayfieldStats {
    float p50 = 0.f, p95 = 0.f;
    int rebuildsPerSecond = 0;
};

// The percentiles cover every stored entry, however old, while the rebuild count covers only
// entries that ended within the last second. Ring order does not matter because the times are
// copied and sorted.
PlayfieldStats playfieldStats(const KivaPlayfieldTiming& t, Clock::time_point now) {
    std::vector<float> ms;
    ms.reserve(t.count);
    PlayfieldStats s;
    for (std::size_t i = 0; i < t.count; ++i) {
        const KivaPlayfieldTimingEntry& e = t.ring[i];
        ms.push_back(e.ms);
        if (withinOneSecond(e.end, now)) s.rebuildsPerSecond += e.rebuilds;
    }
    std::sort(ms.begin(), ms.end());
    s.p50 = perfPercentile(ms.data(), ms.size(), 0.5);
    s.p95 = perfPercentile(ms.data(), ms.size(), kPerfP95);
    return s;
}

const KivaPlayfieldTimingEntry* newestEntry(const KivaPlayfieldTiming& t) {
    if (t.count == 0) return nullptr;
    // Adding the ring size before subtracting 1 keeps the unsigned index from wrapping below zero:
    // a write index of 0 gives the last slot.
    return &t.ring[(t.writeIndex + t.ring.size() - 1) % t.ring.size()];
}

// Written for each frame that had a rebuild, with no rate limit, and names only the layers marked
// 'r'.
void writeRebuildLine(KivaPlayfieldTiming& t, float ms, std::uint64_t nowMs) {
    std::string line = stamp(nowMs) + " REBUILD pf=" + one(ms) + "ms";
    for (int i = 0; i < 3; ++i)
        if (t.marks[static_cast<std::size_t>(i)] == 'r')
            line += " L" + std::to_string(i) + "=" + rebuildReasonName(t.reasons[static_cast<std::size_t>(i)]);
    if (!t.rebuildDetail.empty()) line += " detail=" + t.rebuildDetail;
    appendPlayfieldPerfLine(t, line);
}

void writePlayfieldSummary(KivaPlayfieldTiming& t, float ms, std::uint64_t nowMs, Clock::time_point now) {
    const PlayfieldStats s = playfieldStats(t, now);
    std::string line = stamp(nowMs) + " pf=" + one(ms) + "ms p50=" + one(s.p50) + " p95=" + one(s.p95);
    for (int i = 0; i < 3; ++i) {
        line += " L" + std::to_string(i) + "=";
        // Mark and reason are written as a pair, so a layer 0 rebuilt because of a pan shows as
        // L0=rp. The why= part then spells it out as L0:pan.
        line += t.marks[static_cast<std::size_t>(i)];
        line += t.reasons[static_cast<std::size_t>(i)];
    }
    line += " rb/s=" + std::to_string(s.rebuildsPerSecond);
    if (t.rebuilds > 0) {
        line += " why=";
        bool first = true;
        for (int i = 0; i < 3; ++i) {
            if (t.marks[static_cast<std::size_t>(i)] != 'r') continue;
            if (!first) line += ",";
            first = false;
            line += "L" + std::to_string(i) + ":" + rebuildReasonName(t.reasons[static_cast<std::size_t>(i)]);
        }
    }
    if (!t.rebuildDetail.empty()) line += " detail=" + t.rebuildDetail;
    appendPlayfieldPerfLine(t, line);
}

// Averages the frames that ended within the last second. Only frm= describes a single frame, the
// one just finished, which is still in s.current because the next begin is what clears it.
void writeFrameSummary(KivaFrameTiming& s, std::uint64_t nowMs, Clock::time_point now) {
    std::vector<float> ms;
    std::array<double, 9> phases{};
    double bursts = 0, particles = 0, draws = 0;
    for (std::size_t i = 0; i < s.count; ++i) {
        const KivaFrameTimingEntry& e = s.ring[i];
        if (!withinOneSecond(e.end, now)) continue;
        ms.push_back(e.frameMs);
        for (std::size_t p = 0; p < 9; ++p) phases[p] += e.phaseMs[p];
        bursts += e.bursts;
        particles += e.particles;
        draws += e.draws;
    }
    const double n = static_cast<double>(ms.size());
    // Must come before the divisions by n below.
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    std::string line = stamp(nowMs) + " n=" + std::to_string(ms.size()) + " frm=" + one(s.current.frameMs) +
                       "ms p50=" + one(perfPercentile(ms.data(), ms.size(), 0.5)) +
                       " p95=" + one(perfPercentile(ms.data(), ms.size(), kPerfP95));
    for (std::size_t p = 0; p < 9; ++p) line += std::string(" ") + kPhaseNames[p] + "=" + one(phases[p] / n);
    // Rounds to the nearest whole number: 7 bursts over 2 frames give 3.5, written as 4.
    auto mean = [n](double sum) { return std::to_string(static_cast<long long>(std::trunc(sum / n + 0.5))); };
    line += " fxb=" + mean(bursts) + " fxp=" + mean(particles) + " fxd=" + mean(draws);
    appendPerfLogLine(s.log, kFramePerfLogName, kFrameHeader, line);
}

}  // namespace

// The lock covers the size check, the header flag and the append, so lines from different threads
// cannot split a header from its line.
void appendPerfLogLine(KivaPerfLogFile& log, const char* fileName, std::string_view header, std::string_view line) {
    const std::lock_guard<std::mutex> lock(log.mutex);
    std::filesystem::path folder = log.folder;
    if (folder.empty()) folder = executableFolder();
    // With no folder known, the bare file name is relative to the working directory.
    const std::filesystem::path path = folder.empty() ? std::filesystem::path(fileName) : folder / fileName;
    // A log started anew needs its header again.
    if (startLogAnewIfFull(path)) log.headerWritten = false;
    std::string text;
    if (!log.headerWritten) text.append(header).push_back('\n');
    text.append(line).push_back('\n');
    // The flag is set only after a successful append, so a failed write tries the header again
    // with the next line.
    if (appendLogText(path, text)) log.headerWritten = true;
}

// The input must be sorted in ascending order. The position is cut down rather than interpolated:
// four values at q 0.5 give 1.5 and so the second value. The clamp keeps a q outside 0 to 1 within
// the array.
float perfPercentile(const float* sorted, std::size_t n, double q) {
    if (n == 0) return 0.f;
    const double last = static_cast<double>(n - 1);
    const double at = std::clamp(last * q, 0.0, last);
    return sorted[static_cast<std::size_t>(std::trunc(at))];
}

const char* rebuildReasonName(char reason) {
    switch (reason) {
        case 'a':
            return "anim";
        case 'f':
            return "first";
        case 'm':
            return "map";
        case 'p':
            return "pan";
        case 's':
            return "slide";
        case 'x':
            return "other";
        default:
            return "-";
    }
}

// ---- frame timing ----

void beginFrameTiming(KivaFrameTiming& s) {
    // The setting is read once per frame. Switching it on mid-frame has no effect until the next
    // begin, so no partly measured frame gets into the ring.
    s.active = getShowFramePerfLog();
    if (!s.active) return;
    s.frameStart = s.phaseStart = Clock::now();
    s.phase = -1;
    s.current = {};
}

void beginFramePhase(KivaFrameTiming& s, int n) {
    if (!s.active) return;
    const Clock::time_point now = Clock::now();
    // One clock reading both closes the old phase and starts the new one, so no time is lost
    // between them. A number outside 0 to 8 just closes the open phase, which is how endFramePhase
    // works.
    closePhase(s, now);
    if (n >= 0 && n <= 8) s.phase = n;
}

void endFramePhase(KivaFrameTiming& s) { beginFramePhase(s, 9); }

void addParticleDrawStats(KivaFrameTiming& s, int particles, int draws) {
    if (!s.active) return;
    // Each call counts as one burst, even when it drew no particles.
    s.current.bursts += 1;
    s.current.particles += particles > 0 ? particles : 0;
    s.current.draws += draws > 0 ? draws : 0;
}

void endFrameTiming(KivaFrameTiming& s) { endFrameTimingAt(s, nowMs()); }

// Closes any phase still open, stores the frame and clears active, so a second call without a new
// begin does nothing.
void endFrameTimingAt(KivaFrameTiming& s, std::uint64_t nowMs) {
    if (!s.active) return;
    const Clock::time_point now = Clock::now();
    closePhase(s, now);
    s.current.frameMs = msSince(s.frameStart, now);
    s.current.end = now;
    s.ring[s.writeIndex] = s.current;
    s.writeIndex = (s.writeIndex + 1) % s.ring.size();
    if (s.count < s.ring.size()) ++s.count;
    s.active = false;
    // The frame is already in the ring here, so the summary includes it. The first recorded frame
    // writes a summary at once.
    if (s.summaryWritten && nowMs < s.lastSummaryMs + 1000) return;
    s.summaryWritten = true;
    s.lastSummaryMs = nowMs;
    writeFrameSummary(s, nowMs, now);
}

// Shows the newest stored frame, not an average. The ovl phase is left out, and bolt (5) comes
// before l2 (4).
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

// ---- playfield timing ----

void beginPlayfieldTiming(KivaPlayfieldTiming& t, std::uint64_t nowMs) {
    const bool log = playfieldLogOn();
    // Either the on-screen text or the log is enough to turn measuring on.
    t.active = getShowPlayfieldPerfHud() || log;
    if (!t.active) return;
    // The start line is written once per timing object, and before the clock is read, so writing
    // it does not count as playfield time.
    if (log && !t.startWritten) {
        t.startWritten = true;
        logModeEvent(t, "start", nowMs);
    }
    t.frameStart = Clock::now();
    t.rebuilds = 0;
    t.marks = {'-', '-', '-'};
    t.reasons = {'-', '-', '-'};
    t.rebuildDetail.clear();
}

void endPlayfieldTiming(KivaPlayfieldTiming& t, std::uint64_t nowMs) {
    if (!t.active) return;
    const Clock::time_point now = Clock::now();
    // Taken before any log line is written, so file access does not inflate the reported time.
    const float ms = msSince(t.frameStart, now);
    t.ring[t.writeIndex] = {ms, t.marks, t.reasons, t.rebuilds, now};
    t.writeIndex = (t.writeIndex + 1) % t.ring.size();
    if (t.count < t.ring.size()) ++t.count;
    if (playfieldLogOn()) {
        if (t.rebuilds >= 1) writeRebuildLine(t, ms, nowMs);
        if (!t.summaryWritten || nowMs >= t.lastSummaryMs + 1000) {
            t.summaryWritten = true;
            t.lastSummaryMs = nowMs;
            writePlayfieldSummary(t, ms, nowMs, now);
        }
    }
    // A pending invalidate explains only the frame that has just ended. Since an untimed frame
    // returns above, an invalidate recorded while timing is off stays pending until a timed frame
    // ends or another replaces it.
    t.pendingDetail.clear();
    t.pendingReason = '-';
    t.active = false;
}

void setLayerDrawMark(KivaPlayfieldTiming& t, int layer, char mark) {
    if (!t.active || layer < 0 || layer > 2) return;
    t.marks[static_cast<std::size_t>(layer)] = mark;
    // Counts calls, not layers: marking the same layer 'r' twice adds two rebuilds.
    if (mark == 'r') ++t.rebuilds;
}

void setLayerRebuildReason(KivaPlayfieldTiming& t, int layer, char reason) {
    if (!t.active || layer < 0 || layer > 2) return;
    t.reasons[static_cast<std::size_t>(layer)] = reason;
    // Only these reasons take over the text left by recordInvalidate. With such a text pending,
    // 'f' reports it; without one it reports buffer_invalid_first_fill, and 'a' leaves the detail
    // as it was. 'm', 'p' and 's' use their fixed word even if something is pending. All three
    // layers share one detail, so the last one set wins.
    const bool pendingKind = reason == 'a' || reason == 'f' || reason == 'x';
    if (pendingKind && !t.pendingDetail.empty())
        t.rebuildDetail = t.pendingDetail;
    else if (reason != 'a')
        t.rebuildDetail = detailWord(reason);
}

void recordInvalidate(KivaPlayfieldTiming& t, char reason, std::string_view detail, std::uint64_t nowMs) {
    // '-' means that nothing is pending, so it is not stored as a reason.
    if (reason == '-') return;
    // Stored even with the log off, since pendingInvalidateReason and the next rebuild still read
    // it. A later invalidate overwrites an earlier one.
    t.pendingReason = reason;
    t.pendingDetail.assign(detail);
    if (!playfieldLogOn()) return;
    std::string line = stamp(nowMs) + " INVALIDATE reason=" + rebuildReasonName(reason);
    if (!detail.empty()) line += " " + std::string(detail);
    appendPlayfieldPerfLine(t, line);
}

char pendingInvalidateReason(const KivaPlayfieldTiming& t) { return t.pendingReason; }

void logModeEvent(KivaPlayfieldTiming& t, std::string_view event, std::uint64_t nowMs) {
    // Returns early so that the settings are not read and the line not built for nothing;
    // appendPlayfieldPerfLine checks the same setting again for its other callers.
    if (!playfieldLogOn()) return;
    auto bit = [](bool on) { return on ? "1" : "0"; };
    const std::string line = stamp(nowMs) + " MODE event=" + (event.empty() ? std::string("?") : std::string(event)) +
                             " exp=" + bit(getPlayfieldLayerCacheExperiment()) +
                             " L0=" + bit(getPlayfieldLayerCache(0)) + " L1=" + bit(getPlayfieldLayerCache(1)) +
                             " L2=" + bit(getPlayfieldLayerCache(2)) + " cam1px=" + bit(getCameraScroll1px()) +
                             " hud=" + bit(getShowPlayfieldPerfHud()) + " log=" + bit(getShowPlayfieldPerfLog());
    appendPlayfieldPerfLine(t, line);
}

void appendPlayfieldPerfLine(KivaPlayfieldTiming& t, std::string_view text) {
    if (!playfieldLogOn()) return;
    appendPerfLogLine(t.log, kPlayfieldPerfLogName, kPlayfieldHeader, text);
}

std::string playfieldPerfHudText(KivaPlayfieldTiming& t) {
    if (!getShowPlayfieldPerfHud() || t.count == 0) return {};
    const Clock::time_point now = Clock::now();
    // Sorting the ring for the percentiles is the costly part, so the text is reused for 0.12 s.
    if (t.boxBuilt && std::chrono::duration<double>(now - t.boxTime).count() < 0.12) return t.boxText;
    // Not null here, because an empty ring has already returned.
    const KivaPlayfieldTimingEntry* e = newestEntry(t);
    const PlayfieldStats s = playfieldStats(t, now);
    std::string text = "pf:" + one(e->ms) + "ms p50:" + one(s.p50) + " p95:" + one(s.p95) + "\n";
    for (int i = 0; i < 3; ++i) {
        text += (i == 0 ? "L" : " L") + std::to_string(i) + ":";
        const char mark = e->marks[static_cast<std::size_t>(i)];
        text += mark;
        // Unlike in the log summary, the reason follows only a rebuild mark: a rebuilt layer 1 may
        // read L1:rp, while other layers show the mark alone.
        if (mark == 'r') text += e->reasons[static_cast<std::size_t>(i)];
    }
    text += " rb/s:" + std::to_string(s.rebuildsPerSecond);
    t.boxText = text;
    t.boxTime = now;
    t.boxBuilt = true;
    return t.boxText;
}

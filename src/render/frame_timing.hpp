#pragma once
// Two optional measurements. The frame timing splits the whole frame into
// nine phases (map, ent, cast, cbt, l2, bolt, ovl, ui, pres) while
// show_frame_perf_log is on; the playfield timing measures the playfield
// frame and how each terrain layer was drawn while show_playfield_perf_hud or
// show_playfield_perf_log is on. Each keeps the last 120 frames, a box text
// rebuilt at most every 0.12 s and a log file with a once-a-second summary.
// The application owns both records; main thread only.

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

// One appended log file: opened for each line and closed again, its header
// written before the first line of the run.
struct KivaPerfLogFile {
    std::filesystem::path folder;  // empty: the executable's folder, else the current one
    std::mutex mutex;
    bool headerWritten = false;
};

struct KivaFrameTimingEntry {
    std::array<float, 9> phaseMs{};
    float frameMs = 0.f;
    int bursts = 0, particles = 0, draws = 0;
    std::chrono::steady_clock::time_point end;
};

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
    bool summaryWritten = false;
    std::uint64_t lastSummaryMs = 0;
    KivaPerfLogFile log;
};

struct KivaPlayfieldTimingEntry {
    float ms = 0.f;
    std::array<char, 3> marks{'-', '-', '-'};
    std::array<char, 3> reasons{'-', '-', '-'};
    int rebuilds = 0;
    std::chrono::steady_clock::time_point end;
};

struct KivaPlayfieldTiming {
    using Clock = std::chrono::steady_clock;
    bool active = false;
    Clock::time_point frameStart;
    // Draw marks: b buffer, r buffer rebuilt or shifted, l live, c map cache.
    std::array<char, 3> marks{'-', '-', '-'};
    std::array<char, 3> reasons{'-', '-', '-'};
    int rebuilds = 0;
    std::string rebuildDetail;
    char pendingReason = '-';
    std::string pendingDetail;
    bool startWritten = false;
    bool summaryWritten = false;
    std::uint64_t lastSummaryMs = 0;
    std::uint64_t lastSkipAnimMs = 0;  // the "not in view" line, at most once a second
    bool skipAnimWritten = false;
    std::array<KivaPlayfieldTimingEntry, 120> ring{};
    std::size_t writeIndex = 0;
    std::size_t count = 0;
    std::string boxText;
    Clock::time_point boxTime;
    bool boxBuilt = false;
    KivaPerfLogFile log;
};

inline constexpr const char* kPlayfieldPerfLogName = "playfield_perf.log";
inline constexpr const char* kFramePerfLogName = "frame_perf.log";

// Appends one line (and the header first, once); a file that cannot be
// opened loses the line.
void appendPerfLogLine(KivaPerfLogFile& log, const char* fileName, std::string_view header, std::string_view line);

// The element of ascending `sorted` at trunc((n - 1) x q); 0 when empty.
float perfPercentile(const float* sorted, std::size_t n, double q);
// The 95th percentile's q: 0.95 as a float, so 21 frames take index 18.
inline constexpr double kPerfP95 = static_cast<double>(0.95f);

void beginFrameTiming(KivaFrameTiming& timing);
// Closes the running phase and starts phase n (0..8); above 8 only closes.
void beginFramePhase(KivaFrameTiming& timing, int n);
void endFramePhase(KivaFrameTiming& timing);
void addParticleDrawStats(KivaFrameTiming& timing, int particles, int draws);
void endFrameTiming(KivaFrameTiming& timing);
// The same with the wall clock given (ms since 1970).
void endFrameTimingAt(KivaFrameTiming& timing, std::uint64_t nowMs);
// The box texts, empty when there is nothing to show.
std::string framePerfHudText(KivaFrameTiming& timing);

void beginPlayfieldTiming(KivaPlayfieldTiming& timing, std::uint64_t nowMs);
void endPlayfieldTiming(KivaPlayfieldTiming& timing, std::uint64_t nowMs);
void setLayerDrawMark(KivaPlayfieldTiming& timing, int layer, char mark);
void setLayerRebuildReason(KivaPlayfieldTiming& timing, int layer, char reason);
void recordInvalidate(KivaPlayfieldTiming& timing, char reason, std::string_view detail, std::uint64_t nowMs);
char pendingInvalidateReason(const KivaPlayfieldTiming& timing);
void logModeEvent(KivaPlayfieldTiming& timing, std::string_view event, std::uint64_t nowMs);
void appendPlayfieldPerfLine(KivaPlayfieldTiming& timing, std::string_view text);
std::string playfieldPerfHudText(KivaPlayfieldTiming& timing);
// "anim", "first", "map", "pan", "slide", "other", else "-".
const char* rebuildReasonName(char reason);

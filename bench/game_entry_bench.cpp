// Entering the game offline in the running client on the demo root, each run
// in a fresh process as a player starts it (needs a display: run under
// xvfb-run): from Play on the title screen (empty account fields) to the
// first game frame shown, and the process's peak memory after a while of
// walking in game.
#include "app/application.hpp"
#include "app/event_routing.hpp"
#include "app/sign_in.hpp"
#include "base/settings.hpp"
#include "base/startup_log.hpp"
#include "demo/demo_registry.hpp"
#include "platform/input_event.hpp"
#include "temp_root.hpp"

#include <benchmark/benchmark.h>

#include <SFML/Window/Event.hpp>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// What one client process reports back.
struct EntryFigures {
    bool ok = false;
    double playToFrameMs = 0.0;
    double mapMs = 0.0, frameMs = 0.0;            // the first game frame's map phase and whole frame
    double titleHwmMiB = 0.0;                     // peak before Play
    double hwmMiB = 0.0, rssMiB = 0.0;            // peak and resident at the end
    double heapUsedMiB = 0.0, heapFreeMiB = 0.0;  // the allocator's blocks in use and free at the end
};

// A "Vm..." line of /proc/self/status in MiB.
double statusMiB(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::size_t n = std::strlen(field);
    while (std::getline(in, line))
        if (line.compare(0, n, field) == 0 && line.size() > n && line[n] == ':')
            return std::stod(line.substr(n + 1)) / 1024.0;
    return 0.0;
}

void clickAt(KivaApplication& app, sf::Vector2f at) {
    sf::Event e;
    e.type = sf::Event::MouseButtonPressed;
    e.mouseButton.button = sf::Mouse::Left;
    e.mouseButton.x = static_cast<int>(at.x);
    e.mouseButton.y = static_cast<int>(at.y);
    KivaInputEvent input;
    if (translateSfmlEvent(e, input)) routeWindowEvent(app, input);
    e.type = sf::Event::MouseButtonReleased;
    if (translateSfmlEvent(e, input)) routeWindowEvent(app, input);
}

// Starts a client in `root`, presses Play once the title shows with the map
// images ready, and walks to a cell around the view's middle every 1.5 s for
// `playSeconds` after the first game frame.
EntryFigures runClient(const fs::path& root, bool phases, double playSeconds) {
    EntryFigures f;
    std::error_code ec;
    fs::current_path(root, ec);
    setStartupLogPathForTesting(root / "startup.log");
    auto owned = std::make_unique<KivaApplication>();
    KivaApplication& app = *owned;
    if (runStartup(app) != 0) return f;
    if (phases) applySetting("show_frame_perf_log", "1");
    Clock::time_point pressed{}, firstFrame{}, lastClick{};
    bool playPressed = false, shown = false;
    int walk = 0;
    KivaAppRunOptions run;  // with a hook, every pass draws its screen
    run.onFrame = [&](KivaApplication& a) {
        const Clock::time_point now = Clock::now();
        if (!playPressed) {
            if (!a.mapImagesReady) return;
            f.titleHwmMiB = statusMiB("VmHWM");
            playPressed = true;
            pressed = Clock::now();
            pressPlay(a);
            return;
        }
        if (!a.inGame) return;
        if (!shown) {
            shown = true;
            firstFrame = now;
            f.playToFrameMs = std::chrono::duration<double, std::milli>(now - pressed).count();
            if (phases && a.frameTiming.count > 0) {
                f.mapMs = a.frameTiming.ring[0].phaseMs[0];
                f.frameMs = a.frameTiming.ring[0].frameMs;
            }
        }
        if (std::chrono::duration<double>(now - firstFrame).count() >= playSeconds) {
            a.window->close();
            return;
        }
        if (std::chrono::duration<double>(now - lastClick).count() < 1.5) return;
        lastClick = now;
        // Five cells east, south, west and north of the middle in turn.
        static constexpr float kSteps[4][2] = {{5, 0}, {0, 5}, {-5, 0}, {0, -5}};
        const sf::FloatRect area = a.gameArea;
        const float cell = std::max(4.f, std::min(area.width, area.height) / 21.f);
        const float* step = kSteps[walk++ % 4];
        clickAt(a, {area.left + area.width / 2.f + step[0] * cell, area.top + area.height / 2.f + step[1] * cell});
    };
    runFrameLoop(app, run);
    f.hwmMiB = statusMiB("VmHWM");
    f.rssMiB = statusMiB("VmRSS");
#if defined(__GLIBC__)
    const struct mallinfo2 heap = mallinfo2();
    f.heapUsedMiB = static_cast<double>(heap.uordblks + heap.hblkhd) / (1024.0 * 1024.0);
    f.heapFreeMiB = static_cast<double>(heap.fordblks) / (1024.0 * 1024.0);
#endif
    f.ok = shown;
    return f;
}

// Runs the client in a child process (this one has drawn nothing, so the
// child opens its own display connection and starts from a small heap);
// false when it did not report.
bool runClientProcess(const fs::path& root, bool phases, double playSeconds, EntryFigures& out) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return false;
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        close(pipeEnds[0]);
        const EntryFigures f = runClient(root, phases, playSeconds);
        const ssize_t written = write(pipeEnds[1], &f, sizeof f);
        _exit(written == static_cast<ssize_t>(sizeof f) ? 0 : 1);
    }
    close(pipeEnds[1]);
    EntryFigures f;
    const ssize_t got = read(pipeEnds[0], &f, sizeof f);
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (got != static_cast<ssize_t>(sizeof f) || !f.ok) return false;
    out = f;
    return true;
}

bool writeRoot(const fs::path& root) {
    std::string error;
    return tavri::demo::writeDemoDataRoot(root, error);
}

// Play to the first game frame shown. Argument 1 turns the frame phase
// timing on and reports the first game frame's map phase and whole frame.
void BM_PlayToFirstGameFrame(benchmark::State& state) {
    const bool phases = state.range(0) != 0;
    const fs::path root = bench::freshTempRoot("tavri_game_entry_bench_root");
    if (!writeRoot(root)) {
        state.SkipWithError("demo root not written");
        return;
    }
    double mapMs = 0.0, frameMs = 0.0;
    for (auto _ : state) {
        EntryFigures f;
        if (!runClientProcess(root, phases, 0.0, f)) {
            state.SkipWithError("client did not reach the game");
            break;
        }
        state.SetIterationTime(f.playToFrameMs / 1000.0);
        mapMs += f.mapMs;
        frameMs += f.frameMs;
    }
    std::error_code ec;
    fs::remove_all(root, ec);
    if (phases) {
        const double n = static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
        state.counters["map_ms"] = mapMs / n;
        state.counters["frame_ms"] = frameMs / n;
    }
}
BENCHMARK(BM_PlayToFirstGameFrame)
    ->ArgName("phases")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(3);

// The process's peak memory (VmHWM, MiB) after the argument's seconds of
// walking in game, its peak on the title before Play, what it holds at the
// end (VmRSS), and the allocator's bytes in use and free then (free bytes
// keep their pages once written, until they are given back).
void BM_GamePeakMemory(benchmark::State& state) {
    const double seconds = static_cast<double>(state.range(0));
    const fs::path root = bench::freshTempRoot("tavri_game_memory_bench_root");
    if (!writeRoot(root)) {
        state.SkipWithError("demo root not written");
        return;
    }
    double hwm = 0.0, rss = 0.0, title = 0.0, heapUsed = 0.0, heapFree = 0.0;
    for (auto _ : state) {
        EntryFigures f;
        if (!runClientProcess(root, false, seconds, f)) {
            state.SkipWithError("client did not reach the game");
            break;
        }
        hwm += f.hwmMiB;
        rss += f.rssMiB;
        title += f.titleHwmMiB;
        heapUsed += f.heapUsedMiB;
        heapFree += f.heapFreeMiB;
    }
    std::error_code ec;
    fs::remove_all(root, ec);
    const double n = static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
    state.counters["peak_MiB"] = hwm / n;
    state.counters["title_peak_MiB"] = title / n;
    state.counters["rss_MiB"] = rss / n;
    state.counters["heap_used_MiB"] = heapUsed / n;
    state.counters["heap_free_MiB"] = heapFree / n;
}
BENCHMARK(BM_GamePeakMemory)
    ->ArgName("seconds")
    ->Arg(20)
    ->Arg(3)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);

}  // namespace

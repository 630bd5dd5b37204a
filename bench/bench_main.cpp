// The benchmarks' main. It holds one X connection of its own for the whole
// run: SFML opens its display connection with its first context and closes
// it when the last one goes, several times before the first benchmark is
// under way, and an X server started without -noreset (as xvfb-run starts
// it) resets whenever its last client leaves and refuses connections
// meanwhile, so a drawing benchmark run alone found no display.
#include "run_end.hpp"

#include <benchmark/benchmark.h>

#include <X11/Xlib.h>

#include <utility>
#include <vector>

namespace {

std::vector<std::function<void()>>& runEndWork() {
    static std::vector<std::function<void()>> work;
    return work;
}

}  // namespace

void bench::atRunEnd(std::function<void()> work) { runEndWork().push_back(std::move(work)); }

int main(int argc, char** argv) {
    // None without a display: the benchmarks that need none run as before.
    Display* const display = XOpenDisplay(nullptr);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (auto& work = runEndWork(); !work.empty();) {
        const std::function<void()> next = std::move(work.back());
        work.pop_back();
        next();
    }
    if (display) XCloseDisplay(display);
    return 0;
}

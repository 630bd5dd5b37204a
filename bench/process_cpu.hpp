#pragma once
// CPU seconds used so far by the whole process (every thread, the renderer's
// included) and by the calling thread alone.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdint>

namespace bench {

inline double cpuSeconds(int who) {
    rusage u{};
    getrusage(who, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}
inline double processCpuSeconds() { return cpuSeconds(RUSAGE_SELF); }
inline double threadCpuSeconds() { return cpuSeconds(RUSAGE_THREAD); }

// Milliseconds of process and main-thread CPU per iteration between a mark
// and the end of the timed loop.
struct CpuMark {
    double process = processCpuSeconds();
    double thread = threadCpuSeconds();
};
inline void reportCpu(benchmark::State& state, const CpuMark& mark) {
    const double n = static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
    state.counters["proc_ms"] = (processCpuSeconds() - mark.process) * 1000.0 / n;
    state.counters["main_ms"] = (threadCpuSeconds() - mark.thread) * 1000.0 / n;
}

}  // namespace bench

#pragma once
// Draw calls the program has made so far (bench/gl_draws.cpp counts them).
#include <benchmark/benchmark.h>

namespace bench {

unsigned long glDrawCalls();

// Draw calls per iteration since `mark`, as the "draws" counter.
inline void reportDraws(benchmark::State& state, unsigned long mark) {
    const double n = static_cast<double>(state.iterations() > 0 ? state.iterations() : 1);
    state.counters["draws"] = static_cast<double>(glDrawCalls() - mark) / n;
}

}  // namespace bench

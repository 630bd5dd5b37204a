#pragma once
// Work left for the end of a benchmark run (bench/bench_main.cpp).
#include <functional>

namespace bench {

// Runs `work` after the last benchmark and before static teardown, latest
// registered first: a shared client's window closes while the cursors and
// caches it shows still live.
void atRunEnd(std::function<void()> work);

}  // namespace bench

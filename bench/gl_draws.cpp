// Counts the renderer's draw calls: this definition stands in front of the
// GL library's for the whole program and passes each call on to it.
#include "gl_draws.hpp"

#include <dlfcn.h>

#include <atomic>

namespace {

std::atomic<unsigned long> drawCalls{0};

}  // namespace

extern "C" void glDrawArrays(unsigned mode, int first, int count) {
    using Real = void (*)(unsigned, int, int);
    static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "glDrawArrays"));
    drawCalls.fetch_add(1, std::memory_order_relaxed);
    if (real) real(mode, first, count);
}

namespace bench {

unsigned long glDrawCalls() { return drawCalls.load(std::memory_order_relaxed); }

}  // namespace bench

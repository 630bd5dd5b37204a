/*
 * Sets glibc's allocator to 64 MiB steps and a single arena; does nothing elsewhere.
 */
#include "platform/heap_steps.hpp"

#include <cstdlib>  // names the C library
#if defined(__GLIBC__)
#include <malloc.h>
#endif

void configureHeaps() {
#if defined(__GLIBC__)
    constexpr int kHeapStep = 64 * 1024 * 1024;
    (void)mallopt(M_TOP_PAD, kHeapStep);
    (void)mallopt(M_ARENA_MAX, 1);
#endif
}

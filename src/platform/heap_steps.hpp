#pragma once
// The C library's allocator grows a thread's heap a little at a time, so a
// picture decoded on a reader thread spends most of its time making room
// (about three times the decoding itself). Heaps grow and shrink in large
// steps instead; pages are only taken when written.
void growHeapsInLargeSteps();

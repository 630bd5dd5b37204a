#pragma once
// The C library's allocator grows a thread's heap a little at a time, so a
// picture decoded on a reader thread spends most of its time making room
// (about three times the decoding itself). Heaps grow and shrink in large
// steps instead; pages are only taken when written. Every thread shares one
// heap: pictures a reader thread decodes are freed on the main thread once
// they are on the card, and in a heap of the reader's own those pages stayed
// taken, of use to nobody (tens of MiB in game).
void configureHeaps();

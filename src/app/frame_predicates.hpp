#pragma once
// The frame predicate that reads the playfield camera; the others live in
// world/frame_predicates.hpp.

struct KivaCamera;

// True while the camera scrolls: pixels remain, the scrolling flag is set,
// or a scroll offset is not 0.
bool isSlideInProgress(const KivaCamera& camera);

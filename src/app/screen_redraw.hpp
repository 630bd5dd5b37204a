#pragma once
// Which screens are drawn every pass and what asks the still ones (the title
// and character screens, and the interface editor once the designer's last
// input is a second old) for a frame: events, a changed picture state (texts,
// caret, popups, lists, replies, the interface's revisions), the caret's
// blink, work in progress (the map art's preload, a submenu's close timer).

#include <cstdint>

struct KivaApplication;

// The still screen's own per-pass work, drawn or not: the focused field's key
// repeat and the popups open over it.
void tickStillScreen(KivaApplication& app);
// True when this pass draws the screen.
bool screenDrawsThisPass(KivaApplication& app);
// A pass that drew nothing waits here, a bounded while, for something to do.
void waitForScreenChange(KivaApplication& app);
// A digest of everything the still screens show.
std::uint64_t stillScreenDigest(const KivaApplication& app);

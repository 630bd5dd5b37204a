#pragma once
// Which screens are drawn every pass (the game, the particle editor) and what
// asks the still ones (the title and character screens) for a frame: events,
// awaited replies, a held key's repeat, the caret's blink, a changed screen.

struct KivaApplication;

// True when this pass draws the screen.
bool screenDrawsThisPass(KivaApplication& app);
// A pass that drew nothing waits here, a bounded while, for something to do.
void waitForScreenChange(KivaApplication& app);

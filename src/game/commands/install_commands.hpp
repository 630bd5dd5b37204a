#pragma once
// The commands' slots: the runtime's command dispatcher, the table filter
// rectangle of the runtime's game hooks, and the feed the notices go to.

#include "ui/runtime/runtime.hpp"

struct KivaGame;
struct KivaStatusFeed;

// `appCommands` is asked first (the application's own zone actions); every
// command it leaves goes to dispatchGameCommand. The records must outlive
// the runtime's use of them.
void installCommands(KivaGame& game, KivaUiRuntime& runtime, KivaStatusFeed& noticeFeed, KivaUiCommandFn appCommands);

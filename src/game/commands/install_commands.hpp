#pragma once
// The commands' slots: the dispatcher's own command rows, the runtime's
// command dispatcher, window-opened hook and item lookup, the table filter
// rectangle of the runtime's game hooks, the game's popups and the feed the
// notices go to.

#include "ui/runtime/runtime.hpp"

struct KivaGame;
struct KivaStatusFeed;

struct KivaItemCatalog;
struct KivaUiTransientStore;

// The records must outlive the runtime's use of them. Registers the control
// actions that run one of the dispatcher's commands.
void installCommands(KivaGame& game, KivaUiRuntime& runtime, KivaStatusFeed& noticeFeed);
// The popup registry's extra popups: the game's own panels.
void installGamePopups(KivaGame& game, KivaUiTransientStore& store);
// The stats and perks press hooks and the flag and bar providers; handed
// over again each frame in game.
void installValueProviders(KivaGame& game, KivaUiRuntime& runtime, const KivaItemCatalog* catalog);
// The runtime's window-opened hook and item lookup.
void installWindowSlots(KivaGame& game, KivaUiRuntime& runtime);
// The runtime's commands go to dispatchGameCommand; the application's own
// operations reach it through the game's command links.
void installCommandDispatcher(KivaGame& game, KivaUiRuntime& runtime);

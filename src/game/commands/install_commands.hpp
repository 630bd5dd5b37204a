#pragma once
// The commands' slots: the dispatcher's own command rows, the runtime's
// command dispatcher, window-opened hook and item lookup, the table filter
// rectangle, row selection and content hooks of the runtime's game hooks,
// the item cells' draw hooks, the game's popups and the feed the notices go
// to.

#include "ui/runtime/runtime.hpp"

struct KivaGame;
struct KivaStatusFeed;

struct KivaUiGameDrawContext;
struct KivaUiGameDrawHooks;
struct KivaUiTransientStore;

// The application's records the commands' slots point into.
struct KivaCommandsSetup {
    KivaStatusFeed& noticeFeed;
    KivaUiGameDrawHooks& drawHooks;
    KivaUiTransientStore& popups;
    const KivaUiGameDrawContext& drawContext;  // the context each frame fills
};

// The records must outlive the runtime's use of them. Registers the control
// actions that run one of the dispatcher's commands, the runtime's flag and
// bar providers (read live) and its commands, which go to
// dispatchGameCommand once the application linked itself to the game.
void installCommands(KivaGame& game, KivaUiRuntime& runtime, const KivaCommandsSetup& setup);
// The popup registry's extra popups: the game's own panels.
void installGamePopups(KivaGame& game, KivaUiTransientStore& store);
// The runtime's window-opened hook and item lookup.
void installWindowSlots(KivaGame& game, KivaUiRuntime& runtime);

#pragma once
// What a world reply does to the game: its server events reach the game's
// records and the event rows, a bag slot emptied leaves the own showcase,
// a move or a map change stops the macro, a teleport ends the sightings,
// and the refresh sender's bag and stats replies show.

#include "game/core/server_event_context.hpp"

#include <string_view>

struct KivaGame;
struct KivaRefreshResults;
struct KivaUiRuntime;

// What one event pass asked to be fetched again: each kind goes out once
// per reply, however many events asked for it.
struct KivaEventPassRefreshes {
    bool bag = false;
    bool stats = false;
};

// One pass over a reply's events. `sinks` bring the application's records
// (the player, the feeds, the effects, the world); the game's own sinks are
// added here; `runtime` shows a changed trade showcase. Without a motion
// table the sinks serve as the context.
KivaEventPassRefreshes dispatchWorldEvents(KivaGame& game, KivaUiRuntime& runtime, KivaServerEventSinks sinks,
                                           std::string_view events, KivaMotionTable* motion);
// A server-confirmed step of the local player.
void onLocalPlayerMoved(KivaGame& game);
// Before a teleport to another map, and after any teleport.
void onMapChanging(KivaGame& game);
void onTeleported(KivaGame& game);
// Shows the bag and stats replies the refresh sender got since the last frame.
void showRefreshReplies(KivaGame& game, const KivaRefreshResults& replies);

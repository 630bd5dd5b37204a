#pragma once
// Folding the server's answers into the world on the main thread: the world
// poller's reply, the synchronous refresh, the movement sender's results, a
// keyboard step or turn, and a map teleport.

#include "net/world_refresh.hpp"

#include <cstdint>
#include <optional>

struct KivaApplication;
struct KivaMoveResult;
struct KivaMotionTable;
struct KivaPlayerStats;

// What one application of a world reply updates; built per application.
struct KivaWorldApplyContext {
    KivaMotionTable* motion = nullptr;
    KivaLocalWalkState* walk = nullptr;
    std::optional<KivaPlayerStats>* stats = nullptr;
    KivaWorldEventSink events;  // the reply's server events; empty until they are dispatched
};

KivaWorldApplyContext buildWorldApplyContext(KivaApplication& app);
// The local player's entity id: the login's id when above 999, else plus 1000.
std::int32_t localEntityId(const KivaApplication& app);

// Each frame in game: takes the world poller's finished reply and applies it.
void pollWorldReply(KivaApplication& app);
// Asks the refresh sender for the bag.
void queueBagRefresh(KivaApplication& app);
// Shows the bag and stats replies the refresh sender got since the last frame.
void collectRefreshReplies(KivaApplication& app);
// Asks the server for the world now and applies the reply (the synchronous
// path); true when a reply was applied.
bool refreshWorldSync(KivaApplication& app);
// A due world refresh: to the poller with async_vr on, else synchronously.
void requestWorldRefresh(KivaApplication& app, const char* reason);
// One finished move step from the movement sender.
void applyMoveResult(KivaApplication& app, const KivaMoveResult& result);
// Takes the movement sender's finished step or stop phase, if any, and
// applies it.
void collectMoveResult(KivaApplication& app);
// A movement key or gesture: a step toward (dx, dy), or a turn in place.
void stepOrTurn(KivaApplication& app, int direction, int dx, int dy, bool turnOnly);
// A map teleport chosen in the interface or given by an exit.
void onMapTeleportDestination(KivaApplication& app, const KivaOnlineMapTeleportDest& destination);

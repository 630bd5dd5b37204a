#pragma once
// Every answer that carries the world (a move reply, the world poller's VR
// reply, a synchronous refresh) ends in applyWorldUpdate: the snapshot part
// is parsed into the world snapshot, the local player's own record is
// dropped, remote motion is updated and the events part is handed on. The
// reply's split and the requests that fetch it live in net/world_refresh.

#include <functional>
#include <string_view>

struct KivaMotionTable;
struct KivaVrContext;
struct KivaWorldSnapshot;

// Hands the events part of a world reply to the event dispatcher, a higher
// layer: it copies its own event context, points it at this snapshot and
// motion table (absent when none was given) and dispatches.
using KivaWorldEventSink =
    std::function<void(std::string_view events, KivaWorldSnapshot& snapshot, KivaMotionTable* motion)>;

// Applies one accepted world reply split into its events part (`eventsText`)
// and its snapshot part (`snapshotText`, empty when it carried none).
void applyWorldUpdate(std::string_view eventsText, std::string_view snapshotText, KivaWorldSnapshot& snapshot,
                      KivaMotionTable* motion, const KivaVrContext& context, const KivaWorldEventSink* events);

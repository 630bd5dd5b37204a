/*
 * Applies a world reply in a fixed order: entity lists first, then motion, then the events, which
 * therefore see both already updated.
 */
#include "world/world_update.hpp"

#include "world/remote_motion.hpp"
#include "world/world_snapshot.hpp"

#include <algorithm>

void applyWorldUpdate(std::string_view eventsText, std::string_view snapshotText, KivaWorldSnapshot& snapshot,
                      KivaMotionTable* motion, const KivaVrContext& context, const KivaWorldEventSink* events) {
    if (!snapshotText.empty()) {
        // Copied before the parse, which replaces entities but leaves previousEntities alone.
        snapshot.previousEntities = snapshot.entities;
        parseVrPayload(snapshotText, snapshot, context);
        auto& list = snapshot.entities;
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [&](const KivaVrEntity& e) { return isLocalPlayerRecord(e, context); }),
                   list.end());
    }
    if (motion) {
        // Keyed by the context's id because a record can also match by name or tile.
        if (context.localRecord && context.localRecord->valid && context.localId > 0)
            syncLocal(*motion, context.localId, context.localRecord->entity);
        applyRemoteMotionSnapshot(*motion, snapshot, snapshot.previousEntities);
    }
    // Calling an empty std::function would throw, hence the second test.
    if (events && *events) (*events)(eventsText, snapshot, motion);
}

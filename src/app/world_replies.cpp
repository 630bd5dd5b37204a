/*
 * Applies the server's answers to world polls, moves and refreshes to the snapshot, the local walk
 * state and the game. Reply text goes to applyMoveReply with a context from
 * buildWorldApplyContext, whose callback passes events to the game and queues the refreshes they
 * ask for; collectRefreshReplies shows those later. pollWorldReply and collectMoveResult pick up
 * finished results and return when there is none. The paths share one local record, whose `valid`
 * flag tells whether the player was found, and a lost connection leads them to startReconnect.
 */
#include "app/world_replies.hpp"

#include "app/application.hpp"
#include "base/settings.hpp"
#include "app/sign_in.hpp"
#include "base/text_util.hpp"
#include "game/commands/game_screen.hpp"
#include "net/failure_text.hpp"
#include "net/world_requests.hpp"
#include "net/local_walk_requests.hpp"
#include "net/move_requests.hpp"
#include "net/move_worker.hpp"
#include "render/layer_cache.hpp"
#include "world/remote_motion.hpp"

#include <algorithm>

namespace {

// How long a refused cell stays listed, on the refusal clock: refused at 10.0, it expires at 11.5.
constexpr float kRefusedCellSeconds = 1.5f;

// A figure hidden by a death shows again once the snapshot gives it hit points.
void reviveFromLocalRecord(KivaLocalWalkState& walk, const KivaVrLocalRecord& record) {
    // Does nothing while the walk state has hit points, so this is no general update of them. A
    // record without a maximum of at least 1 leaves the old maximum in place.
    if (!record.valid || walk.hp >= 1 || record.entity.hp < 1) return;
    walk.hp = record.entity.hp;
    if (record.entity.maxHp >= 1) walk.maxHp = record.entity.maxHp;
}

bool applyReplyText(KivaApplication& app, const std::string& text, std::int32_t tileX, std::int32_t tileY) {
    KivaWorldApplyContext context = buildWorldApplyContext(app);
    // Cleared first because the record outlives the reply: callers read `valid` afterwards to
    // learn whether this text showed the player.
    app.world.localRecord.valid = false;
    const bool applied =
        applyMoveReply(text, app.world.snapshot, context.motion, localEntityId(app), app.signIn.characterName, tileX,
                       tileY, &app.world.localRecord, context.events ? &context.events : nullptr);
    reviveFromLocalRecord(app.world.walk, app.world.localRecord);
    return applied;
}

// Entry or reconnect: the world counts as steady once the snapshot shows
// the player, or after twelve replies without.
void settleAfterReply(KivaApplication& app) {
    KivaReconnectJob& r = app.connection.reconnect;
    if (!r.settling) return;
    // Counts failed polls too, since both callers come here whatever the outcome. With a limit of
    // twelve, the twelfth call ends the wait even if the player has not appeared.
    ++r.settlePolls;
    if (!app.world.localRecord.valid && r.settlePolls < kSettleReplyLimit) return;
    r.settling = false;
    checkReconnectSettled(app);
}

// An empty move reply counts as well, yet on a connection that is still
// open it starts nothing: startReconnect acts only once the socket is gone.
bool isTransportFailure(const KivaConnection& connection, const std::string& error) {
    // The error texts are matched exactly, so rewording one where it is produced would drop it
    // from this test.
    return !isConnected(connection) || error == "Empty move response" || error == "Send move failed" ||
           error == "Not connected";
}

// The refresh sender asks; the frame loop shows the replies
// (collectRefreshReplies). Offline the stats are simply forgotten.
void queuePassRefreshes(KivaApplication& app, const KivaEventPassRefreshes& wanted) {
    if (!isConnected(app.connection)) {
        if (wanted.stats) app.world.stats.reset();
        return;
    }
    if (wanted.bag) queueBagRefresh(app);
    if (wanted.stats) (void)queueRefresh(app.connection.refresher, KivaRefreshKind::stats);
}

// The application's records one event pass may touch, lent for the pass;
// the game adds its own.
KivaServerEventSinks appEventSinks(KivaApplication& app, KivaWorldSnapshot& snapshot) {
    // The pointers reach into the application and hold only for this pass: emptying the stats or
    // replacing the map would leave them dangling.
    KivaServerEventSinks s;
    s.player = &app.world.walk;
    s.stats = app.world.stats ? &*app.world.stats : nullptr;
    s.statusFeed = &app.statusFeed;
    s.bubbles = &app.bubbles;
    s.localPlayerId = localEntityId(app);
    s.world = &snapshot;
    s.overlay = &app.floatTexts;
    s.castEffects = &app.castEffects;
    s.combatEffects = &app.combatEffects;
    s.monsterEffects = &app.monsterEffects;
    s.currentTargetId = &app.world.attackTargetId;
    s.localEntity = app.world.localRecord.valid ? &app.world.localRecord.entity : nullptr;
    s.map = app.world.map.get();
    s.ambience = &app.ambience;
    s.weather = &app.weather;
    s.nowMs = nowMs();
    return s;
}

// At least 1, so a zero or negative setting does not reach the camera or the teleport.
std::int32_t halfX() { return std::max(1, getVisSizeX()); }
std::int32_t halfY() { return std::max(1, getVisSizeY()); }

}  // namespace

KivaWorldApplyContext buildWorldApplyContext(KivaApplication& app) {
    KivaWorldApplyContext c;
    c.motion = &app.world.motion;
    c.walk = &app.world.walk;
    c.stats = &app.world.stats;
    // Captures the application by reference, so a context must not outlive it. The event pass ends
    // before queuePassRefreshes starts, so a stats reset there cannot pull the record from under
    // the pointer lent to the pass.
    c.events = [&app](std::string_view events, KivaWorldSnapshot& snapshot, KivaMotionTable* motion) {
        queuePassRefreshes(app,
                           dispatchWorldEvents(app.game, app.runtime, appEventSinks(app, snapshot), events, motion));
    };
    return c;
}

std::int32_t localEntityId(const KivaApplication& app) {
    const int id = app.world.loginFields.playerId;
    // Ids 0 to 999 move up by 1000: 5 becomes 1005, while 1000 stays 1000. The cast turns a
    // negative id into a large number, so it comes back unchanged as well.
    return static_cast<unsigned>(id) > 999u ? id : id + 1000;
}

void queueBagRefresh(KivaApplication& app) {
    KivaGameCommandState& state = app.game.commandState;
    // The count is noted only if the request was queued; otherwise the earlier mark stands.
    if (queueRefresh(app.connection.refresher, KivaRefreshKind::bag)) state.bagAskedAt = state.bagShownCount;
}

void collectRefreshReplies(KivaApplication& app) {
    const KivaRefreshResults results = takeRefreshResults(app.connection.refresher);
    if (results.entryArrived) takeReconnectEntryReplies(app, results.entry);
    showRefreshReplies(app.game, results);
}

void pollWorldReply(KivaApplication& app) {
    if (!getAsyncVr() || app.signIn.selectedCharacter.name.empty()) return;
    KivaVrPollResult result = takeVrPollResult(app.connection.vrPoller);
    if (!result.valid) return;
    // Restarted for failed and rejected results too, so the time since the last poll runs from any
    // answer.
    app.world.worldPollClock.restart();
    if (result.ok && !result.rejected && isConnected(app.connection) && !result.text.empty()) {
        if (applyReplyText(app, result.text, app.world.walk.tileX, app.world.walk.tileY) && app.world.afterWorldUpdate)
            app.world.afterWorldUpdate();
    }
    // Needs all three: a failure, no rejection and a closed connection. A failed poll on an open
    // connection starts nothing here.
    if (!result.ok && !result.rejected && !isConnected(app.connection)) startReconnect(app);
    settleAfterReply(app);
}

bool refreshWorldSync(KivaApplication& app) {
    bool applied = false;
    if (app.connection.session) {
        KivaWorldApplyContext context = buildWorldApplyContext(app);
        app.world.localRecord.valid = false;
        applied =
            requestWorldRefreshSync(*app.connection.session, app.world.snapshot, context.motion, localEntityId(app),
                                    app.signIn.characterName, app.world.walk.tileX, app.world.walk.tileY,
                                    &app.world.localRecord, context.events ? &context.events : nullptr);
    }
    app.world.worldPollClock.restart();
    if (applied) {
        if (app.world.afterWorldUpdate) app.world.afterWorldUpdate();
        if (app.world.afterRefreshAction) {
            // Taken out and cleared before the call, so it runs once and may set a new action, or
            // refresh again, without being repeated or wiped. The move alone does not promise to
            // leave the old one empty.
            auto action = std::move(app.world.afterRefreshAction);
            app.world.afterRefreshAction = nullptr;
            action();
        }
    } else if (!isConnected(app.connection)) {
        startReconnect(app);
    }
    settleAfterReply(app);
    return applied;
}

void requestWorldRefresh(KivaApplication& app, const char* reason) {
    app.world.lastPollReason = reason;
    ++app.world.lastPollReasonCount;
    // With asynchronous polling the snapshot is unchanged on return, and pollWorldReply applies
    // the answer later. Otherwise the answer has been handled by the time this returns.
    if (getAsyncVr()) {
        requestVrPoll(app.connection.vrPoller);
        app.world.worldPollClock.restart();
        return;
    }
    (void)refreshWorldSync(app);
}

// Success starts the drawn walk and returns early. "Cannot move there" bars the cell for a while
// and cancels the walk; other failures go back to the server's tile, with a reconnect if the
// transport failed.
void applyMoveResult(KivaApplication& app, const KivaMoveResult& result) {
    if (!app.connection.session) return;
    KivaLocalWalkState& w = app.world.walk;
    if (result.ok) {
        app.world.lastMoveFailed = false;
        // The player's record in the reply takes precedence; without one, the cell asked for
        // counts as confirmed.
        if (applyReplyText(app, result.reply, result.toX, result.toY) && app.world.localRecord.valid)
            acceptMoveResultTile(w, app.world.localRecord, app.world.map.get());
        else
            setServerConfirmedTile(w, result.toX, result.toY);
        // Set after the branch above, so the walk starts from the server tile as this reply leaves
        // it.
        w.walkFromX = w.serverTileX;
        w.walkFromY = w.serverTileY;
        w.moving = true;
        onLocalPlayerMoved(app.game);
        app.world.worldPollClock.restart();
        app.world.recentMove = true;
        app.world.recentMoveClock.restart();
        return;
    }
    pushAppNotice(app, shownFailureText(result.error));
    app.world.lastMoveFailed = true;
    app.world.moveFailureClock.restart();
    const bool transport = isTransportFailure(app.connection, result.error);
    if (result.error == "Cannot move there") {
        // Refusals come as often as the server likes: expired cells leave.
        const float now = app.world.refusalClock.getElapsedTime().asSeconds();
        std::erase_if(app.world.refusedCells, [now](const auto& entry) { return entry.second.expiresAt <= now; });
        // A cell refused again keeps its entry and only gets a later expiry.
        app.world.refusedCells[KivaCell{result.toX, result.toY}].expiresAt = now + kRefusedCellSeconds;
        // The refusal's own reply is used first, then a queued poll, then a direct request. The
        // server's tile is passed instead of the target, because the step did not happen.
        if (!result.reply.empty())
            (void)applyReplyText(app, result.reply, w.serverTileX, w.serverTileY);
        else if (isConnected(app.connection) && getAsyncVr())
            // The world poller asks; the player stays where the last reply put him.
            requestWorldRefresh(app, "refused");
        else if (isConnected(app.connection)) {
            KivaWorldApplyContext context = buildWorldApplyContext(app);
            app.world.localRecord.valid = false;
            (void)requestWorldRefreshSync(*app.connection.session, app.world.snapshot, context.motion,
                                          localEntityId(app), app.signIn.characterName, w.serverTileX, w.serverTileY,
                                          &app.world.localRecord, context.events ? &context.events : nullptr);
        }
        acceptMoveResultTile(w, app.world.localRecord, app.world.map.get());
        cancelLocalWalk(w, app.connection.session.get());
        app.world.worldPollClock.restart();
    } else {
        resetLocalPlayerToServerTile(w, app.connection.session.get());
        if (transport) startReconnect(app);
    }
    // Only failures get here. They can put the player on another tile at once, so the camera is
    // set there directly.
    resetViewState(app.world.camera, w.tileX, w.tileY, halfX(), halfY());
}

void collectMoveResult(KivaApplication& app) {
    const KivaMoveResult result = takeMoveResult(app.connection.mover);
    if (!result.valid) return;
    if (result.phaseOnly < 0) {
        applyMoveResult(app, result);
        return;
    }
    KivaLocalWalkState& w = app.world.walk;
    // A failed phase change is undone only if no later one has replaced it. With phaseOnly 2 and
    // phaseBefore 1, a stopPhase of 2 returns to 1, while 3 stays.
    if (!result.ok && w.stopPhase == result.phaseOnly) w.stopPhase = result.phaseBefore;
}

void stepOrTurn(KivaApplication& app, int direction, int dx, int dy, bool turnOnly) {
    KivaLocalWalkState& w = app.world.walk;
    const bool online = isConnected(app.connection);
    // A refused movement stands a sitting player up and keeps the facing and the wanted cell, but
    // sends no turn. This is the only branch that uses dx and dy.
    if (!movementControlAllows(turnOnly, w.sitting)) {
        if (w.sitting) standUpIfSitting(w, app.connection.session.get());
        w.facing = direction;
        w.walkToX = w.tileX + dx;
        w.walkToY = w.tileY + dy;
        return;
    }
    w.facing = direction;
    // Turning on the spot ends a walk in progress: online at the server's tile, offline at the
    // player's own.
    if (turnOnly && !w.sitting) {
        if (online)
            resetLocalPlayerToServerTile(w, app.connection.session.get());
        else
            snapLocalPlayerToTile(w);
    }
    if (!online) return;
    const KivaCommandAck ack = requestTurn(*app.connection.session, direction);
    // A failed turn brings a notice only; the facing set above stays.
    if (!ack.ok) pushAppNotice(app, shownFailureText(ack.error));
}

void onMapTeleportDestination(KivaApplication& app, const KivaOnlineMapTeleportDest& destination) {
    if (!isConnected(app.connection) || !app.world.map) return;
    // The teleport starts from the tile the server last confirmed, not from one halfway through a
    // walk.
    resetLocalPlayerToServerTile(app.world.walk, app.connection.session.get());
    KivaWorldApplyContext context = buildWorldApplyContext(app);
    KivaMapTeleportContext request;
    request.dataRoot = app.dataRoot;
    request.walk = &app.world.walk;
    request.map = app.world.map.get();
    KivaCamera* camera = &app.world.camera;
    request.resetView = [camera](std::int32_t x, std::int32_t y, std::int32_t hx, std::int32_t hy) {
        resetViewState(*camera, x, y, hx, hy);
    };
    request.session = app.connection.session.get();
    request.snapshot = &app.world.snapshot;
    request.motion = context.motion;
    request.localId = localEntityId(app);
    request.localName = app.signIn.characterName;
    request.localRecord = &app.world.localRecord;
    // Points into the local `context`, which has to live until mapTeleport returns.
    request.events = context.events ? &context.events : nullptr;
    request.stats = context.stats;
    request.visX = halfX();
    request.visY = halfY();
    // Done before mapTeleport, while the old map is still the current one. A teleport within the
    // same map keeps its cached layers.
    if (destination.changeMap && destination.mapId != app.world.walk.mapId) {
        invalidateLayerCache(app.layerCaches.get(), &app.playfieldTiming, "x", "");
        onMapChanging(app.game);
    }
    // Kept for comparison because asking for another map does not prove that the player arrived
    // there.
    const std::int32_t mapBefore = app.world.walk.mapId;
    mapTeleport(request, destination);
    onTeleported(app.game);
    // The teleport may have loaded another map: it may be a dark one.
    if (app.world.map && app.world.walk.mapId != mapBefore) applyDarkMapRule(app.ambience, *app.world.map);
}

#include "app/world_replies.hpp"

#include "app/application.hpp"
#include "base/settings.hpp"
#include "app/sign_in.hpp"
#include "base/text_util.hpp"
#include "game/core/bag_refresh.hpp"
#include "game/events/server_events.hpp"
#include "net/world_requests.hpp"
#include "game/macros/macro_stops.hpp"
#include "net/local_walk_requests.hpp"
#include "net/move_requests.hpp"
#include "net/move_worker.hpp"
#include "render/layer_cache.hpp"
#include "world/remote_motion.hpp"

#include <algorithm>

namespace {

constexpr int kSettlePollLimit = 12;
constexpr float kRefusedCellSeconds = 1.5f;

bool applyReplyText(KivaApplication& app, const std::string& text, std::int32_t tileX, std::int32_t tileY) {
    KivaShellState& shell = app.shell;
    KivaWorldApplyContext context = buildWorldApplyContext(app);
    shell.localRecord.valid = false;
    return applyMoveReply(text, shell.snapshot, context.motion, localEntityId(app), shell.characterName, tileX, tileY,
                          &shell.localRecord, context.events ? &context.events : nullptr);
}

// Entry or reconnect: the world counts as steady once the snapshot shows
// the player, or after twelve replies without.
void settleAfterReply(KivaApplication& app) {
    KivaReconnectJob& r = app.shell.reconnect;
    if (!r.settling) return;
    ++r.settlePolls;
    if (!app.shell.localRecord.valid && r.settlePolls < kSettlePollLimit) return;
    r.settling = false;
    announceReconnectSettled(app);
}

// An empty move reply counts as well, yet on a connection that is still
// open it starts nothing: startReconnect acts only once the socket is gone.
bool isTransportFailure(const KivaShellState& shell, const std::string& error) {
    return !isConnected(shell) || error == "Empty move response" || error == "Send move failed" ||
           error == "Not connected";
}

// A bag slot changed: an emptied slot leaves the own showcase, and an open
// own trade window shows it.
void onBagSlotChanged(KivaApplication& app, std::int32_t slot, std::int32_t stdId) {
    KivaTradeState& trade = app.game.trade;
    if (stdId == 0)
        for (KivaTradeSlot& offered : trade.ownSlots)
            if (offered.present && offered.bagSlot == slot) offered = KivaTradeSlot{};
    if (trade.ownWindowOpen) markUiChanged(app.runtime, 3);
}

void refreshPlayerStats(KivaApplication& app) {
    KivaGameCommandLinks& links = app.game.commands;
    KivaGameSession* session = links.connectedSession ? links.connectedSession() : nullptr;
    if (!session) {
        app.shell.stats.reset();
        return;
    }
    KivaPlayerStats stats;
    if (requestPlayerStats(*session, stats) && links.storePlayerStats) links.storePlayerStats(stats);
}

// What one event pass may touch: the application's own records, lent for
// the pass.
KivaServerEventSinks eventSinks(KivaApplication& app, KivaWorldSnapshot& snapshot) {
    KivaShellState& shell = app.shell;
    KivaGame& game = app.game;
    KivaServerEventSinks s;
    s.player = &shell.walk;
    s.stats = shell.stats ? &*shell.stats : nullptr;
    s.statusFeed = &app.statusFeed;
    s.chat = &game.chat;
    s.bubbles = &app.bubbles;
    s.localPlayerId = localEntityId(app);
    s.world = &snapshot;
    s.overlay = &app.floatTexts;
    s.castEffects = &app.castEffects;
    s.combatEffects = &app.combatEffects;
    s.monsterEffects = &app.monsterEffects;
    s.currentTargetId = &shell.attackTargetId;
    s.bagSlots = game.commands.playerItems ? &game.commands.playerItems->bag : nullptr;
    s.bagRefresh = [&game] { (void)refreshBag(game); };
    s.bagSlotChanged = [&app](std::int32_t slot, std::int32_t stdId) { onBagSlotChanged(app, slot, stdId); };
    s.localEntity = shell.localRecord.valid ? &shell.localRecord.entity : nullptr;
    s.team = &game.team;
    s.friends = &game.friends;
    s.autoloot = &game.autoloot;
    s.autoAction = &game.autoActions;
    s.magicEye = &game.magicEye;
    s.map = app.map.get();
    s.buffPanel = &game.buffState;
    s.statsRefresh = [&app] { refreshPlayerStats(app); };
    s.ambience = &app.ambience;
    s.weather = &app.weather;
    s.buffs = &game.buffs;
    s.events = &game.registries.events;
    s.nowMs = nowMs();
    return s;
}

std::int32_t halfX() { return std::max(1, getVisSizeX()); }
std::int32_t halfY() { return std::max(1, getVisSizeY()); }

}  // namespace

KivaWorldApplyContext buildWorldApplyContext(KivaApplication& app) {
    KivaWorldApplyContext c;
    c.motion = &app.shell.motion;
    c.walk = &app.shell.walk;
    c.stats = &app.shell.stats;
    c.events = [&app](std::string_view events, KivaWorldSnapshot& snapshot, KivaMotionTable* motion) {
        KivaServerEventSinks sinks = eventSinks(app, snapshot);
        if (motion)
            dispatchServerEvents(events.data(), events.size(), motion, &sinks);
        else
            dispatchServerEventsDetached(events.data(), events.size(), sinks);
    };
    return c;
}

std::int32_t localEntityId(const KivaApplication& app) {
    const int id = app.shell.loginFields.playerId;
    return static_cast<unsigned>(id) > 999u ? id : id + 1000;
}

void resetWorldForLogin(KivaApplication& app) {
    KivaShellState& shell = app.shell;
    shell.snapshot = KivaWorldSnapshot{};
    clearMotion(shell.motion);
    setLocalMotionId(shell.motion, localEntityId(app));
    shell.localRecord = KivaVrLocalRecord{};
    shell.refusedCells.clear();
    shell.lastMoveFailed = false;
    shell.moveFailureClock.restart();
}

void pollWorldReply(KivaApplication& app) {
    KivaShellState& shell = app.shell;
    if (!getAsyncVr() || shell.selectedCharacter.name.empty()) return;
    KivaVrPollResult result = takeVrPollResult(shell.vrPoller);
    if (!result.valid) return;
    shell.worldPollClock.restart();
    if (result.ok && !result.rejected && isConnected(shell) && !result.text.empty()) {
        if (applyReplyText(app, result.text, shell.walk.tileX, shell.walk.tileY) && shell.afterWorldUpdate)
            shell.afterWorldUpdate();
    }
    if (!result.ok && !result.rejected && !isConnected(shell)) startReconnect(app);
    settleAfterReply(app);
}

bool refreshWorldSync(KivaApplication& app) {
    KivaShellState& shell = app.shell;
    bool applied = false;
    if (shell.session) {
        KivaWorldApplyContext context = buildWorldApplyContext(app);
        shell.localRecord.valid = false;
        applied = requestWorldRefreshSync(*shell.session, shell.snapshot, context.motion, localEntityId(app),
                                          shell.characterName, shell.walk.tileX, shell.walk.tileY, &shell.localRecord,
                                          context.events ? &context.events : nullptr);
    }
    shell.worldPollClock.restart();
    if (applied) {
        if (shell.afterWorldUpdate) shell.afterWorldUpdate();
        if (shell.afterRefreshAction) {
            auto action = std::move(shell.afterRefreshAction);
            shell.afterRefreshAction = nullptr;
            action();
        }
    } else if (!isConnected(shell)) {
        startReconnect(app);
    }
    settleAfterReply(app);
    return applied;
}

void requestWorldRefresh(KivaApplication& app, const char* reason) {
    KivaShellState& shell = app.shell;
    shell.lastPollReason = reason;
    ++shell.lastPollReasonCount;
    if (getAsyncVr()) {
        requestVrPoll(shell.vrPoller);
        shell.worldPollClock.restart();
        return;
    }
    (void)refreshWorldSync(app);
}

void applyMoveResult(KivaApplication& app, const KivaMoveResult& result) {
    KivaShellState& shell = app.shell;
    if (!shell.session) return;
    KivaLocalWalkState& w = shell.walk;
    if (result.ok) {
        shell.lastMoveFailed = false;
        if (applyReplyText(app, result.reply, result.toX, result.toY) && shell.localRecord.valid)
            acceptMoveResultTile(w, shell.localRecord);
        else
            setServerConfirmedTile(w, result.toX, result.toY);
        w.walkFromX = w.serverTileX;
        w.walkFromY = w.serverTileY;
        w.moving = true;
        stopMacroOnPlayerMove(app.game);
        shell.worldPollClock.restart();
        shell.recentMove = true;
        shell.recentMoveClock.restart();
        return;
    }
    pushAppNotice(app, result.error);
    shell.lastMoveFailed = true;
    shell.moveFailureClock.restart();
    const bool transport = isTransportFailure(shell, result.error);
    if (result.error == "Cannot move there") {
        shell.refusedCells[KivaCell{result.toX, result.toY}].expiresAt =
            shell.refusalClock.getElapsedTime().asSeconds() + kRefusedCellSeconds;
        if (!result.reply.empty())
            (void)applyReplyText(app, result.reply, w.serverTileX, w.serverTileY);
        else if (isConnected(shell)) {
            KivaWorldApplyContext context = buildWorldApplyContext(app);
            shell.localRecord.valid = false;
            (void)requestWorldRefreshSync(*shell.session, shell.snapshot, context.motion, localEntityId(app),
                                          shell.characterName, w.serverTileX, w.serverTileY, &shell.localRecord,
                                          context.events ? &context.events : nullptr);
        }
        acceptMoveResultTile(w, shell.localRecord);
        cancelLocalWalk(w, shell.session.get());
        shell.worldPollClock.restart();
    } else {
        resetLocalPlayerToServerTile(w, shell.session.get());
        if (transport) startReconnect(app);
    }
    resetViewState(shell.camera, w.tileX, w.tileY, halfX(), halfY());
}

void stepOrTurn(KivaApplication& app, int direction, int dx, int dy, bool turnOnly) {
    KivaShellState& shell = app.shell;
    KivaLocalWalkState& w = shell.walk;
    const bool online = isConnected(shell);
    if (!turnOnly && (!w.sitting || getMovementControl() != 0)) {
        if (w.sitting) standUpIfSitting(w, shell.session.get());
        w.facing = direction;
        w.walkToX = w.tileX + dx;
        w.walkToY = w.tileY + dy;
        if (!online) {
            w.walkFromX = w.walkToX;
            w.walkFromY = w.walkToY;
        }
        return;
    }
    w.facing = direction;
    if (turnOnly && !w.sitting) {
        if (online)
            resetLocalPlayerToServerTile(w, shell.session.get());
        else
            snapLocalPlayerToTile(w);
    }
    if (!online) return;
    const KivaCommandAck ack = requestTurn(*shell.session, direction);
    if (!ack.ok) pushAppNotice(app, ack.error);
}

void onMapTeleportDestination(KivaApplication& app, const KivaOnlineMapTeleportDest& destination) {
    KivaShellState& shell = app.shell;
    if (!isConnected(shell) || !app.map) return;
    resetLocalPlayerToServerTile(shell.walk, shell.session.get());
    KivaWorldApplyContext context = buildWorldApplyContext(app);
    KivaMapTeleportContext request;
    request.dataRoot = app.dataRoot;
    request.walk = &shell.walk;
    request.map = app.map.get();
    KivaCamera* camera = &shell.camera;
    request.resetView = [camera](std::int32_t x, std::int32_t y, std::int32_t hx, std::int32_t hy) {
        resetViewState(*camera, x, y, hx, hy);
    };
    request.session = shell.session.get();
    request.snapshot = &shell.snapshot;
    request.motion = context.motion;
    request.localId = localEntityId(app);
    request.localName = shell.characterName;
    request.localRecord = &shell.localRecord;
    request.events = context.events ? &context.events : nullptr;
    request.stats = context.stats;
    request.visX = halfX();
    request.visY = halfY();
    if (destination.changeMap && destination.mapId != shell.walk.mapId) {
        invalidateLayerCache(app.layerCaches.get(), &app.playfieldTiming, "x", "");
        stopMacroOnMapChange(app.game);
    }
    const std::int32_t mapBefore = shell.walk.mapId;
    mapTeleport(request, destination);
    // Sightings were tiles around where the player stood.
    clearMagicEyeState(app.game.magicEye);
    // The teleport may have loaded another map: it may be a dark one.
    if (app.map && shell.walk.mapId != mapBefore) applyDarkMapRule(app.ambience, *app.map);
}

// Walking by the pointer, the camera that follows, the server's step and
// stop-phase requests and the world polling that keeps the view fresh.
#include "app/walking.hpp"

#include "app/application.hpp"
#include "app/base/logical_screen.hpp"
#include "app/base/settings.hpp"
#include "app/game_screen_draw.hpp"
#include "app/sign_in.hpp"
#include "net/world_requests.hpp"
#include "world/path_search.hpp"

#include <algorithm>

#include <cmath>

namespace {

constexpr float kCentreEpsilon = 0.0001f;
const char kVrLine[] = "VR\r\n";

KivaPassabilityTest passability(const KivaApplication& app) {
    const KivaMap* map = app.map.get();
    return [map](std::int32_t x, std::int32_t y) { return map && isInsideMap(*map, x, y) && !isMapCellBlocked(*map, x, y); };
}

bool onCentre(const KivaLocalWalkState& w, int x, int y) {
    return std::fabs(w.drawX - (static_cast<float>(x) + 0.5f)) <= kCentreEpsilon &&
           std::fabs(w.drawY - (static_cast<float>(y) + 0.5f)) <= kCentreEpsilon;
}

int facingOf(float dx, float dy) {
    const int sx = std::fabs(dx) <= kCentreEpsilon ? 0 : (dx > 0.f ? 1 : -1);
    const int sy = std::fabs(dy) <= kCentreEpsilon ? 0 : (dy > 0.f ? 1 : -1);
    return directionIndex(sx, sy);
}

void steerByPointer(KivaApplication& app) {
    KivaShellState& shell = app.shell;
    KivaLocalWalkState& w = shell.walk;
    if (!shell.leftHeld) shell.holdWalk = false;
    if (isConnectionInterrupted(app) || shell.pressUsed || !(shell.holdWalk || shell.mouseFollow) ||
        shell.draggingItem || w.sitting)
        return;
    if (app.interfaceEditorOpen || app.particleEditor.open) {
        shell.holdWalk = shell.mouseFollow = false;
        return;
    }
    int cx = 0, cy = 0;
    if (!pointerCell(app, shell.pointer, cx, cy)) return;
    int gx = cx, gy = cy;
    if (!nearestPassableTile(passability(app), cx, cy, gx, gy)) return;
    const bool online = isConnected(shell);
    const bool walkUnderWay = w.moving || w.walkFromX != w.walkToX || w.walkFromY != w.walkToY;
    if (online && gx == w.tileX && gy == w.tileY && walkUnderWay) return;
    w.walkToX = gx;
    w.walkToY = gy;
    if (!online) {
        w.walkFromX = gx;
        w.walkFromY = gy;
    }
}

void applyMoveResult(KivaApplication& app) {
    KivaShellState& shell = app.shell;
    KivaMoveResult result = takeMoveResult(shell.mover);
    if (!result.valid) return;
    if (result.ok) {
        setServerConfirmedTile(shell.walk, result.toX, result.toY);
        shell.recentMove = true;
        shell.recentMoveClock.restart();
    } else {
        resetLocalPlayerToServerTile(shell.walk, shell.session.get());
    }
}

void postNextStep(KivaApplication& app, bool wantsMove) {
    KivaShellState& shell = app.shell;
    KivaLocalWalkState& w = shell.walk;
    const bool guard = shell.recentMove && shell.recentMoveClock.getElapsedTime().asSeconds() < 0.4f;
    if (!wantsMove || guard || w.sitting || w.tileX != w.serverTileX || w.tileY != w.serverTileY) return;
    if (!onCentre(w, w.walkFromX, w.walkFromY) && !(w.tileX == w.walkFromX && w.tileY == w.walkFromY)) return;
    std::int32_t nx = 0, ny = 0;
    if (!findWalkPath(passability(app), w.serverTileX, w.serverTileY, w.walkToX, w.walkToY, nx, ny, kWalkHalfX,
                      kWalkHalfY)) {
        snapLocalPlayerToTile(w);
        return;
    }
    const int direction = directionIndex(nx - w.serverTileX, ny - w.serverTileY);
    if (direction < 0) {
        snapLocalPlayerToTile(w);
        w.walkToX = w.tileX;
        w.walkToY = w.tileY;
        return;
    }
    if (shell.mover.busy.load() || shell.mover.pending.load()) return;
    postMoveJob(shell.mover, direction, w.serverTileX, w.serverTileY, nx, ny, w.stopPhase == 0 || w.stopPhase == 3);
    if (!shell.mover.busy.load() && !shell.mover.pending.load()) return;
    w.walkFromX = nx;
    w.walkFromY = ny;
    w.moving = true;
    w.facing = direction;
    if (w.stopPhase == 3) w.stopPhase = 1;
}

void sendStopPhases(KivaApplication& app, bool wantsMove) {
    KivaShellState& shell = app.shell;
    KivaLocalWalkState& w = shell.walk;
    if (shell.mover.busy.load() || shell.mover.pending.load() || !shell.session) return;
    if (w.sitting) {
        (void)setStopPhase(*shell.session, w, 3);
    } else if (!wantsMove && !w.moving) {
        if (shell.walkedLastFrame || w.stopPhase == 1 || w.stopPhase == 2) (void)setStopPhase(*shell.session, w, 0);
    } else if (w.stopPhase != 1 && w.stopPhase != 2) {
        (void)setStopPhase(*shell.session, w, 1);
    } else if (w.stopPhase == 1 && w.slide >= 0.22f) {
        (void)setStopPhase(*shell.session, w, 2);
    }
}

void pollWorld(KivaApplication& app, bool wantsMove, bool stepEnded) {
    KivaShellState& shell = app.shell;
    const float t = shell.worldPollClock.getElapsedTime().asSeconds();
    const bool moving = shell.walk.moving;
    const bool idle = !moving && !wantsMove;
    const bool bootstrap = shell.reconnect.settling && shell.reconnect.settlePolls < 12 && t >= 0.2f;
    if (shell.mover.busy.load() || shell.mover.pending.load()) return;
    const char* reason = nullptr;
    if (stepEnded) reason = "step_end";
    else if (moving && t >= 0.44f) reason = "walk";
    else if (idle && t >= 1.0f) reason = "idle";
    else if (bootstrap) reason = "bootstrap";
    if (!reason) return;
    shell.lastPollReason = reason;
    shell.worldPollClock.restart();
    if (getAsyncVr()) {
        KivaVrPollResult taken = takeVrPollResult(shell.vrPoller);
        (void)taken;  // applying the snapshot comes with the world view
        if (!shell.vrPoller.busy.load() && !shell.vrPoller.pending.load()) requestVrPoll(shell.vrPoller);
        return;
    }
    const KivaVrReply reply = requestVr(*shell.session, kVrLine, sizeof(kVrLine) - 1);
    if (shell.reconnect.settling && ++shell.reconnect.settlePolls >= 12) shell.reconnect.settling = false;
    if (!reply.ok && !isConnected(shell)) startReconnect(app);
}

}  // namespace

sf::FloatRect playfieldArea(const KivaApplication& app) { return playfieldScreenRect(app); }

sf::FloatRect cameraViewRect(const KivaApplication& app) {
    const KivaLocalWalkState& w = app.shell.walk;
    // (2 x half-size + 1) cells of 20 world pixels each way.
    const float width = static_cast<float>(std::max(getVisSizeX(), 1)) * 40.f + 20.f;
    const float height = static_cast<float>(std::max(getVisSizeY(), 1)) * 40.f + 20.f;
    return {std::round(w.drawX * kCellPixels - width / 2.f), std::round(w.drawY * kCellPixels - height / 2.f), width,
            height};
}

bool pointerCell(const KivaApplication& app, sf::Vector2f logical, int& cellX, int& cellY) {
    const sf::FloatRect area = playfieldArea(app);
    if (!area.contains(logical)) return false;
    const sf::FloatRect view = cameraViewRect(app);
    // The playfield may be shown scaled into the game area.
    const float scaleX = area.width / std::max(view.width, 1.f);
    const float scaleY = area.height / std::max(view.height, 1.f);
    cellX = static_cast<int>(std::floor((view.left + (logical.x - area.left) / scaleX) / kCellPixels));
    cellY = static_cast<int>(std::floor((view.top + (logical.y - area.top) / scaleY) / kCellPixels));
    return true;
}

const std::string& lastPollReason(const KivaApplication& app) { return app.shell.lastPollReason; }

void stepWorld(KivaApplication& app, float dt) {
    KivaShellState& shell = app.shell;
    KivaLocalWalkState& w = shell.walk;
    if (!app.map) return;
    steerByPointer(app);
    w.walkToX = std::clamp(w.walkToX, 0, std::max(0, app.map->width - 1));
    w.walkToY = std::clamp(w.walkToY, 0, std::max(0, app.map->height - 1));
    const bool online = isConnected(shell) && !isConnectionInterrupted(app);
    if (!online) {
        w.walkFromX = std::clamp(w.walkFromX, 0, std::max(0, app.map->width - 1));
        w.walkFromY = std::clamp(w.walkFromY, 0, std::max(0, app.map->height - 1));
    }
    const bool wantsMove = online && !w.sitting && (w.walkToX != w.tileX || w.walkToY != w.tileY);
    const bool movedBefore = w.moving;
    if (w.sitting) {
        w.moving = false;
    } else {
        w.moving = !onCentre(w, w.walkFromX, w.walkFromY) || w.walkToX != w.walkFromX || w.walkToY != w.walkFromY ||
                   wantsMove;
    }
    // The path must still lead somewhere.
    if (w.moving && (w.tileX != w.walkFromX || w.tileY != w.walkFromY)) {
        std::int32_t nx = 0, ny = 0;
        const bool path = findWalkPath(passability(app), w.tileX, w.tileY, w.walkFromX, w.walkFromY, nx, ny,
                                       kWalkHalfX, kWalkHalfY) &&
                          (nx != w.tileX || ny != w.tileY) && passability(app)(nx, ny);
        const bool adjacent = std::abs(w.walkFromX - w.tileX) + std::abs(w.walkFromY - w.tileY) <= 1;
        if (!path && !(online && adjacent)) {
            w.moving = false;
            if (online) {
                resetLocalPlayerToServerTile(w, shell.session.get());
            } else {
                w.walkFromX = w.walkToX = w.tileX;
                w.walkFromY = w.walkToY = w.tileY;
            }
        }
    }
    const float oldX = w.drawX, oldY = w.drawY;
    if (w.moving) {
        const float tx = static_cast<float>(w.walkFromX) + 0.5f, ty = static_cast<float>(w.walkFromY) + 0.5f;
        const float maxStep = dt * kCellsPerSecond;
        const float nx = w.drawX + std::clamp(tx - w.drawX, -maxStep, maxStep);
        const float ny = w.drawY + std::clamp(ty - w.drawY, -maxStep, maxStep);
        if (isMapCellBlocked(*app.map, static_cast<int>(nx), static_cast<int>(ny))) {
            w.moving = false;
            if (online) {
                resetLocalPlayerToServerTile(w, shell.session.get());
            } else {
                w.slide = 0.f;
                w.walkFromX = w.walkToX = w.tileX;
                w.walkFromY = w.walkToY = w.tileY;
            }
        } else {
            w.drawX = std::fabs(nx - tx) <= kCentreEpsilon ? tx : nx;
            w.drawY = std::fabs(ny - ty) <= kCentreEpsilon ? ty : ny;
        }
    }
    w.tileX = static_cast<int>(std::lround(w.drawX - 0.5f));
    w.tileY = static_cast<int>(std::lround(w.drawY - 0.5f));
    if (!w.moving && w.walkFromX == w.tileX && w.walkFromY == w.tileY) {
        w.drawX = static_cast<float>(w.tileX) + 0.5f;
        w.drawY = static_cast<float>(w.tileY) + 0.5f;
    }
    if (w.moving) {
        const int f = facingOf(w.drawX - oldX, w.drawY - oldY);
        if (f >= 0) w.facing = f;
    }
    if (online) {
        applyMoveResult(app);
        postNextStep(app, wantsMove);
        w.slide = w.moving ? std::min(1.f, std::max(std::fabs(w.drawX - (w.tileX + 0.5f)),
                                                    std::fabs(w.drawY - (w.tileY + 0.5f)))) * 0.44f
                           : 0.f;
        sendStopPhases(app, wantsMove);
    }
    shell.walkedLastFrame = (w.moving || wantsMove) && !w.sitting;
    const bool stepEnded = movedBefore && !w.moving && w.tileX == w.walkFromX && w.tileY == w.walkFromY;
    const bool pollAllowed = (isConnected(shell) && !isConnectionInterrupted(app)) || shell.reconnect.settling;
    if (pollAllowed && shell.session) {
        pollWorld(app, wantsMove, stepEnded);
        announceReconnectSettled(app);
    }
}

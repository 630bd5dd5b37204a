// Walking by the pointer, the camera that follows, the server's step and
// stop-phase requests and the world polling that keeps the view fresh.
#include "app/walking.hpp"

#include "app/application.hpp"
#include "app/routing_support.hpp"
#include "base/logical_screen.hpp"
#include "base/settings.hpp"
#include "base/text_util.hpp"
#include "app/game_screen_draw.hpp"
#include "app/playfield_pointer.hpp"
#include "app/sign_in.hpp"
#include "app/world_replies.hpp"
#include "game/commands/game_screen.hpp"
#include "net/local_walk_requests.hpp"
#include "platform/window_chrome.hpp"
#include "render/camera.hpp"
#include "render/playfield_frame.hpp"
#include "ui/runtime/window_stack.hpp"
#include "world/frame_predicates.hpp"
#include "world/path_search.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr float kCentreEpsilon = 0.0001f;
constexpr float kRecentMoveSeconds = 0.4f;

std::int32_t halfX() { return std::max(1, getVisSizeX()); }
std::int32_t halfY() { return std::max(1, getVisSizeY()); }

bool moverIdle(const KivaConnection& connection) {
    return !connection.mover.busy.load() && !connection.mover.pending.load();
}

// The offline training dummy stands on its cell like any figure.
bool isDummyCell(std::int32_t x, std::int32_t y) { return x == kTrainingDummyCellX && y == kTrainingDummyCellY; }

// The path context's test: inside the map, not blocked, not refused a
// moment ago and not taken by another figure.
KivaPassabilityTest walkTargetTest(KivaApplication& app, float& now, KivaVrContext& vr) {
    vr.localId = localEntityId(app);
    vr.localName = app.signIn.characterName;
    KivaWalkTargetContext c;
    c.map = app.world.map.get();
    c.refusedCells = &app.world.refusedCells;
    c.now = &now;
    c.vrContext = &vr;
    c.walk = &app.world.walk;
    c.snapshot = &app.world.snapshot;
    c.connected = app.connection.session && app.connection.session->isOpen();
    c.motion = &app.world.motion;
    const bool dummy = app.offlineGame;
    return [c, dummy](std::int32_t x, std::int32_t y) {
        return !(dummy && isDummyCell(x, y)) && isWalkTargetFree(c, x, y);
    };
}

// The goal of a press: a free map cell; offline the dummy's cell is taken.
KivaPassabilityTest goalTest(const KivaApplication& app) {
    const KivaMap* map = app.world.map.get();
    const bool dummy = app.offlineGame;
    return [map, dummy](std::int32_t x, std::int32_t y) {
        return map && isInsideMap(*map, x, y) && !isMapCellBlocked(*map, x, y) && !(dummy && isDummyCell(x, y));
    };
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

void steerTowardPointer(KivaApplication& app) {
    KivaLocalWalkState& w = app.world.walk;
    if (isConnectionInterrupted(app) || app.routing.pressUsed || !(app.routing.holdWalk || app.routing.mouseFollow) ||
        app.routing.drag.dragging || w.sitting || app.runtime.dragWindow >= 0 || app.runtime.pressCaptured)
        return;
    if (editorOpen(app)) {
        app.routing.holdWalk = app.routing.mouseFollow = false;
        return;
    }
    if (gameModalOpen(app.game) || !playfieldConditionHolds(app, app.routing.pointer)) return;
    int cx = 0, cy = 0;
    if (!pointerCell(app, app.routing.pointer, cx, cy)) return;
    int gx = cx, gy = cy;
    if (!nearestPassableTile(goalTest(app), cx, cy, gx, gy)) return;
    const bool online = isConnected(app.connection);
    const bool walkUnderWay =
        w.moving || isSlideInProgress(app.world.camera) || w.walkFromX != w.walkToX || w.walkFromY != w.walkToY;
    if (online && gx == w.tileX && gy == w.tileY && walkUnderWay) return;
    // Offline too only the goal moves: the frame loop takes the steps one
    // cell at a time, so the view never jumps ahead of the figure.
    w.walkToX = gx;
    w.walkToY = gy;
}

// A hold steers every frame; a press released within the same frame (a quick
// click) still steers once toward where it was pressed, then ends.
void steerByPointer(KivaApplication& app) {
    const bool released = !app.routing.leftHeld;
    steerTowardPointer(app);
    if (released) app.routing.holdWalk = false;
}

// The step breaks: stop where the player is (offline) or go back to the
// server's cell (online).
void breakStep(KivaApplication& app, bool online, bool byPath) {
    KivaLocalWalkState& w = app.world.walk;
    w.moving = false;
    if (online) {
        if (byPath && (w.walkToX != w.walkFromX || w.walkToY != w.walkFromY))
            cancelLocalWalk(w, app.connection.session.get());
        else
            resetLocalPlayerToServerTile(w, app.connection.session.get());
        return;
    }
    if (!byPath) w.slide = 0.f;
    w.walkFromX = w.walkToX = w.tileX;
    w.walkFromY = w.walkToY = w.tileY;
}

void moveDrawnPosition(KivaApplication& app, bool online, float dt) {
    KivaLocalWalkState& w = app.world.walk;
    if (isSlideInProgress(app.world.camera)) {
        const sf::Vector2f p = cameraDrivenPosition({w.drawX, w.drawY}, app.world.camera);
        w.drawX = p.x;
        w.drawY = p.y;
        return;
    }
    const float tx = static_cast<float>(w.walkFromX) + 0.5f, ty = static_cast<float>(w.walkFromY) + 0.5f;
    const float maxStep = dt * kCellsPerSecond;
    const float nx = w.drawX + std::clamp(tx - w.drawX, -maxStep, maxStep);
    const float ny = w.drawY + std::clamp(ty - w.drawY, -maxStep, maxStep);
    if (isMapCellBlocked(*app.world.map, static_cast<int>(nx), static_cast<int>(ny))) {
        breakStep(app, online, false);
        return;
    }
    w.drawX = std::fabs(nx - tx) <= kCentreEpsilon ? tx : nx;
    w.drawY = std::fabs(ny - ty) <= kCentreEpsilon ? ty : ny;
}

// Vertical sync off and the camera's tick rate while anything slides; the
// window is told only when the pair changes.
void applyFramePacing(KivaApplication& app, bool sliding) {
    if (!app.window) return;
    const KivaCamera& camera = app.world.camera;
    bool vsyncOff = false;
    unsigned limit = 60;
    if (sliding) {
        vsyncOff = true;
        limit = camera.remaining > 0 && camera.scrollFrameRate > 0
                    ? static_cast<unsigned>(camera.scrollFrameRate)
                    : static_cast<unsigned>(cameraScrollFrameRate(getCameraScroll1px()));
    }
    if (vsyncOff == app.verticalSyncOff && limit == app.frameRateLimit) return;
    app.verticalSyncOff = vsyncOff;
    app.frameRateLimit = limit;
    setChromeFrameSettings(*app.window, limit, !vsyncOff);
}

void paceFrames(KivaApplication& app) {
    applyFramePacing(app, app.world.walk.moving || isSlideInProgress(app.world.camera));
}

// The goal handed to the step search. The search finds no step toward a goal
// on its window's east or south edge, so a goal that far is searched one
// cell short of that edge on every side; each new cell asks again, and the
// walk goes on to the goal itself.
KivaCell searchGoal(std::int32_t fromX, std::int32_t fromY, std::int32_t toX, std::int32_t toY) {
    const std::int32_t rx = std::max(1, halfX() - 1), ry = std::max(1, halfY() - 1);
    return {fromX + std::clamp(toX - fromX, -rx, rx), fromY + std::clamp(toY - fromY, -ry, ry)};
}

void postNextStep(KivaApplication& app, bool wantsMove, bool stepJustFinished, const KivaPassabilityTest& test) {
    KivaLocalWalkState& w = app.world.walk;
    const bool guard =
        app.world.recentMove && app.world.recentMoveClock.getElapsedTime().asSeconds() < kRecentMoveSeconds;
    if (!wantsMove || guard || w.tileX != w.serverTileX || w.tileY != w.serverTileY) return;
    const bool onStepCell = w.tileX == w.walkFromX && w.tileY == w.walkFromY;
    if (!onCentre(w, w.walkFromX, w.walkFromY) && !(onStepCell && stepJustFinished)) return;
    if (w.sitting) return;
    std::int32_t nx = 0, ny = 0;
    const KivaCell goal = searchGoal(w.serverTileX, w.serverTileY, w.walkToX, w.walkToY);
    if (!findWalkPath(test, w.serverTileX, w.serverTileY, goal.x, goal.y, nx, ny, halfX(), halfY())) {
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
    if (!moverIdle(app.connection)) return;
    if (app.connection.quitWaiting) {
        // Nothing goes out ahead of the quit: the walk ends where it stands.
        snapLocalPlayerToTile(w);
        w.walkToX = w.tileX;
        w.walkToY = w.tileY;
        tellLeavingGame(app);
        return;
    }
    postMoveJob(app.connection.mover, direction, w.serverTileX, w.serverTileY, nx, ny,
                w.stopPhase == 0 || w.stopPhase == 3);
    if (moverIdle(app.connection)) return;  // the sender did not take it
    w.walkFromX = nx;
    w.walkFromY = ny;
    w.moving = true;
    if (w.stopPhase == 3) w.stopPhase = 1;
    beginCameraScroll(app.world.camera, w.serverTileX, w.serverTileY, nx, ny, halfX(), halfY());
    if (!stepJustFinished && !getWalkEqualizeFirstStep()) cameraTick(app.world.camera);
}

// Offline the client is its own server: on the step cell's centre (or as
// the camera's step ends there) the next cell toward the goal becomes the
// step and the camera scrolls to it, as an accepted step does online.
void takeNextLocalStep(KivaApplication& app, bool stepJustFinished, const KivaPassabilityTest& test) {
    KivaLocalWalkState& w = app.world.walk;
    if (w.sitting || (w.walkToX == w.walkFromX && w.walkToY == w.walkFromY)) return;
    const bool onStepCell = w.tileX == w.walkFromX && w.tileY == w.walkFromY;
    if (!onCentre(w, w.walkFromX, w.walkFromY) && !(onStepCell && stepJustFinished)) return;
    std::int32_t nx = 0, ny = 0;
    const KivaCell goal = searchGoal(w.walkFromX, w.walkFromY, w.walkToX, w.walkToY);
    if (!findWalkPath(test, w.walkFromX, w.walkFromY, goal.x, goal.y, nx, ny, halfX(), halfY()) ||
        directionIndex(nx - w.walkFromX, ny - w.walkFromY) < 0) {
        w.walkToX = w.walkFromX;
        w.walkToY = w.walkFromY;
        return;
    }
    const std::int32_t fromX = w.walkFromX, fromY = w.walkFromY;
    w.walkFromX = nx;
    w.walkFromY = ny;
    w.moving = true;
    beginCameraScroll(app.world.camera, fromX, fromY, nx, ny, halfX(), halfY());
    if (!stepJustFinished && !getWalkEqualizeFirstStep()) cameraTick(app.world.camera);
}

// The phase goes out through the movement sender, so the frame never waits
// for the server's answer; it counts as sent once the sender took it, and a
// refused or lost one puts the phase before back, to be sent again. Without
// a running sender it goes out here.
void sendStopPhase(KivaApplication& app, std::int32_t phase) {
    KivaLocalWalkState& w = app.world.walk;
    if (w.stopPhase == phase) return;
    postStopPhaseJob(app.connection.mover, phase, w.stopPhase);
    if (!moverIdle(app.connection))
        w.stopPhase = phase;
    else if (!app.connection.mover.thread.joinable())
        (void)setStopPhase(*app.connection.session, w, phase);
}

void sendStopPhases(KivaApplication& app, bool wantsMove) {
    KivaLocalWalkState& w = app.world.walk;
    if (!moverIdle(app.connection) || !app.connection.session) return;
    if (w.sitting) {
        sendStopPhase(app, 3);
    } else if (!wantsMove && !w.moving) {
        if (app.world.walkedLastFrame || w.stopPhase == 1 || w.stopPhase == 2) sendStopPhase(app, 0);
    } else if (w.stopPhase != 1 && w.stopPhase != 2) {
        sendStopPhase(app, 1);
    } else if (w.stopPhase == 1 && w.slide >= 0.22f) {
        sendStopPhase(app, 2);
    }
}

// The first reason that holds, or none.
const char* pollReason(KivaApplication& app, bool wantsMove, bool stepJustFinished) {
    const KivaLocalWalkState& w = app.world.walk;
    const float t = app.world.worldPollClock.seconds();
    const bool stepEnded = app.world.movedAtLastPoll && !w.moving && w.tileX == w.walkFromX && w.tileY == w.walkFromY;
    app.world.movedAtLastPoll = w.moving;
    const bool othersWalk = anyFigureWalking(app.world.snapshot.entities);
    const bool othersFight = anyFigureFighting(app.world.snapshot.entities, app.world.motion);
    const bool idle = !w.moving && !wantsMove;
    const bool settling = app.connection.reconnect.settling;
    const bool bootstrap = settling && app.connection.reconnect.settlePolls < kSettleReplyLimit && t >= 0.2f;
    if (isConnectionInterrupted(app) && !settling) return nullptr;
    if (!moverIdle(app.connection)) return nullptr;
    // The world after a reconnect's entry, as at the first login.
    if (entryRepliesPending(app.connection.refresher)) return nullptr;
    if (stepEnded) return "step_end";
    if (w.moving && (stepJustFinished || t >= 0.44f)) return "walk";
    if ((w.moving || wantsMove) && (othersWalk || othersFight) && t >= 0.25f) return "walk_combat";
    if (idle && app.world.openContainer.open && t >= 0.25f) return "idle_open_container";
    if (idle && othersWalk && t >= 0.2f) return "idle_others_walk";
    if (idle && t >= 1.0f) return "idle";
    if (app.world.attackTargetId != 0 && t >= 0.25f) return "attack_target";
    if (bootstrap) return "bootstrap";
    return nullptr;
}

}  // namespace

// The playfield shows the camera's view; pointer cells map through it too.
// Before the first frame placed the playfield: the whole screen at scale 1
// around the drawn position.
sf::FloatRect appCameraViewRect(const KivaApplication& app) {
    if (app.gameArea.width >= 2.f && app.gameArea.height >= 2.f)
        return cameraViewRect(app.world.camera, getVisSizeX(), getVisSizeY());
    const KivaLocalWalkState& w = app.world.walk;
    const sf::FloatRect screen = gameAreaPlayfieldRect(app);
    return {std::round(w.drawX * kCellPixels - screen.width / 2.f),
            std::round(w.drawY * kCellPixels - screen.height / 2.f), screen.width, screen.height};
}

namespace {

// The view the playfield is drawn through on the logical screen: the game
// area's view once a frame placed the playfield, before that the camera's
// rectangle over the whole screen.
sf::View playfieldScreenView(const KivaApplication& app) {
    const sf::FloatRect& area = app.gameArea;
    if (area.width < 2.f || area.height < 2.f) return sf::View(appCameraViewRect(app));
    const sf::Vector2u screen = logicalTargetSize(*app.window);
    return gameAreaView(app.world.camera, static_cast<int>(area.width), static_cast<int>(area.height),
                        static_cast<int>(screen.x), static_cast<int>(screen.y), static_cast<int>(area.left),
                        static_cast<int>(area.top));
}

}  // namespace

bool pointerWorldPixel(const KivaApplication& app, sf::Vector2f logical, sf::Vector2f& world) {
    if (!app.window || !gameAreaPlayfieldRect(app).contains(logical)) return false;
    const sf::View view = playfieldScreenView(app);
    // A pixel stands for its centre. Its corner lies on a cell edge at scale
    // 1, where the inverse view transform lands a hair to either side.
    const sf::Vector2i pixel(static_cast<int>(std::floor(logical.x)), static_cast<int>(std::floor(logical.y)));
    const sf::Vector2f corner = mapPixelToLogicalCoords(*app.window, pixel, view);
    const sf::Vector2f next = mapPixelToLogicalCoords(*app.window, pixel + sf::Vector2i(1, 1), view);
    world = (corner + next) / 2.f;
    return true;
}

bool pointerCell(const KivaApplication& app, sf::Vector2f logical, int& cellX, int& cellY) {
    sf::Vector2f world;
    if (!pointerWorldPixel(app, logical, world)) return false;
    const sf::Vector2i cell = pixelToTile(world);
    cellX = cell.x;
    cellY = cell.y;
    return true;
}

const std::string& lastPollReason(const KivaApplication& app) { return app.world.lastPollReason; }

void restoreFramePacing(KivaApplication& app) { applyFramePacing(app, false); }

void watchDeath(KivaApplication& app) {
    KivaLocalWalkState& w = app.world.walk;
    followPlayerLife(app.game, app.runtime, w.hp, app.world.previousHp);
    if (w.hp < 1) {
        if (app.world.previousHp >= 1) resetLocalPlayerToServerTile(w, app.connection.session.get());
        w.walkFromX = w.walkToX = w.tileX;
        w.walkFromY = w.walkToY = w.tileY;
        w.moving = false;
    }
    app.world.previousHp = w.hp;
}

void stepWorld(KivaApplication& app, float dt) {
    KivaLocalWalkState& w = app.world.walk;
    if (!app.world.map) return;
    if (!editorOpen(app)) watchDeath(app);

    // 1-2. Steering, the goal kept on the map.
    steerByPointer(app);
    const int maxX = std::max(0, app.world.map->width - 1), maxY = std::max(0, app.world.map->height - 1);
    w.walkToX = std::clamp(w.walkToX, 0, maxX);
    w.walkToY = std::clamp(w.walkToY, 0, maxY);
    // 3-4.
    const bool online = isConnected(app.connection) && !isConnectionInterrupted(app);
    if (!online) {
        w.walkFromX = std::clamp(w.walkFromX, 0, maxX);
        w.walkFromY = std::clamp(w.walkFromY, 0, maxY);
    }
    const bool pollAllowed = online || app.connection.reconnect.settling;
    float now = app.world.refusalClock.getElapsedTime().asSeconds();
    KivaVrContext vr;
    const KivaPassabilityTest test = walkTargetTest(app, now, vr);

    // 5. Whether the player moves.
    const bool wantsMove = online && !w.sitting && (w.walkToX != w.tileX || w.walkToY != w.tileY);
    const bool movedBefore = w.moving;
    if (w.sitting) {
        w.moving = false;
    } else {
        w.moving =
            !onCentre(w, w.walkFromX, w.walkFromY) || w.walkToX != w.walkFromX || w.walkToY != w.walkFromY || wantsMove;
        if (w.moving && !movedBefore) {
            onPlayerStartsMoving(app.game, nowMs(), online);
        }
    }
    // 6. The way to the step cell must still be open.
    if (!w.sitting && w.moving && (w.tileX != w.walkFromX || w.tileY != w.walkFromY)) {
        std::int32_t nx = 0, ny = 0;
        const bool path = findWalkPath(test, w.tileX, w.tileY, w.walkFromX, w.walkFromY, nx, ny, halfX(), halfY()) &&
                          (nx != w.tileX || ny != w.tileY) && test(nx, ny);
        const bool adjacent = std::abs(w.walkFromX - w.tileX) + std::abs(w.walkFromY - w.tileY) <= 1;
        if (!path && !(online && adjacent)) breakStep(app, online, true);
    }
    // 7-8. The drawn position and the current cell.
    const float oldX = w.drawX, oldY = w.drawY;
    if (!w.sitting && w.moving) moveDrawnPosition(app, online, dt);
    w.tileX = static_cast<int>(std::lround(w.drawX - 0.5f));
    w.tileY = static_cast<int>(std::lround(w.drawY - 0.5f));
    if (!w.moving && w.walkFromX == w.tileX && w.walkFromY == w.tileY) {
        w.drawX = static_cast<float>(w.tileX) + 0.5f;
        w.drawY = static_cast<float>(w.tileY) + 0.5f;
    }
    // 9-11. Camera, frame pacing, whether the camera's step ended now.
    KivaCameraFollow follow;
    follow.visibleHalfX = halfX();
    follow.visibleHalfY = halfY();
    follow.pathGrid = &test;
    followCamera(app.world.camera, w.tileX, w.tileY, w.walkFromX, w.walkFromY, w.walkToX, w.walkToY, w.moving, follow);
    paceFrames(app);
    const bool stepJustFinished = app.world.cameraPrevRemaining >= 1.f && app.world.camera.remaining < 1;

    if (online) {
        // 12-13. The sender's result, then the next step.
        collectMoveResult(app);
        postNextStep(app, wantsMove, stepJustFinished, test);
    } else {
        takeNextLocalStep(app, stepJustFinished, test);
    }
    // 14-15. Step progress and stop phases.
    w.slide = w.moving ? cameraSlideProgress(app.world.camera) : 0.f;
    if (online) sendStopPhases(app, wantsMove);
    app.world.walkedLastFrame = (w.moving || wantsMove) && !w.sitting;

    // 16. World polling, the others' motion, the reconnect's settling.
    if (pollAllowed && app.connection.session) {
        if (const char* reason = pollReason(app, wantsMove, stepJustFinished)) requestWorldRefresh(app, reason);
    }
    tickRemoteMotion(app.world.motion, dt, kStepSeconds);
    if (pollAllowed && app.connection.session) announceReconnectSettled(app);

    // 17. Facing from the way the drawn position went.
    if (w.moving) {
        const int f = facingOf(w.drawX - oldX, w.drawY - oldY);
        if (f >= 0) w.facing = f;
    }
    app.world.cameraPrevRemaining = static_cast<float>(app.world.camera.remaining);
}

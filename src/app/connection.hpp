#pragma once
// The game session and what keeps it: the connection, its three workers, the
// reconnect job, and the way out (the leaving flag, the pending quit and its
// combat confirmation). Lives inside the application object.

#include "net/game_session.hpp"
#include "net/login.hpp"
#include "net/move_worker.hpp"
#include "net/refresh_worker.hpp"
#include "net/vr_poll_worker.hpp"
#include "world/world_snapshot.hpp"

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

// One background login (the character's first login or a reconnect). Each
// attempt owns its record, so an attempt that was replaced can only write
// into its own result, never into its successor's.
struct KivaLoginAttempt {
    KivaGameSession session;  // the attempt's connection; aborted through abortIo
    std::mutex mutex;
    KivaLoginFetchResult result;
    std::atomic<bool> ready{false};
    std::atomic<bool> aborted{false};
};

// World replies after an entry or a reconnect that may come without the
// player before the world counts as settled.
inline constexpr int kSettleReplyLimit = 12;

struct KivaReconnectJob {
    std::shared_ptr<KivaLoginAttempt> attempt;  // the current attempt, if any
    std::thread thread;
    // Replaced attempts: already told to stop, joined at the end.
    std::vector<std::pair<std::shared_ptr<KivaLoginAttempt>, std::thread>> retired;
    bool reconnecting = false;
    int attemptNumber = 0;
    int failedAttempts = 0;
    bool settling = false;
    int settlePolls = 0;
    // The player as the world last showed him before the loss; he is drawn
    // so until the world shows him again.
    KivaVrEntity shownPlayer;
};

struct KivaConnection {
    std::unique_ptr<KivaGameSession> session;
    std::atomic<bool> leaving{false};
    KivaReconnectJob reconnect;
    int reconnectAttempts = 0;
    KivaVrPollWorker vrPoller;
    KivaMoveWorker mover;
    KivaRefreshWorker refresher;
    int quitMode = 0;  // the quit waiting for its answer: 1 account screen, 2 close
    bool combatQuitOpen = false;
    // The quit waits for the request on the wire before it goes out,
    // while the frames go on; the session holds every other request back.
    bool quitWaiting = false;
    int quitHeldSeen = 0;  // the interface's requests held back so far, as last told
};

struct KivaApplication;

// Connected: a session whose socket is open.
bool isConnected(const KivaConnection& connection);
// The connection's world ends with it: the world it sent (figures and their
// motion, ground piles, the player's own record and stats, the refused
// cells, the open container), what its events placed on the playfield, the
// character's items, the rain or snow it set, and the game's part (target,
// magic eye, team, trade, friends). Runs when a connection ends and before a
// game starts, online or offline.
void endConnectionWorld(KivaApplication& app);

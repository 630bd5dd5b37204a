#pragma once
// The world around the player as the client sees it: the map, the login's
// place and id, the latest snapshot, the motion of the others, the player's
// own record, stats and walk, the camera, the target, the cells the server
// refused, the open container, and when the world is polled next. The
// application object owns it; the game reads it through one link.

#include "net/login.hpp"
#include "render/camera.hpp"
#include "world/frame_predicates.hpp"
#include "world/local_walk_state.hpp"
#include "world/map_file.hpp"
#include "world/open_container.hpp"
#include "world/player_stats.hpp"
#include "world/remote_motion.hpp"
#include "world/world_snapshot.hpp"

#include <SFML/System/Clock.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>

// A clock for an interval of the frame loop. Tests move it on instead of
// waiting.
struct KivaIntervalClock {
    sf::Clock clock;
    float skew = 0.f;
    float seconds() const { return clock.getElapsedTime().asSeconds() + skew; }
    void restart() {
        clock.restart();
        skew = 0.f;
    }
};

struct KivaWorldView {
    std::unique_ptr<KivaMap> map;  // the loaded map; a teleport replaces it
    KivaLoginFields loginFields;   // where the login put the player, and its id

    // The latest snapshot, the motion of the others, the local player's own
    // record, and what world replies leave.
    KivaWorldSnapshot snapshot;
    KivaMotionTable motion;
    KivaVrLocalRecord localRecord;
    std::optional<KivaPlayerStats> stats;  // the last stats reply
    int attackTargetId = 0;                // the current target, 0 or less for none
    bool lastMoveFailed = false;
    sf::Clock moveFailureClock;
    sf::Clock refusalClock;  // never restarted: refused cells expire on it
    KivaRefusedCellTable refusedCells;
    KivaOpenContainer openContainer;
    std::function<void()> afterWorldUpdate;    // refreshes an open ground or container view
    std::function<void()> afterRefreshAction;  // runs once after the next applied refresh

    // The walk, the camera that follows it, and the world poll's cadence.
    KivaLocalWalkState walk;
    KivaCamera camera;
    float cameraPrevRemaining = 0.f;
    bool cameraSlidLastFrame = false;
    int previousHp = 1;
    KivaIntervalClock worldPollClock;
    bool movedAtLastPoll = false;
    bool walkedLastFrame = false;
    bool recentMove = false;
    sf::Clock recentMoveClock;
    int lastPollReasonCount = 0;
    std::string lastPollReason;
};

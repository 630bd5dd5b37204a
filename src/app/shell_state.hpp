#pragma once
// The application's sign-in, session, walk and camera records: what the
// screens, the event routing and the walk step share. Lives inside the
// application object and never moves.

#include "game/commands/title_choices.hpp"
#include "net/account_call.hpp"
#include "net/game_session.hpp"
#include "net/login.hpp"
#include "net/move_worker.hpp"
#include "net/vr_poll_worker.hpp"
#include "platform/http_client.hpp"
#include "game/core/item_drag_state.hpp"
#include "render/camera.hpp"
#include "widgets/list_box.hpp"
#include "widgets/text_field.hpp"
#include "world/frame_predicates.hpp"
#include "world/local_walk_state.hpp"
#include "world/open_container.hpp"
#include "world/player_stats.hpp"
#include "world/remote_motion.hpp"
#include "world/world_snapshot.hpp"

#include <SFML/System/Clock.hpp>

#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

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
};

struct KivaShellState {
    // Title screen
    KivaTextField accountField = initTextField();
    KivaTextField passwordField = initTextField();
    int focusedField = 0;  // 0 account, 1 password
    bool showPassword = false;
    std::string accountName;
    std::string password;
    std::string errorText;
    std::string profileNotice;
    // The two drop-down lists with their choices, and the layout-reset
    // confirmation (shared with the game screen).
    KivaListBox profileList;
    KivaListBox scaleList;
    KivaTitleChoiceList profileChoices;
    KivaTitleChoiceList scaleChoices;
    bool layoutResetConfirmOpen = false;

    // Character list and jobs
    std::vector<KivaAccountCharacter> characters;
    int selectedRow = 0;
    KivaAccountCharacter selectedCharacter;
    std::string characterName;
    std::future<KivaHttpFetchResult> accountJob;
    // Shuts the running account call's socket down when the program leaves.
    std::shared_ptr<HttpCancel> accountCancel;
    // Port and time limit of the account call (the host is a setting).
    int accountServicePort = kAccountServicePort;
    int accountCallTimeoutMs = kAccountCallTimeoutMs;
    std::shared_ptr<KivaLoginAttempt> loginAttempt;
    std::thread loginThread;

    // Session and its workers
    std::unique_ptr<KivaGameSession> session;
    KivaLoginFields loginFields;
    std::atomic<bool> leaving{false};
    KivaReconnectJob reconnect;
    int reconnectAttempts = 0;
    KivaVrPollWorker vrPoller;
    KivaMoveWorker mover;

    // Walking and camera
    KivaLocalWalkState walk;
    KivaCamera camera;
    bool leftHeld = false;  // from the window's press and release events
    bool holdWalk = false;
    bool pressUsed = false;
    bool mouseFollow = false;
    sf::Vector2f pointer{-1.f, -1.f};
    KivaIntervalClock worldPollClock;
    bool movedAtLastPoll = false;
    bool walkedLastFrame = false;
    bool recentMove = false;
    sf::Clock recentMoveClock;
    int lastPollReasonCount = 0;
    std::string lastPollReason;
    int previousHp = 1;
    float cameraPrevRemaining = 0.f;
    sf::Clock sinceStart;
    std::optional<float> heldAnimationSeconds;  // a test holds the figures and the water still
    int quitMode = 0;
    bool combatQuitOpen = false;
    std::string notice;  // latest timed notice

    // Event routing: the key latches (a held key fires once), the game
    // screen's confirmations (the layout reset's flag is above), the
    // value-edit mode.
    bool mouseFollowLatch = false;
    bool combatModeLatch = false;
    bool controlsResetConfirmOpen = false;
    bool adminPunishConfirmOpen = false;
    int adminPunishKind = 0;  // 0 ban, 1 silence
    int valueEditMode = 0;    // 0 none, 1 character preview, 2 admin setstat value

    // The world around the player: the latest snapshot, the motion of the
    // others, the local player's own record, and what world replies leave.
    KivaWorldSnapshot snapshot;
    KivaMotionTable motion;
    KivaVrLocalRecord localRecord;
    std::optional<KivaPlayerStats> stats;
    int attackTargetId = 0;
    bool lastMoveFailed = false;
    sf::Clock moveFailureClock;
    sf::Clock refusalClock;  // never restarted: refused cells expire on it
    KivaRefusedCellTable refusedCells;
    std::function<void()> afterWorldUpdate;    // refreshes an open ground or container view
    std::function<void()> afterRefreshAction;  // runs once after the next applied refresh
    bool cameraSlidLastFrame = false;

    // Pointer on the playfield and item dragging.
    bool playfieldPress = false;
    bool forgeTarget = false;
    KivaItemDragState drag;
    KivaOpenContainer openContainer;
};

// Connected: a session whose socket is open.
bool isConnected(const KivaShellState& shell);

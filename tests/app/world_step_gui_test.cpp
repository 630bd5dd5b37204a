// The per-frame world step against a game server on loopback: world replies
// folded into the snapshot, the polling intervals, stop phases, the death
// watch and refused steps. The server's log of received lines is what the
// wire checks read.
#include "app/application.hpp"
#include "base/settings.hpp"
#include "app/sign_in.hpp"
#include "app/walking.hpp"
#include "app/world_replies.hpp"
#include "net/failure_text.hpp"
#include "net/move_worker.hpp"
#include "ui/runtime/window_stack.hpp"

#include "online_app_fixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <deque>
#include <mutex>
#include <thread>

using namespace tavri::test;

namespace {

struct WorldStepFixture : OnlineAppFixture {
    const KivaMotionRecord* ally() { return findRemoteMotion(app->world.motion, 1002); }
    bool moverIdleForTest() const {
        return !app->connection.mover.busy.load() && !app->connection.mover.pending.load();
    }
};

TEST_F(WorldStepFixture, AnAsyncWorldReplyMovesARemotePlayerThatThenSlides) {
    EXPECT_EQ(app->world.motion.localId, 1001);  // the login starts an empty world around its player
    script(player(1001, "Hero", 86, 63) + ";" + player(1002, "Ally", 80, 60));
    script(player(1001, "Hero", 86, 63) + ";" + player(1002, "Ally", 81, 60, 1));
    frameAt(1.0f);
    EXPECT_EQ(lastPollReason(*app), "idle");
    ASSERT_TRUE(runUntil([&] { return ally() != nullptr; }));
    EXPECT_FLOAT_EQ(ally()->drawX, 80.f);
    EXPECT_TRUE(app->world.localRecord.valid);
    EXPECT_EQ(app->world.snapshot.entities.size(), 1u);  // the local player is kept apart

    frameAt(1.0f);
    ASSERT_TRUE(runUntil([&] { return ally()->tileX == 81; }, 0.f));
    const float start = ally()->drawX;
    for (int i = 0; i < 10; ++i) stepWorld(*app, 0.022f);  // half a step of frames
    EXPECT_GT(ally()->drawX, start);
    EXPECT_LT(ally()->drawX, 81.f);
}

TEST_F(WorldStepFixture, SyncPollingIsOnceASecondAloneAndEveryFifthOfASecondWithAWalkerInView) {
    applySetting("async_vr", "0");
    frameAt(0.5f);
    EXPECT_EQ(count("VR"), 0u);
    script(player(1002, "Ally", 84, 63, 1));
    frameAt(1.0f);
    EXPECT_EQ(count("VR"), 1u);
    EXPECT_EQ(lastPollReason(*app), "idle");
    ASSERT_EQ(app->world.snapshot.entities.size(), 1u);  // a walking figure now in view
    frameAt(0.1f);
    EXPECT_EQ(count("VR"), 1u);
    frameAt(0.2f);
    EXPECT_EQ(count("VR"), 2u);
    EXPECT_EQ(lastPollReason(*app), "idle_others_walk");
}

TEST_F(WorldStepFixture, SittingSendsPhaseThreeOnceThenAWalkSendsOneTwoAndZero) {
    app->world.walk.sitting = true;
    ASSERT_TRUE(runUntil([&] { return count("SP3") == 1u && moverIdleForTest(); }, 1.f / 23.f));
    for (int i = 0; i < 5; ++i) stepWorld(*app, 1.f / 23.f);
    EXPECT_EQ(count("SP3"), 1u);

    peer.setReply("D", PeerReply::ofText(worldReplyText("", player(1001, "Hero", 87, 63)) + "\r\n"));
    KivaLocalWalkState& w = app->world.walk;
    w.sitting = false;
    w.walkToX = 87;
    // Each frame waits for the step's answer first, as a frame of real play
    // (43 ms) does on loopback: with frames 2 ms apart a busy machine could
    // finish the slide before the answer came, and phase two is sent only
    // while the sender is free.
    ASSERT_TRUE(runUntil(
        [&] {
            for (int i = 0; i < 5000 && !moverIdleForTest(); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return w.tileX == 87 && !w.moving && w.stopPhase == 0;
        },
        1.f / 23.f));
    const auto lines = linesAfterEntry();
    auto at = [&](const char* line) {
        return std::find(lines.begin(), lines.end(), std::string(line) + "\r\n") - lines.begin();
    };
    EXPECT_LT(at("SP3"), at("SP1"));
    EXPECT_LT(at("SP1"), at("D2"));
    EXPECT_LT(at("D2"), at("SP2"));
    EXPECT_LT(at("SP2"), at("SP0"));
    EXPECT_EQ(w.serverTileX, 87);
    EXPECT_FLOAT_EQ(w.drawX, 87.5f);
}

// Stop phases go out through the movement sender: frames go on while the
// server has not answered one yet.
TEST_F(WorldStepFixture, FramesGoOnWhileTheServerHoldsAStopPhaseAnswer) {
    std::atomic<int> frames{0}, fewestWhileHeld{1000}, held{0};
    peer.setHandler([&](const std::string& line, PeerReply& out) {
        if (line.rfind("SP", 0) == 0) {
            // Held until the client has drawn three more frames; a frame
            // waiting for this answer never comes, and five seconds end it.
            const int at = frames.load();
            for (int i = 0; i < 500 && frames.load() < at + 3; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            fewestWhileHeld = std::min(fewestWhileHeld.load(), frames.load() - at);
            ++held;
            out = PeerReply::ofText("OK\r\n");
            return true;
        }
        if (line.rfind("VR", 0) != 0) return false;
        out = PeerReply::ofText(worldReplyText("", player(1001, "Hero", 86, 63)) + "\r\n");
        return true;
    });
    peer.setReply("D", PeerReply::ofText(worldReplyText("", player(1001, "Hero", 87, 63)) + "\r\n"));
    KivaLocalWalkState& w = app->world.walk;
    w.walkToX = 87;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < end &&
           !(w.tileX == 87 && !w.moving && held.load() >= 3 && w.stopPhase == 0 && moverIdleForTest())) {
        pollWorldReply(*app);
        stepWorld(*app, 1.f / 23.f);
        ++frames;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(w.tileX, 87);
    EXPECT_GE(held.load(), 3);
    EXPECT_GE(fewestWhileHeld.load(), 3);
    const auto lines = linesAfterEntry();
    auto at = [&](const char* line) {
        return std::find(lines.begin(), lines.end(), std::string(line) + "\r\n") - lines.begin();
    };
    // Each answer held as long as a step takes leaves no room for phase 2;
    // the walk still ends standing.
    EXPECT_LT(at("SP1"), at("D2"));
    EXPECT_LT(at("D2"), at("SP0"));
    EXPECT_EQ(count("SP0"), 1u);
}

// A refused stop phase is sent again.
TEST_F(WorldStepFixture, ARefusedStopPhaseIsSentAgain) {
    std::atomic<int> refusals{1};
    peer.setHandler([&](const std::string& line, PeerReply& out) {
        if (line.rfind("SP3", 0) != 0) return false;
        out = PeerReply::ofText(refusals-- > 0 ? "-ERR\r\n" : "OK\r\n");
        return true;
    });
    app->world.walk.sitting = true;
    ASSERT_TRUE(runUntil([&] { return count("SP3") == 2u && moverIdleForTest(); }, 1.f / 23.f));
    for (int i = 0; i < 5; ++i) stepWorld(*app, 1.f / 23.f);
    EXPECT_EQ(count("SP3"), 2u);
    EXPECT_EQ(app->world.walk.stopPhase, 3);
}

TEST_F(WorldStepFixture, AnOnlineWalkWaitsForTheServersCellAndIgnoresThePointerOnItsOwnCell) {
    peer.setReply("D", PeerReply::ofText("12:0:\r\n", 120));  // slow enough to see the sender busy
    KivaLocalWalkState& w = app->world.walk;
    w.serverTileX = 85;  // not confirmed yet: no step may go out
    w.walkToX = 89;
    for (int i = 0; i < 5; ++i) stepWorld(*app, 1.f / 23.f);
    EXPECT_EQ(count("D2"), 0u);
    w.serverTileX = 86;
    ASSERT_TRUE(runUntil([&] { return count("D2") == 1; }, 1.f / 23.f));
    // The pointer held on the player's own cell, which the view keeps centred.
    app->routing.pointer = {800.f, 450.f};
    app->routing.leftHeld = app->routing.holdWalk = true;
    ASSERT_TRUE(runUntil([&] { return w.tileX == 89 && !w.moving; }, 1.f / 23.f));
    EXPECT_EQ(w.walkToX, 89);
    EXPECT_EQ(count("D2"), 3u);
    EXPECT_FLOAT_EQ(w.drawX, 89.5f);
}

TEST_F(WorldStepFixture, AnEmptyMoveReplyKeepsTheConnectionAndAHeldWalkGoesOn) {
    openScreenWindow();
    std::atomic<int> moves{0};
    peer.setHandler([&moves](const std::string& line, PeerReply& out) {
        if (line.rfind("D2", 0) == 0) {
            out = PeerReply::ofText(moves++ == 0 ? "\r\n" : "12:0:\r\n", 20);  // the first step gets no world
            return true;
        }
        if (line.rfind("VR", 0) != 0) return false;
        out = PeerReply::ofText(worldReplyText("", "") + "\r\n");
        return true;
    });
    KivaLocalWalkState& w = app->world.walk;
    // The pointer held three cells east of the player; the view keeps it ahead.
    int cx = 0, cy = 0;
    float px = 800.f;
    while (px < 1600.f && !(pointerCell(*app, {px, 450.f}, cx, cy) && cx == w.tileX + 3)) px += 4.f;
    ASSERT_EQ(cx, w.tileX + 3);
    app->routing.pointer = {px, 450.f};
    app->routing.leftHeld = app->routing.holdWalk = true;
    // How many steps are asked before the player reaches a cell depends on
    // when each reply lands between frames: wait for the walk to go on past
    // the empty reply rather than for a cell.
    ASSERT_TRUE(runUntil([&] { return moves.load() >= 3 && !app->world.lastMoveFailed && w.tileX >= 88; }, 1.f / 23.f));
    EXPECT_EQ(count("D2"), static_cast<std::size_t>(moves.load()));
    EXPECT_TRUE(isConnected(app->connection));
    EXPECT_FALSE(app->connection.reconnect.reconnecting);
    EXPECT_EQ(peer.connections(), 1);
}

TEST_F(WorldStepFixture, DeathHidesTheWindowsAndOffersRestoreUntilHpReturns) {
    KivaUiWindowDefinition side;
    side.system_name = "side";
    KivaUiWindowDefinition restore;
    restore.system_name = "restore";
    restore.type = KivaUiWindowType::restore_player;
    app->runtime.profile.windows = {side, restore};
    rebuildRuntimeWindows(app->runtime);
    resetWindowStates(app->runtime, false);
    setWindowVisible(app->runtime, "side", true, false);
    ASSERT_TRUE(isWindowOpen(app->runtime, "side"));

    app->world.walk.hp = 0;
    stepWorld(*app, 1.f / 60.f);
    EXPECT_FALSE(isWindowOpen(app->runtime, "side"));
    EXPECT_TRUE(isWindowOpen(app->runtime, "restore"));
    setWindowVisible(app->runtime, "restore", false, false);  // closed by hand while still dead
    stepWorld(*app, 1.f / 60.f);
    EXPECT_TRUE(isWindowOpen(app->runtime, "restore"));

    app->world.walk.hp = 50;
    stepWorld(*app, 1.f / 60.f);
    EXPECT_FALSE(isWindowOpen(app->runtime, "restore"));
}

TEST_F(WorldStepFixture, ARefusedStepMarksTheCellAndPutsThePlayerBackWithTheCameraReset) {
    applySetting("async_vr", "0");
    KivaLocalWalkState& w = app->world.walk;
    w.walkFromX = w.walkToX = 87;
    w.drawX = 87.2f;
    w.tileX = 87;
    w.moving = true;
    KivaMoveResult refused;
    refused.valid = true;
    refused.error = "Cannot move there";
    refused.toX = 87;
    refused.toY = 63;
    const float before = app->world.refusalClock.getElapsedTime().asSeconds();
    applyMoveResult(*app, refused);
    const auto it = app->world.refusedCells.find(KivaCell{87, 63});
    ASSERT_NE(it, app->world.refusedCells.end());
    EXPECT_NEAR(it->second.expiresAt, before + 1.5f, 0.1f);
    EXPECT_EQ(count("VR"), 1u);  // no reply text came with it: the world is asked again
    EXPECT_EQ(w.tileX, 86);
    EXPECT_FALSE(w.moving);
    EXPECT_EQ(app->world.camera.toX, -1);
    EXPECT_EQ(app->world.camera.originX, 86 - 12);
    EXPECT_EQ(app->notice, shownFailureText("Cannot move there"));  // in the interface's language

    // The server's own refusal text: a notice, the session stays.
    refused.error = "Вы заняты";
    applyMoveResult(*app, refused);
    EXPECT_EQ(app->notice, "Вы заняты");
    EXPECT_TRUE(isConnected(app->connection));
    EXPECT_FALSE(app->connection.reconnect.reconnecting);
}

TEST_F(WorldStepFixture, ARefusedStepWithoutTextLeavesTheWorldRequestToThePoller) {
    // The server keeps the world request unanswered.
    peer.setHandler([](const std::string& line, PeerReply& out) {
        if (line.rfind("VR", 0) != 0) return false;
        out = PeerReply::of(PeerReply::Kind::Silent);
        return true;
    });
    KivaMoveResult refused;
    refused.valid = true;
    refused.error = "Cannot move there";
    refused.toX = 87;
    refused.toY = 63;
    const auto start = std::chrono::steady_clock::now();
    applyMoveResult(*app, refused);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(kReplyTimeoutMs / 4));
    ASSERT_TRUE(peer.waitForLines(entryLineCount + 1));
    EXPECT_EQ(count("VR"), 1u);
    EXPECT_EQ(app->notice, shownFailureText("Cannot move there"));  // in the interface's language
    EXPECT_TRUE(app->world.refusedCells.count(KivaCell{87, 63}));
}

TEST_F(WorldStepFixture, ATransportFailureOfAStepStartsTheReconnect) {
    KivaMoveResult lost;
    lost.valid = true;
    lost.error = "Not connected";
    lost.toX = 87;
    lost.toY = 63;
    app->connection.session->closeConnection();
    applyMoveResult(*app, lost);
    // Nothing is kept to sign in again with, so the reconnect gives up at once.
    EXPECT_EQ(app->connection.session, nullptr);
    EXPECT_FALSE(app->signIn.errorText.empty());
}

TEST_F(WorldStepFixture, AStepKeySetsTheGoalAndACtrlStepOnlyTurns) {
    KivaLocalWalkState& w = app->world.walk;
    stepOrTurn(*app, 6, -1, 0, true);
    EXPECT_EQ(w.facing, 6);
    EXPECT_EQ(w.walkToX, 86);
    ASSERT_TRUE(peer.waitForLines(1));
    EXPECT_EQ(count("TR6"), 1u);
    stepOrTurn(*app, 2, 1, 0, false);
    EXPECT_EQ(w.walkToX, 87);
    EXPECT_EQ(w.walkFromX, 86);  // online the frame loop posts the step
    EXPECT_EQ(count("TR2"), 0u);
}

TEST_F(WorldStepFixture, RejectedAsyncRepliesChangeNothingAndTheTwelfthSettlesTheEntry) {
    peer.setHandler([](const std::string& line, PeerReply& out) {
        if (line.rfind("VR", 0) != 0) return false;
        out = PeerReply::ofText("-ERR1\r\n");
        return true;
    });
    app->world.localRecord = KivaVrLocalRecord{};  // an entry whose world has not shown the player yet
    app->connection.reconnect.settling = true;
    app->connection.reconnect.settlePolls = 0;
    for (int i = 1; i <= 12; ++i) {
        requestWorldRefresh(*app, "bootstrap");
        const int before = app->connection.reconnect.settlePolls;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (app->connection.reconnect.settling && app->connection.reconnect.settlePolls == before &&
               std::chrono::steady_clock::now() < end) {
            pollWorldReply(*app);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(app->connection.reconnect.settling, i < 12) << i;
    }
    EXPECT_TRUE(app->world.snapshot.entities.empty());
    EXPECT_FALSE(app->world.localRecord.valid);
    EXPECT_TRUE(isConnected(app->connection));
}

}  // namespace

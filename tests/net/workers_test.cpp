#include "net/game_session.hpp"
#include "net/move_worker.hpp"
#include "net/refresh_worker.hpp"
#include "net/vr_poll_worker.hpp"
#include "net/world_requests.hpp"
#include "platform/tcp_socket.hpp"
#include "support/wire_peer.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace {

using tavri::test::PeerReply;
using tavri::test::WirePeer;

// The main loop polls without blocking; the tests poll the same way.
template <typename Pred>
bool pollUntil(Pred pred, int timeoutMs = 5000) {
    const auto end = steadyMs() + timeoutMs;
    while (!pred()) {
        if (steadyMs() > end) return false;
        std::this_thread::yield();
    }
    return true;
}

class Workers : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(tavri::test::loginToPeer(session, peer), ""); }
    void TearDown() override { EXPECT_TRUE(peer.frameErrors().empty()); }
    WirePeer peer;
    KivaGameSession session;
};

TEST_F(Workers, PollRequestsDuringAPollMakeExactlyOneMore) {
    std::atomic<int> served{0};
    peer.setHandler([&](const std::string& line, PeerReply& out) {
        if (line != "VR\r\n") return false;
        out = PeerReply::ofText("poll " + std::to_string(++served), 150);
        return true;
    });
    KivaVrPollWorker worker;
    ASSERT_TRUE(startVrPollWorker(worker, &session));
    requestVrPoll(worker);
    ASSERT_TRUE(peer.waitForLines(1));
    for (int frame = 0; frame < 50; ++frame) requestVrPoll(worker);  // every frame while in flight
    ASSERT_TRUE(peer.waitForLines(2));
    ASSERT_TRUE(pollUntil([&] { return served == 2 && !worker.busy; }));
    EXPECT_FALSE(peer.waitForLines(3, 300));
    // Two replies before any take: only the later one is kept.
    KivaVrPollResult result = takeVrPollResult(worker);
    ASSERT_TRUE(result.valid);
    EXPECT_EQ(result.text, "poll 2");
    EXPECT_TRUE(result.ok);
    EXPECT_FALSE(takeVrPollResult(worker).valid);
    stopVrPollWorker(worker);
}

// The interface thread's request goes before a worker's that waited for
// the session first: a player's action waits only for the exchange already
// on the wire.
TEST_F(Workers, TheFrontThreadsRequestGoesBeforeAWorkerWaitingForTheSession) {
    peer.setReply("VR", PeerReply::ofText("poll", 1500));
    peer.setReply("VB", PeerReply::ofText("0:0"));
    peer.setReply("ST", PeerReply::ofText("1:2"));
    session.markFrontThread();
    KivaVrPollWorker poller;
    KivaRefreshWorker refresher;
    ASSERT_TRUE(startVrPollWorker(poller, &session));
    ASSERT_TRUE(startRefreshWorker(refresher, &session));
    requestVrPoll(poller);
    ASSERT_TRUE(peer.waitForLines(1));  // the poll is on the wire
    ASSERT_TRUE(queueRefresh(refresher, KivaRefreshKind::bag));
    ASSERT_TRUE(pollUntil([&] { return refresher.busy.load(); }));
    // Time for the sender's thread to wake and wait for the session.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    KivaPlayerStats stats;
    (void)requestPlayerStats(session, stats);
    ASSERT_TRUE(peer.waitForLines(3));
    const std::vector<std::string> lines = peer.lines();
    EXPECT_EQ(lines, (std::vector<std::string>{"VR\r\n", "ST\r\n", "VB\r\n"}));
    stopRefreshWorker(refresher);
    stopVrPollWorker(poller);
}

TEST_F(Workers, StoppingDuringAStalledPollReturnsAtOnce) {
    peer.setReply("VR", PeerReply::of(PeerReply::Kind::Silent));
    KivaVrPollWorker worker;
    ASSERT_TRUE(startVrPollWorker(worker, &session));
    requestVrPoll(worker);
    ASSERT_TRUE(peer.waitForLines(1));
    ASSERT_TRUE(pollUntil([&] { return worker.busy.load(); }));
    const auto start = steadyMs();
    stopVrPollWorker(worker);
    EXPECT_LT(steadyMs() - start, 2000);  // the reply time-out is 20 s
    EXPECT_FALSE(session.isOpen());       // the cut-off reply can never pair with a later request
    EXPECT_FALSE(takeVrPollResult(worker).valid);
    requestVrPoll(worker);  // stopped: ignored
    EXPECT_FALSE(worker.pending);
}

TEST_F(Workers, AStopWithAGraceLetsAPromptReplyFinish) {
    struct Case {
        const char* name;
        PeerReply reply;
        int graceMs;
        bool staysOpen;
    };
    const std::vector<Case> cases = {
        {"prompt reply within the grace", PeerReply::ofText("late", 100), 60000, true},
        {"silent server, grace used up", PeerReply::of(PeerReply::Kind::Silent), 50, false},
        {"no grace", PeerReply::ofText("late", 100), 0, false},
    };
    for (const Case& c : cases) {
        KivaGameSession own;
        ASSERT_EQ(tavri::test::loginToPeer(own, peer), "") << c.name;
        peer.setReply("VR", c.reply);
        const std::size_t before = peer.lines().size();
        KivaVrPollWorker worker;
        ASSERT_TRUE(startVrPollWorker(worker, &own));
        requestVrPoll(worker);
        ASSERT_TRUE(peer.waitForLines(before + 1)) << c.name;
        ASSERT_TRUE(pollUntil([&] { return worker.busy.load(); })) << c.name;
        stopVrPollWorker(worker, c.graceMs);
        EXPECT_EQ(own.isOpen(), c.staysOpen) << c.name;
        EXPECT_FALSE(takeVrPollResult(worker).valid) << c.name;
    }
}

// Refresh requests of one kind made while one is on the wire become one more
// request; a stop during a silent reply returns at once.
TEST_F(Workers, RefreshRequestsCoalesceAndAStalledOneStopsAtOnce) {
    peer.setReply("VB", PeerReply::ofText("bag", 150));
    peer.setReply("ST", PeerReply::ofText("stats", 0));
    KivaRefreshWorker worker;
    ASSERT_TRUE(startRefreshWorker(worker, &session));
    const std::size_t before = peer.lines().size();
    for (int i = 0; i < 200; ++i) {
        ASSERT_TRUE(queueRefresh(worker, KivaRefreshKind::bag));
        ASSERT_TRUE(queueRefresh(worker, KivaRefreshKind::stats));
    }
    bool bag = false, stats = false;
    ASSERT_TRUE(pollUntil([&] {
        const KivaRefreshResults r = takeRefreshResults(worker);
        bag = bag || r.bagArrived;
        stats = stats || r.statsArrived;
        return bag && stats && !worker.busy.load() && !r.bagOutstanding;
    }));
    std::size_t vb = 0, st = 0;
    const std::vector<std::string> lines = peer.lines();
    for (std::size_t i = before; i < lines.size(); ++i) {
        vb += lines[i].rfind("VB", 0) == 0 ? 1 : 0;
        st += lines[i].rfind("ST", 0) == 0 ? 1 : 0;
    }
    EXPECT_GE(vb, 1u);
    EXPECT_LE(vb, 2u);  // the first, and at most one for all asked meanwhile
    EXPECT_GE(st, 1u);
    EXPECT_LE(st, 2u);

    peer.setReply("VB", PeerReply::of(PeerReply::Kind::Silent));
    const std::size_t sent = peer.lines().size();
    ASSERT_TRUE(queueRefresh(worker, KivaRefreshKind::bag));
    // On the wire, not only taken: a job taken but not yet sent ends on the
    // stop by itself and leaves the connection open.
    ASSERT_TRUE(peer.waitForLines(sent + 1));
    ASSERT_TRUE(pollUntil([&] { return worker.busy.load(); }));
    const auto start = steadyMs();
    stopRefreshWorker(worker);
    EXPECT_LT(steadyMs() - start, 2000);  // the reply time-out is 20 s
    EXPECT_FALSE(session.isOpen());
    EXPECT_FALSE(takeRefreshResults(worker).bagArrived);
}

// Container reloads asked while one is on the wire become one more, for the
// cell asked last, and each reply names the cell it is of; a showcase asked
// again while one is on the wire marks the reply that arrived as not the
// newest.
TEST_F(Workers, GroundRefreshesKeepTheirCellAndAShowcaseAskedAgainIsOutstanding) {
    peer.setReply("VG", PeerReply::ofText("0#5:1", 150));
    peer.setReply("VS", PeerReply::ofText("OK:5:10:", 150));
    KivaRefreshWorker worker;
    ASSERT_TRUE(startRefreshWorker(worker, &session));
    std::size_t before = peer.lines().size();
    ASSERT_TRUE(queueGroundRefresh(worker, 1, 2));
    ASSERT_TRUE(peer.waitForLines(before + 1));
    ASSERT_TRUE(queueGroundRefresh(worker, 3, 4));
    ASSERT_TRUE(queueGroundRefresh(worker, 5, 6));
    std::vector<std::pair<int, int>> cells;
    ASSERT_TRUE(pollUntil([&] {
        const KivaRefreshResults r = takeRefreshResults(worker);
        if (r.groundArrived) {
            cells.emplace_back(r.groundX, r.groundY);
            EXPECT_EQ(r.ground.kind, 1);
            EXPECT_EQ(r.ground.slots.at(0), "5:1");
        }
        return cells.size() == 2;
    }));
    EXPECT_EQ(cells, (std::vector<std::pair<int, int>>{{1, 2}, {5, 6}}));
    std::vector<std::string> lines = peer.lines();
    EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(before), lines.end()),
              (std::vector<std::string>{"VG1:2\r\n", "VG5:6\r\n"}));

    before = peer.lines().size();
    ASSERT_TRUE(queueRefresh(worker, KivaRefreshKind::showcase, 7));
    ASSERT_TRUE(peer.waitForLines(before + 1));
    ASSERT_TRUE(queueRefresh(worker, KivaRefreshKind::showcase, 7));
    std::vector<bool> outstanding;
    ASSERT_TRUE(pollUntil([&] {
        const KivaRefreshResults r = takeRefreshResults(worker);
        if (r.showcaseArrived) outstanding.push_back(r.showcaseOutstanding);
        return outstanding.size() == 2;
    }));
    EXPECT_EQ(outstanding, (std::vector<bool>{true, false}));
    stopRefreshWorker(worker);
}

// How a connection ends while the sender has a request on the wire and more
// asked: at once, or after the quit's pause (which keeps them for the same
// connection) when the server let the character go.
struct ConnectionEnd {
    const char* name;
    bool pausedFirst;
};

void PrintTo(const ConnectionEnd& c, std::ostream* out) { *out << c.name; }

class WhatAConnectionAsked : public Workers, public ::testing::WithParamInterface<ConnectionEnd> {};

// Nothing the ended connection asked goes out on the next one, and no reply
// it got is handed on.
TEST_P(WhatAConnectionAsked, EndsWithTheConnection) {
    peer.setReply("ST", PeerReply::ofText("1:2"));
    peer.setReply("VG", PeerReply::ofText("0#5:1"));
    KivaRefreshWorker worker;
    ASSERT_TRUE(startRefreshWorker(worker, &session));
    // A reply arrived and not yet taken.
    ASSERT_TRUE(queueRefresh(worker, KivaRefreshKind::stats));
    ASSERT_TRUE(pollUntil([&] {
        std::lock_guard<std::mutex> guard(worker.mutex);
        return worker.results.statsArrived;
    }));
    // The bag on the wire, unanswered; every other kind asked meanwhile.
    peer.hold("VB");
    const std::size_t before = peer.lines().size();
    ASSERT_TRUE(queueRefresh(worker, KivaRefreshKind::bag));
    ASSERT_TRUE(peer.waitForLines(before + 1));
    ASSERT_TRUE(pollUntil([&] { return worker.busy.load(); }));
    ASSERT_TRUE(queueRefresh(worker, KivaRefreshKind::stats));
    ASSERT_TRUE(queueRefresh(worker, KivaRefreshKind::showcase, 7));
    ASSERT_TRUE(queueRefresh(worker, KivaRefreshKind::equipment));
    ASSERT_TRUE(queueGroundRefresh(worker, 3, 4));
    ASSERT_TRUE(queueRefresh(worker, KivaRefreshKind::viewedShowcase, 9));
    if (GetParam().pausedFirst) pauseRefreshWorker(worker, 0);
    stopRefreshWorker(worker);
    EXPECT_FALSE(session.isOpen());  // the bag request was cut off
    peer.release("VB");

    KivaGameSession next;
    ASSERT_EQ(tavri::test::loginToPeer(next, peer), "");
    const std::size_t atStart = peer.lines().size();
    ASSERT_TRUE(startRefreshWorker(worker, &next));
    const KivaRefreshResults old = takeRefreshResults(worker);
    EXPECT_FALSE(old.statsArrived);
    EXPECT_FALSE(old.bagOutstanding);
    EXPECT_FALSE(old.showcaseOutstanding);
    EXPECT_FALSE(old.viewedShowcaseOutstanding);
    // The next connection's own request, and nothing before or after it.
    ASSERT_TRUE(queueGroundRefresh(worker, 5, 6));
    KivaRefreshResults taken;
    ASSERT_TRUE(pollUntil([&] {
        const KivaRefreshResults r = takeRefreshResults(worker);
        taken.groundArrived = taken.groundArrived || r.groundArrived;
        taken.statsArrived = taken.statsArrived || r.statsArrived;
        taken.bagArrived = taken.bagArrived || r.bagArrived;
        taken.showcaseArrived = taken.showcaseArrived || r.showcaseArrived;
        taken.equipmentArrived = taken.equipmentArrived || r.equipmentArrived;
        taken.viewedShowcaseArrived = taken.viewedShowcaseArrived || r.viewedShowcaseArrived;
        std::lock_guard<std::mutex> guard(worker.mutex);
        return taken.groundArrived && !worker.busy.load() && !worker.pending.load();
    }));
    const std::vector<std::string> lines = peer.lines();
    EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(atStart), lines.end()),
              std::vector<std::string>{"VG5:6\r\n"});
    EXPECT_FALSE(taken.statsArrived);
    EXPECT_FALSE(taken.bagArrived);
    EXPECT_FALSE(taken.showcaseArrived);
    EXPECT_FALSE(taken.equipmentArrived);
    EXPECT_FALSE(taken.viewedShowcaseArrived);
    stopRefreshWorker(worker);
}

INSTANTIATE_TEST_SUITE_P(Workers, WhatAConnectionAsked,
                         ::testing::Values(ConnectionEnd{"Stopped", false}, ConnectionEnd{"PausedThenStopped", true}),
                         [](const ::testing::TestParamInfo<ConnectionEnd>& info) { return info.param.name; });

TEST_F(Workers, StartStopAndRestart) {
    KivaVrPollWorker poller;
    KivaMoveWorker mover;
    stopVrPollWorker(poller);  // never started
    stopMoveWorker(mover);
    requestVrPoll(poller);  // no session: nothing happens
    EXPECT_FALSE(poller.pending);
    postMoveJob(mover, 1, 0, 0, 1, 1, false);
    EXPECT_FALSE(mover.busy);

    ASSERT_TRUE(startVrPollWorker(poller, &session));
    stopVrPollWorker(poller);
    stopVrPollWorker(poller);
    KivaGameSession second;
    ASSERT_EQ(tavri::test::loginToPeer(second, peer), "");
    peer.setReply("VR", PeerReply::ofText("fresh"));
    ASSERT_TRUE(startVrPollWorker(poller, &second));
    requestVrPoll(poller);
    KivaVrPollResult result;
    ASSERT_TRUE(pollUntil([&] { return (result = takeVrPollResult(poller)).valid; }));
    EXPECT_EQ(result.text, "fresh");
}

TEST_F(Workers, MoveJobsOneAtATime) {
    peer.setReply("D", PeerReply::ofText("12:0:\r\n", 50));
    peer.setReply("SP", PeerReply::ofText("OK\r\n"));
    KivaMoveWorker worker;
    ASSERT_TRUE(startMoveWorker(worker, &session));
    postMoveJob(worker, 3, 10, 10, 11, 11, true);
    EXPECT_TRUE(worker.busy);
    postMoveJob(worker, 4, 11, 11, 11, 12, false);  // dropped: busy
    KivaMoveResult result;
    ASSERT_TRUE(pollUntil([&] {
        std::lock_guard<std::mutex> guard(worker.mutex);
        return worker.resultReady;
    }));
    postMoveJob(worker, 4, 11, 11, 11, 12, false);  // dropped: a result waits
    result = takeMoveResult(worker);
    ASSERT_TRUE(result.valid);
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.reply, "12:0:");
    EXPECT_EQ(result.direction, 3);
    EXPECT_EQ(result.toX, 11);
    EXPECT_TRUE(result.stopFirst);
    EXPECT_FALSE(worker.busy);
    EXPECT_EQ(peer.lines(), (std::vector<std::string>{"SP1\r\n", "D3\r\n"}));

    postMoveJob(worker, 4, 11, 11, 11, 12, false);
    ASSERT_TRUE(pollUntil([&] { return (result = takeMoveResult(worker)).valid; }));
    EXPECT_EQ(peer.lines().back(), "D4\r\n");

    session.closeConnection();
    postMoveJob(worker, 5, 0, 0, 0, 0, false);
    ASSERT_TRUE(pollUntil([&] { return (result = takeMoveResult(worker)).valid; }));
    EXPECT_EQ(result.error, "Not connected");
    stopMoveWorker(worker);
}

TEST_F(Workers, StoppingTheSenderDuringAStalledStep) {
    peer.setReply("D", PeerReply::of(PeerReply::Kind::Silent));
    KivaMoveWorker worker;
    ASSERT_TRUE(startMoveWorker(worker, &session));
    postMoveJob(worker, 2, 0, 0, 1, 0, false);
    ASSERT_TRUE(peer.waitForLines(1));
    const auto start = steadyMs();
    stopMoveWorker(worker);
    EXPECT_LT(steadyMs() - start, 2000);
    EXPECT_FALSE(worker.busy);
    EXPECT_FALSE(takeMoveResult(worker).valid);
}

}  // namespace

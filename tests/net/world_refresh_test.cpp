#include "net/world_refresh.hpp"

#include "net/game_session.hpp"
#include "net/move_requests.hpp"
#include "render/camera.hpp"
#include "support/demo_root.hpp"
#include "support/wire_peer.hpp"
#include "base/settings.hpp"
#include "world/frame_predicates.hpp"
#include "world/map_file.hpp"
#include "world/player_stats.hpp"
#include "world/remote_motion.hpp"
#include "world/world_snapshot.hpp"

#include <SFML/Window/Context.hpp>
#include <gtest/gtest.h>

#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace {

using tavri::test::PeerReply;
using tavri::test::WirePeer;
using tavri::test::worldReplyText;

// The 87 numeric fields of a stats reply with the values the teleport reads.
std::string statsReply(int hp, int mapId, int race = 1, int sex = 0) {
    std::vector<std::string> f(87, "0");
    auto value = [&](int slot, int v) { f[20 + slot] = std::to_string(v); };
    value(kStatHp, hp);
    value(kStatMaxHp, 200);
    value(kStatMana, 30);
    value(kStatMaxMana, 60);
    value(kStatGold, 999);
    value(kStatLevel, 7);
    value(kStatRace, race);
    value(kStatSex, sex);
    value(kStatDirection, 4);
    value(kStatMapId, mapId);
    std::string t;
    for (const auto& s : f) t += s + ":";
    return t + "Night Owls:10:20:3";
}

std::string player(int id, const char* name, int x, int y, int step = 0, int dir = 2) {
    return "P" + std::to_string(dir) + std::to_string(step) + "1:" + name + ":" + std::to_string(id) + ":" +
           std::to_string(x) + ":" + std::to_string(y) + ":100:100";
}

std::string monster(int id, int x, int y, int hp) {
    return "P405:Wolf:" + std::to_string(id) + ":" + std::to_string(x) + ":" + std::to_string(y) + ":" +
           std::to_string(hp) + ":40";
}

// A signed-in session on a peer that answers VR with the next scripted
// world reply.
struct WorldPeerFixture : ::testing::Test {
    WirePeer peer;
    KivaGameSession session;
    std::mutex mutex;
    std::deque<std::string> worldReplies;
    std::vector<std::string> events;

    KivaWorldSnapshot snapshot;
    KivaMotionTable motion;
    KivaVrLocalRecord local;
    KivaWorldEventSink sink = [this](std::string_view head, KivaWorldSnapshot& s, KivaMotionTable* m) {
        EXPECT_EQ(&s, &snapshot);
        EXPECT_EQ(m, &motion);
        events.emplace_back(head);
    };
    float clock = 0.f;

    void SetUp() override {
        resetSettingsToDefaults();
        applySetting("vissize_x", "12");
        applySetting("vissize_y", "12");
        peer.setHandler([this](const std::string& line, PeerReply& out) {
            if (line.rfind("VR", 0) != 0) return false;
            std::lock_guard<std::mutex> lock(mutex);
            if (worldReplies.empty()) return false;
            out = PeerReply::ofText(worldReplies.front() + "\r\n");
            worldReplies.pop_front();
            return true;
        });
        ASSERT_EQ(tavri::test::loginToPeer(session, peer), "");
    }
    void TearDown() override { resetSettingsToDefaults(); }

    void script(const std::string& head, const std::string& tail) {
        std::lock_guard<std::mutex> lock(mutex);
        worldReplies.push_back(worldReplyText(head, tail));
    }
    // One poll as the frame loop makes it, then frames of 1/60 s up to the
    // given time after the poll.
    bool pollAndRun(float seconds) {
        const bool applied = requestWorldRefreshSync(session, snapshot, &motion, 1, "Hero", 86, 63, &local, &sink);
        for (int i = 0; i < static_cast<int>(seconds * 60.f + 0.5f); ++i)
            tickRemoteMotion(motion, 1.f / 60.f, kMotionStepSeconds);
        return applied;
    }
    const KivaMotionRecord* rec(int id) { return findRemoteMotion(motion, id); }
};

TEST_F(WorldPeerFixture, RemotePlayerWalksThreeCellsAndStopsWhileAMonsterDiesAndLeaves) {
    script("", player(1001, "Hero", 86, 63) + ";" + player(1002, "Ally", 80, 60) + ";" + monster(2005, 90, 63, 40));
    script("HT2005:30;",
           player(1001, "Hero", 86, 63) + ";" + player(1002, "Ally", 81, 60, 1) + ";" + monster(2005, 90, 63, 10));
    script("DM2005;",
           player(1001, "Hero", 86, 63) + ";" + player(1002, "Ally", 82, 60, 2) + ";" + monster(2005, 90, 63, 0));
    script("", player(1001, "Hero", 86, 63) + ";" + player(1002, "Ally", 83, 60, 0));

    ASSERT_TRUE(pollAndRun(0.5f));
    ASSERT_TRUE(local.valid);
    EXPECT_EQ(local.entity.tileX, 86);
    EXPECT_EQ(snapshot.entities.size(), 2u);  // the local player is kept apart
    EXPECT_FLOAT_EQ(rec(1002)->drawX, 80.f);

    // Each poll moves the player one cell; half a step later it is drawn
    // half-way, a full step later it stands on the new cell.
    for (int cell = 81; cell <= 83; ++cell) {
        ASSERT_TRUE(pollAndRun(0.25f)) << cell;
        EXPECT_NEAR(rec(1002)->drawX, cell - 0.5f, 1e-4) << cell;
        EXPECT_TRUE(rec(1002)->slideT < 1.f);
        EXPECT_EQ(rec(1002)->facing, 2);
        for (int i = 0; i < 15; ++i) tickRemoteMotion(motion, 1.f / 60.f, kMotionStepSeconds);
        EXPECT_FLOAT_EQ(rec(1002)->drawX, static_cast<float>(cell)) << cell;
        EXPECT_FLOAT_EQ(rec(1002)->slideT, 1.f);
    }
    EXPECT_EQ(rec(1002)->tileX, 83);
    EXPECT_EQ(rec(1002)->displayStep, 0);  // stopped
    EXPECT_TRUE(rec(1002)->present);

    // The monster's hp fell to 0 and it is gone from the last snapshot.
    ASSERT_EQ(snapshot.previousEntities.size(), 2u);
    EXPECT_EQ(findEntityById(snapshot.previousEntities, 2005)->hp, 0);
    EXPECT_EQ(findEntityById(snapshot.entities, 2005), nullptr);
    ASSERT_NE(rec(2005), nullptr);
    EXPECT_FALSE(rec(2005)->present);
    EXPECT_TRUE(rec(1)->present);  // the local player's own record

    EXPECT_EQ(events, (std::vector<std::string>{"", "HT2005:30;", "DM2005;", ""}));
}

TEST_F(WorldPeerFixture, WhileConnectedOnlyPresentMotionRecordsBlockWalkTargets) {
    script("", player(1002, "Ally", 80, 60) + ";" + monster(2005, 81, 60, 40));
    script("", player(1002, "Ally", 80, 60));
    ASSERT_TRUE(pollAndRun(0.f));
    KivaMap map;
    map.width = map.height = 100;
    for (auto& layer : map.layers) layer.assign(100 * 100, 0);
    KivaLocalWalkState walk;
    KivaWalkTargetContext ctx;
    ctx.map = &map;
    ctx.walk = &walk;
    ctx.snapshot = &snapshot;
    ctx.connected = session.isOpen();
    ctx.motion = &motion;
    EXPECT_FALSE(isWalkTargetFree(ctx, 80, 60));
    EXPECT_FALSE(isWalkTargetFree(ctx, 81, 60));

    // The monster left: its record is absent, though a stale list still
    // places it there.
    ASSERT_TRUE(pollAndRun(0.f));
    snapshot.entities = snapshot.previousEntities;
    EXPECT_TRUE(isWalkTargetFree(ctx, 81, 60));
    // A player with no motion record at all does not block either.
    snapshot.entities.push_back(snapshot.entities.front());
    snapshot.entities.back().id = 1500;
    snapshot.entities.back().tileX = 70;
    EXPECT_TRUE(isWalkTargetFree(ctx, 70, 60));
    ctx.connected = false;  // offline the snapshot decides
    EXPECT_FALSE(isWalkTargetFree(ctx, 70, 60));
}

TEST_F(WorldPeerFixture, MoveRepliesCarryTheWorldToo) {
    script("", player(1001, "Hero", 86, 63) + ";" + player(1002, "Ally", 80, 60));
    ASSERT_TRUE(pollAndRun(0.f));
    peer.setReply(
        "D", PeerReply::ofText(
                 worldReplyText("", player(1001, "Hero", 87, 63) + ";" + player(1002, "Ally", 81, 61, 1)) + "\r\n"));
    const KivaMoveReply move = requestMoveStep(session, 2);
    ASSERT_TRUE(move.ok) << move.error;
    ASSERT_TRUE(applyMoveReply(move.reply, snapshot, &motion, 1, "Hero", 87, 63, &local, &sink));
    EXPECT_EQ(peer.lines().back(), "D2\r\n");
    EXPECT_EQ(local.entity.tileX, 87);
    EXPECT_EQ(rec(1)->tileX, 87);
    EXPECT_EQ(rec(1002)->tileY, 61);
    EXPECT_EQ(rec(1002)->facing, 2);  // from the record; a diagonal slide takes its own facing on ticks
    tickRemoteMotion(motion, 0.05f, kMotionStepSeconds);
    EXPECT_EQ(rec(1002)->facing, 3);

    // A refused move carries no world.
    peer.setReply("D", PeerReply::ofText("-ERR2\r\n"));
    const KivaMoveReply refused = requestMoveStep(session, 2);
    EXPECT_FALSE(refused.ok);
    EXPECT_FALSE(applyMoveReply(refused.reply, snapshot, &motion, 1, "Hero", 87, 63, &local, &sink));
    EXPECT_EQ(local.entity.tileX, 87);
}

TEST_F(WorldPeerFixture, EmptySnapshotStillRunsMotionAndEvents) {
    script("", player(1002, "Ally", 80, 60));
    script("", player(1002, "Ally", 81, 60, 1));
    script("CH hello;", "");
    ASSERT_TRUE(pollAndRun(0.f));
    ASSERT_TRUE(pollAndRun(0.5f));
    ASSERT_TRUE(pollAndRun(0.f));
    EXPECT_EQ(events.back(), "CH hello;");
    ASSERT_EQ(snapshot.entities.size(), 1u);
    EXPECT_EQ(snapshot.previousEntities.at(0).tileX, 80);  // from the update before
    EXPECT_FLOAT_EQ(rec(1002)->drawX, 81.f);
    EXPECT_FLOAT_EQ(rec(1002)->slideT, 1.f);
}

TEST_F(WorldPeerFixture, RefusedOrBrokenRepliesChangeNothing) {
    script("", player(1002, "Ally", 80, 60));
    ASSERT_TRUE(pollAndRun(0.f));
    peer.setReply("VR", PeerReply::ofText("-ERR2\r\n"));
    EXPECT_FALSE(pollAndRun(0.f));
    EXPECT_FALSE(applyMoveReply("no colon here", snapshot, &motion, 1, "Hero", 86, 63, &local, &sink));
    EXPECT_FALSE(applyMoveReply("", snapshot, &motion, 1, "Hero", 86, 63, &local, &sink));
    ASSERT_EQ(snapshot.entities.size(), 1u);
    EXPECT_EQ(events.size(), 1u);
}

TEST(WorldUpdate, WithoutMotionAndEventsOnlyParses) {
    KivaWorldSnapshot s;
    KivaVrLocalRecord local;
    ASSERT_TRUE(applyMoveReply(worldReplyText("XX;", "P001:Hero:1001:5:5:1:1;P001:B:1002:6:6:1:1"), s, nullptr, 0,
                               "hero", 0, 0, &local, nullptr));
    EXPECT_TRUE(local.valid);  // by name
    ASSERT_EQ(s.entities.size(), 1u);
    EXPECT_EQ(s.entities[0].name, "B");
}

// The teleport against the peer: stop phase, world refresh and stats.
struct TeleportFixture : WorldPeerFixture {
    // One GL context for the whole suite: map pictures are textures, and
    // opening the display once is kinder to a busy Xvfb than once a texture.
    static inline std::unique_ptr<sf::Context> gl;
    static inline std::unique_ptr<tavri::test::TempDir> root;
    static void SetUpTestSuite() {
        gl = std::make_unique<sf::Context>();
        root = tavri::test::makeDemoRoot();
    }
    static void TearDownTestSuite() {
        root.reset();
        gl.reset();
    }
    KivaMap map;
    KivaCamera camera;
    KivaLocalWalkState walk;
    std::optional<KivaPlayerStats> stats;
    KivaMapTeleportContext ctx;

    void SetUp() override {
        WorldPeerFixture::SetUp();
        ASSERT_TRUE(loadMap(root->path(), 50, map));
        walk.stopPhase = 3;
        walk.sitting = true;
        walk.moving = true;
        ctx.dataRoot = root->path();
        ctx.walk = &walk;
        ctx.map = &map;
        ctx.resetView = [this](std::int32_t x, std::int32_t y, std::int32_t vx, std::int32_t vy) {
            resetViewState(camera, x, y, vx, vy);
        };
        ctx.session = &session;
        ctx.snapshot = &snapshot;
        ctx.motion = &motion;
        ctx.localId = 1;
        ctx.localName = "Hero";
        ctx.localRecord = &local;
        ctx.events = &sink;
        ctx.stats = &stats;
        ctx.visX = 12;
        ctx.visY = 12;
    }
};

TEST_F(TeleportFixture, TeleportToAnotherMapLoadsItAndRebuildsTheWorld) {
    snapshot.entities.push_back(KivaVrEntity{});
    findOrInsert(motion, 2005).present = true;
    script("", player(1001, "Hero", 3, 12) + ";" + monster(2077, 5, 12, 40));
    peer.setReply("ST", PeerReply::ofText(statsReply(150, 51) + "\r\n"));
    peer.setReply("SP", PeerReply::ofText("OK\r\n"));

    mapTeleport(ctx, KivaOnlineMapTeleportDest{3, 12, 51, true});

    EXPECT_EQ(walk.mapId, 51);
    EXPECT_EQ(map.width, 32);
    EXPECT_EQ(map.name2, "Cave");
    EXPECT_EQ(walk.tileX, 3);
    EXPECT_EQ(walk.serverTileY, 12);
    EXPECT_FLOAT_EQ(walk.drawX, 3.5f);
    EXPECT_FALSE(walk.moving || walk.sitting);
    EXPECT_EQ(walk.stopPhase, 0);
    EXPECT_EQ(camera.originX, 3 - 12);
    EXPECT_EQ(camera.toX, -1);

    // The world was emptied and refilled from the refresh.
    ASSERT_EQ(snapshot.entities.size(), 1u);
    EXPECT_EQ(snapshot.entities[0].id, 2077);
    EXPECT_TRUE(snapshot.previousEntities.empty());
    EXPECT_EQ(findRemoteMotion(motion, 2005), nullptr);
    EXPECT_EQ(motion.localId, 1);

    ASSERT_TRUE(stats.has_value());
    EXPECT_EQ(stats->Guild, "Night Owls");
    EXPECT_EQ(walk.hp, 150);
    EXPECT_EQ(walk.maxHp, 200);
    EXPECT_EQ(walk.gold, 999);
    EXPECT_EQ(walk.level, 7);
    EXPECT_EQ(walk.facing, 4);

    std::vector<std::string> codes;
    for (const auto& l : peer.lines()) codes.push_back(l.substr(0, 2));
    EXPECT_EQ(codes, (std::vector<std::string>{"SP", "VR", "ST"}));
    EXPECT_EQ(peer.lines().at(0), "SP0\r\n");
}

TEST_F(TeleportFixture, FailedLoadKeepsTheMapAndTheServersMapWinsLater) {
    peer.setReply("ST", PeerReply::ofText(statsReply(10, 50) + "\r\n"));
    mapTeleport(ctx, KivaOnlineMapTeleportDest{20, 21, 999, true});
    EXPECT_EQ(walk.mapId, 50);
    EXPECT_EQ(map.width, 128);
    EXPECT_EQ(walk.tileX, 20);
    EXPECT_EQ(walk.tileY, 21);

    // Without a map change the stats' map is loaded when it differs.
    peer.setReply("ST", PeerReply::ofText(statsReply(10, 51) + "\r\n"));
    mapTeleport(ctx, KivaOnlineMapTeleportDest{4, 4, 0, false});
    EXPECT_EQ(walk.mapId, 51);
    EXPECT_EQ(map.name2, "Cave");

    // Same map with a change asked: no reload.
    map.name2 = "untouched";
    mapTeleport(ctx, KivaOnlineMapTeleportDest{5, 5, 51, true});
    EXPECT_EQ(map.name2, "untouched");
}

TEST_F(TeleportFixture, OfflineTeleportOnlyMovesAndEmpties) {
    ctx.session = nullptr;
    snapshot.entities.push_back(KivaVrEntity{});
    snapshot.noE = true;
    mapTeleport(ctx, KivaOnlineMapTeleportDest{7, 8, 51, true});
    EXPECT_EQ(walk.mapId, 51);
    EXPECT_EQ(walk.tileX, 7);
    EXPECT_TRUE(snapshot.entities.empty());
    EXPECT_FALSE(snapshot.noE);
    EXPECT_EQ(walk.stopPhase, 3);  // nothing sent
    EXPECT_FALSE(stats.has_value());
    EXPECT_TRUE(peer.lines().empty());

    // Without the camera nothing happens at all.
    ctx.resetView = nullptr;
    mapTeleport(ctx, KivaOnlineMapTeleportDest{9, 9, 50, true});
    EXPECT_EQ(walk.tileX, 7);
}

}  // namespace

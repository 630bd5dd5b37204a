// The teleport against the peer loads map pictures, which are textures: it
// needs a display.
#include "net/world_refresh.hpp"

#include "net/move_requests.hpp"
#include "render/camera.hpp"
#include "support/demo_root.hpp"
#include "world/frame_predicates.hpp"
#include "world/map_file.hpp"
#include "world_peer_fixture.hpp"

#include <SFML/Window/Context.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace {

using tavri::test::monster;
using tavri::test::PeerReply;
using tavri::test::player;
using tavri::test::statsReply;
using tavri::test::WorldPeerFixture;
using tavri::test::worldReplyText;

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

    // A destination past the map's ends lands on its nearest cell.
    mapTeleport(ctx, KivaOnlineMapTeleportDest{INT32_MIN, INT32_MAX, 51, true});
    EXPECT_EQ(walk.tileX, 0);
    EXPECT_EQ(walk.tileY, map.height - 1);
    EXPECT_EQ(camera.originX, -12);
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

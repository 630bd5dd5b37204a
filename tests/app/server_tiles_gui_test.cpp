// Cells from a hostile game server at the ends of the integer range: the
// login, the stats, the first world and a step's reply each put the player on
// the map's nearest cell, the session stays and the client keeps drawing.
#include "app/application.hpp"
#include "app/sign_in.hpp"
#include "net/world_peer_fixture.hpp"
#include "render/camera.hpp"
#include "support/wire_peer.hpp"
#include "world/map_file.hpp"

#include "app_script.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <set>

using namespace tavri::test;

namespace {

using ServerTilesApp = DemoRootAppTest;

// Where the map's last cell stands: named by the case, found on the map.
constexpr int kLast = -1;

TEST_F(ServerTilesApp, CellsOutsideTheMapArePutOnItsEdgeAndTheClientDrawsOn) {
    struct Case {
        const char* what;
        std::string login;   // the login reply
        int statsX, statsY;  // the stats' cell (0, 0: none)
        int worldX, worldY;  // the first world's own entry
        bool step;           // a step east whose reply names (INT_MIN, INT_MIN)
        int wantX, wantY;    // kLast: the map's last column or row
    } cases[] = {
        {"login at the lowest", "-2147483648:-2147483648:50:1001:150:0\r\n", 0, 0, 86, 63, false, 86, 63},
        {"login at the highest", "2147483647:2147483647:50:1001:150:0\r\n", 0, 0, INT_MAX, INT_MAX, false, kLast,
         kLast},
        {"stats past both ends", "86:63:50:1001:150:0\r\n", INT_MIN, INT_MAX, 0, 0, false, 0, kLast},
        {"world entry past both ends", "86:63:50:1001:150:0\r\n", 0, 0, INT_MAX, INT_MIN, false, kLast, 0},
        {"a step's reply at the lowest", "86:63:50:1001:150:0\r\n", 0, 0, 86, 63, true, 0, 0},
    };
    for (const Case& c : cases) {
        WirePeerAccount account;
        account.loginReply = c.login;
        WirePeer peer(account);
        peer.setReply("ST", PeerReply::ofText(statsReply(150, 50, 1, 0, c.statsX, c.statsY) + "\r\n"));
        if (c.worldX != 0 || c.worldY != 0)
            peer.setReply("VR",
                          PeerReply::ofText(worldReplyText("", player(1001, "Hero", c.worldX, c.worldY)) + "\r\n"));
        peer.setReply("D", PeerReply::ofText(worldReplyText("", player(1001, "Hero", INT_MIN, INT_MIN)) + "\r\n"));
        int frames = 0, drawnAfter = 0;
        sf::Vector2i target;
        sf::Image shot;
        KivaLocalWalkState walk;
        KivaCamera camera;
        int width = 0, height = 0;
        bool connected = false, done = false;
        std::vector<AppStep> steps = {signInWithViewStep(peer.port()),
                                      [&](KivaApplication& app) {
                                          if (!app.inGame || !isConnected(app.connection) || ++frames < 3) return false;
                                          // Empty ground two cells east: a press on the
                                          // player's own figure walks nowhere.
                                          const auto east =
                                              pixelOfCell(app, app.world.walk.tileX + 2, app.world.walk.tileY);
                                          if (c.step && !east) return false;
                                          if (east) target = *east;
                                          if (c.step) pressAt(app, target.x, target.y, false);
                                          return true;
                                      },
                                      [&](KivaApplication& app) {
                                          if (c.step && ++frames == 6) releaseAt(app, target.x, target.y);
                                          if (c.step && app.world.walk.serverTileX != 0) return frames > 200;
                                          return ++drawnAfter >= 5;
                                      },
                                      [&](KivaApplication& app) {
                                          shot = screenshot(app, "server_tiles.png");
                                          walk = app.world.walk;
                                          camera = app.world.camera;
                                          width = app.world.map->width;
                                          height = app.world.map->height;
                                          connected = isConnected(app.connection);
                                          return true;
                                      }};
        EXPECT_EQ(runAppScript(steps, 600, &done), 0) << c.what;
        ASSERT_TRUE(done) << c.what;
        EXPECT_TRUE(connected) << c.what;
        EXPECT_EQ(peer.connections(), 1) << c.what;
        const int wantX = c.wantX == kLast ? width - 1 : c.wantX, wantY = c.wantY == kLast ? height - 1 : c.wantY;
        EXPECT_EQ(walk.serverTileX, wantX) << c.what;
        EXPECT_EQ(walk.serverTileY, wantY) << c.what;
        EXPECT_LE(std::abs(walk.tileX - wantX), 1) << c.what;
        EXPECT_LE(std::abs(walk.tileY - wantY), 1) << c.what;
        EXPECT_LE(std::abs(camera.originX + 10 - walk.tileX), 1) << c.what;
        EXPECT_LE(std::abs(camera.originY + 10 - walk.tileY), 1) << c.what;
        // The last frame still drew: more than one colour on the screen.
        std::set<std::uint32_t> colours;
        for (unsigned y = 0; y < shot.getSize().y && colours.size() < 3; y += 7)
            for (unsigned x = 0; x < shot.getSize().x; x += 7) colours.insert(shot.getPixel(x, y).toInteger());
        EXPECT_GE(colours.size(), 3u) << c.what;
    }
}

}  // namespace

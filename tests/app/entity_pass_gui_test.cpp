// Figures, name tags and markers in the running client: offline with the
// training dummy, and online against a loopback game server whose world
// holds a monster, an NPC and an exit.
#include "app/application.hpp"
#include "app/sign_in.hpp"
#include "base/settings.hpp"
#include "support/wire_peer.hpp"

#include "app_script.hpp"
#include "online_app_fixture.hpp"

#include <gtest/gtest.h>

using namespace tavri::test;

namespace {

const sf::Color kName(100, 255, 120), kFigureOne(50, 90, 200), kZombie(90, 120, 80), kBarFill(220, 30, 30);

// Pixels near `colour` in the box of half-size (rx, ry) around (x, y).
int countNear(const sf::Image& image, sf::Vector2i at, int rx, int ry, sf::Color colour) {
    int n = 0;
    for (int y = at.y - ry; y <= at.y + ry; ++y)
        for (int x = at.x - rx; x <= at.x + rx; ++x)
            if (x >= 0 && y >= 0 && x < static_cast<int>(image.getSize().x) && y < static_cast<int>(image.getSize().y))
                n += near(image.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)), colour) ? 1 : 0;
    return n;
}

// The body of a figure standing on the cell (dx, dy) cells from the player:
// 6 left of the cell's centre column and 12 above its centre.
sf::Vector2i bodyPixel(sf::Vector2i player, int dx, int dy) {
    return {player.x + dx * 20 - 6, player.y + dy * 20 - 12};
}

using EntityPassApp = DemoRootAppTest;

TEST_F(EntityPassApp, OfflineThePlayerStandsAsItsFigureBesideTheNamedDummy) {
    sf::Image shot;
    sf::Vector2i player;
    bool done = false;
    const int status = runAppScript({[](KivaApplication& app) {
                                         if (!app.inGame) {
                                             setTextFieldText(app.signIn.accountField, "");
                                             pressKey(app, sf::Keyboard::Num1);
                                             return false;
                                         }
                                         setVisSizeX(10);
                                         setVisSizeY(10);
                                         return true;
                                     },
                                     [](KivaApplication&) { return true; },
                                     [&](KivaApplication& app) {
                                         EXPECT_EQ(app.world.walk.tileX, 86);
                                         EXPECT_EQ(app.world.walk.tileY, 63);
                                         shot = screenshot(app, "entity_pass_offline.png");
                                         player = playerPixel(app);
                                         return true;
                                     }},
                                    300, &done);
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(done);
    // The figure's body from sheet 1 of player figure 1.
    EXPECT_GT(countNear(shot, bodyPixel(player, 0, 0), 1, 1, kFigureOne), 0);
    // The dummy at (90, 64): its name above the cell, its full bar above the
    // name (how high depends on the name's letters, which follow the language).
    const sf::Vector2i dummy(player.x + 80, player.y - 28);
    EXPECT_GE(countNear(shot, dummy, 25, 8, kName), 3);
    EXPECT_GE(countNear(shot, {dummy.x, dummy.y - 16}, 25, 12, kBarFill), 40);
}

class EntityPassOnline : public DemoRootAppTest {
protected:
    // Signs in to a world of `world` entries, waits until `entities` of them
    // arrived and shoots the frame; the player's pixel goes to `centre`.
    sf::Image shootWorld(const std::string& world, std::size_t entities, const std::string& name,
                         sf::Vector2i& centre) {
        peer.setReply("VR", PeerReply::ofText(worldReplyText("", world) + "\r\n"));
        sf::Image shot;
        bool done = false;
        std::vector<AppStep> steps = {signInWithViewStep(peer.port()),
                                      [entities](KivaApplication& app) {
                                          return app.inGame && isConnected(app.connection) &&
                                                 app.world.snapshot.entities.size() >= entities &&
                                                 app.world.localRecord.valid;
                                      },
                                      [](KivaApplication&) { return true; },
                                      [&](KivaApplication& app) {
                                          shot = screenshot(app, name);
                                          centre = playerPixel(app);
                                          return true;
                                      }};
        const int status = runAppScript(steps, 900, &done);
        EXPECT_EQ(status, 0);
        EXPECT_TRUE(done);
        return shot;
    }
    WirePeer peer;
};

TEST_F(EntityPassOnline, TheWorldsMonsterAndTheMarkersTextsShow) {
    // A zombie two cells east, a trader three north-west, an exit south-east.
    const std::string world = player(1001, "Hero", 86, 63) + ";P204:Zombie:12:88:63:50:100;S84:61;E88:65";
    sf::Vector2i centre;
    const sf::Image shot = shootWorld(world, 3, "entity_pass_online.png", centre);
    ASSERT_FALSE(HasFailure());
    EXPECT_GT(countNear(shot, bodyPixel(centre, 0, 0), 1, 1, kFigureOne), 0);
    EXPECT_GT(countNear(shot, bodyPixel(centre, 2, 0), 1, 1, kZombie), 0);
    // The zombie's name over its head; the markers' texts above their cells.
    EXPECT_GE(countNear(shot, {centre.x + 40, centre.y - 50}, 15, 8, kName), 3);
    EXPECT_GE(countNear(shot, {centre.x - 40, centre.y - 52}, 15, 8, kName), 3);
    EXPECT_GE(countNear(shot, {centre.x + 40, centre.y + 28}, 15, 8, kName), 3);
}

// Rows of the box (x0..x1, y0..y1) holding at least two pixels near `colour`.
int rowsWith(const sf::Image& image, int x0, int x1, int y0, int y1, sf::Color colour) {
    int rows = 0;
    for (int y = y0; y <= y1; ++y) {
        int n = 0;
        for (int x = x0; x <= x1; ++x)
            n += near(image.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)), colour) ? 1 : 0;
        rows += n >= 2 ? 1 : 0;
    }
    return rows;
}

TEST_F(EntityPassOnline, NamesOfFiguresOneCellApartStandOneAboveTheOther) {
    // Two zombies side by side, four and five cells east of the player.
    const std::string world = player(1001, "Hero", 86, 63) + ";P204:Zombie:12:90:63:50:100;P205:Zombie:12:91:63:50:100";
    sf::Vector2i centre;
    const sf::Image shot = shootWorld(world, 2, "entity_pass_names_apart.png", centre);
    ASSERT_FALSE(HasFailure());
    // Over both heads: one line of names is about 11 rows high, two lines
    // one above the other twice that.
    const int rows = rowsWith(shot, centre.x + 50, centre.x + 135, centre.y - 110, centre.y - 20, kName);
    EXPECT_GE(rows, 18) << "the names share their rows";
}

}  // namespace

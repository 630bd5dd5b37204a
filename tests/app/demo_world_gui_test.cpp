// The demo world as a player first sees it in the running client: varied
// ground, trees and figures without drawn-in labels; the pond at night with
// its glints; combat sparks, the figure mark and ground marks online. The
// screenshots stay beside the test executable.
#include "app/application.hpp"
#include "app/sign_in.hpp"
#include "base/settings.hpp"
#include "render/ambience.hpp"
#include "render/camera.hpp"
#include "render/entity_pass.hpp"
#include "world/remote_motion.hpp"
#include "support/wire_peer.hpp"

#include "app_script.hpp"
#include "online_app_fixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

using namespace tavri::test;

namespace {

// The colour of the step and facing digits the figure sheets once carried.
const sf::Color kSheetDigits(255, 200, 0);

sf::IntRect playfieldPixels(const KivaApplication& app, const sf::Image& shot) {
    const sf::FloatRect r = gameAreaPlayfieldRect(app);
    const int left = std::max(0, static_cast<int>(r.left)), top = std::max(0, static_cast<int>(r.top));
    return {left, top, std::min(static_cast<int>(r.width), static_cast<int>(shot.getSize().x) - left),
            std::min(static_cast<int>(r.height), static_cast<int>(shot.getSize().y) - top)};
}

template <typename Fn>
void forEachPixel(const sf::Image& shot, sf::IntRect r, Fn fn) {
    for (int y = r.top; y < r.top + r.height; ++y)
        for (int x = r.left; x < r.left + r.width; ++x)
            fn(shot.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)));
}

int brightness(sf::Color c) { return c.r + c.g + c.b; }

// How far the brightest pixel of a rectangle stands above its mean.
int pondContrast(const sf::Image& shot, sf::IntRect r) {
    long sum = 0, count = 0;
    int brightest = 0;
    forEachPixel(shot, r, [&](sf::Color c) {
        sum += brightness(c);
        ++count;
        brightest = std::max(brightest, brightness(c));
    });
    return count == 0 ? 0 : brightest - static_cast<int>(sum / count);
}

// The window pixel of a world pixel of the playfield.
sf::Vector2i screenOfWorld(const KivaApplication& app, float wx, float wy) {
    const sf::FloatRect v = cameraViewRect(app.world.camera, getVisSizeX(), getVisSizeY());
    const sf::FloatRect r = gameAreaPlayfieldRect(app);
    return {static_cast<int>(r.left + (wx - v.left) * r.width / v.width),
            static_cast<int>(r.top + (wy - v.top) * r.height / v.height)};
}

using DemoWorldApp = DemoRootAppTest;

TEST_F(DemoWorldApp, TheFirstOfflineFrameShowsAVariedWorldAndTheNightPondGlints) {
    sf::Image day;
    sf::IntRect field;
    sf::Vector2i pondTopLeft, pondBottomRight;
    int frames = 0, nightFrames = 0, bestContrast = -1;
    bool done = false;
    const int status = runAppScript({[](KivaApplication& app) {
                                         if (!app.inGame) {
                                             setTextFieldText(app.signIn.accountField, "");
                                             pressKey(app, sf::Keyboard::Num1);
                                             return false;
                                         }
                                         return true;
                                     },
                                     [&](KivaApplication& app) {
                                         day = screenshot(app, "demo_world_first_frame.png");
                                         field = playfieldPixels(app, day);
                                         setLightLevel(app.ambience, 20);
                                         return true;
                                     },
                                     [&](KivaApplication&) { return ++frames >= 4; },
                                     [&](KivaApplication& app) {
                                         // The pond by the crossing, (78, 66) to (81, 68). Glints come
                                         // and go, so the strongest of a few frames counts.
                                         pondTopLeft = screenOfWorld(app, 78 * 20 + 2, 66 * 20 + 2);
                                         pondBottomRight = screenOfWorld(app, 82 * 20 - 2, 69 * 20 - 2);
                                         const sf::Image shot = screenshot(app, "demo_world_night.png");
                                         const int contrast = pondContrast(
                                             shot, sf::IntRect(pondTopLeft, pondBottomRight - pondTopLeft));
                                         bestContrast = std::max(bestContrast, contrast);
                                         return ++nightFrames >= 12;
                                     }},
                                    400, &done);
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(done);
    std::set<std::uint32_t> colours;
    int digits = 0;
    forEachPixel(day, field, [&](sf::Color c) {
        colours.insert(c.toInteger());
        digits += c == kSheetDigits ? 1 : 0;
    });
    EXPECT_GT(colours.size(), 400u);
    EXPECT_EQ(digits, 0);
    // At night the glints make the pond's brightest point stand far above
    // its mean; by day the water is even.
    ASSERT_GT(pondBottomRight.x - pondTopLeft.x, 10);
    EXPECT_GT(bestContrast, 150);
}

// Grass in the shade: darker than the sunlit grass, still green.
bool shadedGrass(sf::Color c) { return c.g >= 70 && c.g < 125 && c.g > c.r + 15; }

int countIn(const sf::Image& shot, sf::IntRect r, bool (*test)(sf::Color)) {
    int n = 0;
    forEachPixel(shot, r, [&](sf::Color c) { n += test(c) ? 1 : 0; });
    return n;
}

TEST_F(DemoWorldApp, TheBirchsShadowLiesOnTheGroundAtItsTrunksFoot) {
    sf::Image shot;
    sf::Vector2i trunk;
    bool done = false;
    const int status = runAppScript({enterOfflineWithTenCellView, [](KivaApplication&) { return true; },
                                     [&](KivaApplication& app) {
                                         shot = screenshot(app, "demo_world_birch.png");
                                         const sf::Vector2f at =
                                             sf::Vector2f(screenOfWorld(app, 90 * 20 + 10, 59 * 20 + 10));
                                         trunk = sf::Vector2i(static_cast<int>(at.x), static_cast<int>(at.y));
                                         return true;
                                     }},
                                    300, &done);
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(done);
    // The trunk stands on the cell (90, 59), its foot 20 pixels below the
    // cell's centre and its right edge 4 pixels right of it.
    const int atFoot = countIn(shot, {trunk.x + 6, trunk.y + 14, 26, 10}, shadedGrass);
    const int besideTheTrunk = countIn(shot, {trunk.x + 8, trunk.y - 8, 26, 14}, shadedGrass);
    // Sunlit grass has a few darker blades; a shadow shades most of its box.
    EXPECT_GE(atFoot, 120) << "no shadow at the foot";
    EXPECT_LE(besideTheTrunk, 90) << "a shadow floats beside the trunk";
}

// The longest upright run of sharp steps between horizontal neighbours in
// the box: a pattern cut off along a cell's edge leaves a long straight one.
struct EdgeRuns {
    int atEdges = 0, inside = 0;
};

EdgeRuns uprightCuts(const KivaApplication& app, const sf::Image& shot, sf::FloatRect world) {
    EdgeRuns runs;
    for (float wx = world.left + 1.f; wx < world.left + world.width; wx += 1.f) {
        int run = 0, longest = 0;
        for (float wy = world.top; wy < world.top + world.height; wy += 1.f) {
            const sf::Vector2i a = screenOfWorld(app, wx - 1.f, wy), b = screenOfWorld(app, wx, wy);
            const sf::Color p = shot.getPixel(static_cast<unsigned>(a.x), static_cast<unsigned>(a.y));
            const sf::Color q = shot.getPixel(static_cast<unsigned>(b.x), static_cast<unsigned>(b.y));
            run = std::abs(brightness(p) - brightness(q)) > 40 ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        int& slot = static_cast<int>(wx) % 20 == 0 ? runs.atEdges : runs.inside;
        slot = std::max(slot, longest);
    }
    return runs;
}

TEST_F(DemoWorldApp, ThePondsLightPatternsRunOnAcrossTheCellsEdges) {
    EdgeRuns runs;
    int frames = 0;
    bool done = false;
    const int status = runAppScript({enterOfflineWithTenCellView,
                                     [&](KivaApplication& app) {
                                         // The glints move with the clock: the same water in every run.
                                         app.heldAnimationSeconds = 0.f;
                                         return ++frames > 3;
                                     },
                                     [&](KivaApplication& app) {
                                         // Inside the pond by the crossing, (78, 66) to (81, 68), away from its shore.
                                         const sf::Image shot = screenshot(app, "demo_world_pond.png");
                                         runs = uprightCuts(app, shot, {78 * 20 + 4, 66 * 20 + 4, 72, 52});
                                         return true;
                                     }},
                                    300, &done);
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(done);
    // The patterns' own outlines are slanted and short where they run upright
    // (up to 5 pixels, by where the waves stand); a pattern cut along a cell's
    // edge ran 9 there, longer than anything inside the cells.
    EXPECT_LE(runs.atEdges, runs.inside + 2) << runs.atEdges << " at the cells' edges, " << runs.inside << " inside";
    EXPECT_LE(runs.inside, 6) << runs.atEdges << " at the cells' edges, " << runs.inside << " inside";
}

class DemoWorldOnline : public DemoRootAppTest {
protected:
    WirePeer peer;
};

TEST_F(DemoWorldOnline, AStruckFigureShowsItsSparkAndTheServersMarksShow) {
    // The wolf one cell east attacks the player.
    const std::string world = player(1001, "Hero", 86, 63) + ";P60 7:Wolf:2005:87:63:30:30";
    peer.setReply("VR", PeerReply::ofText(worldReplyText("", world) + "\r\n"));
    sf::Image before, after;
    sf::Vector2i body, mark;
    sf::Clock frameClock;
    bool done = false;
    std::vector<AppStep> steps = {
        signInWithViewStep(peer.port()),
        [](KivaApplication& app) {
            return app.inGame && app.world.localRecord.valid && findRemoteMotion(app.world.motion, 2005) &&
                   findRemoteMotion(app.world.motion, 1001);
        },
        [&](KivaApplication& app) {
            before = screenshot(app, "demo_world_before_effects.png");
            return true;
        },
        [&](KivaApplication& app) {
            // The wolf strikes (frames 4 to 7 show the spark) until a frame was
            // drawn within them; the strike starts early enough that the next
            // frame's step, as long as the last one, lands in that window.
            KivaMotionRecord* wolf = findRemoteMotion(app.world.motion, 2005);
            KivaMotionRecord* hero = findRemoteMotion(app.world.motion, 1001);
            // The marks last until the server's next event pass, so they are
            // set again with each strike.
            const bool marked = app.floatTexts.marked.count(1001) && app.floatTexts.groundMarks.size() == 3;
            const bool shown =
                marked && hero->attackedBy == 2005 && attackFrameIndex(*wolf) >= 4 && attackFrameIndex(*wolf) <= 7;
            const float lastFrame = frameClock.restart().asSeconds();
            if (!shown) {
                app.floatTexts.marked = {1001};
                app.floatTexts.groundMarks.clear();
                for (int dx = -3; dx <= -1; ++dx) app.floatTexts.groundMarks.emplace_back(86 + dx, 64);
                wolf->attackTimer = std::clamp(0.3f - lastFrame, 0.f, 0.3f);
                hero->attackedBy = 2005;
                hero->attackEventFlag = true;
                return false;
            }
            after = screenshot(app, "demo_world_effects.png");
            const sf::Vector2i p = playerPixel(app);
            body = {p.x, p.y - 16};
            mark = screenOfWorld(app, 84 * 20 + 10, 64 * 20 + 10);
            return true;
        }};
    const int status = runAppScript(steps, 900, &done);
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(done);
    // The spark brightens the struck body; the ground mark tints its cell blue.
    int brighter = 0, bluer = 0;
    for (int dy = -6; dy <= 6; ++dy)
        for (int dx = -6; dx <= 6; ++dx) {
            const auto at = [&](const sf::Image& i, sf::Vector2i p) {
                return i.getPixel(static_cast<unsigned>(p.x + dx), static_cast<unsigned>(p.y + dy));
            };
            brighter += at(after, body).r > at(before, body).r + 40 ? 1 : 0;
            bluer += at(after, mark).b > at(before, mark).b + 20 ? 1 : 0;
        }
    EXPECT_GT(brighter, 10);
    EXPECT_GT(bluer, 10);
}

}  // namespace

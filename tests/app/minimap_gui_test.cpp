// The minimap and the full map in the running client: the player's square
// and the magic-eye sightings of event 20 over a 400 x 400 map, the full map
// a click on the minimap opens, a first step that ends the sightings, and a
// map without its whole-map image.
#include "app/application.hpp"
#include "app/sign_in.hpp"
#include "app/world_replies.hpp"
#include "base/settings.hpp"
#include "base/text_util.hpp"
#include "render/magic_eye.hpp"
#include "game/events/event_rows.hpp"
#include "game/events/server_events.hpp"
#include "game/features/stats_refresh.hpp"
#include "net/reply_parsers.hpp"
#include "net/world_peer_fixture.hpp"
#include "render/layer_cache.hpp"
#include "ui/runtime/runtime.hpp"
#include "widgets/text_field.hpp"
#include "world/map_file.hpp"
#include "support/wire_peer.hpp"

#include "app_script.hpp"
#include "surface_images.hpp"

#include <gtest/gtest.h>

using namespace tavri::test;

namespace {

// The player's mark has a different red on each map, while sightings share one colour. Player and
// sighting reds differ by 30 or more in blue, well beyond the tolerances of 4 to 12 used below, so
// one mark is not taken for the other.
const sf::Color kPlayer(255, 80, 60), kSighting(255, 90, 90), kFullMapPlayer(255, 70, 50), kImage(20, 40, 90);

using MinimapTest = DemoRootAppTest;

// The step returns false until the game has begun, so the script calls it again and each call
// repeats the emptied account field and the key press. A press that has no effect yet does no
// harm.
AppStep enterOfflineGame() {
    return [](KivaApplication& app) {
        if (app.inGame) return true;
        setTextFieldText(app.signIn.accountField, "");
        pressKey(app, sf::Keyboard::Num1);
        return false;
    };
}

// A square map of empty cells, with or without a plain whole-map image; the
// player stands on its tile (200, 200).
AppStep useMap(int side, bool image) {
    // Captures by value, because the step runs long after useMap has returned and its parameters
    // are gone.
    return [=](KivaApplication& app) {
        auto map = std::make_unique<KivaMap>();
        map->width = map->height = side;
        // The cast comes before the multiplication, so the product is computed as size_t. A side
        // of 400 gives 160000 cells in each layer.
        for (auto& layer : map->layers) layer.assign(static_cast<std::size_t>(side) * side, 0);
        if (image) {
            sf::Image picture;
            picture.create(side, side, kImage);
            // The optional texture has to exist before it can load. The load's result is kept as
            // the flag, so a failed load leaves the flag false although the optional is filled.
            map->fullImage.emplace();
            map->fullImageLoaded = map->fullImage->loadFromImage(picture);
        }
        app.world.map = std::move(map);
        // The map was swapped in directly, so layers drawn from the previous one must not be
        // reused.
        invalidateLayerCache(app.layerCaches.get(), &app.playfieldTiming, "x", "");
        // The tile is set first and the snap follows, so the figure stands on (200, 200) at once
        // and does not walk there from its old place.
        app.world.walk.tileX = app.world.walk.tileY = 200;
        snapLocalPlayerToTile(app.world.walk);
        return true;
    };
}

// Event 20 as the event pass hands it on.
void sendSightings(KivaApplication& app, const std::string& body) {
    // The sinks only borrow the sightings, the map and the walk state from the app. The map
    // pointer is read at call time, so useMap has to run earlier in the script for the event to
    // meet the 400 x 400 map.
    KivaServerEventSinks sinks;
    sinks.magicEye = &app.game.magicEye;
    sinks.map = app.world.map.get();
    sinks.player = &app.world.walk;
    sinks.nowMs = nowMs();
    onMagicEyeEvent(sinks, KivaServerEvent{"20", body});
}

// Some pixel within `radius` of `at` has the colour.
bool colourNear(const sf::Image& image, sf::Vector2f at, sf::Color colour, int tolerance = 4, int radius = 2) {
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            // The position is cut to whole pixels and then shifted. Shifted points outside the
            // image are skipped, so a mark at the edge can still be looked for. The default radius
            // tries 25 pixels, a radius of 0 exactly one.
            const int x = static_cast<int>(at.x) + dx, y = static_cast<int>(at.y) + dy;
            if (x >= 0 && y >= 0 && x < static_cast<int>(image.getSize().x) &&
                y < static_cast<int>(image.getSize().y) &&
                near(image.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)), colour, tolerance))
                return true;
        }
    return false;
}

// Counts matches over the whole rectangle, its right and bottom edges excluded. Unlike colourNear
// it does not test bounds, and SFML's getPixel does not either, so the rectangle must lie within
// the image.
int countColour(const sf::Image& image, const sf::FloatRect& r, sf::Color colour, int tolerance = 4) {
    int n = 0;
    for (int y = static_cast<int>(r.top); y < static_cast<int>(r.top + r.height); ++y)
        for (int x = static_cast<int>(r.left); x < static_cast<int>(r.left + r.width); ++x)
            n += near(image.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)), colour, tolerance) ? 1 : 0;
    return n;
}

// Where a tile's texture pixel lands: in the 80 x 80 minimap window whose
// top-left texture pixel is `window`, and on the full map of a 400 pixel image.
sf::Vector2f onMinimap(const sf::FloatRect& z, sf::Vector2f window, sf::Vector2f pixel) {
    // The square of 80 texture pixels is fitted into the zone less 8 pixels and centred. In a zone
    // of 168 x 168 the scale is 2 and the square starts 4 pixels in, so texture pixel 200.5 with a
    // window at 160 lands 4 + 40.5 * 2 = 85 pixels from the zone's left.
    const float scale = std::min((z.height - 8.f) / 80.f, (z.width - 8.f) / 80.f);
    const sf::Vector2f g(z.left + (z.width - 80.f * scale) / 2.f, z.top + (z.height - 80.f * scale) / 2.f);
    return {g.x + (pixel.x - window.x) * scale, g.y + (pixel.y - window.y) * scale};
}

sf::Vector2f onFullMap(const sf::FloatRect& z, sf::Vector2f pixel) {
    // Works like onMinimap, but with 4 pixels taken off and no window offset, as the whole image
    // is shown. A zone of 404 x 404 gives scale 1 and an origin 2 pixels in, so texture pixel 165
    // lands at 167.
    const float scale = std::min((z.height - 4.f) / 400.f, (z.width - 4.f) / 400.f);
    const sf::Vector2f o(z.left + (z.width - 400.f * scale) / 2.f, z.top + (z.height - 400.f * scale) / 2.f);
    return {o.x + pixel.x * scale, o.y + pixel.y * scale};
}

// The steps only collect pictures and zone rectangles, each taken while its state is on screen.
// The colours are judged after the script has ended, so the locals captured by reference must
// outlive the run.
TEST_F(MinimapTest, SightingsShowOnTheMinimapAndTheFullMapUntilTheFirstStep) {
    sf::Image minimap, fullMap, afterStep;
    sf::FloatRect miniZone, fullZone;
    int settle = 0;
    bool done = false;
    std::vector<AppStep> steps = {
        enterOfflineGame(),
        useMap(400, true),
        [](KivaApplication& app) {
            // Set before the sightings arrive. A timeout of 0 does not end them while the player
            // stands still, which the two screenshots several frames later depend on; it only
            // removes the wait once a step is made.
            setMagicEyeTimeoutSec(0);
            // The body holds pairs of offsets from the minimap window's corner, which is 200 - 40
            // = 160 on both axes. 5:7 becomes (165, 167) and 79:0 becomes (239, 160), the latter
            // in the window's last column and first row.
            sendSightings(app, "5:7:79:0");
            EXPECT_EQ(app.game.magicEye.points, (std::vector<sf::Vector2i>{{165, 167}, {239, 160}}));
            return true;
        },
        [&](KivaApplication&) { return ++settle >= 3; },
        [&](KivaApplication& app) {
            // The picture is taken before the click, so the full map cannot be in it.
            minimap = screenshot(app, "minimap_sightings.png");
            miniZone = zoneRectOf(app, "side_panel", "minimap");
            const sf::Vector2i c = centreOfZone(app, "side_panel", "minimap");
            pressAt(app, c.x, c.y);
            return true;
        },
        [](KivaApplication& app) { return isWindowOpen(app.runtime, "full_minimap"); },
        [&](KivaApplication& app) {
            fullMap = screenshot(app, "full_map_sightings.png");
            fullZone = zoneRectOf(app, "full_minimap", "map_view");
            // The full map is closed again so that the last picture shows the minimap without it.
            setWindowVisible(app.runtime, "full_minimap", false, false);
            // One step east: with a timeout of 0 the sightings end at once.
            app.world.walk.walkToX = app.world.walk.walkFromX = 201;
            return true;
        },
        [](KivaApplication& app) { return app.game.magicEye.points.empty(); },
        [&](KivaApplication& app) {
            afterStep = screenshot(app, "minimap_after_step.png");
            return true;
        }};
    EXPECT_EQ(runAppScript(steps, 600, &done), 0);
    // Stops here if the script did not reach its end, since the images and rectangles read below
    // are filled only by its steps.
    ASSERT_TRUE(done);

    // The minimap's window starts at texture pixel (160, 160).
    const sf::Vector2f window(160.f, 160.f);
    // 200.5 is the middle of the player's texture pixel. The mark gets a wider tolerance than the
    // sightings do.
    EXPECT_TRUE(colourNear(minimap, onMinimap(miniZone, window, {200.5f, 200.5f}), kPlayer, 12));
    EXPECT_TRUE(colourNear(minimap, onMinimap(miniZone, window, {165.f, 167.f}), kSighting));
    EXPECT_TRUE(colourNear(minimap, onMinimap(miniZone, window, {239.f, 160.f}), kSighting));
    // Twenty texture pixels away from the player and clear of both sightings, this single pixel
    // must show the map image itself. The image is one plain colour, so scaling cannot change it.
    EXPECT_TRUE(colourNear(minimap, onMinimap(miniZone, window, {220.f, 220.f}), kImage, 4, 0));

    EXPECT_TRUE(colourNear(fullMap, onFullMap(fullZone, {200.5f, 200.5f}), kFullMapPlayer, 10));
    EXPECT_TRUE(colourNear(fullMap, onFullMap(fullZone, {165.f, 167.f}), kSighting));
    EXPECT_TRUE(colourNear(fullMap, onFullMap(fullZone, {239.f, 160.f}), kSighting));

    EXPECT_EQ(countColour(afterStep, miniZone, kSighting), 0);
    // The player's mark proves that the minimap is still drawn, so the zero above does not come
    // from an empty panel.
    EXPECT_GT(countColour(afterStep, miniZone, kPlayer, 12), 0);
}

// The same path as the test before, on a map whose fullImage stays unset: the click must still
// open the full map, and neither map may show a mark.
TEST_F(MinimapTest, WithoutAMapImageBothMapsShowOnlyTheirFrames) {
    sf::Image minimap, fullMap;
    sf::FloatRect miniZone, fullZone;
    bool done = false;
    std::vector<AppStep> steps = {enterOfflineGame(),
                                  useMap(400, false),
                                  [](KivaApplication& app) {
                                      sendSightings(app, "5:7:80:3");
                                      // The second pair's 80 lies one past the window's last
                                      // offset, 79. The view must stay wholly empty, without even
                                      // the pair 5:7, which did give a point on the map with an
                                      // image.
                                      EXPECT_TRUE(app.game.magicEye.points.empty());
                                      return true;
                                  },
                                  [&](KivaApplication& app) {
                                      minimap = screenshot(app, "minimap_no_image.png");
                                      miniZone = zoneRectOf(app, "side_panel", "minimap");
                                      const sf::Vector2i c = centreOfZone(app, "side_panel", "minimap");
                                      pressAt(app, c.x, c.y);
                                      return true;
                                  },
                                  [](KivaApplication& app) { return isWindowOpen(app.runtime, "full_minimap"); },
                                  [&](KivaApplication& app) {
                                      fullMap = screenshot(app, "full_map_no_image.png");
                                      fullZone = zoneRectOf(app, "full_minimap", "map_view");
                                      return true;
                                  }};
    EXPECT_EQ(runAppScript(steps, 600, &done), 0);
    ASSERT_TRUE(done);
    EXPECT_EQ(countColour(minimap, miniZone, kPlayer, 12), 0);
    EXPECT_EQ(countColour(minimap, miniZone, kSighting), 0);
    // The minimap's frame: its orange outline just outside the zone's left edge.
    const sf::Color edge = minimap.getPixel(static_cast<unsigned>(miniZone.left - 1.f),
                                            static_cast<unsigned>(miniZone.top + miniZone.height / 2.f));
    // Orange is tested by the order of its channels and not by an exact colour, so blending with
    // what lies beneath does not matter.
    EXPECT_TRUE(edge.r > 120 && edge.r > edge.g && edge.g > edge.b)
        << int(edge.r) << "," << int(edge.g) << "," << int(edge.b);
    EXPECT_EQ(countColour(fullMap, fullZone, kFullMapPlayer, 10), 0);
    // The full map's own panel fill inside its frame.
    const sf::Color inside = fullMap.getPixel(static_cast<unsigned>(fullZone.left + fullZone.width / 2.f),
                                              static_cast<unsigned>(fullZone.top + fullZone.height / 2.f));
    // The channels are added as int, so the sum cannot wrap. The map image's colour would give 20
    // + 40 + 90 = 150 and fail the limit.
    EXPECT_LT(inside.r + inside.g + inside.b, 120);
}

// Fills a view directly, without an event. The time of receipt is set as well, so a test can tell
// a full reset from one that only empties the points.
KivaMagicEyeView someSightings() {
    KivaMagicEyeView view;
    view.points = {{5, 7}};
    view.receivedAtMs = nowMs();
    return view;
}

TEST_F(MinimapTest, ALoginAndATeleportEndTheSightings) {
    WirePeer peer;
    peer.setReply("VR", PeerReply::ofText(worldReplyText("", "P201:Hero:1001:86:63:100:100") + "\r\n"));
    bool done = false;
    std::vector<AppStep> steps = {[&](KivaApplication& app) {
                                      if (!app.mapImagesReady) return false;
                                      // The sightings are planted before the sign-in, so finding
                                      // them gone once the game is online shows that the login
                                      // ended them.
                                      app.game.magicEye = someSightings();
                                      signInAsHero(app, peer.port());
                                      return true;
                                  },
                                  [](KivaApplication& app) { return app.inGame && isConnected(app.connection); },
                                  [](KivaApplication& app) {
                                      EXPECT_TRUE(app.game.magicEye.points.empty());
                                      // The login has emptied the view, so it is filled again to
                                      // give the teleport something to end.
                                      app.game.magicEye = someSightings();
                                      onMapTeleportDestination(app, {90, 60, 50, false});
                                      EXPECT_TRUE(app.game.magicEye.points.empty());
                                      EXPECT_EQ(app.game.magicEye.receivedAtMs, 0u);
                                      return true;
                                  }};
    EXPECT_EQ(runAppScript(steps, 900, &done), 0);
    EXPECT_TRUE(done);
}

// The built-in side panel (its buttons and the minimap) online.
class MinimapOnline : public DemoRootAppTest {
protected:
    void SetUp() override {
        // The base fixture is set up first, then every reply is in place before a test connects.
        // The default reply answers the requests that have none of their own.
        DemoRootAppTest::SetUp();
        peer.setReply("VR", PeerReply::ofText(worldReplyText("", player(1001, "Hero", 86, 63)) + "\r\n"));
        peer.setReply("ST", PeerReply::ofText(statsReply(150, 50) + "\r\n"));
        peer.setReply("VB", PeerReply::ofText(bagReply(false)));
        peer.setDefaultReply(PeerReply::ofText("OK\r\n"));
    }
    WirePeer peer;
};

// The side panel shown so far: its image's drawings and its straight draws.
std::uint64_t sidePanelShows(const KivaApplication& app) {
    std::uint64_t shows = 0;
    // The panel may have several cache entries, so all keys starting with "side_panel:" are summed
    // and empty entries skipped. Counting both kinds of drawing makes the sum grow whichever way
    // the panel was shown.
    for (const auto& [key, entry] : app.runtime.surfaceCache)
        if (entry && key.rfind("side_panel:", 0) == 0) shows += entry->renderCount + entry->directCount;
    return shows;
}

// Two claims are checked in one run. New gold and a new bag must leave the panel's image alone,
// and then one step east must redraw it in each frame in which the figure moves. Counters are read
// just before each change, so only later draws count.
TEST_F(MinimapOnline, TheSidePanelFollowsThePlayersStepsAndNotTheStatsOrTheBag) {
    // The gold the panel does not show.
    std::string spent = statsReply(150, 50);
    // Only the gold changes, and the text keeps its length. The reply must contain ":999:", as
    // replace throws when find comes back with npos.
    spent.replace(spent.find(":999:"), 5, ":998:");
    std::uint64_t draws = 0, shows = 0;
    // The -1 cannot pass for a result: the final check for 0 holds only if the comparison really
    // ran.
    int bagsShown = 0, quietFrames = 0, stepFrames = 0, unshownSteps = 0, differing = -1, moved = 0;
    float drawnX = 0.f;
    bool follows = false;
    sf::Image before, cached, direct;
    // Used three times, so that counters and pictures are taken only when the refreshes and images
    // have come to rest and the panel has been drawn at least once.
    const auto settled = [](KivaApplication& app) {
        return app.inGame && isConnected(app.connection) && app.world.stats && refreshesShown(app) &&
               imagesSettled(app) && imageDraws(app, "side_panel") > 0;
    };
    bool finished = false;
    runAppScript({signInWithViewStep(peer.port()), settled,
                  [&](KivaApplication& app) {
                      const KivaUiWindowDefinition* panel = findWindowDefinition(app.runtime, "side_panel");
                      follows = panel && windowFollowsDigests(app.runtime.zoneKinds, *panel);
                      draws = imageDraws(app, "side_panel");
                      bagsShown = app.game.commandState.bagShownCount;
                      // Both replies are changed before the refresh is asked for, otherwise it
                      // could still fetch the old ones.
                      peer.setReply("ST", PeerReply::ofText(spent + "\r\n"));
                      peer.setReply("VB", PeerReply::ofText(bagReply(true)));
                      refreshBagAndStatsSoon(app.game);
                      return true;
                  },
                  [&](KivaApplication& app) {
                      // The replies' frame and the ones after it leave the panel's image as it was.
                      if (!app.world.stats || app.world.stats->values[kStatGold] != 998 ||
                          app.game.commandState.bagShownCount <= bagsShown || !refreshesShown(app))
                          return false;
                      // Checked from the first frame that has both the new gold and a newer bag,
                      // and for five such frames, so a late redraw is caught too.
                      EXPECT_EQ(imageDraws(app, "side_panel"), draws) << "frame " << quietFrames;
                      return ++quietFrames >= 5;
                  },
                  settled,
                  [&](KivaApplication& app) {
                      before = screenshot(app, "side_panel_before_step.png");
                      // The server's world moves Hero to 87 before the key is pressed, so its
                      // answer agrees with the step.
                      peer.setReply("VR", PeerReply::ofText(worldReplyText("", player(1001, "Hero", 87, 63)) + "\r\n"));
                      // Both baselines are read after the screenshot and before the key press,
                      // which leaves draws made for the picture out of the count.
                      drawnX = app.world.walk.drawX;
                      shows = sidePanelShows(app);
                      pressKey(app, sf::Keyboard::Right);
                      return true;
                  },
                  [&](KivaApplication& app) {
                      // Every frame the figure moved in shows the panel drawn anew.
                      const KivaLocalWalkState& w = app.world.walk;
                      if (w.drawX != drawnX) {
                          ++stepFrames;
                          if (sidePanelShows(app) == shows) ++unshownSteps;
                      }
                      // The baselines move on every frame, so each is judged against the one just
                      // before it and one redraw cannot cover for several moving frames.
                      drawnX = w.drawX;
                      shows = sidePanelShows(app);
                      // Reaching the tile is not enough; the figure must also have stopped, or the
                      // pictures would catch it between tiles.
                      return w.tileX == 87 && !w.moving;
                  },
                  settled,
                  [&](KivaApplication& app) {
                      cached = screenshot(app, "side_panel_after_step_cached.png");
                      // Turned off only after the cached picture is taken, so the next step's
                      // picture shows the same state drawn straight. That step turns the cache on
                      // again.
                      setUiSurfaceDrawCache(false);
                      return true;
                  },
                  [&](KivaApplication& app) {
                      direct = screenshot(app, "side_panel_after_step_direct.png");
                      setUiSurfaceDrawCache(true);
                      differing = differingZonePixels(app, cached, direct, {{"side_panel", "minimap"}});
                      moved = differingZonePixels(app, before, cached, {{"side_panel", "minimap"}});
                      return true;
                  }},
                 1500, &finished);
    ASSERT_TRUE(finished);
    EXPECT_TRUE(follows);
    // With no moving frame seen, the count of unshown steps would be 0 without proving anything.
    EXPECT_GT(stepFrames, 1);
    EXPECT_EQ(unshownSteps, 0);
    // The image shows the step as the panel drawn straight does.
    EXPECT_EQ(differing, 0);
    // The same measure finds a difference between before and after the step, so the 0 above is not
    // the result of comparing something that never changes.
    EXPECT_GT(moved, 0);
}

}  // namespace

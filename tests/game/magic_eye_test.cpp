// The magic-eye view without a display: event bodies, the minimap window,
// the move expiry and the spell's words.
#include "render/magic_eye.hpp"
#include "game/events/event_rows.hpp"
#include "game/events/magic_eye_timer.hpp"
#include "game/events/server_events.hpp"
#include "game/game.hpp"
#include "net/reply_parsers.hpp"
#include "world/local_walk_state.hpp"
#include "world/map_file.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Points = std::vector<sf::Vector2i>;

// Checks magic-eye sightings on plain values, with no map image loaded. Event bodies are parsed
// into points, the minimap window is computed from map size, image size and player position, and a
// view is armed by the first step and emptied once its time is due. The spell's words are then
// expanded from a context that may lack a view or a map. The clock is passed in as milliseconds,
// so no test waits.
TEST(MagicEye, BodiesKeepThePairsBeforeTheFirstBadOne) {
    const struct {
        const char* body;
        Points points;
    } cases[] = {
        {"5:7:79:0", {{5, 7}, {79, 0}}},
        {";;:5:7:;:;79:0", {{5, 7}, {79, 0}}},
        {"5:7;:79:0", {}},          // a y field runs to the next ':'; its ';' rejects it
        {"1:2:x:3:4:5", {{1, 2}}},  // a letter for the second x
        {" 3:  -4", {{3, -4}}},
        {"3:4:", {{3, 4}}},
        {"1:2:3", {{1, 2}}},  // an x without its ':'
        {"2147483647:-2147483648", {{2147483647, -2147483648}}},
        {"2147483648:1", {}},
        {"1:99999999999999999999", {}},
        {"1:+2", {}},
        {"1:2 ", {}},
        {"-:1", {}},
        {"1:", {}},
        {"12", {}},
        {":;:;", {}},
        {"", {}},
    };
    // Separators and blanks before a number are skipped, but a blank after it, a plus sign or a
    // value outside 32 bits spoils the pair. Reading stops there: in "1:2:x:3:4:5" the sound pair
    // 3:4 is not picked up again.
    for (const auto& c : cases) EXPECT_EQ(parseMagicEyePoints(c.body), c.points) << c.body;
}

TEST(MagicEye, ThousandsOfPairsAreAllRead) {
    std::string body;
    for (int i = 0; i < 5000; ++i) body += std::to_string(i) + ":" + std::to_string(-i) + ":";
    const Points points = parseMagicEyePoints(body);
    ASSERT_EQ(points.size(), 5000u);
    // The last pair shows that order is kept and that the body's closing ':' adds no further
    // point.
    EXPECT_EQ(points.back(), sf::Vector2i(4999, -4999));
}

KivaMap mapOf(int width, int height) {
    KivaMap map;
    map.width = width;
    map.height = height;
    return map;
}

TEST(MagicEye, MinimapWindowStaysInsideTheImage) {
    const struct {
        KivaMap map;
        // Image size in pixels, apart from the map's size in tiles. For 800 tiles on 400 pixels, x
        // 400.5 lies at pixel 200, and 40 less gives the left edge 160.
        int tw, th;
        sf::Vector2f player;
        sf::IntRect viewport;
    } cases[] = {
        {mapOf(400, 400), 400, 400, {10.5f, 10.5f}, {0, 0, 80, 80}},
        {mapOf(400, 400), 400, 400, {200.5f, 200.5f}, {160, 160, 80, 80}},
        {mapOf(400, 400), 400, 400, {399.5f, 399.5f}, {320, 320, 80, 80}},
        {mapOf(400, 400), 400, 400, {-5000.f, 1e30f}, {0, 320, 80, 80}},
        {mapOf(60, 50), 60, 50, {30.5f, 2.5f}, {0, 0, 60, 50}},
        {mapOf(60, 50), 60, 50, {59.5f, 49.5f}, {0, 0, 60, 50}},
        {mapOf(800, 400), 400, 200, {400.5f, 10.5f}, {160, 0, 80, 80}},  // half a pixel a tile
        // Maps 0 or 1 tile wide count as one tile.
        {mapOf(0, 400), 200, 400, {0.5f, 200.5f}, {60, 160, 80, 80}},
        {mapOf(1, 1), 200, 200, {0.5f, 0.5f}, {60, 60, 80, 80}},
        {mapOf(400, 400), 0, 400, {200.5f, 200.5f}, {0, 0, 0, 0}},
    };
    // The window is 80 pixels wide with the player in the middle, then pushed back inside: at
    // 399.5 the left edge would be 359 and is held at 400 - 80 = 320. An image smaller than 80 is
    // shown whole. A position such as 1e30 has to be limited before it becomes an int, as that
    // conversion is undefined out of range.
    for (const auto& c : cases)
        EXPECT_EQ(minimapViewport(c.map, c.tw, c.th, c.player), c.viewport)
            << c.map.width << "x" << c.map.height << " at " << c.player.x << "," << c.player.y;
}

TEST(MagicEye, WithoutAMapImageEventTwentyEmptiesTheView) {
    KivaMap map = mapOf(400, 400);
    KivaMagicEyeView view;
    view.points = {{1, 1}};
    view.receivedAtMs = 5;
    KivaLocalWalkState walk;
    KivaServerEventSinks sinks;
    sinks.magicEye = &view;
    sinks.player = &walk;
    sinks.nowMs = 1000;
    onMagicEyeEvent(sinks, KivaServerEvent{"20", "5:7:80:3"});
    EXPECT_EQ(view.points.size(), 1u);  // no map: the event is left alone
    sinks.map = &map;
    onMagicEyeEvent(sinks, KivaServerEvent{"20", "5:7:80:3"});
    // The body is well formed, but without an image there is nothing to place the points on, so
    // even the old sighting goes.
    EXPECT_TRUE(view.points.empty());
    EXPECT_EQ(view.receivedAtMs, 0u);
    EXPECT_EQ(magicEyeOriginTile(map, {200.5f, 200.5f}), sf::Vector2i(0, 0));
}

KivaMagicEyeView liveView() {
    KivaMagicEyeView view;
    view.points = {{165, 167}, {239, 160}};
    view.receivedAtMs = 500;
    return view;
}

TEST(MagicEye, TheFirstStepArmsTheExpiryOnce) {
    KivaGame game;
    game.magicEye = liveView();
    // The time is in milliseconds and the timeout in seconds: 1000 + 30 x 1000 = 31000.
    startMagicEyeMoveExpiry(game, 1000, 30);
    EXPECT_EQ(game.magicEye.moveExpireAtMs, 31000u);
    // Were the expiry extended, it would now be 50000.
    startMagicEyeMoveExpiry(game, 20000, 30);  // a later step does not extend it
    EXPECT_EQ(game.magicEye.moveExpireAtMs, 31000u);
    expireMagicEyeIfDue(game.magicEye, 30999);
    EXPECT_TRUE(isMagicEyeViewLive(game.magicEye, 30999));
    // The due moment itself already counts as expired, and the view reads as dead before
    // expireMagicEyeIfDue has emptied it.
    EXPECT_FALSE(isMagicEyeViewLive(game.magicEye, 31000));  // past due before the frame's check
    expireMagicEyeIfDue(game.magicEye, 31000);
    EXPECT_TRUE(game.magicEye.points.empty());
    EXPECT_EQ(game.magicEye.moveExpireAtMs, 0u);

    // Nothing to arm on an empty view; a timeout of 0 empties a live one.
    startMagicEyeMoveExpiry(game, 40000, 30);
    EXPECT_EQ(game.magicEye.moveExpireAtMs, 0u);
    game.magicEye = liveView();
    startMagicEyeMoveExpiry(game, 40000, 0);
    EXPECT_TRUE(game.magicEye.points.empty());
    EXPECT_EQ(game.magicEye.receivedAtMs, 0u);

    // The far end of the clock: the sum stays in 64 bits.
    game.magicEye = liveView();
    // The sum is 4294967295000 + 120000, far beyond 32 bits; a narrower step in the calculation
    // would wrap.
    startMagicEyeMoveExpiry(game, 0xFFFFFFFFull * 1000, 120);
    EXPECT_EQ(game.magicEye.moveExpireAtMs, 0xFFFFFFFFull * 1000 + 120000);
}

TEST(MagicEye, TheSpellWordsAreExpandedOnlyWithAView) {
    // Blanks at the ends are ignored, while letter case and the single inner space must match
    // exactly.
    for (const auto& [text, words] : std::vector<std::pair<std::string, bool>>{{"dem vix", true},
                                                                               {" \tdem vix \t", true},
                                                                               {"Dem vix", false},
                                                                               {"dem  vix", false},
                                                                               {"dem vix1", false},
                                                                               {"", false}})
        EXPECT_EQ(isMagicEyeWords(text), words) << "'" << text << "'";

    const KivaMagicEyeView view = liveView();
    const KivaMagicEyeContext noMap{&view, nullptr, {200.5f, 200.5f}};
    // A view without a map still expands the words, with 0:0 as the origin.
    EXPECT_EQ(expandMagicEyeWords(" dem vix ", &noMap), "dem vix0:0");
    EXPECT_EQ(expandMagicEyeWords("dem vixx", &noMap), "dem vixx");
    EXPECT_EQ(expandMagicEyeWords("dem vix", nullptr), "dem vix");
    const KivaMagicEyeContext noView{nullptr, nullptr, {}};
    // A context without a view leaves the words as typed, just as no context does.
    EXPECT_EQ(expandMagicEyeWords("dem vix", &noView), "dem vix");
    EXPECT_EQ(buildMagicEyeWords("hello", noMap), "hello");
}

}  // namespace

/*
 * Checks the questions the frame loop asks of the world: whether a figure walks or fights, whether
 * a tile can be walked to, whether an item slot is empty, and how large the game area is in
 * pixels. The walk tests share a fixture whose context points at the fixture's own members, so a
 * test changes a member and asks again without rebuilding the context.
 */
#include "world/frame_predicates.hpp"

#include "base/settings.hpp"
#include "world/item_instance.hpp"
#include "world/local_walk_state.hpp"
#include "world/map_file.hpp"
#include "world/remote_motion.hpp"
#include "world/world_snapshot.hpp"

#include <gtest/gtest.h>

namespace {

KivaVrEntity at(int id, int x, int y, int step = 0) {
    KivaVrEntity e;
    e.id = id;
    e.tileX = x;
    e.tileY = y;
    e.step = step;
    return e;
}

KivaMap openMap(int w, int h) {
    KivaMap m;
    m.width = w;
    m.height = h;
    // Filled with 0, so no cell blocks until a test marks one. The cast comes first so that the
    // product is computed as size_t and not as int.
    for (auto& layer : m.layers) layer.assign(static_cast<std::size_t>(w) * h, 0);
    return m;
}

TEST(FramePredicates, WalkingAndFightingIgnoreMarkersAndMissingIds) {
    KivaVrEntity marker = at(-1, 1, 1, 1);
    marker.isNpcMarker = true;
    // All three have a step other than 0 and still none counts, so the step alone does not decide.
    EXPECT_FALSE(anyFigureWalking({marker, at(0, 1, 1, 2), at(5, 1, 1, 3)}));
    EXPECT_TRUE(anyFigureWalking({at(5, 1, 1, 0), at(1003, 1, 1, 2)}));

    KivaMotionTable motion;
    EXPECT_FALSE(anyFigureFighting({at(2005, 1, 1)}, motion));
    onAttack(motion, 2005, 0, false, 1);
    EXPECT_TRUE(anyFigureFighting({at(2005, 1, 1)}, motion));
    // Half a second is long enough for the attack to run out.
    tickRemoteMotion(motion, 0.5f, kMotionStepSeconds);
    EXPECT_FALSE(anyFigureFighting({at(2005, 1, 1)}, motion));
    // Being attacked counts as fighting too, even for a figure that has not struck itself.
    findOrInsert(motion, 1003).attackedBy = 2005;
    EXPECT_TRUE(anyFigureFighting({at(1003, 1, 1)}, motion));
}

// The context stores addresses of the members below, so it is valid only while the fixture lives
// and sees their current values.
struct WalkTargetFixture : ::testing::Test {
    KivaMap map = openMap(20, 20);
    KivaRefusedCellTable refused;
    float now = 10.f;
    KivaVrContext vr;
    KivaLocalWalkState walk;
    KivaWorldSnapshot snapshot;
    KivaMotionTable motion;
    KivaWalkTargetContext ctx;

    void SetUp() override {
        walk.tileX = 5;
        walk.tileY = 5;
        vr.localId = 7;
        ctx = {&map, &refused, &now, &vr, &walk, &snapshot, false, &motion};
    }
};

TEST_F(WalkTargetFixture, MapEdgesBlockedCellsAndRefusedCells) {
    // Cells are stored row by row, x + y * width, so (3, 3) is index 63.
    map.layers[3][3 + 3 * 20] = 1;
    // Refused until time 12 while the clock stands at 10, so the cell still blocks.
    refused[KivaCell{4, 4}] = {12.f};
    refused[KivaCell{6, 6}] = {10.f};  // expires now: no longer blocks
    EXPECT_TRUE(isWalkTargetFree(ctx, 0, 0));
    EXPECT_FALSE(isWalkTargetFree(ctx, -1, 0));
    EXPECT_FALSE(isWalkTargetFree(ctx, 20, 0));
    EXPECT_FALSE(isWalkTargetFree(ctx, 3, 3));
    EXPECT_FALSE(isWalkTargetFree(ctx, 4, 4));
    EXPECT_TRUE(isWalkTargetFree(ctx, 6, 6));
    // Works on a copy so that only the map pointer differs.
    KivaWalkTargetContext noMap = ctx;
    noMap.map = nullptr;
    EXPECT_FALSE(isWalkTargetFree(noMap, 0, 0));
}

TEST_F(WalkTargetFixture, OnlyPlayersAndHighMonstersBlockAndNeverTheLocalPlayer) {
    KivaVrEntity exitMarker = at(-1, 9, 9);
    exitMarker.isExitMarker = true;
    // Snapshot ids of players are the player id plus 1000, so 1007 is the local player, whose id
    // is 7.
    snapshot.entities = {at(500, 1, 1), at(2500, 2, 2), at(1003, 3, 4), at(1007, 8, 8), exitMarker};
    EXPECT_TRUE(isWalkTargetFree(ctx, 1, 1));   // monster below 1000
    EXPECT_FALSE(isWalkTargetFree(ctx, 2, 2));  // monster from 2000
    EXPECT_FALSE(isWalkTargetFree(ctx, 3, 4));  // player
    EXPECT_TRUE(isWalkTargetFree(ctx, 8, 8));   // the local player (id 7)
    EXPECT_TRUE(isWalkTargetFree(ctx, 9, 9));
    // The test records the walk tile in the parse context.
    EXPECT_EQ(vr.tileX, 5);
    EXPECT_EQ(vr.tileY, 5);
}

TEST(FramePredicates, ItemSlotEmptiness) {
    KivaItemInstance empty;
    EXPECT_TRUE(isItemSlotEmpty(empty));
    KivaItemInstance money;
    money.Count = 40;
    money.present[kItemPropCount] = true;
    // Money counts as content here, although unequipToBag treats a money slot as free.
    EXPECT_FALSE(isItemSlotEmpty(money));
    KivaItemInstance sword;
    sword.StdIdx = 3;
    EXPECT_FALSE(isItemSlotEmpty(sword));
}

TEST(FramePredicates, GameAreaSize) {
    // The settings are shared by the whole test program, hence the reset before and after.
    resetSettingsToDefaults();
    applySetting("cell_px", "20");
    applySetting("vissize_x", "12");
    applySetting("vissize_y", "0");
    // The area reaches 12 cells to each side of the middle one: (2 * 12 + 1) * 20 = 500.
    EXPECT_EQ(gameAreaPixelWidth(), 500);
    EXPECT_EQ(gameAreaPixelHeight(), 60);  // 0 counts as 1
    applySetting("cell_px", "30");
    EXPECT_EQ(gameAreaPixelWidth(), 750);
    resetSettingsToDefaults();

    EXPECT_EQ(gameAreaPixelExtent(0, 0.f), 1);  // below one pixel
    EXPECT_EQ(gameAreaPixelExtent(-5, 1.f), 60);
    // Twice two thousand million is beyond an int, so the result is held at INT32_MAX.
    EXPECT_EQ(gameAreaPixelExtent(2000000000, 2.f), INT32_MAX);
}

TEST(FramePredicates, RoundPointTakesHalvesAwayFromZero) {
    EXPECT_EQ(roundPoint(2.5f, -2.5f), std::make_pair(3.f, -3.f));
    EXPECT_EQ(roundPoint(1.49f, -0.4f), std::make_pair(1.f, -0.f));
}

}  // namespace

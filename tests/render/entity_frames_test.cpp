// Figure frame tables, the frame lookup and the anchors figures and effects
// hang on.
#include "base/settings.hpp"
#include "render/effect_anchors.hpp"
#include "render/entity_pass.hpp"
#include "render/figure_frames.hpp"
#include "render/playfield_frame.hpp"
#include "world/figures.hpp"
#include "world/local_walk_state.hpp"
#include "world/remote_motion.hpp"
#include "world/world_snapshot.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

// Checks how a figure's pose, facing and clocks become a cell of a sprite sheet, and where figures
// and effects are placed on the map. The figure tests fill both frame tables, run the lookup and
// compare the returned cell with the expected table entry. The effect tests build a small world
// and ask for positions by entity id, which are then turned into pixel anchors. Settings and
// loaded figures are shared state, so the tests put them back when done.
class FigureFrames : public ::testing::Test {
protected:
    void SetUp() override {
        resetSettingsToDefaults();
        fillPlayerFrameTable(*players);
        fillMonsterFrameTable(*monsters);
    }
    void TearDown() override { resetSettingsToDefaults(); }

    static KivaVrEntity playerEntity(int race, int step = 0, int bow = 0) {
        KivaVrEntity e;
        e.id = 1005;
        e.race = race;
        e.step = step;
        e.bow = bow;
        return e;
    }
    // The default timer of -1 means no attack is running; 0 already counts as the first moment of
    // one.
    KivaFigureFrame lookup(const KivaVrEntity& e, int facing, int pose, float progress, float time, float timer = -1.f,
                           bool bow = false) const {
        return selectFigureFrame(e, facing, pose, progress, time, players->data(), monsters->data(), timer, bow);
    }
    // The monster table's entry of the frame's cell (each cell is there once).
    int entryOf(const KivaFigureFrame& f) const {
        for (int i = 0; i < kMonsterFrameCount; ++i) {
            const KivaFigureFrameRect& r = (*monsters)[static_cast<std::size_t>(i)];
            if (r.sheet == f.rect.sheet && r.x == f.rect.x && r.y == f.rect.y) return i;
        }
        // No entry holds this cell, so a wrong frame shows up as a failed comparison with -1.
        return -1;
    }
    // The tables are large arrays, so they are kept on the heap and not inside the test object.
    std::unique_ptr<KivaPlayerFrameTable> players = std::make_unique<KivaPlayerFrameTable>();
    std::unique_ptr<KivaMonsterFrameTable> monsters = std::make_unique<KivaMonsterFrameTable>();
};

TEST_F(FigureFrames, TablesHoldTheSheetCellsOfEachPoseBlock) {
    struct Cell {
        bool monster;
        int entry, sheet, x, y;
    };
    // Cells follow each other eight to a row and 64 to a sheet. Monster entry 0 starts at row 4 of
    // sheet 2, so entry 31 is column 7 of row 7, at (420, 420), and entry 32 opens sheet 3. Player
    // blocks are 480 entries long: 6 figures, 8 facings, 10 steps.
    const Cell cells[] = {
        {true, 0, 2, 0, 240},       {true, 31, 2, 420, 420},  {true, 32, 3, 0, 0},       {true, 79, 3, 420, 300},
        {true, 80, 1, 0, 120},      {true, 128, 2, 0, 0},     {true, 160, 0, 0, 0},      {true, 239, 1, 420, 60},
        {false, 0, 0, 0, 0},        {false, 64, 1, 0, 0},     {false, 480, 1, 0, 120},   {false, 959, 2, 420, 180},
        {false, 1440, 3, 0, 360},   {false, 1920, 5, 0, 0},   {false, 2399, 6, 420, 60}, {false, 2400, 6, 0, 120},
        {false, 2879, 7, 420, 180}, {false, 2893, 8, 60, 60},  // seated figure 1 facing 5
        {false, 2927, 8, 180, 60},
    };
    for (const Cell& c : cells) {
        const KivaFigureFrameRect& r = c.monster ? (*monsters)[c.entry] : (*players)[c.entry];
        SCOPED_TRACE(std::string(c.monster ? "monster " : "player ") + std::to_string(c.entry));
        EXPECT_EQ(r.sheet, c.sheet);
        EXPECT_EQ(r.x, c.x);
        EXPECT_EQ(r.y, c.y);
        EXPECT_EQ(r.width, 60);
        EXPECT_EQ(r.height, 60);
    }
    // Every figure's run shows the same cells.
    for (int i = 0; i < 80; ++i) EXPECT_EQ((*players)[1920 + 5 * 80 + i].y, (*players)[1920 + i].y);
}

TEST_F(FigureFrames, TheLookupPicksPoseBlockAndStep) {
    struct Case {
        const char* name;
        KivaVrEntity entity;
        int facing, pose;
        float progress, time, timer;
        int entry;
        float heightOffset;
    };
    // A figure's run in a block is 8 facings of 10 steps, so figure 1 starts 80 entries in.
    const int f1 = 80;  // race 1 is player figure 1
    // An expected entry is block + figure * 80 + facing * 10 + step. The blocks used are 0
    // walking, 480 standing, 960 fighting, 1440 walking with a bow and 1920 standing with one.
    // Seated figures have one frame a facing: 2880 + 8 * 1 + 5 = 2893. Standing advances every 0.1
    // s, so 1.35 s is step 13, which wraps to 3, and -0.25 s rounds down to -3, which wraps to 7.
    // An attack step lasts 0.05 s and stops at 9 instead of wrapping.
    const Case cases[] = {
        {"seated figure 1 facing 5", playerEntity(1), 5, 3, 0.f, 0.f, -1.f, 2893, 1.f},
        {"bow standing facing 2 at 1.35 s", playerEntity(1, 0, 1), 2, 0, 0.f, 1.35f, -1.f, 1920 + f1 + 23, 0.f},
        {"attack timer 0.26 is step 5", playerEntity(1), 0, 0, 0.f, 0.f, 0.26f, 960 + f1 + 5, 0.f},
        {"attack timer 0.5 is step 9", playerEntity(1), 0, 0, 0.f, 0.f, 0.5f, 960 + f1 + 9, 0.f},
        {"attack timer 0 still fights", playerEntity(1), 0, 0, 0.f, 0.f, 0.f, 960 + f1, 0.f},
        {"a moving figure never fights", playerEntity(1, 1), 0, 1, 0.22f, 0.f, 0.26f, f1 + 5, 0.f},
        {"a seated figure never fights", playerEntity(1, 3), 0, 3, 0.f, 0.f, 0.26f, 2880 + 8, 1.f},
        {"walk progress 0.22 is step 5", playerEntity(1), 0, 1, 0.22f, 0.f, -1.f, f1 + 5, 0.f},
        {"walk progress 0.44 wraps to 0", playerEntity(1), 0, 2, 0.44f, 0.f, -1.f, f1, 0.f},
        {"negative progress is step 0", playerEntity(1), 0, 1, -3.f, 0.f, -1.f, f1, 0.f},
        {"facing 9 draws as 7", playerEntity(1), 9, 0, 0.f, 0.f, -1.f, 480 + f1 + 70, 0.f},
        {"facing -1 draws as 0", playerEntity(1), -1, 0, 0.f, 0.f, -1.f, 480 + f1, 0.f},
        {"a negative clock keeps the loop", playerEntity(1), 0, 0, 0.f, -0.25f, -1.f, 480 + f1 + 7, 0.f},
        {"female figure 4 walks with a bow", playerEntity(15, 0, 1), 1, 1, 0.f, 0.f, -1.f, 1440 + 320 + 10, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const KivaFigureFrame f = lookup(c.entity, c.facing, c.pose, c.progress, c.time, c.timer);
        EXPECT_FALSE(f.monster);
        EXPECT_EQ(f.sheetCount, 9);
        // Every figure's run holds the same cells: the figure number tells them apart.
        const KivaFigureFrameRect& want = (*players)[static_cast<std::size_t>(c.entry)];
        // Race 1 maps to figure 1 and race 15 to figure 4. A wrong figure would pass the cell
        // checks below, so its number is compared by itself.
        EXPECT_EQ(f.figure, c.entity.race == 15 ? 4 : 1);
        EXPECT_EQ(f.rect.sheet, want.sheet);
        EXPECT_EQ(f.rect.x, want.x);
        EXPECT_EQ(f.rect.y, want.y);
        EXPECT_EQ(f.heightOffset, c.heightOffset);
    }
}

TEST_F(FigureFrames, StepsOutsideTheRangeAreClampedInTheFrameNumber) {
    // Both parts are clamped before they are combined: facing 9 becomes 7 and step 12 becomes 9,
    // giving 7 * 10 + 9 = 79.
    EXPECT_EQ(figureFrameIndex(9, 12), 79);
    EXPECT_EQ(figureFrameIndex(-1, -4), 0);
    EXPECT_EQ(figureFrameIndex(3, 4), 34);
}

TEST_F(FigureFrames, MonstersUseTheirTableAndSkipTheLastStandFrameWhenAsked) {
    tavri::test::TempDir root;
    const auto folder = root.path() / "tga" / "figures" / "figures_complete_monsters";
    std::filesystem::create_directories(folder);
    // The files hold no image data; their names are enough for the two figures to be known as
    // monsters.
    for (const char* name : {"0_0.png", "4_0.png"}) std::ofstream(folder / name) << "x";
    loadFigures(root.path());  // monster figure 0 is race 4, figure 4 race 8
    KivaVrEntity zombie = playerEntity(4);
    zombie.id = 12;
    struct Case {
        const char* name;
        int pose;
        float progress, time, timer;
        int entry;
    };
    // Monsters have 80 entries a pose, from 0 for walking, 80 for standing and 160 for fighting.
    // Facing 2 adds 20; 0.3 s of standing adds step 3 and an attack timer of 0.26 adds step 5.
    // There is no seated block, hence the standing frame and a height offset of 0.
    const Case cases[] = {
        {"standing", 0, 0.f, 0.3f, -1.f, 80 + 23},
        {"seated pose shows standing", 3, 0.f, 0.3f, -1.f, 80 + 23},
        {"fighting", 0, 0.f, 0.f, 0.26f, 160 + 25},
        {"walking", 1, 0.22f, 0.f, -1.f, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const KivaFigureFrame f = lookup(zombie, 2, c.pose, c.progress, c.time, c.timer);
        EXPECT_TRUE(f.monster);
        EXPECT_EQ(f.sheetCount, 4);
        EXPECT_EQ(f.heightOffset, 0.f);
        EXPECT_EQ(entryOf(f), c.entry);
    }
    KivaVrEntity troll = zombie;
    troll.race = 8;
    applySetting("monster_stand_skip_last_frame", "0");
    // 0.95 s is step 9, the last one: 80 + 1 * 10 + 9.
    EXPECT_EQ(entryOf(lookup(troll, 1, 0, 0.f, 0.95f)), 80 + 19);
    applySetting("monster_stand_skip_last_frame", "1");
    // With the setting on, facing 1 of this figure shows step 8 in place of 9, while facing 2
    // below keeps its step 9.
    EXPECT_EQ(entryOf(lookup(troll, 1, 0, 0.f, 0.95f)), 80 + 18);
    EXPECT_EQ(entryOf(lookup(troll, 2, 0, 0.f, 0.95f)), 80 + 29);
    EXPECT_EQ(skipLastStandFrame(7, 1, 9), 9);
    // A folder that does not exist leaves no monster figures loaded, so later tests do not inherit
    // these two.
    loadFigures(root.path() / "none");
}

TEST_F(FigureFrames, AnchorsPlaceTheSpriteOnTheTileAndTheHeadAboveIt) {
    const KivaFigureAnchors a = figureTileAnchors(7.f, 11.f, 0.f);
    // The 60 pixel sprite is centred on its 20 pixel cell: tile 7 spans 140 to 160 and the sprite
    // 120 to 180. Its top, 40 above the tile's, puts both bottom edges at 240.
    EXPECT_FLOAT_EQ(a.spriteLeft, 20.f * 7 - 20.f);
    EXPECT_FLOAT_EQ(a.spriteTop, 20.f * 11 - 40.f);
    EXPECT_FLOAT_EQ(a.headX, 20.f * 7 + 10.f);
    EXPECT_FLOAT_EQ(a.headY, 20.f * 11 - 34.f);
    const KivaFigureAnchors seated = figureTileAnchors(7.f, 11.f, 1.f);
    // A height offset of 1 moves the sprite and the head anchor down by one whole cell.
    EXPECT_FLOAT_EQ(seated.spriteTop, a.spriteTop + 20.f);
    EXPECT_FLOAT_EQ(seated.headY, a.headY + 20.f);
}

// Effect anchors around entities found by id.
class EffectAnchors : public ::testing::Test {
protected:
    void SetUp() override {
        resetSettingsToDefaults();
        walk.drawX = 50.5f;
        walk.drawY = 40.5f;
        // The context keeps pointers to the members, so entities added later in a test are found
        // without building it again.
        context = {&world, &motion, &walk, 1001, nullptr};
    }
    void TearDown() override { resetSettingsToDefaults(); }
    void addEntity(int id, int x, int y, int step = 0) {
        KivaVrEntity e;
        e.id = id;
        e.tileX = x;
        e.tileY = y;
        e.step = step;
        world.entities.push_back(e);
    }
    KivaWorldSnapshot world;
    KivaMotionTable motion;
    KivaLocalWalkState walk;
    KivaEffectPositionContext context;
};

TEST_F(EffectAnchors, PositionsComeFromTheWalkTheListsOrTheMotionRecords) {
    applySetting("vissize_x", "10");
    applySetting("vissize_y", "10");
    addEntity(7, 52, 41, 3);
    // Just outside the range of 10 set above, counted from the local player's column 50.
    addEntity(8, 61, 40);  // 11 columns away
    // Id 9 exists in the previous list alone, as a copy of entity 7 under another id.
    world.previousEntities.push_back(world.entities[0]);
    world.previousEntities.back().id = 9;
    KivaMotionRecord& r = findOrInsert(motion, 77);
    r.present = true;
    r.drawX = 45.5f;
    r.drawY = 39.f;

    // The local player through its walk state, also without a record.
    auto local = findEffectEntityPosition(1, context);
    ASSERT_TRUE(local);
    EXPECT_FLOAT_EQ(local->x, 50.f);
    EXPECT_FLOAT_EQ(local->y, 40.f);
    auto seated = findEffectEntityPosition(7, context);
    ASSERT_TRUE(seated);
    EXPECT_EQ(seated->sitting, 1);
    EXPECT_FALSE(findEffectEntityPosition(8, context));
    EXPECT_TRUE(findEffectEntityPosition(9, context));
    auto moving = findEffectEntityPosition(77, context);
    ASSERT_TRUE(moving);
    // A motion record's position is passed on as it is, without the half tile taken off the walk
    // state's.
    EXPECT_FLOAT_EQ(moving->x, 45.5f);
    EXPECT_FALSE(findEffectEntityPosition(0, context));
    KivaEffectPositionContext partial = context;
    partial.walk = nullptr;
    // Without a walk state nothing is found, even an entity that is in the list.
    EXPECT_FALSE(findEffectEntityPosition(7, partial));

    // The answer tells where the target was found: "yes" for the current list, "backup" for the
    // previous one. It is "no" out of range, and also for an effect that goes by facing and has no
    // target.
    EXPECT_EQ(effectTargetState(KivaCombatTo::target_cell, 7, context), "yes");
    EXPECT_EQ(effectTargetState(KivaCombatTo::target_cell, 9, context), "backup");
    EXPECT_EQ(effectTargetState(KivaCombatTo::facing, 7, context), "no");
    EXPECT_EQ(effectTargetState(KivaCombatTo::target_cell, 8, context), "no");
}

TEST_F(EffectAnchors, FigureCentresCastPointsAndMonsterEffectTargets) {
    const sf::Vector2f tile = tileCenterPixels(3.f, 4.f);
    EXPECT_EQ(figureCenterPixels(3.f, 4.f, 1), tile);
    // The last argument is the sitting flag: a standing figure's centre lies 20 pixels above its
    // tile's centre, a seated one's on it. The cast point is 8 pixels higher in both cases.
    EXPECT_EQ(figureCenterPixels(3.f, 4.f, 0), tile - sf::Vector2f(0.f, 20.f));
    EXPECT_EQ(castEffectAnchor(3.f, 4.f, 0), tile - sf::Vector2f(0.f, 28.f));
    EXPECT_EQ(castEffectAnchor(3.f, 4.f, 1), tile - sf::Vector2f(0.f, 8.f));

    // The last value marks a monster shown as an effect. It is aimed at on its tile centre,
    // without the 20 pixels a standing figure adds.
    KivaEffectEntityPosition monster{3.f, 4.f, 0, true};
    EXPECT_EQ(targetAnchor(KivaCombatTo::target_figure_center, monster), tile);
    EXPECT_EQ(casterAnchor(KivaCombatFrom::figure_center, monster), tile);
    // These two kinds aim at no entity, so there is no anchor to return.
    EXPECT_FALSE(targetAnchor(KivaCombatTo::facing, monster));
    EXPECT_FALSE(targetAnchor(KivaCombatTo::none, monster));
    EXPECT_EQ(targetAnchorPixels(9, 3.f, 4.f, 0), tile);
    EXPECT_EQ(casterAnchorPixels(KivaCombatFrom::caster_cell, 3.f, 4.f, 0), tile);
    // A monster with effect 3 and a particle shows as particles when no
    // effects are given.
    addEntity(30, 50, 40);
    world.entities.back().effect = 3;
    world.entities.back().particle = 2;
    auto p = findEffectEntityPosition(30, context);
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->monsterEffect);
}

TEST(EntityPassRules, BarKindsAndAttackFrames) {
    KivaPlayfieldDrawContext c;
    c.attackTargetId = 12;
    c.selectedTargetId = 13;
    EXPECT_EQ(entityBarKind(c, 12), 2);
    EXPECT_EQ(entityBarKind(c, 13), 1);
    EXPECT_EQ(entityBarKind(c, 14), 0);
    c.selectedTargetId = 12;
    // When one entity is both the attacked and the selected target, the attacked kind wins.
    EXPECT_EQ(entityBarKind(c, 12), 2);
    c.attackTargetId = -1;
    // -1 stands for no target, so an entity whose id is -1 must not match it.
    EXPECT_EQ(entityBarKind(c, -1), 0);

    KivaMotionRecord r;
    // A frame lasts 0.05 s, so 0.21 falls in frame 4. At 0.5 the attack is over and -1 comes back,
    // whereas the figure lookup holds step 9 there.
    const std::pair<float, int> frames[] = {{-1.f, -1}, {0.f, 0}, {0.21f, 4}, {0.26f, 5}, {0.49f, 9}, {0.5f, -1}};
    for (const auto& [timer, frame] : frames) {
        r.attackTimer = timer;
        EXPECT_EQ(attackFrameIndex(r), frame) << timer;
    }
}

}  // namespace

// The entity pass drawn into a real render texture: bars, name tags and
// markers, bow shots, the local figure from its sheet, and entities far
// off the map.
#include "base/colour_table.hpp"
#include "base/localisation.hpp"
#include "base/settings.hpp"
#include "platform/atomic_file.hpp"
#include "render/camera.hpp"
#include "render/entity_pass.hpp"
#include "render/figure_frames.hpp"
#include "render/floating_texts.hpp"
#include "widgets/label_batch.hpp"
#include "render/playfield_frame.hpp"
#include "world/figures.hpp"
#include "world/local_walk_state.hpp"
#include "world/remote_motion.hpp"
#include "world/texture_store.hpp"
#include "world/world_snapshot.hpp"
#include "support/demo_root.hpp"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

using namespace tavri::test;

namespace {

const sf::Color kBlack(0, 0, 0, 255);

// One demo root for the whole file: fonts and figure sheets.
const TempDir& demoRoot() {
    static const std::unique_ptr<TempDir> root = makeDemoRoot();
    return *root;
}

const sf::Font& demoFont() {
    static sf::Font font;
    static const bool loaded =
        font.loadFromFile((demoRoot().path() / "tga" / "menuimg" / "fonts" / "DejaVuSans.ttf").string());
    EXPECT_TRUE(loaded);
    return font;
}

class EntityPassDraw : public ::testing::Test {
protected:
    void SetUp() override {
        resetSettingsToDefaults();
        ASSERT_TRUE(texture.create(400, 300));
        fillPlayerFrameTable(*players);
        fillMonsterFrameTable(*monsters);
        walk.drawX = 10.5f;
        walk.drawY = 10.5f;
        resetViewState(camera, 10, 10, getVisSizeX(), getVisSizeY());
        c.target = &texture;
        c.world = &world;
        c.motion = &motion;
        c.localWalk = &walk;
        c.camera = &camera;
        c.figureFrames = players->data();
        c.monsterFrames = monsters->data();
        c.font = &demoFont();
        c.fontReady = true;
    }
    void TearDown() override { resetSettingsToDefaults(); }

    // What `draw` leaves on a black texture.
    sf::Image render(const std::function<void()>& draw) {
        texture.clear(kBlack);
        anchors.clear();
        draw();
        texture.display();
        return texture.getTexture().copyToImage();
    }
    // What `draw` leaves with the pass gathering into `batch`, flushed at the end.
    sf::Image renderGathered(KivaLabelBatch& batch, const std::function<void(KivaPlayfieldDrawContext&)>& draw) {
        batch.target = &texture;
        batch.font = c.font;
        KivaPlayfieldDrawContext gathered = c;
        gathered.labelBatch = &batch;
        return render([&] {
            draw(gathered);
            flushLabelBatch(batch);
        });
    }
    static bool same(const sf::Image& a, const sf::Image& b) {
        return a.getSize() == b.getSize() &&
               std::equal(a.getPixelsPtr(), a.getPixelsPtr() + a.getSize().x * a.getSize().y * 4, b.getPixelsPtr());
    }
    static int countColour(const sf::Image& image, sf::Color colour) {
        int n = 0;
        for (unsigned y = 0; y < image.getSize().y; ++y)
            for (unsigned x = 0; x < image.getSize().x; ++x) n += image.getPixel(x, y) == colour ? 1 : 0;
        return n;
    }
    KivaVrEntity& addEntity(int id, const char* name, int x, int y, int hp = 50, int maxHp = 100) {
        KivaVrEntity e;
        e.id = id;
        e.name = name;
        e.tileX = x;
        e.tileY = y;
        e.hp = hp;
        e.maxHp = maxHp;
        world.entities.push_back(e);
        return world.entities.back();
    }

    sf::RenderTexture texture;
    std::unique_ptr<KivaPlayerFrameTable> players = std::make_unique<KivaPlayerFrameTable>();
    std::unique_ptr<KivaMonsterFrameTable> monsters = std::make_unique<KivaMonsterFrameTable>();
    KivaWorldSnapshot world;
    KivaMotionTable motion;
    KivaLocalWalkState walk;
    KivaCamera camera;
    KivaPlayfieldDrawContext c;
    KivaLabelAnchors anchors;
};

TEST_F(EntityPassDraw, BarsFillInTheirKindsColourAndKindTwoIsOutlined) {
    struct Case {
        int kind;
        sf::Color fill;
        bool outlined;
    };
    const Case cases[] = {{0, {220, 30, 30}, false}, {1, {120, 255, 100}, false}, {2, {255, 60, 40}, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.kind);
        float above = 0.f;
        const sf::Image image = render([&] { above = drawHpBar(c, 100.f, 100.f, 30, 60, k.kind); });
        EXPECT_EQ(above, 95.f);
        // Half full: 25 pixels of fill from x 75, the background after it.
        EXPECT_EQ(image.getPixel(75, 97), k.fill);
        EXPECT_EQ(image.getPixel(99, 99), k.fill);
        EXPECT_NE(image.getPixel(100, 98), k.fill);
        EXPECT_EQ(image.getPixel(74, 98) == sf::Color(255, 220, 80), k.outlined);
        EXPECT_EQ(image.getPixel(125, 98) == sf::Color(255, 220, 80), k.outlined);
    }
    // More hit points than the maximum stay inside the bar; none of none draws nothing.
    const sf::Image over = render([&] { drawHpBar(c, 100.f, 100.f, 500, 60, 0); });
    EXPECT_EQ(over.getPixel(124, 98), sf::Color(220, 30, 30));
    EXPECT_EQ(over.getPixel(126, 98), kBlack);
    float y = 0.f;
    const sf::Image none = render([&] { y = drawHpBar(c, 100.f, 100.f, 0, 0, 2); });
    EXPECT_EQ(y, 100.f);
    EXPECT_EQ(countColour(none, kBlack), 400 * 300);
}

TEST_F(EntityPassDraw, NameTagsFollowTheDisplayFlagsAndHideEmptyGuilds) {
    const auto tag = [&](std::string_view name, std::string_view guild, int id, int hp = 0, int maxHp = 0) {
        return render([&] { drawNameTag(c, anchors, name, guild, id, 200.f, 150.f, hp, maxHp, entityBarKind(c, id)); });
    };
    const sf::Image plain = tag("Rat", "", 12);
    EXPECT_FALSE(same(plain, tag("", "", 12)));
    ASSERT_EQ(anchors.size(), 1u);
    EXPECT_TRUE(same(tag("Rat", " 0 ", 12), plain));
    EXPECT_TRUE(same(tag("Rat", "0", 12), plain));
    EXPECT_FALSE(same(tag("Rat", "Wolves", 12), plain));
    c.showGuildNames = false;
    EXPECT_TRUE(same(tag("Rat", "Wolves", 12), plain));

    // Without player names a player shows no name; a monster still does.
    c.showPlayerNames = false;
    const sf::Image blank = tag("", "", 12);
    EXPECT_TRUE(same(tag("Ally", "", 1005), blank));
    EXPECT_TRUE(same(tag("Hero", "", 0), blank));  // the local player offline
    EXPECT_TRUE(same(tag("Rat", "", 12), plain));

    // A named monster's bar shows only for a target or with show_all_hp.
    c.showAllHp = false;
    EXPECT_EQ(countColour(tag("Rat", "", 12, 50, 100), sf::Color(220, 30, 30)), 0);
    c.attackTargetId = 12;
    EXPECT_GT(countColour(tag("Rat", "", 12, 50, 100), sf::Color(255, 60, 40)), 0);
}

TEST_F(EntityPassDraw, MarkersShowTheirTextsAndAnUnnamedMonsterItsBar) {
    const TempDir lang;
    std::filesystem::create_directories(languageFolder(lang.path()));
    ASSERT_TRUE(
        writeFileAtomic(languageFolder(lang.path()) / "en.lang", "game.map.exit=Way out\ngame.map.npc=Trader\n"));
    reloadLanguages(lang.path());
    setUiLanguage(1);
    struct Case {
        const char* name;
        bool npc;
        const char* markerName;
        const char* shown;
    };
    const Case cases[] = {{"exit named Exit", false, "Exit", "Way out"},
                          {"exit without a name", false, "", "Way out"},
                          {"exit with its own name", false, "North gate", "North gate"},
                          {"npc", true, "Smith", "Trader"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        world.entities.clear();
        KivaVrEntity& m = addEntity(-1, k.markerName, 5, 5, 0, 0);
        m.isExitMarker = !k.npc;
        m.isNpcMarker = k.npc;
        const sf::Image marker = render([&] { drawEntityPass(c, anchors, false, true); });
        EXPECT_TRUE(anchors.empty());
        // The name's text in bold, its bottom centre on the marker's point,
        // over its shadow a pixel down and right.
        const sf::Image expected = render([&] {
            sf::Text label(sf::String::fromUtf8(k.shown, k.shown + std::strlen(k.shown)), *c.font, 14);
            label.setStyle(sf::Text::Bold);
            const sf::FloatRect b = label.getLocalBounds();
            label.setOrigin(std::round(b.left + b.width * 0.5f), std::round(b.top + b.height));
            label.setFillColor(kivaColour("playfield.text_shadow"));
            label.setPosition(111.f, 106.f);
            c.target->draw(label);
            label.setFillColor(sf::Color(100, 255, 120));
            label.setPosition(110.f, 105.f);
            c.target->draw(label);
        });
        EXPECT_TRUE(same(marker, expected));
        EXPECT_EQ(countColour(render([&] { drawEntityPass(c, anchors, true, false); }), kBlack), 400 * 300);
    }
    reloadLanguages(demoRoot().path());

    // No name: the bar alone, always, with its anchor above it.
    world.entities.clear();
    addEntity(12, " ", 5, 5, 0, 0);
    c.showAllHp = false;
    const sf::Image bar = render([&] { drawEntityPass(c, anchors, true, true); });
    const sf::Color back = bar.getPixel(85, 63);  // 0 of an unknown maximum: the background only
    EXPECT_TRUE(back != kBlack && back.r <= 20 && back.r == back.g && back.g == back.b);
    EXPECT_EQ(bar.getPixel(84, 63), kBlack);
    ASSERT_EQ(anchors.size(), 1u);
    EXPECT_EQ(anchors[0].entityId, 12);
    EXPECT_EQ(anchors[0].x, 110.f);
    EXPECT_EQ(anchors[0].labelTop, 61.f);
}

TEST_F(EntityPassDraw, ABowShotDashRunsFromHalfWayTowardTheTarget) {
    addEntity(5, "Archer", 10, 10);
    addEntity(6, "Rat", 12, 10);
    KivaMotionRecord& archer = findOrInsert(motion, 5);
    archer = {};
    archer.id = 5;
    archer.present = true;
    archer.drawX = 10.f;
    archer.drawY = 10.f;
    KivaMotionRecord& rat = findOrInsert(motion, 6);
    rat = {};
    rat.id = 6;
    rat.present = true;
    rat.drawX = 11.95f;  // the figure centres lie 40 pixels apart: x 210 to 249 on row 190
    rat.drawY = 10.f;
    rat.attackedBy = 5;
    struct Case {
        int kind;
        float timer;
        int first;  // first pixel of the dash; none before it
        sf::Color colour;
    };
    const Case cases[] = {{1, 0.21f, 230, sf::Color::White},
                          {1, 0.36f, 245, sf::Color::White},
                          {2, 0.21f, 230, sf::Color(112, 68, 9)},
                          {1, 0.1f, -1, {}},  // frame 2: not yet
                          {0, 0.21f, -1, {}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.kind) + " at " + std::to_string(k.timer));
        motion.records[6].attackKind = k.kind;
        motion.records[5].attackTimer = k.timer;
        const sf::Image image = render([&] { drawBowShots(c); });
        if (k.first < 0) {
            EXPECT_EQ(countColour(image, kBlack), 400 * 300);
            continue;
        }
        EXPECT_EQ(image.getPixel(static_cast<unsigned>(k.first) - 1, 190), kBlack);
        EXPECT_EQ(image.getPixel(static_cast<unsigned>(k.first), 190), k.colour);
        EXPECT_EQ(image.getPixel(249, 190), k.colour);
        EXPECT_EQ(image.getPixel(250, 190), kBlack);
        EXPECT_EQ(image.getPixel(250, 191), k.colour);  // the second square, one down and right
    }
    // A target absurdly far away draws nothing and does not stall.
    motion.records[6].attackKind = 1;
    motion.records[5].attackTimer = 0.21f;
    motion.records[6].drawX = 2.0e9f;
    EXPECT_EQ(countColour(render([&] { drawBowShots(c); }), kBlack), 400 * 300);
}

TEST_F(EntityPassDraw, AHitSparkShowsOnTheStruckFigureWhileTheAttackerSwings) {
    // Map images 40 (a hit) and 47 (a miss); no figure sheets at all.
    const TempDir root;
    const auto folder = root.path() / "tga" / "mapimg";
    std::filesystem::create_directories(folder);
    sf::Image hit, miss;
    hit.create(60, 60, sf::Color(200, 0, 0));
    miss.create(30, 30, sf::Color(0, 0, 200));
    ASSERT_TRUE(hit.saveToFile((folder / "40.BMP000.png").string()));
    ASSERT_TRUE(miss.saveToFile((folder / "47.BMP000.png").string()));
    KivaTextureStore store;
    initTextureStore(store, root.path());
    c.textures = &store;
    addEntity(5, "Orc", 3, 5);
    addEntity(6, "Rat", 5, 5);
    for (int id : {5, 6}) {
        KivaMotionRecord& r = findOrInsert(motion, id);
        r.id = id;
        r.present = true;
        r.drawX = id == 5 ? 3.f : 5.f;
        r.drawY = 5.f;
    }
    motion.records[6].attackedBy = 5;
    struct Case {
        const char* name;
        float timer;
        bool struck;
        sf::Color colour;  // at the sprite's top-left (80, 60)
        sf::Color beyond;  // at (100, 100)
    };
    const Case cases[] = {{"hit at frame 5", 0.26f, true, {200, 0, 0}, {200, 0, 0}},
                          {"miss at frame 5", 0.26f, false, {0, 0, 200}, kBlack},
                          {"frame 2: not yet", 0.1f, true, kBlack, kBlack},
                          {"frame 8: over", 0.41f, true, kBlack, kBlack}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        motion.records[5].attackTimer = k.timer;
        motion.records[6].attackEventFlag = k.struck;
        const sf::Image image = render([&] { drawEntityPass(c, anchors, true, false); });
        EXPECT_EQ(image.getPixel(80, 60), k.colour);
        EXPECT_EQ(image.getPixel(100, 100), k.beyond);
        EXPECT_EQ(image.getPixel(79, 59), kBlack);
    }
}

TEST_F(EntityPassDraw, TheLocalFigureComesFromItsSheetWithItsNumberClamped) {
    KivaTextureStore store;
    initTextureStore(store, demoRoot().path());
    c.textures = &store;
    // Body colours of the demo's player figures.
    const std::pair<int, sf::Color> cases[] = {
        {1, {50, 90, 200}}, {7, {140, 140, 150}}, {-1, {40, 160, 60}}, {5, {140, 140, 150}}};
    for (const auto& [figure, body] : cases) {
        SCOPED_TRACE(figure);
        walk.figure = figure;
        const sf::Image image = render([&] { drawLocalPlayer(c, anchors, true, false); });
        // The sprite spans (180, 160) to (240, 220); its body is 16 above the tile centre.
        EXPECT_EQ(image.getPixel(204, 198), body);
        EXPECT_EQ(image.getPixel(178, 170), kBlack);
    }
    // Dead: nothing.
    walk.hp = 0;
    EXPECT_EQ(countColour(render([&] { drawLocalPlayer(c, anchors, true, true); }), kBlack), 400 * 300);
}

TEST_F(EntityPassDraw, AWalkingLocalFigureStaysOnTheCameraCentre) {
    KivaTextureStore store;
    initTextureStore(store, demoRoot().path());
    c.textures = &store;
    walk.moving = true;
    beginCameraScroll(camera, 10, 10, 11, 10, getVisSizeX(), getVisSizeY());
    for (int i = 0; i < 5; ++i) cameraTick(camera);  // half a cell: the view is 10 pixels further east
    for (bool online : {false, true}) {
        SCOPED_TRACE(online ? "online" : "offline");
        c.online = online;
        c.localPlayerId = online ? 1001 : 0;
        const sf::Image image = render([&] { drawLocalPlayer(c, anchors, true, true); });
        EXPECT_EQ(image.getPixel(214, 198), sf::Color(50, 90, 200));  // the body 10 pixels east of the walk's tile
        EXPECT_EQ(image.getPixel(184, 170), kBlack);
        ASSERT_EQ(anchors.size(), online ? 1u : 0u);  // offline the id is not known
    }
}

TEST_F(EntityPassDraw, EntitiesAtTheIntegerLimitsOrFarOffDrawNothing) {
    KivaTextureStore store;
    initTextureStore(store, demoRoot().path());
    c.textures = &store;
    addEntity(12, "Rat", INT_MAX, INT_MAX);
    addEntity(13, "", INT_MIN, INT_MIN);
    addEntity(14, "Bat", 100000, -100000);
    addEntity(-1, "Exit", INT_MAX, INT_MIN).isExitMarker = true;
    KivaMotionRecord& r = findOrInsert(motion, 14);
    r.id = 14;
    r.present = true;
    r.drawX = 3.0e38f;
    r.drawY = -3.0e38f;
    r.attackedBy = 12;
    r.attackKind = 1;
    findOrInsert(motion, 12).attackTimer = 0.21f;
    const sf::Image image = render([&] {
        drawEntityPass(c, anchors, true, true);
        drawBowShots(c);
    });
    EXPECT_EQ(countColour(image, kBlack), 400 * 300);
    EXPECT_TRUE(anchors.empty());
}

}  // namespace

namespace {

// A crowd one cell apart, so names and bars lie over the bodies drawn after
// them; gathered labels must leave the very pixels of labels drawn one by one.
TEST_F(EntityPassDraw, GatheredLabelsLeaveThePixelsOfLabelsDrawnOneByOne) {
    KivaTextureStore store;
    initTextureStore(store, demoRoot().path());
    c.textures = &store;
    KivaFloatingTextLayer marks;
    marks.visible.push_back(KivaDamageNumber{1005, 37, 12, 0});
    marks.marked.insert(1009);
    c.floatTexts = &marks;
    const char* const names[] = {"Ash", "Борис Ив", "Kel Tar", "W", "Ольга", "mimi", "Zed Q", "Ярослава"};
    int n = 0;
    for (int y = 6; y <= 11; ++y)
        for (int x = 4; x <= 15; x += 2, ++n) {
            KivaVrEntity& e = addEntity(1000 + n, names[n % 8], x + (y % 2), y, 10 + n * 7, 100);
            e.race = n % 3;
            e.dir = n % 8;
            e.guild = n % 3 == 0 ? "Order" : "";
        }
    c.attackTargetId = 1004;
    c.selectedTargetId = 1011;
    struct Pass {
        const char* what;
        bool bodiesFirst;  // bodies in a pass of their own, then the labels
    };
    for (const Pass pass : {Pass{"figure by figure", false}, Pass{"labels after all bodies", true}}) {
        SCOPED_TRACE(pass.what);
        const auto draw = [&](KivaPlayfieldDrawContext& ctx) {
            if (pass.bodiesFirst) {
                drawEntityPass(ctx, anchors, true, false);
                drawEntityPass(ctx, anchors, false, true);
            } else {
                drawEntityPass(ctx, anchors, true, true);
            }
        };
        const sf::Image oneByOne = render([&] { draw(c); });
        KivaLabelBatch batch;
        const sf::Image batched = renderGathered(batch, draw);
        EXPECT_TRUE(same(oneByOne, batched));
        EXPECT_NE(countColour(batched, kBlack), 400 * 300);
        EXPECT_LT(batch.flushes, static_cast<unsigned>(n));  // labels did gather
    }
}

}  // namespace

namespace {

// Bodies of three races, some see-through, each with its bar, one of them
// struck: gathered by sheet and blend they leave the pixels of bodies drawn
// one by one, a crowd one cell apart (every body over its neighbours and
// their bars) in two thirds of the draws one by one, figures three cells
// apart in a third.
TEST_F(EntityPassDraw, BodiesGatheredBySheetLeaveThePixelsOfBodiesDrawnOneByOne) {
    KivaTextureStore store;
    initTextureStore(store, demoRoot().path());
    c.textures = &store;
    struct Case {
        int step;            // cells between figures
        unsigned mostDraws;  // one by one: a body and two bar boxes a figure
    };
    for (const Case k : {Case{1, 2 * 120}, Case{3, 15}}) {  // 360 and 45 draws one by one
        SCOPED_TRACE(k.step);
        world.entities.clear();
        motion = KivaMotionTable{};
        int n = 0;
        for (int y = 5; y <= 12; y += k.step)
            for (int x = 3; x <= 17; x += k.step, ++n) {
                KivaVrEntity& e = addEntity(1000 + n, "", x, y, 0, 0);
                e.race = (n * 7 / 3) % 3;
                e.dir = n % 8;
                e.effect = n % 5 == 0 ? 1 : 0;
            }
        KivaMotionRecord& struck = findOrInsert(motion, 1002);
        struck.id = 1002;
        struck.present = true;
        struck.drawX = static_cast<float>(world.entities[2].tileX);
        struck.drawY = static_cast<float>(world.entities[2].tileY);
        struck.attackedBy = 1003;
        findOrInsert(motion, 1003).attackTimer = 0.26f;  // the swing's sixth frame: the spark's
        const sf::Image oneByOne = render([&] { drawEntityPass(c, anchors, true, true); });
        KivaLabelBatch batch;
        const sf::Image batched =
            renderGathered(batch, [&](KivaPlayfieldDrawContext& ctx) { drawEntityPass(ctx, anchors, true, true); });
        EXPECT_TRUE(same(oneByOne, batched));
        EXPECT_LT(countColour(batched, kBlack), 400 * 300 * 9 / 10);
        EXPECT_GT(batch.draws, 0u);
        EXPECT_LE(batch.draws, k.mostDraws) << n << " figures";
    }
}

// Bodies overlap where their pictures do, not where their sheet cells do:
// a row of figures two cells apart whose cells overlap but whose drawn
// pixels do not takes one array a sheet, with the pixels of one by one.
TEST_F(EntityPassDraw, BodiesOverlapByTheirDrawnPixelsNotTheirSheetCells) {
    KivaTextureStore store;
    initTextureStore(store, demoRoot().path());
    c.textures = &store;
    for (int n = 0; n < 8; ++n) {
        KivaVrEntity& e = addEntity(1000 + n, "", 2 + 2 * n, 10, 0, 0);
        e.race = n % 2;
        e.dir = 2;
    }
    ASSERT_TRUE(loadFigureSheets(store, figureKindOf(world.entities[0])));
    ASSERT_TRUE(loadFigureSheets(store, figureKindOf(world.entities[1])));
    // What a sheet cell holds is narrower than the cell, and a rectangle over
    // two cells holds what both do; other textures are taken whole.
    const sf::Texture* sheet = figureSheetTexture(store, figureKindOf(world.entities[0]), 0);
    ASSERT_NE(sheet, nullptr);
    const sf::IntRect cell(0, 0, kFigureSheetCell, kFigureSheetCell);
    const sf::IntRect seen = figureSheetDrawnBounds(store, *sheet, cell);
    EXPECT_GT(seen.width, 0);
    EXPECT_LT(seen.width, 40);
    const sf::IntRect next =
        figureSheetDrawnBounds(store, *sheet, {kFigureSheetCell, 0, kFigureSheetCell, kFigureSheetCell});
    const sf::IntRect both = figureSheetDrawnBounds(store, *sheet, {0, 0, 2 * kFigureSheetCell, kFigureSheetCell});
    EXPECT_EQ(both.left, seen.left);
    EXPECT_EQ(both.left + both.width, next.left + next.width);
    sf::Texture other;
    ASSERT_TRUE(other.create(120, 60));
    EXPECT_EQ(figureSheetDrawnBounds(store, other, cell), cell);

    const sf::Image oneByOne = render([&] { drawEntityPass(c, anchors, true, false); });
    KivaLabelBatch batch;
    const sf::Image batched =
        renderGathered(batch, [&](KivaPlayfieldDrawContext& ctx) { drawEntityPass(ctx, anchors, true, false); });
    EXPECT_TRUE(same(oneByOne, batched));
    EXPECT_LT(countColour(batched, kBlack), 400 * 300);
    EXPECT_EQ(batch.draws, 2u);  // the cells overlap: 8 arrays if they counted
}

// Pieces of other textures over what was gathered open arrays after it;
// pieces clear of everything later join the first array of their kind.
TEST_F(EntityPassDraw, ABatchDrawsAPieceOverWhatItCoversAndJoinsArraysItIsClearOf) {
    sf::Image white;
    white.create(8, 8, sf::Color::White);
    sf::Texture sheetA, sheetB;
    ASSERT_TRUE(sheetA.loadFromImage(white));
    ASSERT_TRUE(sheetB.loadFromImage(white));
    const auto sprite = [](const sf::Texture& t, float x, float y, sf::Color colour) {
        sf::Sprite s(t);
        s.setPosition(x, y);
        s.setColor(colour);
        return s;
    };
    struct Piece {
        const sf::Texture* sheet;  // null: a box
        float x, y;
        sf::Color colour;
    };
    const sf::Color red(200, 0, 0), green(0, 200, 0), blue(0, 0, 200), grey(90, 90, 90);
    struct Case {
        const char* what;
        std::vector<Piece> pieces;
        unsigned draws;
        std::vector<std::pair<sf::Vector2u, sf::Color>> pixels;
    };
    const Case cases[] = {
        {"apart: one array a kind",
         {{&sheetA, 0, 0, red}, {&sheetB, 20, 0, green}, {&sheetA, 40, 0, blue}},
         2,
         {{{2, 2}, red}, {{22, 2}, green}, {{42, 2}, blue}}},
        {"B over A, then A over B",
         {{&sheetA, 0, 0, red}, {&sheetB, 4, 0, green}, {&sheetA, 8, 0, blue}},
         3,
         {{{2, 2}, red}, {{6, 2}, green}, {{10, 2}, blue}}},
        {"a box over a body and a body over the box",
         {{&sheetA, 0, 0, red}, {nullptr, 4, 4, grey}, {&sheetA, 6, 6, blue}},
         3,
         {{{2, 2}, red}, {{5, 5}, grey}, {{7, 7}, blue}}},
        // The overlap test reads areas by square of a coarse grid whose far
        // squares share slots: sharing a slot is no overlap, and pieces
        // meeting across a square's edge still are.
        {"far apart in one slot, then apart from both",
         {{&sheetA, 0, 0, red}, {&sheetB, 1024, 0, green}, {&sheetB, -4, 100, green}, {&sheetA, 20, 0, blue}},
         2,
         {{{2, 2}, red}, {{22, 2}, blue}, {{2, 102}, green}}},
        {"over each other across a square's edge",
         {{&sheetA, 60, 0, red}, {&sheetB, 62, 0, green}, {&sheetA, 66, 0, blue}},
         3,
         {{{61, 2}, red}, {{64, 2}, green}, {{67, 2}, blue}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        KivaLabelBatch batch;
        batch.target = &texture;
        const sf::Image image = render([&] {
            for (const Piece& p : k.pieces) {
                if (p.sheet)
                    addBatchSprite(batch, sprite(*p.sheet, p.x, p.y, p.colour), sf::BlendAlpha);
                else
                    addLabelBox(batch, {p.x, p.y, 8.f, 8.f}, p.colour);
            }
            flushLabelBatch(batch);
        });
        EXPECT_EQ(batch.draws, k.draws);
        for (const auto& [at, colour] : k.pixels) EXPECT_EQ(image.getPixel(at.x, at.y), colour);
        EXPECT_EQ(image.getPixel(100, 100), kBlack);
    }
}

}  // namespace

/*
 * Checks how a text payload of semicolon-separated records becomes a world snapshot, and how that
 * snapshot is queried afterwards. A record's leading letter picks its kind, and colons split its
 * fields into entities, grid cells, ground items, objects and markers. The context supplies the
 * player's tile, the visible range and, where a test sets them, the local id, name and a place to
 * store the player's own record. Most tests parse into a fresh snapshot through a small helper;
 * the tests about reuse and volume call the parser directly.
 */
#include "world/world_snapshot.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

// The default range of 12 is wider than the 10 tiles the grid square reaches from its centre, so
// grid tests see the whole square unless they pass a smaller range. Local id, name and record keep
// their defaults until a test sets them.
KivaVrContext viewAt(int x, int y, int vis = 12) {
    KivaVrContext c;
    c.tileX = x;
    c.tileY = y;
    c.visX = vis;
    c.visY = vis;
    return c;
}

// Starts from an empty snapshot on each call, so nothing carries over between cases. A test about
// what a second parse keeps has to call parseVrPayload itself.
KivaWorldSnapshot parse(const std::string& text, const KivaVrContext& c) {
    KivaWorldSnapshot s;
    parseVrPayload(text, s, c);
    return s;
}

TEST(WorldSnapshot, FlagsAreWholeRecordMatches) {
    const auto c = viewAt(50, 50);
    struct Case {
        const char* text;
        bool noE, noR;
    };
    // The flag text has to fill a whole record: "NoENoR" is the one joined form that sets both,
    // while "NoEx" and "NoRR" set neither.
    const Case cases[] = {{"NoENoR", true, true},
                          {"NoE;NoR", true, true},
                          {"NoE", true, false},
                          {"NoR;", false, true},
                          {"NoEx;NoRR", false, false}};
    for (const auto& k : cases) {
        auto s = parse(k.text, c);
        EXPECT_EQ(s.noE, k.noE) << k.text;
        EXPECT_EQ(s.noR, k.noR) << k.text;
        EXPECT_TRUE(s.entities.empty() && s.gridCells.empty() && s.objects.empty()) << k.text;
    }
}

TEST(WorldSnapshot, GridDigitsTakeTheirCellsAroundThePlayer) {
    const auto c = viewAt(50, 50);
    // The 400 digits fill a 20 by 20 square running from centre - 10 to centre + 9. With the
    // centre at 50, the first digit lands on 40 and the 400th on 59.
    auto last = parse("G" + std::string(399, '0') + "7", c);
    ASSERT_EQ(last.gridCells.size(), 1u);
    EXPECT_EQ(last.gridCells[0].x, 59);
    EXPECT_EQ(last.gridCells[0].y, 59);
    EXPECT_EQ(last.gridCells[0].value, 7);

    auto first = parse("G3", c);
    ASSERT_EQ(first.gridCells.size(), 1u);
    EXPECT_EQ(first.gridCells[0].x, 40);
    EXPECT_EQ(first.gridCells[0].y, 40);

    // A zero or a letter takes its cell's place without adding one.
    auto skipped = parse("G0a5", c);
    ASSERT_EQ(skipped.gridCells.size(), 1u);
    // Digits run along x first: 5 has index 2, so it sits at 40 + 2 = 42.
    EXPECT_EQ(skipped.gridCells[0].x, 42);

    // Longer than the square: the rest is ignored. "G" alone adds nothing.
    EXPECT_EQ(parse("G" + std::string(1000, '1'), c).gridCells.size(), 400u);
    EXPECT_TRUE(parse("G", c).gridCells.empty());

    // Visibility is measured from the player, not the square.
    auto narrow = parse("G" + std::string(400, '1'), viewAt(50, 50, 5));
    for (const auto& g : narrow.gridCells) {
        EXPECT_LE(std::abs(g.x - 50), 5);
        EXPECT_LE(std::abs(g.y - 50), 5);
    }
    // A range of 5 around 50 keeps 45 to 55 on each axis, which is 11 tiles each way out of the
    // square's 20.
    EXPECT_EQ(narrow.gridCells.size(), 11u * 11u);
}

TEST(WorldSnapshot, LocalRecordBeforeGridMovesItsCentre) {
    KivaVrLocalRecord local;
    auto c = viewAt(50, 50);
    c.localId = 5;
    c.localRecord = &local;
    // Id 1005 matches local id 5, so this record goes to local and its tile 52 replaces the
    // context's 50 as the centre. The first cell is then at x = 52 - 10 = 42, and y stays at 40.
    auto s = parse("P20 1:Me:1005:52:50:10:10;G1", c);
    ASSERT_TRUE(local.valid);
    ASSERT_EQ(s.gridCells.size(), 1u);
    EXPECT_EQ(s.gridCells[0].x, 42);
    EXPECT_EQ(s.gridCells[0].y, 40);
}

TEST(WorldSnapshot, GridNearTheIntLimitsDoesNotWrap) {
    // The range of 512 exceeds the square, so cells are lost to the limits of int and not to
    // visibility.
    auto c = viewAt(INT_MAX, INT_MIN, 512);
    auto s = parse("G" + std::string(400, '1'), c);
    for (const auto& g : s.gridCells) {
        EXPECT_GE(g.x, INT_MAX - 10);
        EXPECT_LE(g.y, INT_MIN + 9);
    }
    // On x, the offsets -10 to 0 fit below INT_MAX, giving 11 columns; on y, 0 to +9 fit above
    // INT_MIN, giving 10 rows. Cells past either limit are dropped, and a wrapped one would fail
    // the bounds checked in the loop.
    EXPECT_EQ(s.gridCells.size(), 11u * 10u);
}

TEST(WorldSnapshot, ItemsObjectsAndMarkers) {
    const auto c = viewAt(50, 50);
    // Five of these nine records are dropped: I0 has a zero count, I4 lacks its y, O1 and E90 lie
    // more than 12 tiles away, and Sx has no usable position. The order of the rest matters,
    // because the checks below index entities as NPC first, exit second.
    auto s = parse("I0:50:50;I3:50:50;I4:51;O9:49:50;O1:99:99;S51:50;E90:90;E52:52;Sx", c);
    ASSERT_EQ(s.groundItems.size(), 1u);
    EXPECT_EQ(s.groundItems[0].count, 3);
    ASSERT_EQ(s.objects.size(), 1u);
    EXPECT_EQ(s.objects[0].value, 9);
    EXPECT_EQ(s.objects[0].x, 49);
    ASSERT_EQ(s.entities.size(), 2u);
    // Markers share the entity list with players and monsters; the NPC marker carries id -1 and a
    // fixed name, as its record holds just a tile.
    EXPECT_EQ(s.entities[0].id, -1);
    EXPECT_EQ(s.entities[0].name, "NPC");
    EXPECT_TRUE(s.entities[0].isNpcMarker);
    EXPECT_EQ(s.entities[0].tileX, 51);
    EXPECT_TRUE(s.entities[1].isExitMarker);
    EXPECT_EQ(s.entities[1].name, "Exit");

    EXPECT_TRUE(isNpcAt(s, 51, 50));
    EXPECT_FALSE(isNpcAt(s, 52, 52));
    EXPECT_TRUE(isExitAt(&s, nullptr, 52, 52));
    EXPECT_FALSE(isExitAt(&s, nullptr, 51, 50));
    // Null for both pointers is accepted and means no exit.
    EXPECT_FALSE(isExitAt(nullptr, nullptr, 52, 52));
    EXPECT_TRUE(hasGroundItemOrObjectAt(s, 50, 50));
    EXPECT_TRUE(hasGroundItemOrObjectAt(s, 49, 50));
    // The NPC marker stands on this tile, but markers do not count as items or objects.
    EXPECT_FALSE(hasGroundItemOrObjectAt(s, 51, 50));
}

TEST(WorldSnapshot, PlayerRecordFields) {
    const auto c = viewAt(0, 0);
    auto s = parse("P921:Hero @ Clan:1005:10:11:40:100", c);
    ASSERT_EQ(s.entities.size(), 1u);  // P records are not filtered by view
    const auto& e = s.entities[0];
    // The three characters after P are direction, step and race. A direction of 9 is not stored as
    // it is but comes out as 7.
    EXPECT_EQ(e.dir, 7);
    EXPECT_EQ(e.step, 2);
    EXPECT_EQ(e.race, 1);
    // Spaces around the @ are trimmed from both name and guild.
    EXPECT_EQ(e.name, "Hero");
    EXPECT_EQ(e.guild, "Clan");
    EXPECT_EQ(e.id, 1005);
    EXPECT_EQ(e.tileX, 10);
    EXPECT_EQ(e.tileY, 11);
    EXPECT_EQ(e.hp, 40);
    EXPECT_EQ(e.maxHp, 100);
    EXPECT_EQ(e.hhmode + e.effect + e.sexOrColor + e.pk, 0);
    EXPECT_FALSE(e.war || e.trade);
}

TEST(WorldSnapshot, ExtrasFollowThePlayerOrMonsterLayout) {
    const auto c = viewAt(0, 0);
    // With nine extras after the maximum hp, the third is hhmode, the fourth effect, the fifth sex
    // and the seventh pk; the last two set war and trade.
    auto p = parse("P921:Hero@Clan:1005:10:11:40:100:0:0:2:5:1:0:3:1:1", c).entities.at(0);
    EXPECT_EQ(p.hhmode, 2);
    EXPECT_EQ(p.effect, 5);
    EXPECT_EQ(p.sexOrColor, 1);
    EXPECT_EQ(p.pk, 3);
    EXPECT_TRUE(p.war);
    EXPECT_TRUE(p.trade);

    // The monster layout has no hhmode, so effect moves up to the third extra and colour to the
    // fourth, with pk in the sixth.
    auto m = parse("P40 7:Wolf:2005:3:3:9:9:0:0:5:255:0:3", c).entities.at(0);
    EXPECT_EQ(m.effect, 5);
    EXPECT_EQ(m.sexOrColor, 255);
    EXPECT_EQ(m.pk, 3);
    EXPECT_EQ(m.hhmode, 0);
    EXPECT_FALSE(m.war || m.trade);

    // A player with only six extras uses the monster layout.
    auto short6 = parse("P00 1:Hero:1005:1:1:1:1:1:2:3:4:5:6", c).entities.at(0);
    EXPECT_EQ(short6.effect, 3);
    EXPECT_EQ(short6.sexOrColor, 4);
    EXPECT_EQ(short6.hhmode, 0);
    // Five extras or fewer leave every extra at 0.
    auto short5 = parse("P00 1:Hero:1005:1:1:1:1:1:2:3:4:5", c).entities.at(0);
    EXPECT_EQ(short5.paralyze + short5.effect + short5.sexOrColor, 0);
}

TEST(WorldSnapshot, GuildsThatCarryNoGuildAreEmptied) {
    const auto c = viewAt(0, 0);
    struct Case {
        const char* record;
        const char* guild;
    };
    // A guild of "0" or blanks is emptied even without extras. " 1", or a number equal to the
    // player's sex, is emptied once the extras are there, while a real name survives.
    const Case cases[] = {
        {"P00 1:A@0:1001:1:1:1:1", ""},
        {"P00 1:A@  :1001:1:1:1:1", ""},
        {"P00 1:A@ 1:1001:1:1:1:1:0:0:0:0:0:0:0:0", ""},
        {"P00 1:A@7:1001:1:1:1:1:0:0:0:0:7:0:0:0", ""},  // equals the player's sex
        {"P00 1:A@7:2001:1:1:1:1:0:0:0:7:0:0", "7"},     // a monster's colour does not count
        {"P00 1:A@ 1:1001:1:1:1:1", "1"},                // not normalised without extras
        {"P00 1:A@Red Wolves:1001:1:1:1:1:0:0:0:0:1:0:0:0", "Red Wolves"},
    };
    // Uses at(0) so that a dropped record throws and fails the test instead of reading past the
    // end of the list.
    for (const auto& k : cases) EXPECT_EQ(parse(k.record, c).entities.at(0).guild, k.guild) << k.record;
}

TEST(WorldSnapshot, NamesAreConvertedFromTheWireCodePage) {
    const auto c = viewAt(0, 0);
    // "Волк" in Windows-1251.
    auto e = parse("P00 1:\xC2\xEE\xEB\xEA:2001:1:1:1:1", c).entities.at(0);
    EXPECT_EQ(e.name, "\xD0\x92\xD0\xBE\xD0\xBB\xD0\xBA");
}

TEST(WorldSnapshot, MalformedRecordsAreDroppedAndNeighboursKept) {
    const auto c = viewAt(0, 0);
    const char* bad[] = {
        "P12",                       // too short
        "P12 1:Hero:1005:10",        // stops after the x token
        "P12 1:Hero:1005:10:11:40",  // no maximum hp
        "Q hello",
        "I5:1",
        "O",
        "S1",
        "E:",
    };
    for (const char* b : bad) {
        // Each bad record sits between two good ones, so a parser that stopped early or swallowed
        // the next record would lose B.
        auto s = parse(std::string("P00 1:A:1001:1:1:1:1;") + b + ";P00 1:B:1002:1:1:1:1", c);
        ASSERT_EQ(s.entities.size(), 2u) << b;
        EXPECT_EQ(s.entities[1].name, "B") << b;
    }
    // Empty tokens are present and read as 0; junk numbers read as 0.
    auto e = parse("Pxy:Z:abc:::-:+7", c).entities.at(0);
    EXPECT_EQ(e.dir, 0);
    EXPECT_EQ(e.step, 0);
    EXPECT_EQ(e.name, "Z");
    EXPECT_EQ(e.id, 0);
    EXPECT_EQ(e.maxHp, 7);
}

TEST(WorldSnapshot, NumbersSaturateAndIdsAtTheLimitsStayDistinct) {
    EXPECT_EQ(parseVrInt(""), 0);
    EXPECT_EQ(parseVrInt("-12x"), -12);
    EXPECT_EQ(parseVrInt("  +42"), 42);
    EXPECT_EQ(parseVrInt("x1"), 0);
    // Out-of-range values stop at the nearest int limit, while the two exact limits below must
    // pass through unchanged.
    EXPECT_EQ(parseVrInt("99999999999"), INT_MAX);
    EXPECT_EQ(parseVrInt("-99999999999999999999999"), INT_MIN);
    EXPECT_EQ(parseVrInt("2147483647"), INT_MAX);
    EXPECT_EQ(parseVrInt("-2147483648"), INT_MIN);

    const auto c = viewAt(0, 0);
    auto s = parse("P00 1:A:2147483647:1:1:1:1;P00 1:B:-2147483648:1:1:1:1;P00 1:C:2147483647:1:1:1:1", c);
    ASSERT_EQ(s.entities.size(), 3u);  // duplicates are listed as they come
    EXPECT_EQ(s.entities[0].id, INT_MAX);
    EXPECT_EQ(s.entities[1].id, INT_MIN);
    // A and C share this id, and the lookup returns the first in list order.
    EXPECT_EQ(findEntityById(s.entities, INT_MAX)->name, "A");
}

TEST(WorldSnapshot, LocalPlayerIsRecognisedAndKeptApart) {
    struct Case {
        const char* what;
        int localId;
        const char* localName;
        const char* record;
        const char* reason;
    };
    // Local id 0 stands for unknown, and the match by tile applies just in that state and to ids
    // outside the monster range: 1200 matches on tile 50:50, 2200 does not.
    const Case cases[] = {
        {"id N+1000", 5, "", "P00 1:Me:1005:3:3:1:1", "local_id"},
        {"same id", 1005, "", "P00 1:Me:1005:3:3:1:1", "local_id"},
        {"name without guild, any case", 0, "hERo@Clan", "P00 1:Hero:1200:3:3:1:1", "local_name"},
        {"tile while id unknown", 0, "", "P00 1:X:1200:50:50:1:1", "local_tile"},
        {"tile but a monster id", 0, "", "P00 1:X:2200:50:50:1:1", ""},
        {"tile but id known", 7, "", "P00 1:X:1200:50:50:1:1", ""},
        {"blank name never matches", 0, " ", "P00 1: :1200:3:3:1:1", ""},
        {"other player", 5, "Me", "P00 1:You:1006:3:3:1:1", ""},
    };
    for (const auto& k : cases) {
        // Declared inside the loop so that valid starts afresh for each case. It must outlive the
        // parse, because the context holds its address.
        KivaVrLocalRecord local;
        auto ctx = viewAt(50, 50);
        ctx.localId = k.localId;
        ctx.localName = k.localName;
        ctx.localRecord = &local;
        auto s = parse(k.record, ctx);
        const bool isLocal = std::string(k.reason).size() > 0;
        EXPECT_EQ(local.valid, isLocal) << k.what;
        // A recognised record is moved out of the entity list, so the player is not listed among
        // the others.
        EXPECT_EQ(s.entities.size(), isLocal ? 0u : 1u) << k.what;
        KivaVrContext probe = ctx;
        // The parse may have filled local, so the pointer is cleared and the reason has to come
        // from id, name or tile.
        probe.localRecord = nullptr;
        EXPECT_EQ(matchLocalPlayer(isLocal ? local.entity : s.entities.at(0), probe), k.reason) << k.what;
    }

    // During the parse a monster id N matches local id N; the yes/no test
    // after the parse does not.
    auto ctx = viewAt(0, 0);
    ctx.localId = 5;
    KivaVrEntity monster;
    monster.id = 5;
    EXPECT_EQ(matchLocalPlayer(monster, ctx), "local_id");
    EXPECT_FALSE(isLocalPlayerRecord(monster, ctx));
}

TEST(WorldSnapshot, EmptyPayloadKeepsTheLists) {
    auto c = viewAt(0, 0);
    KivaWorldSnapshot s;
    parseVrPayload("P00 1:A:1001:1:1:1:1;O1:0:0;NoE", s, c);
    // An empty payload returns with the snapshot untouched, flags included, unlike one made of
    // bare separators.
    parseVrPayload("", s, c);
    EXPECT_EQ(s.entities.size(), 1u);
    EXPECT_EQ(s.objects.size(), 1u);
    EXPECT_TRUE(s.noE);
    parseVrPayload(";;", s, c);  // not empty: the lists are replaced
    EXPECT_TRUE(s.entities.empty());
    EXPECT_FALSE(s.noE);
}

TEST(WorldSnapshot, ThousandsOfEntities) {
    std::string text;
    // Ids run from 2000 to 6999 and x reaches 299, far beyond the view, yet each record must be
    // kept.
    for (int i = 0; i < 5000; ++i)
        text += "P21" + std::to_string(i % 7) + ":Mob" + std::to_string(i) + ":" + std::to_string(2000 + i) + ":" +
                std::to_string(i % 300) + ":" + std::to_string(i / 300) + ":5:10:0:0:0:0:0:0;";
    KivaWorldSnapshot s;
    parseVrPayload(text, s, viewAt(0, 0));
    ASSERT_EQ(s.entities.size(), 5000u);
    EXPECT_EQ(s.entities[4999].id, 6999);
}

TEST(WorldSnapshot, SmallQueries) {
    KivaVrEntity e;
    e.hp = 150;
    e.maxHp = 100;
    EXPECT_EQ(entityHpForBar(e), std::make_pair(100, 100));
    e.hp = -3;
    e.maxHp = 0;
    // Negative hp is raised to 0, and a maximum of 0 is replaced by 1000, so the bar has a
    // non-zero divisor.
    EXPECT_EQ(entityHpForBar(e), std::make_pair(0, 1000));
    EXPECT_EQ(resolveSnapshotEntityId(1234, KivaWorldSnapshot{}), 1234);

    std::string_view rest = "a::b:";
    std::string_view t;
    std::vector<std::string> tokens;
    while (nextColonToken(rest, t)) tokens.emplace_back(t);
    // The empty field between the two colons counts as a token, but the trailing colon does not
    // add a fourth.
    EXPECT_EQ(tokens, (std::vector<std::string>{"a", "", "b"}));
    EXPECT_FALSE(nextColonToken(rest, t));
    // At the end the output view is cleared, so the last token does not linger in it.
    EXPECT_TRUE(t.empty());
}

}  // namespace

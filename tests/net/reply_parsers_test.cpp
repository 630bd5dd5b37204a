/*
 * Feeds short hand-written replies to the parsers and compares the fields they fill. The first
 * group covers the basic readers: colon-separated numbers, status replies, and the world reply
 * with its list of events. The second covers the view replies, which are cut into "#" fields first
 * and then read as bags, equipment, players and containers. Most tests walk a table and print the
 * reply that failed. Several parse into the same object again and again, so they also show that
 * values from an earlier reply do not survive.
 */
#include "platform/code_pages.hpp"
#include "net/reply_parsers.hpp"
#include "net/view_replies.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

TEST(ReplyParsers, HexDump) {
    const unsigned char bytes[] = {10, 31, 126};
    EXPECT_EQ(hexDump(bytes, 3, 256), "0A 1F 7E");
    // The last argument limits the bytes shown, not the characters written.
    EXPECT_EQ(hexDump(bytes, 3, 2), "0A 1F");
    EXPECT_EQ(hexDump(bytes, 0, 256), "");
    std::vector<unsigned char> many(8192, 0xAB);
    // 256 bytes give 512 digits and 255 spaces between them, 767 characters.
    EXPECT_EQ(hexDump(many.data(), 8192, 256).size(), 767u);
}

TEST(ReplyParsers, NextIntToken) {
    struct Case {
        std::string text;
        bool ok;
        int value;
        std::string rest;
    };
    // A number counts only with its ":" after it, so "12" is refused and the cursor stays where it
    // was. Other characters before the colon are skipped: "-7x:a" gives -7 and leaves "a". The
    // smallest int is written as -2147483647 - 1 because 2147483648 does not fit an int.
    const std::vector<Case> cases = {
        {"12:rest", true, 12, "rest"},
        {"-7x:a", true, -7, "a"},
        {"12", false, 0, "12"},
        {"x1:2", false, 0, "x1:2"},
        {"-:2", false, 0, "-:2"},
        {"2147483648:1", false, 0, "2147483648:1"},
        {"-2147483648:1", true, -2147483647 - 1, "1"},
    };
    for (const auto& c : cases) {
        std::string_view cursor(c.text);
        int out = 0;
        EXPECT_EQ(nextIntToken(cursor, out), c.ok) << c.text;
        EXPECT_EQ(out, c.value) << c.text;
        EXPECT_EQ(cursor, c.rest) << c.text;
    }
}

TEST(ReplyParsers, ColonInts) {
    struct Case {
        std::string text;
        bool ok;
        int a, b, c;
        bool third;
    };
    // The first two numbers need a colon after them, the third does not: "41:17" fails and
    // "41:17:5" passes. Blanks and a further colon before the third are skipped, so "41:17:
    // :-3junk" gives -3.
    const std::vector<Case> cases = {
        {"41:17:", true, 41, 17, 0, false},         {"41:17:5", true, 41, 17, 5, true},
        {"41:17: :-3junk", true, 41, 17, -3, true}, {"41:17", false, 41, 0, 0, false},
        {"41:17:x", false, 41, 17, 0, false},       {"-ERR2:3:", false, 0, 0, 0, false},
        {"99999999999:1:", false, 0, 0, 0, false},
    };
    for (const auto& c : cases) {
        int a = 0, b = 0, third = 0;
        bool has = false;
        EXPECT_EQ(parseColonInts(c.text.data(), c.text.size(), a, b, third, has), c.ok) << c.text;
        // After a failure the outputs are not compared, so the numbers in the failing rows bind
        // nothing.
        if (c.ok) {
            EXPECT_EQ(a, c.a);
            EXPECT_EQ(b, c.b);
            EXPECT_EQ(third, c.c);
            EXPECT_EQ(has, c.third) << c.text;
        }
    }
}

TEST(ReplyParsers, OkListAndUseItem) {
    // Negative and non-numeric entries are left out of the values, which leaves 3 and 7, but the
    // text keeps them and loses only the line end.
    const std::string list = "Ok##3:-1:a:7\r\n";
    KivaOkListReply ok = parseOkListReply(list.data(), list.size());
    EXPECT_EQ(ok.status, 2);
    EXPECT_EQ(ok.values, (std::vector<int>{3, 7}));
    EXPECT_EQ(ok.text, "3:-1:a:7");
    EXPECT_EQ(parseOkListReply("-ERR5", 5).status, 1);
    EXPECT_EQ(parseOkListReply("Ok#", 3).status, 0);
    // An entry too large for an int is dropped and the ones after it are still read.
    EXPECT_EQ(parseOkListReply("Ok##99999999999:4", 17).values, (std::vector<int>{4}));

    struct Case {
        std::string text;
        int status;
        int number;
        int first, second;
        bool third;
    };
    // Status 2 is an error with a number, 1 an error without one, 3 a "$" reply with its two
    // numbers, and 0 the rest. "$5" lacks its second number, so it gets 0 and its 5 is not
    // reported.
    const std::vector<Case> cases = {
        {"-ERR 4", 2, 4, 0, 0, false}, {"-ERR#", 1, 0, 0, 0, false}, {"-ERR", 1, 0, 0, 0, false},
        {"-ERR x", 1, 0, 0, 0, false}, {"$5:6:", 3, 0, 5, 6, false}, {"$5:6:7\r\n", 3, 0, 5, 6, true},
        {"$5", 0, 0, 0, 0, false},     {"\r\n", 0, 0, 0, 0, false},  {"hello", 0, 0, 0, 0, false},
    };
    for (const auto& c : cases) {
        KivaUseItemReply r = parseUseItemReply(c.text.data(), c.text.size());
        EXPECT_EQ(r.status, c.status) << c.text;
        EXPECT_EQ(r.errorNumber, c.number) << c.text;
        EXPECT_EQ(r.first, c.first) << c.text;
        EXPECT_EQ(r.second, c.second) << c.text;
        EXPECT_EQ(r.hasThird, c.third) << c.text;
    }
}

TEST(ReplyParsers, WorldReplySplit) {
    struct Case {
        std::string text;
        bool ok;
        int headLength;
        std::string head, tail;
    };
    // The first number is the length of the head, counted after the second colon: "3:9:abcdef"
    // splits into "abc" and "def". Without two leading numbers the whole text becomes the tail, as
    // with "5:x:abcdef", though the 5 is kept as the length. "12:0:" promises more than it brings
    // and gives an empty head.
    const std::vector<Case> cases = {
        {"12:0:", true, 12, "", ""},
        {"3:9:abcdef", true, 3, "abc", "def"},
        {"0:1:abc", true, 0, "", "abc"},
        {"snapshot only", true, 0, "", "snapshot only"},
        {"5:x:abcdef", true, 5, "", "5:x:abcdef"},
        {"", true, 0, "", ""},
        // "-ERR" inside the events (chat text) is not the server's status.
        {"11:0:CHBob:-ERR2tail", true, 11, "CHBob:-ERR2", "tail"},
        {"-ERR2", false, 0, "", ""},
    };
    for (const auto& c : cases) {
        KivaVrReply vr;
        // A value no case expects, so the check for 0 below shows that the parser resets it.
        vr.bytes = 99;
        EXPECT_EQ(parseVrReply(c.text.data(), c.text.size(), vr), c.ok) << c.text;
        EXPECT_EQ(vr.ok, c.ok) << c.text;
        EXPECT_EQ(vr.headLength, c.headLength) << c.text;
        EXPECT_EQ(vr.head, c.head) << c.text;
        EXPECT_EQ(vr.tail, c.tail) << c.text;
        EXPECT_EQ(vr.reply, c.text);
        EXPECT_EQ(vr.bytes, 0);
    }
}

TEST(ReplyParsers, ServerEventsAndEventBodies) {
    // An event is a two-character code and a body that may be empty. The empty piece and the
    // single "f" are too short for a code and are dropped, leaving two of four.
    const std::string text = "ab;cde;;f";
    auto events = parseServerEvents(text.data(), text.size());
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].code, "ab");
    EXPECT_EQ(events[0].body, "");
    EXPECT_EQ(events[1].code, "cd");
    EXPECT_EQ(events[1].body, "e");
    // The length is given because the text holds a zero byte, which must not end it: the event
    // after it still counts.
    const std::string withZero("CH\0x;-ERR1", 10);
    EXPECT_EQ(parseServerEvents(withZero.data(), withZero.size()).size(), 2u);
    int count = 0;
    forEachServerEvent(text.data(), text.size(), [&](const KivaServerEvent&) { ++count; });
    // An empty handler is accepted, and the count of 2 comes from the call before.
    forEachServerEvent(text.data(), text.size(), {});
    EXPECT_EQ(count, 2);

    // c starts at 9 to show that a missing third number is set to 0, not left alone.
    int a = 0, b = 0, c = 9;
    EXPECT_TRUE(parseIntPairOptThird("5:6", 3, a, b, c));
    EXPECT_EQ(c, 0);
    EXPECT_TRUE(parseIntPairOptThird("5:6:-7z", 7, a, b, c));
    EXPECT_EQ(c, -7);
    // A first number of 0 is refused, and so is an empty second one, even with a valid third.
    EXPECT_FALSE(parseIntPairOptThird("0:6:7", 5, a, b, c));
    EXPECT_FALSE(parseIntPairOptThird("5::7", 4, a, b, c));
    // Here all three numbers are required, and one that overflows fails the whole triple.
    EXPECT_TRUE(parseIntTriple("1:2:3", 5, a, b, c));
    EXPECT_FALSE(parseIntTriple("1:2", 3, a, b, c));
    EXPECT_FALSE(parseIntTriple("1:2:99999999999", 15, a, b, c));
}

TEST(ViewReplies, ItemAndSlotFields) {
    std::vector<std::string> fields;
    const std::string two = "12:1:5#34:7";
    EXPECT_EQ(splitItemFields(two.data(), two.size(), 2, fields), "");
    EXPECT_EQ(fields, (std::vector<std::string>{"12:1:5", "34:7"}));
    // The first "#" stands inside the field and does not end it; the one after the 5 does.
    const std::string hashInside = "12:#x:5#34:7#rest";
    splitItemFields(hashInside.data(), hashInside.size(), 2, fields);
    EXPECT_EQ(fields[0], "12:#x:5");
    const std::string ending = "12:1#";
    EXPECT_EQ(splitItemFields(ending.data(), ending.size(), 2, fields), "");
    // A text that ends on its separator still yields the second field, as an empty string.
    EXPECT_EQ(fields, (std::vector<std::string>{"12:1", ""}));
    const std::string slots = "a#b#c:tail";
    // Once the two wanted fields are cut, the rest comes back unsplit for the caller to read on.
    EXPECT_EQ(splitSlotFields(slots.data(), slots.size(), 2, fields), "c:tail");
    EXPECT_EQ(fields, (std::vector<std::string>{"a", "b"}));
}

TEST(ViewReplies, BagEquipmentAndPlayer) {
    KivaBagReply bag;
    // An empty reply is a success with no slots at all, while the two-slot reply below is filled
    // up to 30.
    EXPECT_TRUE(parseBagReply("", 0, bag));
    EXPECT_TRUE(bag.ok);
    EXPECT_TRUE(bag.slots.empty());
    const std::string bagText = "5:1#7:2:3";
    EXPECT_TRUE(parseBagReply(bagText.data(), bagText.size(), bag));
    ASSERT_EQ(bag.slots.size(), 30u);
    EXPECT_EQ(bag.slots[1], "7:2:3");
    EXPECT_FALSE(parseBagReply("-ERR2", 5, bag));
    EXPECT_TRUE(bag.rejected);

    std::string equipText;
    for (int i = 0; i < 9; ++i) equipText += std::to_string(i + 1) + ":0#";
    // After the nine slots come attack, defence and range, then three tattoo ids. An id of -1 is
    // kept as it is.
    equipText += "40:25:3:101:0:-1:";
    KivaEquipmentReply equipment;
    EXPECT_TRUE(parseEquipmentReply(equipText.data(), equipText.size(), equipment));
    EXPECT_EQ(equipment.slots[8], "9:0");
    EXPECT_EQ(equipment.attack, 40);
    EXPECT_EQ(equipment.range, 3);
    EXPECT_EQ(equipment.tattooIds[0], 101);
    EXPECT_EQ(equipment.tattooIds[2], -1);
    // The unreadable second total must become 0 and not keep the 25 of the reply before.
    const std::string shortNumbers = "1:0#2:0#3:0#4:0#5:0#6:0#7:0#8:0#9:0#40:x:";
    EXPECT_TRUE(parseEquipmentReply(shortNumbers.data(), shortNumbers.size(), equipment));
    EXPECT_EQ(equipment.attack, 40);
    EXPECT_EQ(equipment.defence, 0);
    // Each number is read only with its ":" after it: a reply cut short
    // inside its last number leaves that total 0.
    const struct {
        std::string tail;
        std::array<int, 3> totals;
        int lastTattoo;
    } endings[] = {{"7:8:9:", {7, 8, 9}, 0},      {"7:8:9:\r\n", {7, 8, 9}, 0}, {"7:8:9:1:2:3:", {7, 8, 9}, 3},
                   {"7:8:9:1:2:3", {7, 8, 9}, 0}, {"7:8:9", {7, 8, 0}, 0},      {"7:8:x", {7, 8, 0}, 0},
                   {"7:8:", {7, 8, 0}, 0}};
    // The object is shared by the rows, so their order matters: the third leaves a last tattoo of
    // 3, and the fourth, cut before its final colon, must bring it back to 0.
    for (const auto& k : endings) {
        const std::string text = "1:0#2:0#3:0#4:0#5:0#6:0#7:0#8:0#9:0#" + k.tail;
        EXPECT_TRUE(parseEquipmentReply(text.data(), text.size(), equipment)) << k.tail;
        EXPECT_EQ((std::array<int, 3>{equipment.attack, equipment.defence, equipment.range}), k.totals) << k.tail;
        EXPECT_EQ(equipment.tattooIds[2], k.lastTattoo) << k.tail;
    }

    // Eight fields come before the nine slots. The last tattoo id, 13, is read without a closing
    // colon, unlike the last number of an equipment reply.
    const std::string playerText = "Bob:2:Guild:15:1:80:100:3:1:0#2:0#3:0#4:0#5:0#6:0#7:0#8:0#9:0#11:12:13";
    KivaViewedPlayerReply player;
    EXPECT_TRUE(parseViewedPlayerReply(playerText.data(), playerText.size(), player));
    EXPECT_EQ(player.name, "Bob");
    EXPECT_EQ(player.pkStatus, 2);
    EXPECT_EQ(player.guild, "Guild");
    EXPECT_EQ(player.maxHp, 100);
    EXPECT_EQ(player.profession, 3);
    ASSERT_EQ(player.equipment.size(), 9u);
    EXPECT_EQ(player.equipment[0], "1:0");
    EXPECT_EQ(player.tattooIds[2], 13);
    // With no "#" in the text, all that follows the eighth field goes into the first slot and the
    // others stay empty.
    const std::string noHash = "Bob:2:G:15:1:80:100:3:1:0:5";
    EXPECT_TRUE(parseViewedPlayerReply(noHash.data(), noHash.size(), player));
    EXPECT_EQ(player.equipment[0], "1:0:5");
    EXPECT_EQ(player.equipment[1], "");
    EXPECT_EQ(player.tattooIds[0], 0);
    // A status too large for an int reads as 0, and the reply is still accepted although it is cut
    // short.
    const std::string huge = "Bob:99999999999:G:x";
    EXPECT_TRUE(parseViewedPlayerReply(huge.data(), huge.size(), player));
    EXPECT_EQ(player.pkStatus, 0);
}

TEST(ViewReplies, Containers) {
    struct Case {
        std::string text;
        bool result;
        bool ok, rejected;
        int code, kind, tab;
        std::size_t slots;
    };
    // The digit before the "#" picks the kind, one higher than itself: "0#" is kind 1. Kinds 1 and
    // 2 have 30 slots. Kind 3 has 90 and a tab number first, so "2#7a#b" gives tab 7. A bare
    // "-ERR" fails without counting as rejected, while "-ERRx" is rejected with code 0.
    const std::vector<Case> cases = {
        {"-ERR3", false, false, true, 3, 0, 0, 0},   {"-ERRx", false, false, true, 0, 0, 0, 0},
        {"-ERR", false, false, false, -1, 0, 0, 0},  {"", true, true, false, -1, 0, 0, 0},
        {"0#", true, true, false, -1, 1, 0, 30},     {"1#x", true, true, false, -1, 2, 0, 30},
        {"2#7a#b", true, true, false, -1, 3, 7, 90}, {"1#", false, false, false, -1, 0, 0, 0},
        {"9#1", false, false, false, -1, 0, 0, 0},
    };
    for (const auto& c : cases) {
        KivaContainerReply r;
        EXPECT_EQ(parseContainerReply(c.text.data(), c.text.size(), r), c.result) << c.text;
        EXPECT_EQ(r.ok, c.ok) << c.text;
        EXPECT_EQ(r.rejected, c.rejected) << c.text;
        EXPECT_EQ(r.rejectCode, c.code) << c.text;
        EXPECT_EQ(r.kind, c.kind) << c.text;
        EXPECT_EQ(r.tab, c.tab) << c.text;
        EXPECT_EQ(r.slots.size(), c.slots) << c.text;
        EXPECT_TRUE(r.error.empty());
    }
    std::string ground = "0#";
    // Writes 30 cells, of which only the first is filled. The name follows after a colon and ends
    // at the next one, so "extra" is no part of it.
    for (int i = 0; i < 30; ++i) ground += (i == 0 ? "5:1" : "") + std::string("#");
    ground += ":\xC0\xE1\xE2:extra";  // a Windows-1251 name
    KivaContainerReply r;
    ASSERT_TRUE(parseContainerReply(ground.data(), ground.size(), r));
    EXPECT_EQ(r.slots[0], "5:1");
    EXPECT_EQ(r.name, "\xD0\x90\xD0\xB1\xD0\xB2");

    // The name and slots must arrive whole in the new object; r is not read after this.
    const KivaContainerReply moved = std::move(r);
    EXPECT_EQ(moved.name, "\xD0\x90\xD0\xB1\xD0\xB2");
    EXPECT_EQ(moved.slots[0], "5:1");
}

}  // namespace

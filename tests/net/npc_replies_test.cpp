// The replies of a non-player character: dialogue pages (GT), shop lists
// (VA) and sell prices (PR), with cut, odd and over-long forms.
#include "net/npc_requests.hpp"
#include "platform/code_pages.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

std::string cp(const std::string& utf8) { return utf8ToCp1251(utf8.data(), utf8.size()); }

using Answers = std::vector<std::pair<std::string, int>>;

// Turns the answers into plain text and action pairs, so one comparison checks their number, order
// and content.
Answers answersOf(const KivaDialoguePageReply& page) {
    Answers out;
    for (const KivaDialogueAnswerReply& a : page.answers) out.emplace_back(a.text, a.action);
    return out;
}

TEST(NpcReplies, DialoguePages) {
    struct Case {
        std::string reply;
        std::string name;
        std::vector<std::string> lines;
        Answers answers;
    };
    // A reply holds the name, five text lines, then pairs of answer text and action. In the first
    // case the five semicolons after "Чего надо?" close that line and leave four empty ones, so
    // "Купить" starts the pairs. Two pairs are given there, and the third expected one is blank
    // because a page has at least three answers.
    const std::vector<Case> cases = {
        {cp("Кузнец;Чего надо?;;;;;Купить;20;Пока;0"),
         "Кузнец",
         {"Чего надо?", "", "", "", ""},
         {{"Купить", 20}, {"Пока", 0}, {"", 0}}},
        {"N;a;b;c;d;e;A1;1;A2;2;A3;3;A4;4;A5;5",
         "N",
         {"a", "b", "c", "d", "e"},
         {{"A1", 1}, {"A2", 2}, {"A3", 3}, {"A4", 4}, {"A5", 5}}},
        // A trailing answer without its action is dropped.
        {"N;;;;;;A1;1;A2;2;A3;3;A4;4;A5", "N", {"", "", "", "", ""}, {{"A1", 1}, {"A2", 2}, {"A3", 3}, {"A4", 4}}},
        {"N;;;;;;A1;12abc;A2;abc;A3; -7 ", "N", {"", "", "", "", ""}, {{"A1", 12}, {"A2", 0}, {"A3", -7}}},
        // A cut page: the missing fields are empty.
        {"  N\r\n", "N", {"", "", "", "", ""}, {{"", 0}, {"", 0}, {"", 0}}},
        // An empty pair after the three ends the answers.
        {"N;;;;;;A1;1;A2;2;A3;3;;;A5;5", "N", {"", "", "", "", ""}, {{"A1", 1}, {"A2", 2}, {"A3", 3}}},
        {"N;;;;;;A1;1;A2;2;A3;3;A4;99999999999",
         "N",
         {"", "", "", "", ""},
         {{"A1", 1}, {"A2", 2}, {"A3", 3}, {"A4", 2147483647}}},
        // Windows-1251 bytes come out as UTF-8.
        {"\xFF;\x81", "\xD1\x8F", {"\xD0\x83", "", "", "", ""}, {{"", 0}, {"", 0}, {"", 0}}},
    };
    for (const Case& c : cases) {
        KivaDialoguePageReply page;
        // Stops at the first refused page, as its fields would tell nothing.
        ASSERT_TRUE(parseDialoguePageReply(c.reply, page)) << c.reply;
        EXPECT_EQ(page.npcName, c.name) << c.reply;
        EXPECT_EQ(page.textLines, c.lines) << c.reply;
        EXPECT_EQ(answersOf(page), c.answers) << c.reply;
    }
    KivaDialoguePageReply page;
    for (const char* bad : {"", " \t\r\n", "-ERR", "-ERR2 no"}) EXPECT_FALSE(parseDialoguePageReply(bad, page)) << bad;
    // A page of thousands of answers keeps a bounded list.
    std::string many = "N;;;;;";
    // Each round adds one full pair, so the 5000 answers are all well formed and only the parser's
    // own limit can cut them.
    for (int i = 0; i < 5000; ++i) many += ";A;1";
    ASSERT_TRUE(parseDialoguePageReply(many, page));
    EXPECT_LE(page.answers.size(), 32u);
}

TEST(NpcReplies, ShopListsAndSellPrices) {
    KivaShopListReply list;
    ASSERT_TRUE(parseShopListReply("100:50:101:75\r\n", list));
    EXPECT_EQ(list.items[0], 100);
    EXPECT_EQ(list.prices[0], 50);
    EXPECT_EQ(list.items[1], 101);
    EXPECT_EQ(list.prices[1], 75);
    // The four values fill rows 0 and 1, so rows 2 to 29 must read as zero.
    for (std::size_t i = 2; i < 30; ++i) EXPECT_EQ(list.items[i] + list.prices[i], 0) << i;
    // Seven values make three full rows and an id without a price. "abc" reads as 0 and "7x" as 7.
    // A price may be negative, and the missing price of row 3 is 0.
    ASSERT_TRUE(parseShopListReply("abc:5:7x:-3:-4:9:100", list));
    EXPECT_EQ(list.items[0], 0);
    EXPECT_EQ(list.prices[0], 5);
    EXPECT_EQ(list.items[1], 7);
    EXPECT_EQ(list.prices[1], -3);
    EXPECT_EQ(list.items[2], 0);  // a negative id names no good
    EXPECT_EQ(list.items[3], 100);
    EXPECT_EQ(list.prices[3], 0);
    // 61 values: the last one has no row.
    std::string longList;
    // Row i takes the values 2i+1 and 2i+2, so row 29 holds 59 and 60, and 61 would need a row 30.
    for (int i = 1; i <= 61; ++i) longList += (i > 1 ? ":" : "") + std::to_string(i);
    ASSERT_TRUE(parseShopListReply(longList, list));
    EXPECT_EQ(list.items[29], 59);
    EXPECT_EQ(list.prices[29], 60);
    for (const char* bad : {"", "  ", "-ERR"}) EXPECT_FALSE(parseShopListReply(bad, list)) << bad;

    // Columns: reply, whether it parses, price, whether it is in credits. A leading "c" marks
    // credits and needs its digits at once, so "cx5" fails, while " 12abc " still gives 12.
    const std::vector<std::tuple<std::string, bool, int, bool>> prices = {
        {"c250", true, 250, true}, {"C7\r\n", true, 7, true}, {"250", true, 250, false}, {" 12abc ", true, 12, false},
        {"c", false, 0, false},    {"", false, 0, false},     {"-ERR", false, 0, false}, {"cx5", false, 0, false},
    };
    for (const auto& [reply, ok, price, credits] : prices) {
        KivaSellPriceReply offer;
        EXPECT_EQ(parseSellPriceReply(reply, offer), ok) << reply;
        // A refused reply promises nothing about the offer's fields, so they are compared only
        // after a success.
        if (!ok) continue;
        EXPECT_EQ(offer.price, price) << reply;
        EXPECT_EQ(offer.inCredits, credits) << reply;
    }
}

}  // namespace

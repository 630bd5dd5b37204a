// Overhead bubbles: wrapping, one per speaker, the 32 cap and expiry.
#include "render/overhead_bubbles.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

TEST(BubbleWrap, WordsLinesAndLongWords) {
    const std::string word31(31, 'a');
    struct Case {
        std::string text;
        Lines lines;
    } cases[] = {
        {word31, {std::string(30, 'a'), "a"}},
        {"one\ntwo", {"one", "two"}},
        {"one\n\ntwo", {"one", "two"}},
        {"  \r\n\t ", {}},
        {"hi " + word31, {"hi", std::string(30, 'a'), "a"}},
        // 14 + 1 + 15 = 30 fits; one more character does not.
        {std::string(14, 'b') + " " + std::string(15, 'c'), {std::string(14, 'b') + " " + std::string(15, 'c')}},
        {std::string(14, 'b') + " " + std::string(16, 'c'), {std::string(14, 'b'), std::string(16, 'c')}},
    };
    for (const Case& c : cases) EXPECT_EQ(wrapBubbleText(c.text, 30), c.lines) << c.text;
}

TEST(BubbleWrap, CountsCharactersNotBytesAndNeverSwallowsAfterABrokenSequence) {
    // 31 Cyrillic letters: 30 + 1, each cut between whole letters.
    std::string cyr;
    for (int i = 0; i < 31; ++i) cyr += "Ж";
    const Lines lines = wrapBubbleText(cyr, 30);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].size(), 60u);
    EXPECT_EQ(lines[1], "Ж");
    // A lead byte without its continuation, a stray continuation byte and a
    // lead byte cut by the end: the bytes go, the letters after them stay.
    EXPECT_EQ(wrapBubbleText("\xD0"
                             "AB \x80"
                             "C \xE2\x82",
                             30),
              Lines{"AB C"});
    EXPECT_EQ(wrapBubbleText("\xF0"
                             "xyz",
                             30),
              Lines{"xyz"});
}

TEST(Bubbles, TheThirtyThirdSpeakerPushesOutTheOldest) {
    KivaOverheadBubbles b;
    for (int speaker = 1; speaker <= 33; ++speaker) showChatBubble(b, speaker, "hello", 1000 + speaker);
    ASSERT_EQ(b.bubbles.size(), 32u);
    EXPECT_EQ(b.bubbles.front().speaker, 2);
    EXPECT_EQ(b.bubbles.back().speaker, 33);
    // A speaker who speaks again keeps its place.
    showChatBubble(b, 2, "again", 5000);
    EXPECT_EQ(b.bubbles.size(), 32u);
    EXPECT_EQ(b.bubbles.front().lines, Lines{"again"});
}

TEST(Bubbles, NothingForNoSpeakerOrNoText) {
    KivaOverheadBubbles b;
    showChatBubble(b, 0, "hi", 0);
    showChatBubble(b, 5, "", 0);
    showChatBubble(b, 5, " \n ", 0);
    showSpellWordsBubble(b, 5, "\r\n  ", 0);
    showSpellWordsBubble(b, -1, "Ignis", 0);
    EXPECT_TRUE(b.bubbles.empty());
}

TEST(Bubbles, SpellWordsReplaceChatForEightSecondsFromTheCast) {
    KivaOverheadBubbles b;
    showChatBubble(b, 1001, "hello there", 1000);
    showSpellWordsBubble(b, 1001, "  Ignis\r\nMagna ", 3000);
    ASSERT_EQ(b.bubbles.size(), 1u);
    EXPECT_EQ(b.bubbles[0].kind, 1);
    EXPECT_EQ(b.bubbles[0].lines, Lines{"Ignis  Magna"});
    EXPECT_EQ(b.bubbles[0].until, 11000);
    b.cache[1001];  // as drawing would
    expireBubbles(b, 10999);
    EXPECT_EQ(b.bubbles.size(), 1u);
    expireBubbles(b, 11000);
    EXPECT_TRUE(b.bubbles.empty());
    EXPECT_TRUE(b.cache.empty());
}

}  // namespace

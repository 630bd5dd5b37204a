// The chat character set and the cleaning of lines before they are sent:
// blanks collapse, separators and line ends never survive, Russian text
// passes, broken UTF-8 adds nothing.
#include "game/chat/chat_text_rules.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

struct CleanCase {
    std::string in;
    std::string out;
};

TEST(ChatTextRules, SanitizeChatTextCases) {
    const CleanCase cases[] = {
        {"  a\tb   c ", "a b c"},
        {"x;y", "x y"},
        {"x; ;y", "x y"},
        {";;;", ""},
        {"a:b", "a b"},
        {"a~", "a~"},
        {"Привет, ёлка!", "Привет, ёлка!"},
        {"Ёж є", "Ёж"},  // Ukrainian letter outside the set
        {std::string("a\0b", 3), "a b"},
        {"a\r\nb", "a b"},
        {"x\xC3(y", "x(y"},  // the step's bad lead byte drops, its next byte stays
        {"x\xE2\x82", "x"},  // a cut sequence at the end decodes to nothing
        {"\xFF\xFE", ""},    // lead bytes of nothing
        {"caf\xC3\xA9 @home", "caf home"},
        {"{}[]/\\|!\"%?*()_-+=#$^&.,~", "{}[]/\\|!\"%?*()_-+=#$^&.,~"},
        {"'`<>", ""},
    };
    for (const CleanCase& c : cases) EXPECT_EQ(sanitizeChatText(c.in), c.out) << c.in;
}

TEST(ChatTextRules, MultilineKeepsLineBreaksOnlyWhenAsked) {
    EXPECT_EQ(sanitizeChatTextMultiline("a\r\n\n b ", true), "a\n\n\nb");
    EXPECT_EQ(sanitizeChatTextMultiline("a\r\n\n b ", false), "a b");
    EXPECT_EQ(sanitizeChatTextMultiline("\nx\n\n", true), "\nx");
}

TEST(ChatTextRules, SingleCharacters) {
    EXPECT_EQ(sanitizeChatChar(U';'), U' ');
    EXPECT_EQ(sanitizeChatChar(0x451), char32_t{0x451});
    EXPECT_EQ(sanitizeChatChar(U'\t'), U' ');
    EXPECT_TRUE(isChatCharAllowed(0x401));
    EXPECT_FALSE(isChatCharAllowed(0x454));
    EXPECT_FALSE(isChatCharAllowed(U':'));
    EXPECT_FALSE(isChatCharAllowed(U'@'));
}

TEST(ChatTextRules, RoutePrefixes) {
    struct Case {
        std::string text;
        bool privateLine, guild, team;
    };
    const Case cases[] = {
        {"*Ann* hi", true, false, false}, {"*Ann*", true, false, false}, {"*a*", true, false, false},
        {"**hi", false, false, false},    {"*Ann", false, false, false}, {" *Ann* hi", false, false, false},
        {"**", false, false, false},      {"\t /g", false, true, false}, {"/", false, false, false},
        {"/gx", false, true, false},      {"/T", false, false, true},    {"x /g", false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isPrivateChatLine(c.text), c.privateLine) << c.text;
        EXPECT_EQ(isGuildChatPrefix(c.text), c.guild) << c.text;
        EXPECT_EQ(isTeamChatPrefix(c.text), c.team) << c.text;
    }
}

}  // namespace

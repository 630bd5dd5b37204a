// The one digit test and the ASCII case folding: bytes past 0x7F (Windows-1251
// letters, UTF-8 sequences) and code points past ASCII are never digits and
// never fold, whatever their value.
#include "platform/ascii_text.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

namespace {

TEST(AsciiText, OnlyTheTenAsciiDigitsAreDigits) {
    struct Case {
        std::uint32_t c;
        bool digit;
    };
    const Case cases[] = {
        {'0', true},     {'9', true},   {'/', false},  {':', false},    {' ', false},
        {0, false},      {0xB9, false}, {0xD9, false}, {0x0660, false},  // ARABIC-INDIC DIGIT ZERO
        {0xFF10, false},                                                 // FULLWIDTH DIGIT ZERO
    };
    for (const auto& c : cases) EXPECT_EQ(isAsciiDigit(c.c), c.digit) << c.c;
    // A signed char past 0x7F converts to a large value, never into '0'..'9'.
    EXPECT_FALSE(isAsciiDigit(static_cast<char>(0xB0)));
    EXPECT_FALSE(isAsciiDigit(static_cast<char>(0xB9)));
}

TEST(AsciiText, AllDigitsHoldsForTheEmptyTextAndDigitsOnly) {
    struct Case {
        std::string_view text;
        bool digits;
    };
    const Case cases[] = {
        {"", true},        {"0", true},   {"007", true},   {"12a", false},      {" 12", false},
        {"12\r\n", false}, {"-1", false}, {"1\t2", false}, {"\xD9\xA0", false}, {"1\xB9", false},
    };
    for (const auto& c : cases) EXPECT_EQ(allAsciiDigits(c.text), c.digits) << c.text;
}

TEST(AsciiText, CaseFoldsOnlyLatinLetters) {
    struct Case {
        std::string_view a, b;
        bool equal;
    };
    const Case cases[] = {
        {"Content-Length", "content-length", true},
        {"TeAm", "team", true},
        {"team", "teams", false},
        {"", "", true},
        {"Ёж", "ёж", false},      // UTF-8 Cyrillic: no folding
        {"\xC0", "\xE0", false},  // Windows-1251 А and а: no folding
        {"@[`{", "@[`{", true},   // neighbours of the letter ranges stay as they are
        {"@", "`", false},
        {"[", "{", false},
    };
    for (const auto& c : cases) EXPECT_EQ(equalsIgnoringAsciiCase(c.a, c.b), c.equal) << c.a << " / " << c.b;

    struct Prefix {
        std::string_view text, prefix;
        bool starts;
    };
    const Prefix prefixes[] = {
        {"YesAnim 3", "yesanim", true}, {"Tab 4", "tab ", true}, {"Ta", "Tab", false},
        {"OK:3", "ok", true},           {"o", "ok", false},      {"x", "", true},
        {"\xC0x", "\xE0", false},
    };
    for (const auto& p : prefixes)
        EXPECT_EQ(startsWithIgnoringAsciiCase(p.text, p.prefix), p.starts) << p.text << " / " << p.prefix;
}

}  // namespace

/*
 * Checks the text helpers: trimming, line splitting, number reading and writing, UTF-8 decoding
 * and cutting, identifiers and the clock. Where a helper has many edge cases the test runs a table
 * through it and prints the input of a failing row. The tests share no state beyond the constant
 * character sets, so they can run in any order.
 */
#include "base/text_util.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string_view>
#include <vector>

namespace {

// Turns the decoded string into code points, so results compare directly with U"" literals.
std::u32string decode(std::string_view bytes) {
    sf::String s = decodeUtf8ToSfString(bytes);
    return std::u32string(s.begin(), s.end());
}

// The ends differ: a trailing line break goes, a leading one stays. In the second case trimming
// stops at the first \r, so the space behind it stays as well.
TEST(TextUtil, TrimKeepsLeadingLineBreaks) {
    std::string a = " \t \t";
    trimInPlace(a);
    EXPECT_EQ(a, "");
    std::string b = "\r key=v \t\r\n";
    trimInPlace(b);
    EXPECT_EQ(b, "\r key=v");
}

// Each end has its own set of characters to drop, and an empty set drops nothing: " a " with no
// trailing set keeps its last space. Sets work on bytes, so a lone \xA0 stays.
TEST(TextUtil, TrimmedViewTakesEachEndsSet) {
    struct Case {
        std::string_view text, leading, trailing, kept;
    };
    const Case cases[] = {
        {" \v a b \f\n", kCSpace, kCSpace, "a b"},
        {"\r a \r", kBlanks, kBlanksCr, "\r a"},
        {"\t a \r\n", kBlanks, kBlanks, "a \r\n"},
        {" \t ", kCSpace, kCSpace, ""},
        {"", kBlanks, kBlanks, ""},
        {" a ", kBlanks, {}, "a "},
        {"\r\n\t x \t\r\n", kBlanksLineEnd, kBlanksLineEnd, "x"},
        {"\t \r", kBlanks, kBlanksCr, ""},
        {"\r5 \r", kBlanks, kBlanksCr, "\r5"},
        {":: \t7:", ": \t", {}, "7:"},
        {"\xC2\xA0x\xC2\xA0", kCSpace, kCSpace, "\xC2\xA0x\xC2\xA0"},  // a no-break space is not blank
        {"\xA0 \xA0", " ", " ", "\xA0 \xA0"},
    };
    for (const auto& c : cases) EXPECT_EQ(trimmedView(c.text, c.leading, c.trailing), c.kept) << c.text;
    // With no sets given, line breaks count as blank at both ends.
    EXPECT_EQ(trimmedView("\n x \n"), "x");
}

// A line feed ends a line and does not start another: "a\n" is one line and "\n" is one empty
// line. A \r stays in its line.
TEST(TextUtil, NextTextLineSplitsAtLineFeedsOnly) {
    struct Case {
        std::string_view text;
        std::vector<std::string_view> lines;
    };
    const Case cases[] = {
        {"", {}},
        {"\n", {""}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"a\n\nb", {"a", "", "b"}},
        {"a\r\nb\r\n", {"a\r", "b\r"}},
        {"a\rb\n\n", {"a\rb", ""}},
        {" a \n\n\n", {" a ", "", ""}},
    };
    for (const Case& c : cases) {
        std::vector<std::string_view> got;
        // The cursor starts at 0 and is moved on by nextTextLine; the same one must be passed to
        // each call.
        std::size_t at = 0;
        std::string_view line;
        while (nextTextLine(c.text, at, line)) got.push_back(line);
        EXPECT_EQ(got, c.lines) << c.text;
        // A finished cursor stays finished.
        EXPECT_FALSE(nextTextLine(c.text, at, line)) << c.text;
    }
}

// The used count includes the leading blanks and the sign: two spaces, a minus and two digits make
// 5. Too large a number is clamped yet still counts as read, with its digits consumed.
TEST(TextUtil, LeadingIntegerReadsAsStrtoll) {
    struct Case {
        std::string_view text;
        std::string_view blanks;
        bool read;
        long long value;
        std::size_t used;
    };
    const Case cases[] = {
        {"  -42abc", kCSpace, true, -42, 5},
        {"\n+7", kCSpace, true, 7, 3},
        {"\n7", kBlanks, false, 0, 0},
        {"- 5", kCSpace, false, 0, 0},
        {"", kCSpace, false, 0, 0},
        {"99999999999999999999", kCSpace, true, LLONG_MAX, 20},
        {"-9223372036854775808", kCSpace, true, LLONG_MIN, 20},
        {"-99999999999999999999", kCSpace, true, LLONG_MIN, 21},
    };
    for (const auto& c : cases) {
        long long v = 0;
        std::size_t used = 0;
        EXPECT_EQ(readLeadingInteger(c.text, v, &used, c.blanks), c.read) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
        EXPECT_EQ(used, c.used) << c.text;
    }
    EXPECT_EQ(leadingIntegerClamped(" 12x", 0, 10), 10);
    // Text without a number gives 0.
    EXPECT_EQ(leadingIntegerClamped("abc", -5, 5), 0);
    EXPECT_EQ(leadingIntegerClamped("-3000000000", INT_MIN, INT_MAX), INT_MIN);
}

// One plus is dropped before the number, which may then have its own minus: "+-5" is -5, "++5"
// fails. Unlike the long long reader, a value out of range fails and leaves 0 here.
TEST(TextUtil, LeadingInt32DropsOnePlus) {
    struct Case {
        std::string_view text;
        bool read;
        std::int32_t value;
    };
    const Case cases[] = {
        {" +12 rest", true, 12},  {"+-5", true, -5}, {"++5", false, 0}, {"-2147483648", true, INT32_MIN},
        {"2147483648", false, 0}, {"-", false, 0},   {"\t3", true, 3},
    };
    for (const auto& c : cases) {
        std::int32_t v = 0;
        EXPECT_EQ(readLeadingInt32(c.text, v, kBlanks), c.read) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
    // With the outer minus: a sign, then the number with its own sign.
    const Case outer[] = {
        {"\n-12", true, -12},       {"--5", true, 5}, {"-+5", false, 0}, {"-2147483648", true, INT32_MIN},
        {"--2147483648", false, 0}, {"-", false, 0},
    };
    // The last argument allows the outer minus: "--5" negates -5 to 5, while "--2147483648" would
    // be one above INT32_MAX and fails.
    for (const auto& c : outer) {
        std::int32_t v = 0;
        EXPECT_EQ(readLeadingInt32(c.text, v, kCSpace, true), c.read) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
}

TEST(TextUtil, FloatToTextUsesSixDecimals) {
    EXPECT_EQ(floatToText(0.85f), "0.850000");
    EXPECT_EQ(floatToText(360.f), "360.000000");
    EXPECT_EQ(floatToText(-1.5f), "-1.500000");
}

TEST(TextUtil, Identifier) {
    EXPECT_FALSE(isIdentifier(""));
    EXPECT_FALSE(isIdentifier("a-b"));
    EXPECT_FALSE(isIdentifier("a b"));
    EXPECT_FALSE(isIdentifier("\xD0\xB0"));
    EXPECT_TRUE(isIdentifier("default"));
    EXPECT_TRUE(isIdentifier("My_Profile2"));
}

// The literal with \x82 is split before its b, since b is a hex digit and would join the escape.
TEST(TextUtil, DecodesValidAndSkipsBrokenSequencesOneByteAtATime) {
    struct Case {
        std::string bytes;
        std::u32string expected;
    } cases[] = {
        {"\xC3\xA9", U"\u00E9"},
        {"\xFF", U""},
        {"\xC3", U""},
        // A lead byte followed by a non-continuation must not swallow it.
        {"\xC3\x41", U"A"},
        {"\xE2\x82", U""},
        {"a\xE2\x82"
         "b",
         U"ab"},
        {"\x80\xD0\x9F", U"\u041F"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"\xED\xA0\x80x", U"x"},  // surrogate
    };
    for (const auto& c : cases) EXPECT_EQ(decode(c.bytes), c.expected) << c.bytes;
}

// A cut inside a letter moves back to its start: the first letter takes bytes 1 and 2, so 2
// becomes 1. A limit past the end gives the whole 5 bytes.
TEST(TextUtil, SafePrefixNeverCutsACharacter) {
    std::string s = "a\xD0\x9F\xD0\x9F";  // a + two Cyrillic letters
    EXPECT_EQ(utf8SafePrefixLength(s, 2), 1u);
    EXPECT_EQ(utf8SafePrefixLength(s, 3), 3u);
    EXPECT_EQ(utf8SafePrefixLength(s, 4), 3u);
    EXPECT_EQ(utf8SafePrefixLength(s, 99), 5u);
}

// A failed parse leaves the target as it was, here 7. Blanks around the number are accepted,
// letters after it are not.
TEST(TextUtil, NumberParsingNeverThrows) {
    int i = 7;
    EXPECT_FALSE(parseInt("99999999999999999999", i));
    EXPECT_FALSE(parseInt("12abc", i));
    EXPECT_FALSE(parseInt("", i));
    EXPECT_EQ(i, 7);
    EXPECT_TRUE(parseInt(" -42 ", i));
    EXPECT_EQ(i, -42);
}

// A clock counted from the start of the machine or process would stay far below this bound.
TEST(TextUtil, NowMsIsWallClock) { EXPECT_GT(nowMs(), 1700000000000ull); }

}  // namespace

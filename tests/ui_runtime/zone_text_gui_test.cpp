/*
 * Checks how zone text is broken into lines, placed in its rectangle and given its font and
 * colour. The wrapping tests run at size 14 and take their widths from the advances of the same
 * font, so the expected breaks follow from the glyphs and not from fixed pixel counts. Two small
 * wrappers return the lines as a vector, one for plain wrapping and one for wrapping by
 * paragraphs. Placement and style are checked on zones built in the test, without a window.
 */
#include <gtest/gtest.h>

#include <SFML/Graphics/Font.hpp>

#include "platform/utf8.hpp"
#include "ui/runtime/zone_text.hpp"
#include "support/utf8_check.hpp"

using tavri::test::validUtf8;

namespace {

const sf::Font& testFont() {
    static sf::Font font;
    // The font is loaded once, but the check runs on each call, so each test that needs the font
    // fails if it is missing, not just the first.
    static bool loaded = font.loadFromFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    EXPECT_TRUE(loaded);
    return font;
}

float adv(char32_t c, unsigned size = 14) { return testFont().getGlyph(c, size, false).advance; }

std::vector<std::string> wrap(std::string_view text, float width) {
    std::vector<std::string> lines;
    wrapTextToWidth(&testFont(), 14, text, width, lines);
    return lines;
}

std::vector<std::string> paragraphs(std::string_view text, float width) {
    std::vector<std::string> lines;
    wrapTextParagraphs(&testFont(), 14, text, width, lines);
    return lines;
}

}  // namespace

TEST(ZoneTextWrap, BreaksAtBlankAndCutsLongWords) {
    // Seven characters do not fit in the width of six, so the line breaks at the blank, which
    // stays at the end of the first line.
    const float six = adv('a') * 6.f;
    EXPECT_EQ(wrap("aaa aaa", six), (std::vector<std::string>{"aaa ", "aaa"}));
    // A word wider than the width is cut at the last character that fits.
    EXPECT_EQ(wrap("aaaaaaaa", six), (std::vector<std::string>{"aaaaaa", "aa"}));
    // A single character wider than the width stays alone on its line.
    const float narrow = adv('W') - 1.f;
    // The width has to be above 8, because a width of 8 turns wrapping off and would leave both
    // letters on one line, as the next test shows.
    ASSERT_GT(narrow, 8.f);
    EXPECT_EQ(wrap("WW", narrow), (std::vector<std::string>{"W", "W"}));
    // Blanks at the break are all skipped; leading blanks stay.
    EXPECT_EQ(wrap("aaa   aaa", six + adv(' ') * 3.f - 1.f), (std::vector<std::string>{"aaa   ", "aaa"}));
    EXPECT_EQ(wrap("  aa", six).front(), "  aa");
}

TEST(ZoneTextWrap, EdgeInputs) {
    EXPECT_EQ(wrap("", 100.f), (std::vector<std::string>{""}));
    // No font or a tiny width: the text is one line.
    std::vector<std::string> lines;
    wrapTextToWidth(nullptr, 14, "hello world", 10.f, lines);
    EXPECT_EQ(lines, (std::vector<std::string>{"hello world"}));
    EXPECT_EQ(wrap("hello world", 8.f), (std::vector<std::string>{"hello world"}));
    // Plain wrapping adds no line after a closing line break. Wrapping by paragraphs does, and it
    // leaves two empty lines where two breaks stand together.
    EXPECT_EQ(wrap("a\n", 100.f), (std::vector<std::string>{"a"}));
    EXPECT_EQ(paragraphs("a\n", 100.f), (std::vector<std::string>{"a", ""}));
    EXPECT_EQ(paragraphs("a\n\nb", 100.f), (std::vector<std::string>{"a", "", "", "b"}));
}

TEST(ZoneTextWrap, CyrillicIsCutOnlyBetweenLetters) {
    // Every width from narrow to wide: no line ever holds half a letter.
    const std::string text = "Съешь же ещё этих мягких французских булок, да выпей чаю";
    // The widths start just above 8, where wrapping begins, and the uneven step makes the breaks
    // fall at many different places in the words.
    for (float width = 9.f; width < 400.f; width += 3.7f) {
        std::vector<std::string> lines;
        wrapTextToWidth(&testFont(), 14, text, width, lines);
        std::string joined;
        for (const auto& line : lines) {
            EXPECT_TRUE(validUtf8(line)) << "width " << width << ": " << line;
            joined += line;
        }
        // Nothing is lost but the blanks skipped at breaks.
        std::string a, b;
        // Going byte by byte is sound here: in UTF-8 the byte of a blank never occurs inside a
        // longer character.
        for (char c : text)
            if (c != ' ') a += c;
        for (char c : joined)
            if (c != ' ') b += c;
        EXPECT_EQ(a, b);
    }
    // Broken bytes never swallow the next letter.
    const std::string broken = std::string("\xD0", 1) + "ab\xC3";
    std::vector<std::string> lines;
    wrapTextToWidth(&testFont(), 14, broken, 1000.f, lines);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("ab"), std::string::npos);
}

TEST(ZoneTextPlace, LineTopAndEditRect) {
    KivaUiZoneDefinition zone;
    const sf::FloatRect rect{10.f, 20.f, 200.f, 40.f};
    zone.align = 7;
    // The three alignments give the bottom, middle and top: 20 + 40 - 4 - 14 = 42, then 20 + (40 -
    // 14) / 2 = 33, then 20 + 4 = 24. The padding of 4 plays no part in the middle one.
    EXPECT_FLOAT_EQ(entityValueLineTop(rect, zone, 14.f, 4.f), 20.f + 40.f - 4.f - 14.f);
    zone.align = 4;
    EXPECT_FLOAT_EQ(entityValueLineTop(rect, zone, 14.f, 4.f), 20.f + 13.f);
    zone.align = 0;
    EXPECT_FLOAT_EQ(entityValueLineTop(rect, zone, 14.f, 4.f), 24.f);

    zone.entity_value_layout = 0;
    const sf::FloatRect plain = zoneTextRect(zone, rect, nullptr, "");
    zone.entity_value_layout = 2;
    zone.entity_value_name_col_width = 0.f;
    const sf::FloatRect columns = zoneTextRect(zone, rect, nullptr, "");
    // Even with a name column of width 0 the value starts 16 px further right than in the plain
    // layout.
    EXPECT_FLOAT_EQ(columns.left - plain.left, 16.f);
    zone.entity_value_multiline = true;
    // A zone of 4 by 4 has no room inside a margin of 4, yet the result is 8 by 8 and not empty or
    // negative.
    EXPECT_EQ(zoneTextRect(zone, {0, 0, 4, 4}, nullptr, ""), sf::FloatRect(4, 4, 8, 8));
}

TEST(ZoneTextStyle, RarityColourAndDefaults) {
    KivaUiZoneDefinition zone;
    EXPECT_EQ(textStyleColor(zoneTextStyleWithRarity(zone, nullptr)), sf::Color(220, 220, 230));
    zone.color_from_rarity = true;
    KivaItemInstance item;
    // The item counts only when its index is not 0. The same rarity of 12 gives grey with index 5
    // and is ignored with index 0.
    item.StdIdx = 5;
    item.Rarity = 12;  // above 9: grey
    EXPECT_EQ(textStyleColor(zoneTextStyleWithRarity(zone, &item)), sf::Color(127, 127, 127));
    item.StdIdx = 0;  // no item: the zone's colour
    EXPECT_EQ(textStyleColor(zoneTextStyleWithRarity(zone, &item)), sf::Color(220, 220, 230));

    EXPECT_EQ(zoneFontId(zone), "default");
    EXPECT_EQ(zoneFontSize(zone), 14u);
    zone.entity_value_value.font_px = 18;
    zone.entity_value_value.font_id = "serif";
    EXPECT_EQ(zoneFontSize(zone), 18u);
    EXPECT_EQ(zoneFontId(zone), "serif");
    // With no colour set in the zone this gives a default of its own, not the 220, 220, 230 seen
    // above.
    EXPECT_EQ(zoneTextColor(zone), sf::Color(240, 235, 220));
}

TEST(ZoneTextStyle, KeyDisplayName) {
    EXPECT_FALSE(entityKeyDisplayName("").has_value());
    // An unknown key is shown as it is written, while an empty one has no name at all.
    EXPECT_EQ(entityKeyDisplayName("No.Such.Key").value(), "No.Such.Key");
}

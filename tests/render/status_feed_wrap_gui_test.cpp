// Wrapping status lines, measured with a real font (glyphs need a display).
#include "render/status_feed.hpp"

#include <SFML/Graphics/Font.hpp>

#include <gtest/gtest.h>

namespace {

const sf::Font& dejaVu() {
    static sf::Font font;
    static const bool loaded = font.loadFromFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    EXPECT_TRUE(loaded);
    return font;
}

TEST(StatusFeed, WrapCollapsesBlanksAndCutsLongWordsAtCharacterBoundaries) {
    const sf::Font& font = dejaVu();
    // Runs of blanks become one space; both words fit.
    EXPECT_EQ(wrapStatusText("ab    cd", 400.f, 14, &font), std::vector<std::string>{"ab cd"});
    // Blanks only: the text itself is the one line.
    EXPECT_EQ(wrapStatusText("   ", 400.f, 14, &font), std::vector<std::string>{"   "});
    EXPECT_TRUE(wrapStatusText("", 400.f, 14, &font).empty());
    // A Cyrillic word wider than the width breaks between whole letters.
    const std::string word = "Переподключение";
    const float width = 40.f;
    const std::vector<std::string> parts = wrapStatusText(word, width, 14, &font);
    ASSERT_GT(parts.size(), 1u);
    std::string joined;
    for (const std::string& p : parts) {
        EXPECT_EQ(p.size() % 2, 0u) << p;  // two bytes a letter: never half of one
        joined += p;
    }
    EXPECT_EQ(joined, word);
    // A long word after other words gets its own line uncut.
    const std::vector<std::string> lines = wrapStatusText("a Переподключение", width, 14, &font);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], word);
    // A cut multi-byte sequence never swallows the next character.
    const std::string broken = std::string("\xD0") + "x y";
    EXPECT_EQ(wrapStatusText(broken, 400.f, 14, &font), std::vector<std::string>{broken});
}

}  // namespace

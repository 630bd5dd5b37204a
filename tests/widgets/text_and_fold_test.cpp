/*
 * Checks the text helpers the widgets share: font lookup, anchor names and positions, width
 * estimates, cutting with an ellipsis, and case-folded UTF-8 comparison. Fonts are read from a
 * demo folder into a set, and names are then resolved against that set, with the default font as
 * the answer for unknown ones. The other helpers are called directly, and the measuring ones get a
 * null font so that results do not depend on font files.
 */
#include "support/demo_root.hpp"
#include "widgets/fonts.hpp"
#include "widgets/styled_text.hpp"
#include "widgets/utf8_fold.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace {

TEST(Fonts, LoadFromDemoRootAndFallBackToDefault) {
    auto root = tavri::test::makeDemoRoot();
    KivaUiFontSet set;
    ASSERT_TRUE(loadUiFonts(set, root->path()));
    const sf::Font* def = defaultUiFont(set);
    // This has to stop the test: with a null default, the comparisons below could all pass
    // although nothing was loaded.
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(fontByName(set, nullptr), def);
    EXPECT_EQ(fontByName(set, ""), def);
    EXPECT_EQ(fontByName(set, "no-such-font"), def);
    EXPECT_EQ(fontByNameStr(set, "default"), def);
    EXPECT_EQ(fontIndexOf(""), 0);
    EXPECT_EQ(fontIndexOf("ptserif"), 5);
    EXPECT_STREQ(fontLabelOf("nope"), "default (DejaVu Sans)");
}

// A failed load leaves the default font null, so callers must check the result or cope with a null
// font.
TEST(Fonts, MissingFolderLoadsNothing) {
    tavri::test::TempDir dir;
    KivaUiFontSet set;
    EXPECT_FALSE(loadUiFonts(set, dir.path()));
    EXPECT_EQ(defaultUiFont(set), nullptr);
}

// Anchors count row by row through a 3 by 3 grid, so the centre is 4 and the bottom right 8.
// Reading accepts several spellings while writing gives one, so a name may not come back as it was
// read. Naming an index out of range gives the centre, whereas clampAnchor takes it to the nearest
// end.
TEST(Anchors, NamesReadAndWrite) {
    EXPECT_EQ(anchorFromName("middle_center"), 4);
    EXPECT_STREQ(anchorName(anchorFromName("middle_center")), "center");
    EXPECT_EQ(anchorFromName("Center"), 4);
    EXPECT_EQ(anchorFromName("bottom_right"), 8);
    EXPECT_STREQ(anchorName(12), "center");
    EXPECT_STREQ(anchorCaption(-1), "по центру");
    EXPECT_EQ(clampAnchor(11), 8);
}

TEST(Anchors, BottomRightWithInset) {
    // The second rect is the text's own bounds, and its offset of 1, 3 is subtracted so that the
    // visible glyphs meet the inset: x is 245 and y is 113.
    sf::Vector2f p = anchorTextPosition({100, 50, 200, 80}, {1, 3, 50, 10}, 8, 4);
    EXPECT_FLOAT_EQ(p.x, std::round(100 + 200 - 50 - 4 - 1.f));
    EXPECT_FLOAT_EQ(p.y, std::round(50 + 80 - 10 - 4 - 3.f));
    sf::Vector2f c = anchorTextPosition({0, 0, 100, 100}, {0, 0, 50, 10}, 4, 9);
    EXPECT_FLOAT_EQ(c.x, 25);  // the centred column ignores the inset
    EXPECT_FLOAT_EQ(c.y, 45);
}

TEST(Measure, EstimateWithoutFont) {
    // Without a font an ASCII letter counts as 0.55 of the size, so three at size 20 give 33. A
    // Cyrillic letter is counted wider, at 24.8.
    EXPECT_FLOAT_EQ(measureTextWidth("abc", 20, nullptr), 33.0f);
    EXPECT_NEAR(measureTextWidth("ж", 20, nullptr), 24.8f, 1e-4);
    EXPECT_FLOAT_EQ(measureTextWidth("", 20, nullptr), 0.f);
}

TEST(Measure, EllipsisKeepsWholeCharacters) {
    EXPECT_EQ(fitTextWithEllipsis("hello", 0.f, 12, nullptr), "");
    // The dots are returned even when they are wider than the limit; only a width of 0 gives an
    // empty string.
    EXPECT_EQ(fitTextWithEllipsis("hello", 1.f, 12, nullptr), "...");
    EXPECT_EQ(fitTextWithEllipsis("hi", 100.f, 12, nullptr), "hi");
    // Cyrillic: every cut must leave valid UTF-8.
    const std::string word = "Привет";
    for (float w = 20.f; w < 90.f; w += 3.f) {
        std::string s = fitTextWithEllipsis(word, w, 12, nullptr);
        // The widths stop at 89, just under the whole word, so each result is a cut one ending in
        // three dots.
        ASSERT_GE(s.size(), 3u);
        std::string body = s.substr(0, s.size() - 3);
        EXPECT_EQ(body.size() % 2, 0u) << w;
        EXPECT_LE(measureTextWidth(s, 12, nullptr), std::max(w, measureTextWidth("...", 12, nullptr)) + 0.01f);
    }
}

TEST(Fold, CompareAndSearch) {
    struct Case {
        const char* a;
        const char* b;
        int cmp;
    };
    // Order follows folded code points, not an alphabet: ё (U+0451) sorts after я (U+044F), and
    // Latin letters sort before Cyrillic. A prefix sorts before the longer string.
    const Case cases[] = {
        {"Ёлка", "ёлка", 0}, {"abc", "ABCD", -1}, {"", "", 0}, {"b", "A", 1}, {"я", "ё", -1}, {"z", "а", -1},
    };
    for (const Case& c : cases) EXPECT_EQ(utf8FoldCompare(c.a, c.b), c.cmp) << c.a << " vs " << c.b;
    EXPECT_TRUE(utf8ContainsFolded("", ""));
    EXPECT_TRUE(utf8ContainsFolded("abc", ""));
    EXPECT_FALSE(utf8ContainsFolded("", "a"));
    EXPECT_TRUE(utf8ContainsFolded("Иван", "ВА"));
    EXPECT_TRUE(utf8StartsWithFolded("Вадим", "ва"));
    EXPECT_FALSE(utf8StartsWithFolded("Иван", "ва"));
    // Folding maps one character to one, so ß never matches SS, and the accented É is not folded
    // either.
    EXPECT_FALSE(utf8ContainsFolded("Straße", "SS"));
    EXPECT_FALSE(utf8StartsWithFolded("Éclair", "é"));
    EXPECT_TRUE(utf8EndsWithFolded("ПриВЕТ", "вет"));
    EXPECT_FALSE(utf8EndsWithFolded("ab", "xab"));
    EXPECT_TRUE(utf8EndsWithFolded("", ""));
    // A lone lead byte reads as the code point of its byte value.
    EXPECT_EQ(utf8FoldCompare(std::string("x\xC3"), std::string("xÃ")), 0);
    EXPECT_EQ(matchModeTip(7), "Содержит");
    EXPECT_EQ(matchModeTip(1), "Начинается");
}

}  // namespace

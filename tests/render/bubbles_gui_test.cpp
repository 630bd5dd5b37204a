// Drawing overhead bubbles inside the view.
#include "render/overhead_bubbles.hpp"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>

#include <gtest/gtest.h>

namespace {

// find recognises text by colour alone, so kChat and kSpell must match what the drawing uses. They
// differ by 45 in red, well beyond the tolerance of 12, so one is not taken for the other.
const sf::Color kChat(245, 245, 255), kSpell(200, 200, 255), kShadow(0, 0, 0);

// The font is loaded on the first call and shared afterwards; a missing font file fails the
// expectation at each call.
const sf::Font& dejaVu() {
    static sf::Font font;
    static const bool loaded = font.loadFromFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    EXPECT_TRUE(loaded);
    return font;
}

struct Found {
    // The starting bounds are inverted so that the first matching pixel replaces them all. With no
    // match they stay meaningless, so check count first.
    int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1, count = 0;
};

// Pixels within 12 of the colour (the text lies over its half-dark shadow).
Found find(const sf::Image& image, sf::Color c) {
    Found f;
    for (unsigned y = 0; y < image.getSize().y; ++y)
        for (unsigned x = 0; x < image.getSize().x; ++x) {
            const sf::Color p = image.getPixel(x, y);
            if (std::abs(p.r - c.r) > 12 || std::abs(p.g - c.g) > 12 || std::abs(p.b - c.b) > 12) continue;
            f.left = std::min(f.left, static_cast<int>(x));
            f.right = std::max(f.right, static_cast<int>(x));
            f.top = std::min(f.top, static_cast<int>(y));
            f.bottom = std::max(f.bottom, static_cast<int>(y));
            ++f.count;
        }
    return f;
}

sf::Image draw(KivaOverheadBubbles& b, int speaker, float x, float y) {
    sf::RenderTexture target;
    EXPECT_TRUE(target.create(240, 160));
    // A brown far from both text colours, so the background is not counted as text.
    target.clear(sf::Color(90, 60, 30));
    drawOverheadBubbles(b, target, dejaVu(), speaker, x, y, y, 0.f, 0.f, 240.f, 160.f);
    target.display();
    return target.getTexture().copyToImage();
}

TEST(BubblesDraw, ASpeakerAtTheLeftEdgeGetsItsBubbleFourPixelsInside) {
    KivaOverheadBubbles b;
    showChatBubble(b, 1002, "Hello there, travellers", 0);
    // Centred on x = 5 the text would run off the left side. The bounds allow up to 6 because a
    // glyph may start slightly inside its box.
    const Found text = find(draw(b, 1002, 5.f, 100.f), kChat);
    ASSERT_GT(text.count, 30);
    EXPECT_GE(text.left, 4);
    EXPECT_LE(text.left, 6);
    EXPECT_LE(text.bottom, 96);  // the last line 4 pixels above the anchor
    EXPECT_GE(text.bottom, 90);
    // And at the right edge, 4 inside the right side.
    const Found right = find(draw(b, 1002, 238.f, 100.f), kChat);
    // Four pixels inside a width of 240 makes 235 the last column allowed.
    EXPECT_LE(right.right, 235);
    EXPECT_GE(right.right, 232);
}

TEST(BubblesDraw, TwoLinesStackUpwardAndTheTopEdgePushesThemDown) {
    KivaOverheadBubbles b;
    showChatBubble(b, 5, "first\nsecond", 0);
    // Line height depends on the font, so it is asked for instead of written as a number.
    const int h = bubbleLineHeight(dejaVu(), 13);
    const Found low = find(draw(b, 5, 120.f, 120.f), kChat);
    EXPECT_GE(low.bottom - low.top, h);  // two lines tall
    // An anchor at y = 2 leaves no room above it, so the whole block moves down until its top is 4
    // pixels inside the view.
    const Found high = find(draw(b, 5, 120.f, 2.f), kChat);
    EXPECT_GE(high.top, 4);
    EXPECT_GT(high.bottom, 2 * h);
}

TEST(BubblesDraw, SpellWordsAreHiddenWhileTheirFlagIsOff) {
    KivaOverheadBubbles b;
    showSpellWordsBubble(b, 9, "Ignis", 0);
    EXPECT_GT(find(draw(b, 9, 120.f, 100.f), kSpell).count, 10);
    // The flag affects drawing alone: the bubble stays in the list, as the size check shows.
    b.showSpellWords = false;
    EXPECT_EQ(find(draw(b, 9, 120.f, 100.f), kSpell).count, 0);
    EXPECT_EQ(b.bubbles.size(), 1u);
    EXPECT_EQ(find(draw(b, 10, 120.f, 100.f), kChat).count, 0);  // no bubble for this speaker
}

}  // namespace

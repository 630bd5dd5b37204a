// A spell cell's hotkey label with the demo fonts: its size, colour and font
// through the text drawer, and a styled label drawn by itself in a window.
#include "game/spells/spell_hud_model.hpp"
#include "game/spells/spell_panel_draw.hpp"
#include "support/demo_root.hpp"
#include "support/temp_dir.hpp"
#include "ui/runtime/game_frame.hpp"
#include "widgets/fonts.hpp"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace tavri::test;

namespace {

// Checks the two ways a hotkey label reaches the screen. A plain label goes through the text
// drawer callback, which the fixture replaces with one that records each call as a DrawnLabel; a
// bold label is drawn straight into a window, and its pixels are read back. The demo root and
// fonts are loaded once for the suite, while the inputs, the panel and the recorded calls are new
// for each test.
struct DrawnLabel {
    std::string text;
    float x = 0.f, y = 0.f;
    unsigned size = 0;
    sf::Color colour;
    std::string font;
};

class SpellHotkeyLabel : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The suite takes over the root as a raw pointer, so TearDownTestSuite has to delete it.
        // The fonts go first there, since they were loaded from that root.
        root = makeDemoRoot().release();
        fonts = new KivaUiFontSet;
        ASSERT_TRUE(loadUiFonts(*fonts, root->path()));
    }
    static void TearDownTestSuite() {
        delete fonts;
        delete root;
    }
    void SetUp() override {
        in.fonts = fonts;
        in.overlayTextDrawer = [this](std::string_view text, float x, float y, unsigned size, sf::Color colour,
                                      const char* font) {
            // A null font name is recorded as "(null)", because building a std::string from a null
            // pointer is undefined.
            drawn.push_back({std::string(text), x, y, size, colour, font ? font : "(null)"});
        };
        panel.hotkeyColour = {200, 40, 30};
    }
    static inline TempDir* root = nullptr;
    static inline KivaUiFontSet* fonts = nullptr;
    KivaUiGameFrameInputs in;
    KivaSpellPanel panel;
    std::vector<DrawnLabel> drawn;
};

TEST_F(SpellHotkeyLabel, SizeNeverBelowElevenInThePanelsColourAndFont) {
    // Sizes below 11, zero and negative ones included, are raised to 11. An empty font id becomes
    // "default", but an unknown id reaches the drawer unchanged.
    const struct {
        int fontPx;
        const char* fontId;
        unsigned size;
        const char* font;
    } cases[] = {
        {9, "default", 11, "default"},  {14, "default", 14, "default"}, {0, "default", 11, "default"},
        {-4, "default", 11, "default"}, {11, "", 11, "default"},        {12, "no_such_font", 12, "no_such_font"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fontPx);
        drawn.clear();
        panel.hotkeyFontPx = c.fontPx;
        panel.hotkeyFontId = c.fontId;
        drawSpellHotkeyLabel(in, panel, "Alt+1", 10.5f, 20.25f);
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].text, "Alt+1");
        EXPECT_EQ(drawn[0].size, c.size);
        EXPECT_EQ(drawn[0].font, c.font);
        EXPECT_EQ(drawn[0].x, 10.5f);  // not rounded on this path
        EXPECT_EQ(drawn[0].y, 20.25f);
        EXPECT_EQ(drawn[0].colour, sf::Color(200, 40, 30, 255));
    }
    drawn.clear();
    // Tried while the fonts are still set, so only the empty text can be the reason that nothing
    // is drawn.
    drawSpellHotkeyLabel(in, panel, "", 10.f, 20.f);
    in.fonts = nullptr;  // no font at all: nothing readable to draw
    drawSpellHotkeyLabel(in, panel, "F1", 10.f, 20.f);
    EXPECT_TRUE(drawn.empty());
}

TEST_F(SpellHotkeyLabel, ABoldLabelIsDrawnWithItsOwnTextInTheWindow) {
    sf::RenderWindow window(sf::VideoMode(120, 60), "label");
    window.clear(sf::Color::Black);
    in.window = &window;
    panel.hotkeyFontPx = 20;
    panel.hotkeyBold = true;
    drawSpellHotkeyLabel(in, panel, "W+W", 10.f, 10.f);
    EXPECT_TRUE(drawn.empty());  // the styled path does not use the drawer
    sf::Texture texture;
    ASSERT_TRUE(texture.create(120, 60));
    // Copies the window before any display() call, after which its contents would no longer be
    // defined. The texture has to be at least as large as the window.
    texture.update(window);
    const sf::Image image = texture.copyToImage();
    int red = 0, outside = 0;
    for (unsigned y = 0; y < 60; ++y)
        for (unsigned x = 0; x < 120; ++x) {
            const sf::Color c = image.getPixel(x, y);
            // Counts pixels near the label's red (200, 40, 30). On black, a smoothed edge pixel
            // passes down to about half strength.
            if (c.r < 100 || c.g > 90) continue;
            ++red;
            // The label starts at (10, 10); two pixels of slack are left for the bold strokes.
            if (x < 8 || y < 8) ++outside;
        }
    EXPECT_GT(red, 40);
    EXPECT_EQ(outside, 0);
}

}  // namespace

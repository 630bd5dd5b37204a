// The perks panel's texts in the running client take the zone's bold,
// italic and underline, unless a text block sets keys of its own: then the
// block's style holds, the zone's bold included.
#include "app_script.hpp"

#include <SFML/Graphics/Image.hpp>

#include <map>
#include <string>
#include <vector>

using namespace tavri::test;

namespace {

using PerksTextStylesApp = DemoRootAppTest;

const sf::Color kText(250, 230, 40);

struct StyleCase {
    const char* name;
    bool zoneBold = false, zoneItalic = false, zoneUnderline = false;
    bool blockColour = false;  // every block sets its colour (the zone's own)
    bool blockItalic = false;  // every block sets italic
};

void setBlocks(KivaUiZoneDefinition& z, const StyleCase& c) {
    for (KivaUiTextStyle* block : {&z.perks_section, &z.perks_level, &z.perks_chosen, &z.perks_option}) {
        if (c.blockColour) block->text_color = makeUiColor(kText.r, kText.g, kText.b);
        block->italic = c.blockItalic;
    }
}

// One window of perks panels side by side, one per case; no hover, so only
// the styles differ.
KivaUiWindowDefinition perksWindow(const std::vector<StyleCase>& cases) {
    // An opaque ground: every panel's texts lie on the same colour.
    KivaUiWindowDefinition w = groundedWindow(
        "perks_styles", {10.f, 60.f, 10.f + 260.f * static_cast<float>(cases.size()), 240.f}, {10, 12, 16});
    for (std::size_t i = 0; i < cases.size(); ++i) {
        KivaUiZoneDefinition z = probeZone(cases[i].name, 10.f, KivaUiZoneKind::perks);
        z.x = 10.f + 260.f * static_cast<float>(i);
        z.w = 250;
        z.h = 220;
        z.show_borders = false;
        z.perks_row_hover = false;
        z.text_color = makeUiColor(kText.r, kText.g, kText.b);
        z.text_bold = cases[i].zoneBold;
        z.text_italic = cases[i].zoneItalic;
        z.text_underline = cases[i].zoneUnderline;
        setBlocks(z, cases[i]);
        w.zones.push_back(z);
    }
    return w;
}

// The text pixels of one zone, as a mask of the zone's own size.
struct TextMask {
    int width = 0, height = 0;
    std::vector<bool> on;
    int count() const {
        int n = 0;
        for (bool b : on) n += b;
        return n;
    }
    // The longest horizontal run of text pixels: an underline runs along a
    // whole name, no letter is half as wide.
    int longestRun() const {
        int best = 0;
        for (int y = 0; y < height; ++y) {
            int run = 0;
            for (int x = 0; x < width; ++x) {
                run = on[static_cast<std::size_t>(y * width + x)] ? run + 1 : 0;
                best = std::max(best, run);
            }
        }
        return best;
    }
};

TextMask maskOf(const sf::Image& shot, const sf::FloatRect& r) {
    TextMask m;
    m.width = static_cast<int>(r.width);
    m.height = static_cast<int>(r.height);
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x)
            m.on.push_back(near(shot.getPixel(static_cast<unsigned>(r.left) + static_cast<unsigned>(x),
                                              static_cast<unsigned>(r.top) + static_cast<unsigned>(y)),
                                kText, 60));
    return m;
}

TEST_F(PerksTextStylesApp, TextsTakeTheZonesStyleUnlessTheirBlockSetsItsOwn) {
    const std::vector<StyleCase> cases = {
        {"plain"},
        {"zone_bold", true},
        {"zone_underline", false, false, true},
        {"zone_italic", false, true},
        {"block_colour_over_zone_bold", true, false, false, true},
        {"block_italic_over_zone_underline", false, false, true, false, true},
    };
    std::map<std::string, TextMask> masks;
    bool done = false;
    const int status = runAppScript({[](KivaApplication& app) {
                                         setTextFieldText(app.signIn.accountField, "");
                                         pressKey(app, sf::Keyboard::Num1);
                                         return app.inGame;
                                     },
                                     [&](KivaApplication& app) { return addAndOpenWindow(app, perksWindow(cases)); },
                                     [](KivaApplication&) { return true; },
                                     [&](KivaApplication& app) {
                                         const sf::Image shot = screenshot(app, "perks_text_styles.png");
                                         for (const StyleCase& c : cases)
                                             masks[c.name] = maskOf(shot, zoneRectOf(app, "perks_styles", c.name));
                                         done = true;
                                         return true;
                                     }},
                                    200);
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(done);
    const TextMask& plain = masks["plain"];
    ASSERT_GT(plain.count(), 200) << "the plain panel shows its texts";
    EXPECT_LT(plain.longestRun(), 40);
    EXPECT_GT(masks["zone_bold"].count(), plain.count() + 100);
    EXPECT_GE(masks["zone_underline"].longestRun(), 60);
    EXPECT_NE(masks["zone_italic"].on, plain.on);
    EXPECT_LT(masks["zone_italic"].longestRun(), 40);
    // A block with keys of its own keeps none of the zone's styles.
    EXPECT_EQ(masks["block_colour_over_zone_bold"].on, plain.on);
    EXPECT_EQ(masks["block_italic_over_zone_underline"].on, masks["zone_italic"].on);
}

}  // namespace

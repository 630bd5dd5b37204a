// The interface layout zone drawn into a real render texture under Xvfb.

#include "layout_zone_fixture.hpp"
#include "ui/runtime/profile_io.hpp"

#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace tavri::test;

namespace {

struct DrawnText {
    std::string text;
    float x, y;
    sf::Color color;
};

// Stands in for the text drawing: it notes each string with its place and colour and draws
// nothing, so the pixel checks see only the shapes. The function from fn() keeps a pointer to the
// recorder, which must outlive it.
struct Recorder {
    std::vector<DrawnText> texts;
    KivaDrawTextFn fn() {
        return [this](std::string_view t, float x, float y, unsigned, sf::Color c, const char*) {
            // The view is copied into a string, because the characters it points to need not last
            // beyond the call.
            texts.push_back({std::string(t), x, y, c});
        };
    }
    // Whole strings are compared, so "6" is not found inside "16".
    int count(const std::string& t) const {
        return static_cast<int>(
            std::count_if(texts.begin(), texts.end(), [&](const DrawnText& d) { return d.text == t; }));
    }
};

// The texture must have been finished with display() first. The whole image is copied back for one
// pixel, and the coordinates are cut to whole numbers.
sf::Color pixelAt(const sf::RenderTexture& rt, float x, float y) {
    const sf::Image img = rt.getTexture().copyToImage();
    return img.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
}

// The channels are bytes but are subtracted as int, so the difference can be negative before abs.
// The tolerance takes up rounding in the blending; alpha is not compared.
bool near(sf::Color a, sf::Color b, int tol = 3) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

class LayoutZoneDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test draws into a
        // target that was not created.
        ASSERT_TRUE(target.create(800, 600));
        zone.kind = KivaUiZoneKind::interface_layout;
        zone.font_px = 12;
        zone.list_row_height = 0;
        zone.answer_item_gap = 0;
    }

    // Declared first, so the fake clock exists before the runtime is built and outlasts it.
    FakeTime time;
    sf::RenderTexture target;
    KivaUiZoneDefinition zone;
    sf::FloatRect rect{40, 40, 420, 260};
    TestRuntime rt;
};

TEST_F(LayoutZoneDrawing, DockedWindowRowsShowTheirCurrentValues) {
    rt.addGame();
    KivaUiWindowDefinition& bar = rt.addDocked("bar", 12);
    bar.display_name = "Hotbar";
    bar.band_gap = 6;
    // The same end value is worded by axis: for the vertical alignment the panel must show
    // "bottom".
    rt.profile.header.bands[band_top].align_v = KivaUiBandAlign::end;
    Recorder rec;
    target.clear(sf::Color::Black);
    drawInterfaceLayoutZone(rt.runtime, target, rec.fn(), nullptr, zone, rect);
    target.display();
    // The window row shows the display name "Hotbar" and not the system name "bar". The 6 is the
    // band gap set above, and placement 12 reads as "Top of game".
    for (const char* t : {"Window", "Hotbar", "Side", "Top of game", "Gap from game area", "6", "Stretch", "OFF",
                          "Horizontal align", "left", "Vertical align", "bottom"})
        EXPECT_EQ(rec.count(t), 1) << t;

    // Built from the same panel, window and rectangle as the drawing, so the boxes match what is
    // on the target.
    const auto g = layoutInterfaceLayoutPanel(layoutPanelOf(rt.runtime.layoutPanels, zone), &rt.runtime, &bar, rect);
    // Row 3 is the stretch row. At alpha 230 over black a channel keeps 230/255 of its value: 44,
    // 48 and 58 become 39.7, 43.3 and 52.3, hence 40, 43 and 52 below.
    const sf::FloatRect toggle = layoutControlBox(g, 3);
    // The OFF toggle's fill (44,48,58 at alpha 230) over black, away from its word.
    EXPECT_TRUE(near(pixelAt(target, toggle.left + 2, toggle.top + 2), sf::Color(40, 43, 52)));
    // The minus glyph in the text colour at the middle of its box.
    const sf::FloatRect minus = layoutStepperMinusBox(g, 2);
    EXPECT_TRUE(
        near(pixelAt(target, minus.left + minus.width / 2, minus.top + minus.height / 2), sf::Color(200, 205, 215)));
    // The label column is plain background.
    EXPECT_TRUE(near(pixelAt(target, rect.left + 2, layoutRowTop(g, 2) + 2), sf::Color::Black));
}

TEST_F(LayoutZoneDrawing, ZoneTextColourAndStretchOn) {
    KivaUiWindowDefinition& bar = rt.addDocked("bar", 14);
    bar.autoresize = true;
    // The zone's text colour reaches the row labels, but the ON word keeps its own green.
    zone.text_color = makeUiColor(250, 10, 10);
    Recorder rec;
    target.clear(sf::Color::Black);
    drawInterfaceLayoutZone(rt.runtime, target, rec.fn(), nullptr, zone, rect);
    target.display();
    auto on = std::find_if(rec.texts.begin(), rec.texts.end(), [](const DrawnText& d) { return d.text == "ON"; });
    // The iterator is dereferenced next, so a missing word has to stop the test here.
    ASSERT_NE(on, rec.texts.end());
    EXPECT_EQ(on->color, sf::Color(120, 220, 140));
    auto label = std::find_if(rec.texts.begin(), rec.texts.end(), [](const DrawnText& d) { return d.text == "Side"; });
    ASSERT_NE(label, rec.texts.end());
    EXPECT_EQ(label->color, sf::Color(250, 10, 10));
    const auto g = layoutInterfaceLayoutPanel(layoutPanelOf(rt.runtime.layoutPanels, zone), &rt.runtime, &bar, rect);
    const sf::FloatRect toggle = layoutControlBox(g, 3);
    EXPECT_TRUE(near(pixelAt(target, toggle.left + 2, toggle.top + 2), sf::Color(38, 52, 43)));
}

TEST_F(LayoutZoneDrawing, PreviewShowsFixedSampleValues) {
    rt.addDocked("bar", 11);  // the preview ignores any profile
    Recorder rec;
    target.clear(sf::Color::Black);
    // The preview takes no runtime, so the window added above can't reach it.
    drawInterfaceLayoutZonePreview(target, rec.fn(), nullptr, zone, rect);
    target.display();
    for (const char* t : {"Chat", "Bottom of game", "0", "ON"}) EXPECT_EQ(rec.count(t), 1) << t;
    // Two rows show this value, so it is counted apart from the texts that appear once.
    EXPECT_EQ(rec.count("even gaps"), 2);
    EXPECT_TRUE(allLayoutPanels(rt.runtime.layoutPanels).empty());  // the preview stores nothing
}

TEST_F(LayoutZoneDrawing, DrawingRefreshesAnUnchangedEditorText) {
    KivaUiWindowDefinition& bar = rt.addDocked("bar", 14);
    Recorder rec;
    drawInterfaceLayoutZone(rt.runtime, target, rec.fn(), nullptr, zone, rect);
    const auto g = layoutInterfaceLayoutPanel(layoutPanelOf(rt.runtime.layoutPanels, zone), &rt.runtime, &bar, rect);
    // The value box of row 2, the gap row; pressing it opens the editor on that field.
    const sf::Vector2f value = centre(layoutStepperValueBox(g, 2));
    handleInterfaceLayoutZoneClick(rt.runtime, zone, rect, value.x, value.y, 0);
    ASSERT_EQ(layoutPanelOf(rt.runtime.layoutPanels, zone).editField, layout_field_gap);
    // The gap changes elsewhere (the minus and plus do this too); the editor follows on the next draw.
    windowLayoutOverride(rt.runtime, bar).band_gap = 12;
    // Without the flag the 12 would not count as an override, and the panel would go on showing
    // the profile's gap.
    windowLayoutOverride(rt.runtime, bar).has_band_gap = true;
    drawInterfaceLayoutZone(rt.runtime, target, rec.fn(), nullptr, zone, rect);
    EXPECT_EQ(layoutPanelOf(rt.runtime.layoutPanels, zone).editor.text, "12");
}

}  // namespace

// The string list's rows: the row naming the current value (guilds and
// ASCII case aside) is banded and coloured, other rows follow the idle and
// hover colours, and an empty value marks nothing.
#include <gtest/gtest.h>

#include <SFML/Graphics/RenderWindow.hpp>

#include "runtime_fixture.hpp"
#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/rarity_list_draw.hpp"
#include "window_grab.hpp"

#include <string>
#include <vector>

using namespace tavri::test;

namespace {

// Created on first use and then shared by the tests, so each drawing must clear what the last one
// left.
sf::RenderWindow& sharedWindow() {
    static sf::RenderWindow window(sf::VideoMode(300, 300), "string list draw test", sf::Style::None);
    return window;
}

// Height 20 and gap 4 put a row every 24 pixels. The band colours stay unset, so a test sees the
// default marking unless it sets them.
KivaUiZoneDefinition namesZone() {
    KivaUiZoneDefinition z = zone("names", 0, 0, 200, 200, KivaUiZoneKind::string_list);
    z.list_row_height = 20;
    z.answer_item_gap = 4;
    z.show_borders = false;
    return z;
}

// Samples the middle of a row near its right edge: row 1 spans y 24 to 44 and is read at 34.
sf::Color rowPixel(const sf::Image& image, int row) {
    return image.getPixel(190, static_cast<unsigned>(row * 24 + 10));
}

struct Drawn {
    std::string text;
    sf::Color colour;
};

// Labels are captured instead of drawn, so the image holds only bands. The result keeps the order
// of the drawText calls, which the tests use as the row number.
std::vector<Drawn> drawNames(const KivaUiZoneDefinition& z, const std::string& current, sf::Image& image) {
    KivaUiGameDrawContext ctx;
    ctx.window = &sharedWindow();
    std::vector<Drawn> drawn;
    ctx.drawText = [&drawn](std::string_view text, float, float, unsigned, sf::Color colour, const char*) {
        drawn.push_back({std::string(text), colour});
    };
    sharedWindow().clear(sf::Color::Black);
    drawStringListZone(ctx, window("admin", 300, 300), z, {0.f, 0.f, 200.f, 200.f}, {"Anna", "Boris", "Vera"}, current);
    image = grabWindow(sharedWindow());
    return drawn;
}

TEST(StringListDrawGui, TheRowNamingTheCurrentValueIsMarked) {
    struct Case {
        const char* current;
        int marked;  // -1: none
    };
    // "boris@Wolves" marks Boris, as the part from @ on and the case are ignored. "Bor" marks
    // nothing: the whole name must match, not just its beginning.
    const Case cases[] = {{"boris@Wolves", 1}, {"Vera", 2}, {"", -1}, {"Bor", -1}};
    for (const Case& c : cases) {
        sf::Image image;
        const std::vector<Drawn> drawn = drawNames(namesZone(), c.current, image);
        // Must stop the test on failure, because the loop indexes drawn by row.
        ASSERT_EQ(drawn.size(), 3u);
        for (int row = 0; row < 3; ++row) {
            const bool marked = row == c.marked;
            // Without band colours only the marked row gets its band.
            const sf::Color band = rowPixel(image, row);
            if (marked) {
                EXPECT_GT(band.b, 80) << c.current << " row " << row;
                EXPECT_GT(band.b, band.r) << c.current << " row " << row;
            } else {
                EXPECT_EQ(band, sf::Color::Black) << c.current << " row " << row;
            }
            EXPECT_EQ(drawn[static_cast<std::size_t>(row)].colour,
                      marked ? sf::Color(200, 220, 255) : sf::Color(230, 235, 240))
                << c.current << " row " << row;
        }
    }
}

// Over black, alpha 160 turns red 200 into about 125 and green 40 into about 25. Alpha 90 turns
// green 200 into about 70 and red 40 into about 14. The limits of 100 and 60 lie between these
// values.
TEST(StringListDrawGui, TheSelectionColourAndTheIdleBandsComeFromTheZone) {
    KivaUiZoneDefinition z = namesZone();
    z.forge_selected_color = KivaUiColor{200, 40, 40, true, 255};
    z.answer_idle_bg = KivaUiColor{40, 200, 40, true, 255};
    sf::Image image;
    const std::vector<Drawn> drawn = drawNames(z, "Anna", image);
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_GT(rowPixel(image, 0).r, 100);  // the selection colour at alpha 160
    EXPECT_LT(rowPixel(image, 0).g, 60);
    EXPECT_GT(rowPixel(image, 1).g, 60);  // idle at alpha 90
    EXPECT_LT(rowPixel(image, 1).r, 60);
    EXPECT_EQ(image.getPixel(190, 22), sf::Color::Black);  // the gap
    // The label takes the selection colour at full strength, unlike its band; labels of other rows
    // keep the default colour even on an idle band.
    EXPECT_EQ(drawn[0].colour, sf::Color(200, 40, 40));
    EXPECT_EQ(drawn[1].colour, sf::Color(230, 235, 240));
}

}  // namespace

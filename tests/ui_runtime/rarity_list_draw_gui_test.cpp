// The rarity choice's rows: the band of the chosen rarity, the idle band of
// the others, the hovered row's band, and the labels drawn into each row.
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

sf::RenderWindow& sharedWindow() {
    static sf::RenderWindow window(sf::VideoMode(300, 300), "rarity list draw test", sf::Style::None);
    return window;
}

KivaUiZoneDefinition rarityZone() {
    KivaUiZoneDefinition z = zone("rows", 0, 0, 200, 264, KivaUiZoneKind::rarity_loot_list);
    z.list_row_height = 20;
    z.answer_item_gap = 4;
    z.show_borders = false;
    z.forge_selected_color = KivaUiColor{200, 40, 40, true, 255};
    z.answer_idle_bg = KivaUiColor{40, 200, 40, true, 255};
    return z;
}

// The pixel at the right end of row `row`, where no label reaches.
sf::Color rowPixel(const sf::Image& image, int row) {
    return image.getPixel(190, static_cast<unsigned>(row * 24 + 10));
}

TEST(RarityListDrawGui, TheChosenRarityIsBandedAndEveryRowGetsItsLabel) {
    KivaUiGameDrawContext ctx;
    ctx.window = &sharedWindow();
    std::vector<std::string> labels;
    ctx.drawText = [&labels](std::string_view text, float, float, unsigned, sf::Color, const char*) {
        labels.emplace_back(text);
    };
    ctx.autolootEditItem = 12;
    ctx.autolootRows = [] { return std::vector<KivaUiAutolootTableRow>{{12, 3, "Sword"}, {14, 7, "Helm"}}; };
    sharedWindow().clear(sf::Color::Black);
    drawRarityLootListZone(ctx, window("rarity", 300, 300), rarityZone(), {0.f, 0.f, 200.f, 264.f});
    const sf::Image image = grabWindow(sharedWindow());

    const sf::Color chosen = rowPixel(image, 3);
    const sf::Color idle = rowPixel(image, 2);
    EXPECT_GT(chosen.r, 100);  // the selection colour at alpha 160 over black
    EXPECT_LT(chosen.g, 60);
    EXPECT_GT(idle.g, 60);  // the idle colour at alpha 90
    EXPECT_LT(idle.r, 60);
    // The gap below a row stays black.
    EXPECT_EQ(image.getPixel(190, 22), sf::Color::Black);
    ASSERT_EQ(labels.size(), 11u);
    EXPECT_EQ(labels.front(), rarityLootLabel(0));
    EXPECT_EQ(labels.back(), rarityLootLabel(10));
}

TEST(RarityListDrawGui, WithoutBandColoursOnlyTheLabelsAreDrawn) {
    KivaUiGameDrawContext ctx;
    ctx.window = &sharedWindow();
    KivaUiZoneDefinition z = rarityZone();
    z.forge_selected_color = {};
    z.answer_idle_bg = {};
    sharedWindow().clear(sf::Color::Black);
    drawRarityLootListZone(ctx, window("rarity", 300, 300), z, {0.f, 0.f, 200.f, 264.f});
    const sf::Image image = grabWindow(sharedWindow());
    for (int row = 0; row < kRarityLootRows; ++row) EXPECT_EQ(rowPixel(image, row), sf::Color::Black) << row;
}

}  // namespace

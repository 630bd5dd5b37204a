// The character preview's frame tables and its race-name fallback.
#include "render/character_preview.hpp"
#include "ui/runtime/draw_context.hpp"
#include "world/figures.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks the frame tables the character preview hands out and what it draws when the context holds
// no textures. The first test compares addresses, then sample entries against freshly filled
// tables. The second puts a recorder in place of the context's text callback and reads back the
// calls it received.
TEST(CharacterPreview, TheTablesAreBuiltOnceAndHoldTheFigureFrames) {
    // Equal addresses show that both calls return one table and not a new copy.
    EXPECT_EQ(&playerPreviewFrames(), &playerPreviewFrames());
    EXPECT_EQ(&monsterPreviewFrames(), &monsterPreviewFrames());
    KivaPlayerFrameTable players;
    fillPlayerFrameTable(players);
    KivaMonsterFrameTable monsters;
    fillMonsterFrameTable(monsters);
    for (const int i : {0, 480, 2927}) {
        EXPECT_EQ(playerPreviewFrames()[i].x, players[i].x) << i;
        EXPECT_EQ(playerPreviewFrames()[i].sheet, players[i].sheet) << i;
    }
    EXPECT_EQ(monsterPreviewFrames()[239].y, monsters[239].y);
}

TEST(CharacterPreview, WithoutTexturesTheRaceNameIsShownAtTheZoneCorner) {
    struct Drawn {
        std::string text;
        float x, y;
        unsigned size;
        sf::Color colour;
        std::string font;
    };
    std::vector<Drawn> drawn;
    KivaUiGameDrawContext ctx;
    ctx.drawText = [&](std::string_view text, float x, float y, unsigned size, sf::Color colour, const char* font) {
        drawn.push_back({std::string(text), x, y, size, colour, font ? font : ""});
    };
    KivaUiZoneDefinition zone;
    // A font size of 0 makes the preview fall back to size 12, and the unset font id comes out as
    // "default".
    zone.font_px = 0;
    drawCharacterPreviewZone(ctx, {100.f, 50.f, 80.f, 120.f}, 1, 0, zone);
    zone.font_px = 16;
    zone.font_id = "serif";
    drawCharacterPreviewZone(ctx, {10.f, 20.f, 80.f, 120.f}, 2, 1, zone);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].text, raceDisplayName(1));
    // The text stands 4 pixels in from the zone's corner: 100 + 4 = 104 and 50 + 4 = 54.
    EXPECT_EQ(drawn[0].x, 104.f);
    EXPECT_EQ(drawn[0].y, 54.f);
    EXPECT_EQ(drawn[0].size, 12u);
    EXPECT_EQ(drawn[0].colour, sf::Color(220, 225, 235));
    EXPECT_EQ(drawn[0].font, "default");
    EXPECT_EQ(drawn[1].text, raceDisplayName(2));
    EXPECT_EQ(drawn[1].size, 16u);
    EXPECT_EQ(drawn[1].font, "serif");
}

}  // namespace

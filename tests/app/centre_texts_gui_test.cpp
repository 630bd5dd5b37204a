// The centre message and the free-points reminder in the running client:
// both stand over the player's figure, the reminder under the message, and
// neither covers the other.
#include "app/application.hpp"
#include "app/walking.hpp"
#include "base/settings.hpp"
#include "base/text_util.hpp"
#include "render/floating_texts.hpp"
#include "world/player_stats.hpp"

#include "app_script.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace tavri::test;

namespace {

using CentreTextsApp = DemoRootAppTest;

// Runs of rows (top, bottom) holding the texts' white fill in the columns
// around the player, above its cell.
std::vector<std::pair<int, int>> whiteRowRuns(const sf::Image& image, sf::Vector2i player, int halfWidth) {
    std::vector<std::pair<int, int>> runs;
    for (int y = 0; y < player.y; ++y) {
        bool white = false;
        for (int x = player.x - halfWidth; x <= player.x + halfWidth && !white; ++x)
            white = image.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)) == sf::Color::White;
        if (!white) continue;
        if (!runs.empty() && runs.back().second >= y - 2)
            runs.back().second = y;
        else
            runs.push_back({y, y});
    }
    return runs;
}

TEST_F(CentreTextsApp, TheReminderStandsUnderTheCentreMessageAndBothAboveTheFigure) {
    sf::Image shot;
    sf::Vector2i player;
    float scale = 1.f;
    bool done = false;
    std::vector<AppStep> steps = {enterOfflineWithTenCellView,
                                  [](KivaApplication& app) {
                                      KivaPlayerStats stats;
                                      stats.values[kStatStatPoints] = 3;
                                      app.world.stats = stats;
                                      app.world.walk.hp = std::max(app.world.walk.hp, 10);
                                      showCentreMessage(app.floatTexts, "Arena", static_cast<std::int64_t>(nowMs()));
                                      return true;
                                  },
                                  [&](KivaApplication& app) {
                                      shot = screenshot(app, "centre_texts.png");
                                      player = playerPixel(app);
                                      scale = gameAreaPlayfieldRect(app).height / appCameraViewRect(app).height;
                                      return true;
                                  }};
    EXPECT_EQ(runAppScript(steps, 300, &done), 0);
    ASSERT_TRUE(done);
    const auto runs = whiteRowRuns(shot, player, 60);
    ASSERT_EQ(runs.size(), 2u);
    const int headRow = player.y - static_cast<int>(44.f * scale);
    EXPECT_LT(runs[0].second + 2, runs[1].first);  // a gap between the two lines
    EXPECT_LT(runs[1].second, headRow);            // both over the figure's head
    EXPECT_GT(runs[1].second - runs[1].first, 8);  // each a line of text
    EXPECT_GT(runs[0].second - runs[0].first, 8);
}

}  // namespace

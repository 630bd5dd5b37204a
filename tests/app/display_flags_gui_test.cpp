// The display flags of the README's Alt table in the running client, offline
// and against a loopback game server: each Alt key changes the pixels of
// what it is about (a name, a guild, a bar, a cast glow, the upper layer),
// and pressing it again brings them back.
#include "app/walking.hpp"
#include "app/world_replies.hpp"
#include "base/text_util.hpp"
#include "render/cast_effects.hpp"

#include "alt_key_steps.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace tavri::test;

namespace {

// The pixels a case looks at, found once the world is drawn.
using Region = std::function<sf::IntRect(const KivaApplication&)>;

struct FlagCase {
    const char* what;
    sf::Keyboard::Key key;
    Region region;
    bool glow = false;  // the player's cast glow shines while the shots are taken
};

// Where a figure's name, guild and bar hang: above its cell.
sf::IntRect tagAbove(sf::Vector2i cell) { return {cell.x - 45, cell.y - 80, 90, 68}; }

Region tagOfCell(int x, int y) {
    return [x, y](const KivaApplication& app) {
        const std::optional<sf::Vector2i> at = pixelOfCell(app, x, y);
        EXPECT_TRUE(at.has_value()) << x << ":" << y;
        return tagAbove(at.value_or(sf::Vector2i()));
    };
}

Region playerTag() {
    return [](const KivaApplication& app) { return tagAbove(playerPixel(app)); };
}

Region aroundPlayer() {
    return [](const KivaApplication& app) {
        const sf::Vector2i p = playerPixel(app);
        return sf::IntRect(p.x - 40, p.y - 70, 80, 90);
    };
}

Region playfield() {
    return [](const KivaApplication& app) {
        const sf::FloatRect r = gameAreaPlayfieldRect(app);
        return sf::IntRect(static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.width),
                           static_cast<int>(r.height));
    };
}

// Pixels of the region that differ by more than a smoothing step.
int changedPixels(const sf::Image& a, const sf::Image& b, const sf::IntRect& r) {
    int changed = 0;
    for (int y = std::max(r.top, 0); y < r.top + r.height && y < static_cast<int>(a.getSize().y); ++y)
        for (int x = std::max(r.left, 0); x < r.left + r.width && x < static_cast<int>(a.getSize().x); ++x)
            if (!near(a.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)),
                      b.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)), 24))
                ++changed;
    return changed;
}

class DisplayFlagsApp : public DemoPeerAppTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        DemoPeerAppTest::SetUp();
        // A second player with a guild, two cells east of the hero.
        otherFigures = ";" + player(1002, "Ann@Wolves", 88, 63);
    }

    // The steps of one case: a shot with the flag as it starts (on, or off
    // for the transparent layer), one after its Alt key, one after the key
    // again; the glow restarts until it shines at its full size.
    void addCaseSteps(std::vector<AppStep>& steps, const FlagCase& c, std::vector<sf::Image>& shots) {
        for (int shot = 0; shot < 3; ++shot) {
            if (shot > 0)
                steps.push_back([key = c.key](KivaApplication& app) {
                    altCombination(app, key);
                    return true;
                });
            steps.push_back([](KivaApplication&) { return true; });
            steps.push_back([&c, &shots, name = std::string(c.what)](KivaApplication& app) {
                if (c.glow) {
                    const auto& glows = app.castEffects.glows;
                    const float age = glows.empty() ? -1.f : glows.front().elapsed;
                    if (age < 0.45f || age > 0.6f) {
                        if (age < 0.f || age > 0.6f) startCastEffect(app.castEffects, localEntityId(app), nowMs());
                        return false;
                    }
                }
                shots.push_back(screenshot(app, "display_flags.png"));
                return true;
            });
        }
    }
};

TEST_P(DisplayFlagsApp, EachAltKeyOfTheTableChangesWhatIsDrawn) {
    const bool online = GetParam();
    std::vector<FlagCase> cases = {
        {"Alt+N names", sf::Keyboard::N, online ? tagOfCell(88, 63) : playerTag()},
        {"Alt+K all hit-point bars", sf::Keyboard::K, online ? tagOfCell(88, 63) : tagOfCell(90, 64)},
        {"Alt+P particles", sf::Keyboard::P, aroundPlayer(), true},
        {"Alt+T transparent upper layer", sf::Keyboard::T, playfield()},
    };
    // Offline nobody has a guild.
    if (online) cases.push_back({"Alt+G guild names", sf::Keyboard::G, tagOfCell(88, 63)});
    std::vector<std::vector<sf::Image>> shots(cases.size());
    std::vector<sf::IntRect> regions(cases.size());
    std::vector<AppStep> steps;
    if (online) {
        steps.push_back(signInWithViewStep(peer.port()));
        steps.push_back([](KivaApplication& app) {
            if (!app.inGame || !isConnected(app.connection)) return false;
            const auto& all = app.world.snapshot.entities;
            return std::any_of(all.begin(), all.end(), [](const KivaVrEntity& e) { return e.id == 1002; });
        });
    } else {
        steps.push_back(enterOfflineWithTenCellView);
    }
    // Figures and water hold still, so only the flags change the pixels.
    steps.push_back([](KivaApplication& app) {
        app.heldAnimationSeconds = 0.f;
        return true;
    });
    steps.push_back([](KivaApplication& app) { return !app.world.walk.moving; });
    for (std::size_t i = 0; i < cases.size(); ++i) {
        steps.push_back([&, i](KivaApplication& app) {
            regions[i] = cases[i].region(app);
            return true;
        });
        addCaseSteps(steps, cases[i], shots[i]);
    }
    bool finished = false;
    runAppScript(steps, 3000, &finished);
    ASSERT_TRUE(finished);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        ASSERT_EQ(shots[i].size(), 3u);
        EXPECT_GT(changedPixels(shots[i][0], shots[i][1], regions[i]), 20);
        EXPECT_GT(changedPixels(shots[i][2], shots[i][1], regions[i]), 20);
    }
}

INSTANTIATE_TEST_SUITE_P(OfflineAndOnline, DisplayFlagsApp, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("Online") : std::string("Offline");
                         });

}  // namespace

// What the game takes on entering the game screen: the login's autoloot
// switches and the character's rarities, and the profession and windows
// the controls resolve their keys with.
#include "game/commands/game_screen.hpp"
#include "game/features/autoloot_rules.hpp"
#include "game/game.hpp"
#include "net/login.hpp"
#include "support/temp_dir.hpp"
#include "ui/model/window_definition.hpp"
#include "world/player_stats.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

using namespace tavri::test;

namespace {

TEST(GameScreen, TheLoginsSwitchesAndTheCharactersFileMakeTheAutoloot) {
    TempDir root;
    KivaAutolootTable saved;
    setAutolootRarity(saved, 7, 5);
    ASSERT_TRUE(writeAutolootFile(saved, root.path(), "Hero"));

    KivaGame game;
    setAutolootRarity(game.autoloot, 3, 2);  // the last character's
    KivaLoginFields login{};
    login.flag1 = true;
    login.flag2 = false;
    login.flag3 = true;
    enterGameAfterLogin(game, login, root.path(), "Hero", nullptr, {800, 600}, {0.f, 0.f, 800.f, 600.f});
    EXPECT_TRUE(game.autoloot.personal);
    EXPECT_FALSE(game.autoloot.personalMoney);
    EXPECT_TRUE(game.autoloot.teamMoney);
    EXPECT_EQ(autolootRarityFor(game.autoloot, 7), 5);
    EXPECT_EQ(autolootRarityFor(game.autoloot, 3), 0);

    // Without a character name no file is read, and nothing earlier stays.
    login.flag1 = false;
    enterGameAfterLogin(game, login, root.path(), "", nullptr, {800, 600}, {0.f, 0.f, 800.f, 600.f});
    EXPECT_FALSE(game.autoloot.personal);
    EXPECT_EQ(autolootRarityFor(game.autoloot, 7), 0);
}

TEST(GameScreen, TheControlsTakeTheProfessionOnlyWhenItFitsAnInt) {
    const std::vector<KivaUiWindowDefinition> windows(2);
    struct Case {
        bool online;
        std::int64_t value;
        int profession;
    };
    const Case cases[] = {
        {false, 2, -1},
        {true, 0, 0},
        {true, 3, 3},
        {true, -1, -1},
        {true, std::int64_t{std::numeric_limits<int>::max()} + 1, -1},
    };
    for (const Case& c : cases) {
        KivaGame game;
        KivaPlayerStats stats;
        stats.values[kStatProfession] = c.value;
        passCharacterToControls(game, c.online ? &stats : nullptr, &windows);
        EXPECT_EQ(game.controls.profession, c.profession) << c.value;
        EXPECT_EQ(game.controls.windowDefinitions, &windows);
    }
}

}  // namespace

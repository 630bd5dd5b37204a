/*
 * Checks how a race and sex lead to a figure, how figure file names are read, and how names,
 * guilds, status and experience become text. loadFigures scans a data root and the lookups after
 * it take no root, so they answer from the last scan. A test that looks up figures therefore loads
 * its own root first, and one added without that call would depend on the order of the tests.
 */
#include "world/figures.hpp"
#include "world/world_snapshot.hpp"

#include "support/demo_root.hpp"
#include "support/temp_dir.hpp"

#include <SFML/Graphics/Sprite.hpp>
#include <gtest/gtest.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;

// Writes a single byte that is no picture. This is enough because the scan goes by file names and
// does not decode the images.
void touch(const fs::path& p) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << "x";
}

TEST(Figures, MonsterFolderScanAndRaces) {
    tavri::test::TempDir root;
    const fs::path monsters = root.path() / "tga" / "figures" / "figures_complete_monsters";
    // Only 0_0, 11_0 and 12_0 produce a race below. The name -4_0 parses as a number too, but no
    // listed race comes from it.
    for (const char* f : {"0_0.png", "11_0.png", "12_0.png", "12_1.png", "12.png", "x_0.png", "-4_0.png"})
        touch(monsters / f);
    fs::create_directories(monsters / "13_0.png");  // a folder is no figure
    loadFigures(root.path());
    EXPECT_TRUE(monsterFigureExists(0));
    EXPECT_TRUE(monsterFigureExists(11));
    EXPECT_TRUE(monsterFigureExists(12));
    EXPECT_FALSE(monsterFigureExists(13));
    // Figure numbers are not race numbers: figure 0 belongs to race 4, 11 to race 16 and 12 to
    // race 18.
    EXPECT_EQ(listKnownRaces(), (std::vector<int>{4, 16, 18}));
    EXPECT_FALSE(isKnownRace(1));  // no player folder

    const KivaFigureRef m = figureOfRace(16, 0);
    EXPECT_TRUE(m.monster);
    EXPECT_FALSE(m.player);
    EXPECT_EQ(m.figure, 11);
    EXPECT_EQ(figureOfRace(18, 0).figure, 12);
    EXPECT_EQ(figureOfRace(4, 0).figure, 0);
    EXPECT_TRUE(figureOfRace(5, 0).noFigure);
    // A monster race gives 0, which is also a real player figure, so the index alone does not tell
    // the two apart.
    EXPECT_EQ(playerFigureIndex(16, 0), 0);
}

TEST(Figures, RaceAndSexToFigure) {
    // With no files at all, player races still get their figure number, while monster race 16 has
    // none because its figure must be found by the scan.
    tavri::test::TempDir empty;
    loadFigures(empty.path());
    struct Case {
        int race, sex;
        bool noFigure;
        int figure;
    };
    // Sex 1 or 2 can select another figure than the race's own: race 2 gives 4, 5, or 2 for sex 0.
    const Case cases[] = {{2, 1, false, 4},  {2, 2, false, 5}, {2, 0, false, 2}, {0, 7, false, 0}, {15, 0, false, 4},
                          {17, 2, false, 5}, {16, 0, true, 0}, {-1, 0, true, 0}, {99, 0, true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.race);
        const KivaFigureRef r = figureOfRace(c.race, c.sex);
        EXPECT_EQ(r.noFigure, c.noFigure);
        EXPECT_EQ(r.figure, c.figure);
        EXPECT_FALSE(r.monster);
        EXPECT_EQ(r.race, c.race);
    }
}

TEST(Figures, FileNames) {
    struct Case {
        const char* name;
        bool ok;
        int number;
    };
    // The number is read from the start of the name, so a leading blank or trailing letters do not
    // matter. The ending must match exactly, including case, and a number too large for an int is
    // refused.
    const Case cases[] = {{"3_0.png", true, 3},    {" 7_0.png", true, 7},     {"-2_0.png", true, -2},
                          {"5abc_0.png", true, 5}, {"a_b_4_0.png", false, 0}, {"3_0.PNG", false, 0},
                          {"3_00.png", false, 0},  {"_0.png", false, 0},      {"99999999999_0.png", false, 0}};
    for (const auto& c : cases) {
        int n = -99;
        EXPECT_EQ(parseFigureFileName(c.name, n), c.ok) << c.name;
        if (c.ok) {
            EXPECT_EQ(n, c.number) << c.name;
        }
    }
}

TEST(Figures, DemoRootFiguresAndEntities) {
    auto root = tavri::test::makeDemoRoot();
    loadFigures(root->path());
    EXPECT_EQ(listKnownRaces(), (std::vector<int>{0, 1, 2, 3, 4, 6, 7, 15, 17}));
    KivaVrEntity rat;
    rat.race = 6;
    // For a monster this field is a colour with red in the lowest byte, so 0x0000FF becomes (255,
    // 0, 0). For the player race below the same field is the sex, and the sprite stays white.
    rat.sexOrColor = 0x0000FF;
    EXPECT_TRUE(isMonsterFigure(rat));
    const KivaFigureDescriptor d = figureKindOf(rat);
    EXPECT_EQ(d.monster, 1);
    EXPECT_EQ(d.figure, 2);
    EXPECT_EQ(d.sheetCount, 4);
    sf::Sprite sprite;
    figureSpriteColor(sprite, rat, true);
    EXPECT_EQ(sprite.getColor(), sf::Color(255, 0, 0, 100));
    KivaVrEntity elf;
    elf.race = 0;
    elf.sexOrColor = 2;
    EXPECT_EQ(figureKindOf(elf).figure, 5);
    EXPECT_EQ(figureKindOf(elf).sheetCount, 9);
    figureSpriteColor(sprite, elf, false);
    EXPECT_EQ(sprite.getColor(), sf::Color::White);
}

TEST(EntityTexts, NamesGuildsAndStatus) {
    EXPECT_EQ(raceDisplayName(3), "Orc");
    EXPECT_EQ(raceDisplayName(40), "Monster #40");
    EXPECT_EQ(raceDisplayName(-1), "Monster #-1");
    EXPECT_EQ(splitNameAndGuild("Hero @ 0"), (std::pair<std::string, std::string>{"Hero", ""}));
    EXPECT_EQ(splitNameAndGuild("  Hero  "), (std::pair<std::string, std::string>{"Hero", ""}));
    // Only the first @ separates name from guild; later ones stay in the guild.
    EXPECT_EQ(splitNameAndGuild("Hero@Knights@x"), (std::pair<std::string, std::string>{"Hero", "Knights@x"}));
    EXPECT_EQ(composeNameWithGuild("Hero", " Knights ", 0), "Hero@Knights");
    EXPECT_EQ(composeNameWithGuild("Hero", "1", 0), "Hero");
    EXPECT_TRUE(sameCharacterName("hero@A", "HERO@B"));
    EXPECT_FALSE(sameCharacterName("hero", "heroes"));
    EXPECT_TRUE(isBlankGuild(" 0 "));
    EXPECT_EQ(guildDisplayText("", 0), "нет");
    EXPECT_EQ(guildDisplayText("Knights", 0), "Knights");
    EXPECT_EQ(pkStatusText(0), "Neutral");
    EXPECT_EQ(pkStatusText(1), "Dangerous");
    EXPECT_EQ(pkStatusText(9), "Criminal (9)");
    EXPECT_EQ(pkStatusText(12), "Murderer (12)");
    EXPECT_EQ(pkStatusText(20), "Ripper (20)");
}

TEST(EntityTexts, ExperienceAndThousands) {
    EXPECT_EQ(experienceForNextLevel(0), 35);
    EXPECT_EQ(experienceForNextLevel(9), 3050);
    EXPECT_EQ(formatExperience(1234, 9), "1.234/3.050");
    EXPECT_EQ(formatThousands(1234567), "1.234.567");
    EXPECT_EQ(formatThousands(999), "999");
    EXPECT_EQ(formatThousands(-123456), "-123.456");
    // The magnitude of INT64_MIN does not fit in an int64, so simply negating it before grouping
    // the digits would overflow.
    EXPECT_EQ(formatThousands(INT64_MIN), "-9.223.372.036.854.775.808");
    // At the highest level the result stops at INT64_MAX instead of wrapping round.
    EXPECT_EQ(experienceForNextLevel(INT32_MAX), INT64_MAX);
}

}  // namespace

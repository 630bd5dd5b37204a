/*
 * Checks how a value key is resolved to a number, a text or a caption. Short legacy names are
 * first mapped to their PlayerStats form, and a decimal suffix then selects an element of an array
 * in the statistics record. Number and text lookups return optionals, so an unknown key or index
 * stays distinct from a stored zero. Choice lists and captions are checked separately, including
 * what they give for unknown input.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ui/runtime/values/entity_value_text.hpp"
#include "world/player_stats.hpp"

TEST(EntityValueText, LegacyKeysAndIndexSuffixes) {
    EXPECT_EQ(normalizeStatKey("gold"), "PlayerStats.Gold");
    EXPECT_EQ(normalizeStatKey("exptxt"), "PlayerStats.ExpTxt");
    EXPECT_EQ(normalizeStatKey("PlayerStats.Level"), "PlayerStats.Level");

    // The index must be plain digits right after the prefix. A missing index, a sign, a space or a
    // number too large each give no index instead of a wrong one.
    EXPECT_EQ(parseKeyIndexSuffix("PlayerStats.StPoint17", "PlayerStats.StPoint"), 17);
    EXPECT_FALSE(parseKeyIndexSuffix("PlayerStats.StPoint", "PlayerStats.StPoint"));
    EXPECT_FALSE(parseKeyIndexSuffix("PlayerStats.StPoint-1", "PlayerStats.StPoint"));
    EXPECT_FALSE(parseKeyIndexSuffix("PlayerStats.StPoint 1", "PlayerStats.StPoint"));
    EXPECT_FALSE(parseKeyIndexSuffix("PlayerStats.StPoint99999999999999", "PlayerStats.StPoint"));
}

TEST(EntityValueText, StatisticsRecordValues) {
    KivaPlayerStats stats;
    stats.values[kStatGold] = 1234;
    // This does not fit in 32 bits; experience is read back whole, while Strength below is
    // narrowed to INT32_MAX.
    stats.values[kStatExp] = 5'000'000'000LL;
    stats.values[kStatLevel] = 7;
    stats.values[kStatStrength] = 5'000'000'000LL;  // out of range: saturates
    stats.StPoint[17] = 9;
    stats.AddStat[24] = -3;
    stats.MaxWeight = 300;
    EXPECT_EQ(playerStatsValue(stats, "PlayerStats.Gold"), 1234);
    EXPECT_EQ(playerStatsValue(stats, "PlayerStats.Exp"), 5'000'000'000LL);
    EXPECT_EQ(playerStatsValue(stats, "PlayerStats.Strength"), INT32_MAX);
    EXPECT_EQ(playerStatsValue(stats, "PlayerStats.StPoint17"), 9);
    EXPECT_EQ(playerStatsValue(stats, "PlayerStats.AddStat24"), -3);
    EXPECT_EQ(playerStatsValue(stats, "PlayerStats.MaxWeight"), 300);
    // Elements 17 and 24 above still answer; one step further gives no value instead of reading
    // past the array.
    EXPECT_FALSE(playerStatsValue(stats, "PlayerStats.StPoint18"));
    EXPECT_FALSE(playerStatsValue(stats, "PlayerStats.AddStat25"));
    EXPECT_FALSE(playerStatsValue(stats, "PlayerStats.Nothing"));
    EXPECT_FALSE(playerStatsText(stats, "PlayerStats.Gold"));
    EXPECT_TRUE(playerStatsText(stats, "PlayerStats.ExpTxt"));
}

TEST(EntityValueText, CaptionsAndChoiceLists) {
    const auto spill = enumOptionsForKey("Client.ItemGreenSpillMode");
    // The option is found by its value, so its position in the list does not matter.
    const auto transparent =
        std::find_if(spill.begin(), spill.end(), [](const KivaEnumChoice& c) { return c.value == 1; });
    ASSERT_NE(transparent, spill.end());
    EXPECT_EQ(transparent->label, "Green fringe: transparent  (click)");
    EXPECT_TRUE(std::none_of(spill.begin(), spill.end(), [](const KivaEnumChoice& c) { return c.value == 9; }));
    EXPECT_TRUE(enumOptionsForKey("Unknown.Key").empty());

    EXPECT_EQ(professionCaption(4), "4");
    // There are two fallbacks: 4 is shown as its own number, while 7 gives a question mark.
    EXPECT_EQ(professionCaption(7), "?");
    EXPECT_EQ(professionCaption(1), "Mage");
    EXPECT_EQ(sexCaption(2), "Undead");
    EXPECT_EQ(sexCaption(-1), "?");
}

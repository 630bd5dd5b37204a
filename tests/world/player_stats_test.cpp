/*
 * Checks how a colon-separated stats reply becomes a KivaPlayerStats record. The reply holds 87
 * required numbers, then an optional tail: guild, two weights, Pk, the perk choices and a last
 * value. A reply that is short or carries a rejection fails as a whole and leaves the record
 * alone, while missing tail fields read as zero or empty. The number of perk choices is not in the
 * reply but comes from a process-wide source, which decides where the last value is found.
 */
#include "world/player_stats.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

// The 87 numeric fields: StPoint 1..18, stamina 19, bottle 20, the 42
// value fields, 25 added stats. Field n holds n unless overridden.
std::vector<std::string> numericFields() {
    std::vector<std::string> f;
    for (int i = 1; i <= 87; ++i) f.push_back(std::to_string(i));
    return f;
}

constexpr int kValueField0 = 20;  // index of the Hp field in numericFields()

std::string join(const std::vector<std::string>& fields) {
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i) out += ':';
        out += fields[i];
    }
    return out;
}

// Sets the process-wide slot count for one scope. The destructor clears it again, even after a
// failed ASSERT, so that the next test does not inherit it.
struct PerkSlots {
    explicit PerkSlots(int n) {
        setPerkWireSlotsSource([n] { return n; });
    }
    ~PerkSlots() { setPerkWireSlotsSource(nullptr); }
};

TEST(PlayerStats, ExactlyTheNumericFieldsParse) {
    KivaPlayerStats s;
    ASSERT_TRUE(parseStatsReply(join(numericFields()), s));
    EXPECT_EQ(s.StPoint[0], 1);
    EXPECT_EQ(s.StPoint[17], 18);
    EXPECT_EQ(s.Stamina, 19);
    EXPECT_EQ(s.StaminaBottleTime, 20);
    EXPECT_EQ(s.values[kStatHp], 21);
    EXPECT_EQ(s.values[41], 62);
    // The reply carries 42 values, 21 to 62, for entries 0 to 41; the entries after them are not
    // sent and stay 0.
    EXPECT_EQ(s.values[42], 0);
    EXPECT_EQ(s.values[44], 0);
    EXPECT_EQ(s.AddStat[0], 63);
    EXPECT_EQ(s.AddStat[24], 87);
    EXPECT_EQ(s.Guild, "");
    EXPECT_EQ(s.AllWeight + s.MaxWeight + s.Pk + s.lastValue, 0);
    // With no source set there is one perk slot, and it holds 0 when the reply ends early.
    EXPECT_EQ(s.perkChoices, std::vector<std::int32_t>{0});
}

TEST(PlayerStats, ShortRepliesAndRejectionsFailWithoutTouchingTheRecord) {
    KivaPlayerStats before;
    before.Guild = "Keep";
    before.values[kStatHp] = 77;
    auto fields = numericFields();
    fields.pop_back();
    const std::string cases[] = {
        join(fields),                        // 86 fields
        "",                                  // nothing
        "1:-ERR2:" + join(numericFields()),  // rejection after the first field
        "-ERR",
        "-ERR1:" + join(numericFields()),
    };
    for (const auto& text : cases) {
        // Each case starts from a filled record, so a parser that cleared or partly wrote it
        // before failing would be noticed.
        KivaPlayerStats s = before;
        SCOPED_TRACE(text.substr(0, 20));
        EXPECT_FALSE(parseStatsReply(text, s)) << text.substr(0, 20);
        EXPECT_EQ(s.Guild, "Keep");
        EXPECT_EQ(s.values[kStatHp], 77);
    }
}

TEST(PlayerStats, GuildTextMayHoldTheRejectionMarker) {
    KivaPlayerStats s;
    // The marker means a rejection among the numeric fields; after them it is ordinary guild text.
    ASSERT_TRUE(parseStatsReply(join(numericFields()) + ":-ERR Lords:5", s));
    EXPECT_EQ(s.Guild, "-ERR Lords");
    EXPECT_EQ(s.AllWeight, 5);
}

TEST(PlayerStats, WideAndNegativeValuesAndSaturation) {
    auto f = numericFields();
    // Experience is kept in 64 bits, so this value passes unchanged where gold and mana below are
    // held to the 32-bit range.
    f[kValueField0 + kStatExp] = "5000000000";
    f[kValueField0 + kStatHp] = "-5";
    f[kValueField0 + kStatGold] = "99999999999";  // beyond 32 bits: saturates
    f[kValueField0 + kStatMana] = "-99999999999";
    // Leading blanks are skipped and reading stops at the first other character, giving 12; the
    // "x" below has no digits and gives 0.
    f[0] = "  12abc";  // atoi reading
    f[1] = "x";
    KivaPlayerStats s;
    ASSERT_TRUE(parseStatsReply(join(f) + ":G:99999999999999999999999", s));
    EXPECT_EQ(s.values[kStatExp], 5000000000LL);
    EXPECT_EQ(s.values[kStatHp], -5);
    EXPECT_EQ(s.values[kStatGold], INT_MAX);
    EXPECT_EQ(s.values[kStatMana], INT_MIN);
    EXPECT_EQ(s.StPoint[0], 12);
    EXPECT_EQ(s.StPoint[1], 0);
    EXPECT_EQ(s.AllWeight, INT_MAX);

    // This is below even the 64-bit range, so experience saturates too, at LLONG_MIN.
    f[kValueField0 + kStatExp] = "-99999999999999999999";
    ASSERT_TRUE(parseStatsReply(join(f), s));
    EXPECT_EQ(s.values[kStatExp], LLONG_MIN);
}

TEST(PlayerStats, GuildIsNormalisedWithTheSex) {
    struct Case {
        const char* guild;
        int sex;
        const char* expected;
    };
    // "0", "1", "2" and blanks mean no guild. So does a text equal to the sex field: "5" is
    // dropped when the sex is 5 and kept when it is 1. Other text is converted from Windows-1251
    // to UTF-8, as the last case shows.
    const Case cases[] = {{"0", 0, ""},
                          {"1", 0, ""},
                          {"2", 0, ""},
                          {"   ", 0, ""},
                          {"5", 5, ""},
                          {"5", 1, "5"},
                          {"Night Owls", 1, "Night Owls"},
                          {"\xD1\xEE\xE2\xFB", 0, "\xD0\xA1\xD0\xBE\xD0\xB2\xD1\x8B"}};
    for (const auto& c : cases) {
        auto f = numericFields();
        f[kValueField0 + kStatSex] = std::to_string(c.sex);
        KivaPlayerStats s;
        ASSERT_TRUE(parseStatsReply(join(f) + ":" + c.guild, s));
        EXPECT_EQ(s.Guild, c.expected) << c.guild;
    }
}

TEST(PlayerStats, OptionalTailWithPerkChoices) {
    // Two slots put the last value in the sixth field after the guild: in ":10:20:3:7:9:4" the
    // perks are 7 and 9 and the last value is 4. With one slot, 9 would be taken as the last
    // value.
    PerkSlots two(2);
    const std::string base = join(numericFields()) + ":Guild";
    struct Case {
        const char* tail;
        std::vector<std::int32_t> perks;
        int weight, maxWeight, pk, last;
    };
    const Case cases[] = {
        {":10:20:3:7:9:4", {7, 9}, 10, 20, 3, 4},
        {":10:20:3:7", {7, 0}, 10, 20, 3, 0},
        {":10:20:3:7:9:4:555:666", {7, 9}, 10, 20, 3, 4},  // extra fields are ignored
        {":10", {0, 0}, 10, 0, 0, 0},
        {"", {0, 0}, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        KivaPlayerStats s;
        ASSERT_TRUE(parseStatsReply(base + c.tail, s)) << c.tail;
        EXPECT_EQ(s.Guild, "Guild");
        EXPECT_EQ(s.perkChoices, c.perks) << c.tail;
        EXPECT_EQ(s.AllWeight, c.weight);
        EXPECT_EQ(s.MaxWeight, c.maxWeight);
        EXPECT_EQ(s.Pk, c.pk);
        EXPECT_EQ(s.lastValue, c.last) << c.tail;
    }
}

TEST(PlayerStats, PerkSlotCountIsAtLeastOneAndCapped) {
    // 0 and -4 are raised to one slot. The count of 2^30 is cut to at most 64, so a wild source
    // cannot make the list huge.
    for (int n : {0, -4, 1 << 30}) {
        PerkSlots slots(n);
        KivaPlayerStats s;
        ASSERT_TRUE(parseStatsReply(join(numericFields()) + ":G:1:2:3:8", s));
        EXPECT_GE(s.perkChoices.size(), 1u);
        EXPECT_LE(s.perkChoices.size(), 64u);
        EXPECT_EQ(s.perkChoices[0], 8);
    }
}

TEST(PlayerStats, FieldReaders) {
    std::string_view rest = "12:x:-3";
    std::int32_t v = 0;
    EXPECT_TRUE(nextIntField(rest, v));
    EXPECT_EQ(v, 12);
    // A field without digits is still a field: the call succeeds and gives 0.
    EXPECT_TRUE(nextIntField(rest, v));
    EXPECT_EQ(v, 0);
    std::int64_t w = 0;
    EXPECT_TRUE(nextInt64Field(rest, w));
    EXPECT_EQ(w, -3);
    EXPECT_TRUE(rest.empty());
    // At the end of the text the number reader fails, but the text reader below succeeds with an
    // empty string. This is why a reply without a guild is still accepted.
    EXPECT_FALSE(nextIntField(rest, v));
    std::string text = "keep";
    EXPECT_TRUE(nextTextField(rest, text));
    EXPECT_EQ(text, "");
}

}  // namespace

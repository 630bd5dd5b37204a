#pragma once
// The player's statistics as the ST reply gives them: one line of
// colon-separated fields, all-or-nothing up to the guild, lenient after it.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Value slots of KivaPlayerStats::values, named as the interface's
// "PlayerStats." keys; unnamed slots are stored and read by nothing.
enum KivaStatValue : int {
    kStatHp = 0,
    kStatMana = 1,
    kStatMaxHp = 2,
    kStatMaxMana = 3,
    kStatGold = 4,
    kStatExp = 5,
    kStatLevel = 6,
    kStatRace = 7,
    kStatStrength = 8,
    kStatEndurance = 9,
    kStatWisdom = 10,
    kStatLuck = 11,
    kStatMystic = 12,
    kStatAgility = 13,
    kStatIntellect = 14,
    kStatSword = 15,
    kStatSpear = 16,
    kStatAxe = 17,
    kStatBow = 18,
    kStatDagger = 19,
    kStatShield = 20,
    kStatBlacksmith = 21,
    kStatPickpocket = 22,
    kStatDoctor = 23,
    kStatAlchemist = 24,
    kStatProfession = 30,
    kStatCredits = 31,
    kStatTileX = 33,
    kStatTileY = 34,
    kStatMapId = 35,
    kStatDirection = 36,
    kStatStatPoints = 37,
    kStatSkillPoints = 38,
    kStatSex = 40,
};

inline constexpr int kStatValueSlots = 45;
// Perk slots are few; a catalogue that claims more is not believed.
inline constexpr std::int32_t kMaxPerkWireSlots = 64;
inline constexpr int kStatValueFieldsRead = 42;

struct KivaPlayerStats {
    std::array<std::int32_t, 18> StPoint{};
    std::int32_t Stamina = 0;
    std::int32_t StaminaBottleTime = 0;
    std::array<std::int64_t, kStatValueSlots> values{};
    std::array<std::int32_t, 25> AddStat{};
    std::string Guild;
    std::int32_t AllWeight = 0;
    std::int32_t MaxWeight = 0;
    std::int32_t Pk = 0;
    std::vector<std::int32_t> perkChoices;
    std::int32_t lastValue = 0;
    bool operator==(const KivaPlayerStats&) const = default;
};

// Reads one ST reply text into stats; on false stats is not touched.
bool parseStatsReply(std::string_view text, KivaPlayerStats& stats);

// Field readers: false when rest is empty; otherwise the text before the
// first ":" (all of rest when there is none) is read and removed with the
// ":". Numbers read like atoi / strtoll, saturating instead of overflowing.
bool nextIntField(std::string_view& rest, std::int32_t& value);
bool nextInt64Field(std::string_view& rest, std::int64_t& value);
// Always true; an empty rest gives an empty text.
bool nextTextField(std::string_view& rest, std::string& text);

// The number of perk choice slots the stats reply carries comes from the
// perks catalogue, a higher layer; it registers its count here at start-up.
// Without one (or when it gives less), one slot is read.
void setPerkWireSlotsSource(std::function<std::int32_t()> source);

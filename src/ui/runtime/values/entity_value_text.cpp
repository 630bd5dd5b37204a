/*
 * Turns bound keys into numbers, texts and choice lists, reading the player statistics or the
 * viewed-player reply handed in by the caller. Old short names are mapped to dotted ones first,
 * and the lookups compare dotted names only, so a caller has to normalize a key before asking.
 * Numbers and composed texts are answered by separate functions, and an empty optional means the
 * caller should try its next source. Numeric codes become words through caption functions that
 * pair a translation key with an English default.
 */
#include "ui/runtime/values/entity_value_text.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

#include "base/localisation.hpp"
#include "net/view_replies.hpp"
#include "platform/ascii_text.hpp"
#include "ui/model/button_enum_options.hpp"
#include "world/figures.hpp"
#include "world/player_stats.hpp"

namespace {
// Matched exactly, case included. Both sides are string literals, so a mapped name stays valid for
// the whole run.
constexpr std::pair<std::string_view, std::string_view> kLegacyKeys[] = {
    {"basepoints", "PlayerStats.StatPoints"},
    {"skillspoints", "PlayerStats.SkillPoints"},
    {"credits_moneys", "PlayerStats.Credits"},
    {"allweight", "PlayerStats.AllWeight"},
    {"maxweight", "PlayerStats.MaxWeight"},
    {"exptxt", "PlayerStats.ExpTxt"},
    {"guild", "PlayerStats.Guild"},
    {"gold", "PlayerStats.Gold"},
};

// Each slot is an index into KivaPlayerStats::values, and whatever is read through this table is
// saturated to 32 bits. Experience has no row because it needs its full 64-bit value.
constexpr std::pair<std::string_view, int> kStatSlots[] = {
    {"PlayerStats.Hp", kStatHp},
    {"PlayerStats.Mana", kStatMana},
    {"PlayerStats.MaxHp", kStatMaxHp},
    {"PlayerStats.MaxMana", kStatMaxMana},
    {"PlayerStats.Gold", kStatGold},
    {"PlayerStats.Credits", kStatCredits},
    {"PlayerStats.Level", kStatLevel},
    {"PlayerStats.Race", kStatRace},
    {"PlayerStats.Sex", kStatSex},
    {"PlayerStats.Profession", kStatProfession},
    {"PlayerStats.Strength", kStatStrength},
    {"PlayerStats.Endurance", kStatEndurance},
    {"PlayerStats.Wisdom", kStatWisdom},
    {"PlayerStats.Luck", kStatLuck},
    {"PlayerStats.Mystic", kStatMystic},
    {"PlayerStats.Agility", kStatAgility},
    {"PlayerStats.Intellect", kStatIntellect},
    {"PlayerStats.Sword", kStatSword},
    {"PlayerStats.Spear", kStatSpear},
    {"PlayerStats.Axe", kStatAxe},
    {"PlayerStats.Bow", kStatBow},
    {"PlayerStats.Dagger", kStatDagger},
    {"PlayerStats.Shield", kStatShield},
    {"PlayerStats.Blacksmith", kStatBlacksmith},
    {"PlayerStats.Pickpocket", kStatPickpocket},
    {"PlayerStats.Doctor", kStatDoctor},
    {"PlayerStats.Alchemist", kStatAlchemist},
    {"PlayerStats.StatPoints", kStatStatPoints},
    {"PlayerStats.SkillPoints", kStatSkillPoints},
    {"PlayerStats.TileX", kStatTileX},
    {"PlayerStats.TileY", kStatTileY},
    {"PlayerStats.MapId", kStatMapId},
    {"PlayerStats.Direction", kStatDirection},
};

// Indexed by profession code 0 to 3. The bound in professionCaption is written as a literal 4, so
// the two must change together.
constexpr std::string_view kProfessionDefaults[] = {"Warrior", "Mage", "Archer", "Blacksmith"};

// Statistic values are stored 64-bit; a named value reads as a signed 32-bit
// number, saturated rather than wrapped.
std::int64_t as32(std::int64_t v) {
    // For example 3000000000 reads as 2147483647, not as a negative number.
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return v;
}
}  // namespace

std::string_view normalizeStatKey(std::string_view key) {
    for (const auto& [legacy, mapped] : kLegacyKeys)
        if (key == legacy) return mapped;
    // An unmapped key comes back as the caller's own view, so the result must not outlive the text
    // behind the argument.
    return key;
}

// With the prefix "PlayerStats.StPoint", the key "PlayerStats.StPoint3" gives 3, and the bare
// prefix gives nothing.
std::optional<int> parseKeyIndexSuffix(std::string_view key, std::string_view prefix) {
    if (key.size() <= prefix.size() || !key.starts_with(prefix)) return std::nullopt;
    const std::string_view rest = key.substr(prefix.size());
    // std::from_chars would accept a minus sign. Requiring digits keeps the index from being
    // negative, so callers check only the upper bound.
    if (!allAsciiDigits(rest)) return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    // A run of digits too large for int is reported through ec and refused.
    if (ec != std::errc() || end != rest.data() + rest.size()) return std::nullopt;
    return value;
}

bool isPkStatusKey(std::string_view key) {
    return key == "PlayerStats.Pk" || key == "Character.Pk" || key == "ViewedPlayer.PkStatus";
}

std::optional<std::int64_t> playerStatsValue(const KivaPlayerStats& stats, std::string_view key) {
    // Answered ahead of the table so that experience above the 32-bit range is not saturated.
    if (key == "PlayerStats.Exp") return stats.values[kStatExp];
    for (const auto& [name, slot] : kStatSlots)
        if (key == name) return as32(stats.values[static_cast<std::size_t>(slot)]);
    if (key == "PlayerStats.AllWeight") return stats.AllWeight;
    if (key == "PlayerStats.MaxWeight") return stats.MaxWeight;
    if (key == "PlayerStats.Stamina") return stats.Stamina;
    if (key == "PlayerStats.StaminaBottleTime") return stats.StaminaBottleTime;
    // The suffix is a zero-based index; one at or past the array's size gives nothing instead of
    // reading outside it.
    if (auto n = parseKeyIndexSuffix(key, "PlayerStats.StPoint"))
        return *n < static_cast<int>(stats.StPoint.size()) ? std::optional<std::int64_t>(stats.StPoint[*n])
                                                           : std::nullopt;
    if (auto n = parseKeyIndexSuffix(key, "PlayerStats.AddStat"))
        return *n < static_cast<int>(stats.AddStat.size()) ? std::optional<std::int64_t>(stats.AddStat[*n])
                                                           : std::nullopt;
    return std::nullopt;
}

// Only composed texts are answered. For a plain number such as PlayerStats.Gold the result is
// empty, and entityValueText then formats the value from playerStatsValue.
std::optional<std::string> playerStatsText(const KivaPlayerStats& stats, std::string_view key) {
    if (key == "PlayerStats.Guild") return guildDisplayText(stats.Guild, 0);
    // Experience is passed at full width, while the level goes through as32 first so that the cast
    // to int cannot change it.
    if (key == "PlayerStats.ExpTxt")
        return formatExperience(stats.values[kStatExp], static_cast<int>(as32(stats.values[kStatLevel])));
    if (isPkStatusKey(key)) return pkStatusText(stats.Pk);
    return std::nullopt;
}

// The numeric fields of the reply are left to entityNumericValue.
std::optional<std::string> viewedPlayerText(const KivaViewedPlayerReply& viewed, std::string_view key) {
    if (key == "ViewedPlayer.Name") return viewed.name;
    if (key == "ViewedPlayer.Guild") return guildDisplayText(viewed.guild, 0);
    if (key == "ViewedPlayer.PkStatus") return pkStatusText(viewed.pkStatus);
    return std::nullopt;
}

std::string sexCaption(std::int64_t sex) {
    std::string_view def = "?";
    if (sex == 0) def = "Male";
    if (sex == 1) def = "Female";
    if (sex == 2) def = "Undead";
    // The code is part of the translation key, so an unknown code 7 looks up "entity.value.sex.7"
    // with "?" as its default.
    return tr("entity.value.sex." + std::to_string(sex), def);
}

std::string professionCaption(std::int64_t profession) {
    // Code 4 shows as the bare digit, without a translation lookup.
    if (profession == 4) return "4";
    // The range is tested before indexing; any other code, negative ones included, takes "?".
    const std::string_view def = profession >= 0 && profession < 4 ? kProfessionDefaults[profession] : "?";
    return tr("entity.value.profession." + std::to_string(profession), def);
}

std::vector<KivaEnumChoice> raceEnumOptions() {
    std::vector<KivaEnumChoice> out;
    for (int race : listKnownRaces()) out.push_back({race, raceDisplayName(race)});
    return out;
}

std::vector<KivaEnumChoice> greenSpillEnumOptions() {
    std::vector<KivaEnumChoice> out;
    // The label is taken from labelEn as it stands, with no call to tr here.
    for (auto& option : buttonEnumOptions("Client.ItemGreenSpillMode"))
        out.push_back({option.value, std::move(option.labelEn)});
    return out;
}

std::vector<KivaEnumChoice> enumOptionsForKey(std::string_view key) {
    // The key is compared as given, without normalizeStatKey.
    if (key == "Character.Race" || key == "PlayerStats.Race") return raceEnumOptions();
    if (key == "Client.ItemGreenSpillMode") return greenSpillEnumOptions();
    return {};
}

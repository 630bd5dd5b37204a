/*
 * Turns set-stat positions and their values into captions and lists of choices. A position is an
 * index into one table, and it decides how a value reads: a race at 1, a profession at 24, a plain
 * number elsewhere. adminEnumOptions ties the lists to the interface's keys and passes other keys
 * to the general lookup.
 */
#include "game/admin/admin_setstat_captions.hpp"

#include "base/localisation.hpp"
#include "world/figures.hpp"

#include <array>
#include <utility>

namespace {

// Each row holds the tail of the localisation key and the default text. The index is the position,
// so the empty row 23 has to stay for Profession to remain at 24.
constexpr std::array<std::pair<std::string_view, std::string_view>, 25> kSetstatPositions = {{
    {"Level", "Level"},
    {"Race", "Race"},
    {"Strength", "Strength"},
    {"Endurance", "Endurance"},
    {"Wisdom", "Wisdom"},
    {"Luck", "Luck"},
    {"Mystic", "Mystic"},
    {"Agility", "Agility"},
    {"Intellect", "Intellect"},
    {"Sword", "Sword"},
    {"Spear", "Spear"},
    {"Axe", "Axe"},
    {"Bow", "Bow"},
    {"Hammer", "Hammer"},
    {"Shield", "Shield"},
    {"Blacksmith", "Blacksmith"},
    {"Pickpocket", "Pickpocket"},
    {"Doctor", "Doctor"},
    {"Mining", "Mining"},
    {"MagicR", "Magic resist"},
    {"Magic", "Magic"},
    {"WriteRunes", "Write runes"},
    {"Fishing", "Fishing"},
    {"", ""},
    {"Profession", "Profession"},
}};

}  // namespace

std::string setstatPosCaption(int position) {
    // Guards the indexing below; the gap and numbers outside the table show as digits, such as
    // "23" or "-1".
    if (position < 0 || position >= static_cast<int>(kSetstatPositions.size()) || position == 23)
        return std::to_string(position);
    const auto& [name, def] = kSetstatPositions[static_cast<std::size_t>(position)];
    return tr("entity.PlayerStats." + std::string(name), def);
}

std::vector<KivaEnumChoice> setstatPosOptions() {
    std::vector<KivaEnumChoice> out;
    for (int p = 0; p <= 24; ++p)
        if (p != 23) out.push_back({p, setstatPosCaption(p)});
    return out;
}

std::vector<KivaEnumChoice> setstatValueOptions(int position) {
    if (position == 1) return raceEnumOptions();
    if (position != 24) return {};
    std::vector<KivaEnumChoice> out;
    for (int v = 0; v < 4; ++v) out.push_back({v, professionCaption(v)});
    return out;
}

std::string setstatValueCaption(int value, int position) {
    if (position == 1) return raceDisplayName(value);
    if (position == 24 && value >= 0 && value <= 3) {
        std::string text = professionCaption(value);
        // An empty caption falls back to the number, so the field does not go blank.
        return text.empty() ? std::to_string(value) : text;
    }
    return std::to_string(value);
}

std::vector<KivaEnumChoice> adminEnumOptions(std::string_view key, int position) {
    if (key == "Client.Admin.SetstatPos") return setstatPosOptions();
    if (key == "Client.Admin.SetstatValue") return setstatValueOptions(position);
    return enumOptionsForKey(key);
}

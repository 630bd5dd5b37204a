/*
 * Finds which player and monster figures exist on disk, maps races to them, and builds the texts
 * shown for an entity. loadFigures fills one shared group of sets, which the race and figure
 * queries then read; until it has run, no race is known and monster races have no figure.
 * figureOfRace is the central mapping that the figure and tint functions build on. The text
 * helpers split and join names of the form name@guild and format status, experience and large
 * numbers.
 */
#include "world/figures.hpp"

#include "base/localisation.hpp"
#include "base/text_util.hpp"
#include "platform/ascii_text.hpp"
#include "world/world_snapshot.hpp"
#include "platform/text_trim.hpp"

#include <SFML/Graphics/Sprite.hpp>

#include <charconv>
#include <cmath>
#include <system_error>

namespace fs = std::filesystem;

namespace {

struct FigureSets {
    std::set<int> players;
    std::set<int> monsters;
    std::set<int> races;
};

FigureSets& sets() {
    static FigureSets s;
    return s;
}

// Indexed by race number. raceDisplayName tests for 0 to 26, so the table's length and that test
// must change together.
const char* const kRaceNames[27] = {"Elf",
                                    "Human",
                                    "Gnome",
                                    "Orc",
                                    "Zombie",
                                    "Skelarcher",
                                    "Rat",
                                    "Troll green",
                                    "Troll blue",
                                    "Skeleton swordsman",
                                    "Human guardian",
                                    "Bug",
                                    "Beholder",
                                    "Dark paladin",
                                    "Deadball",
                                    "Female",
                                    "Fireguard",
                                    "Undead",
                                    "Fire elemental",
                                    "Earth elemental",
                                    "Bug 01",
                                    "Bug 02",
                                    "Gold knight",
                                    "Horror zombie",
                                    "Night hound",
                                    "Skeleton warrior",
                                    "Snake"};

}  // namespace

bool parseFigureFileName(const std::string& name, int& number) {
    const std::size_t us = name.rfind('_');
    // Only sheet 0 stands for a figure, so each is counted once: 12_0.png gives 12, while 12_1.png
    // and 12_10.png are turned away.
    if (us == std::string::npos || name.compare(us + 1, std::string::npos, "0.png") != 0) return false;
    std::int32_t v = 0;
    if (!readLeadingInt32(std::string_view(name.data(), us), v)) return false;  // no number, or out of 32 bits
    number = v;
    return true;
}

// Adds to the set without clearing it. The error_code overloads keep a missing or unreadable
// folder from throwing.
void scanFigureFolder(const fs::path& folder, std::set<int>& figures) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return;
    // A folder that cannot be listed counts as empty.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fileEc;
        if (!it->is_regular_file(fileEc)) continue;
        int n = 0;
        if (parseFigureFileName(it->path().filename().string(), n) && n >= 0) figures.insert(n);
    }
}

// The reverse of figureOfRace, and the two must be changed together. Races 15 and 17 are player
// figures 4 and 5, so the monster numbers step around them: monster 10 is race 14, 11 is race 16
// and 12 is race 18.
void buildRaceSet() {
    FigureSets& s = sets();
    s.races.clear();
    for (int f : s.players) {
        if (f >= 0 && f <= 3)
            s.races.insert(f);
        else if (f == 4)
            s.races.insert(15);
        else if (f == 5)
            s.races.insert(17);
    }
    for (int f : s.monsters) {
        if (f >= 0 && f <= 10)
            s.races.insert(f + 4);
        else if (f == 11)
            s.races.insert(16);
        else if (f >= 12)
            s.races.insert(f + 6);
    }
}

void loadFigures(const fs::path& dataRoot) {
    FigureSets& s = sets();
    s.players.clear();
    s.monsters.clear();
    s.races.clear();
    const fs::path base = dataRoot / "tga" / "figures";
    scanFigureFolder(base / "figures_complete", s.players);
    scanFigureFolder(base / "figures_complete_monsters", s.monsters);
    // Comes after both scans, since the races are derived from the two figure sets.
    buildRaceSet();
}

bool monsterFigureExists(int number) { return sets().monsters.count(number) != 0; }
bool isKnownRace(int race) { return sets().races.count(race) != 0; }
// In ascending order, as the set keeps them.
std::vector<int> listKnownRaces() { return {sets().races.begin(), sets().races.end()}; }

KivaFigureRef figureOfRace(std::int32_t race, std::int32_t sex) {
    KivaFigureRef ref;
    ref.race = race;
    if (race >= 0 && race <= 3) {
        // For races 0 to 3, a sex of 1 or 2 replaces the race's own figure by 4 or 5; other values
        // keep the race number.
        ref.figure = sex == 1 ? 4 : sex == 2 ? 5 : race;
    } else if (race == 15) {
        ref.figure = 4;
    } else if (race == 17) {
        ref.figure = 5;
    } else if (race > 3) {
        // Monster figures start at race 4, and each player race passed on the way, 15 and 17,
        // takes one off. Race 16 gives 12 - 1 = 11, and race 20 gives 16 - 2 = 14.
        int m = race - 4;
        if (race > 15) --m;
        if (race > 17) --m;
        // Only monster figures are checked against the files found; player races get their figure
        // number regardless.
        if (monsterFigureExists(m)) {
            ref.monster = true;
            ref.player = false;
            ref.figure = m;
        } else {
            ref.noFigure = true;
        }
    } else {
        ref.noFigure = true;
    }
    return ref;
}

std::int32_t playerFigureIndex(std::int32_t race, std::int32_t sex) {
    const KivaFigureRef ref = figureOfRace(race, sex);
    return ref.monster ? 0 : ref.figure;
}

// sexOrColor may hold a colour here. That does no harm, because figureOfRace looks at its second
// argument only for races 0 to 3, which are never monsters.
bool isMonsterFigure(const KivaVrEntity& entity) { return figureOfRace(entity.race, entity.sexOrColor).monster; }

KivaFigureDescriptor figureKindOf(const KivaVrEntity& entity) {
    const KivaFigureRef ref = figureOfRace(entity.race, entity.sexOrColor);
    return {ref.monster ? 1 : 0, ref.figure, ref.monster ? kMonsterFigureSheetCount : kPlayerFigureSheetCount};
}

sf::BlendMode figureSpriteColor(sf::Sprite& sprite, const KivaVrEntity& entity, bool translucent) {
    sf::Color color = sf::Color::White;
    if (isMonsterFigure(entity) && entity.sexOrColor != 0) {
        const auto c = static_cast<std::uint32_t>(entity.sexOrColor);
        // The colour is packed with red in the lowest byte: 0x204080 gives red 128, green 64 and
        // blue 32. For a monster, 0 means no tint, so the sprite keeps its own colours.
        color = sf::Color(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF, 255);
    }
    // Applied after the tint, which sets full opacity and would otherwise undo it.
    if (translucent) color.a = 100;
    sprite.setColor(color);
    return sf::BlendAlpha;
}

std::string raceDisplayName(int race) {
    const std::string key = "entity.value.race." + std::to_string(race);
    // The built-in name is the fallback for the translation. Races outside the table fall back to
    // an empty text, and an empty result becomes a numbered name such as "Monster #40".
    std::string name = tr(key, race >= 0 && race <= 26 ? kRaceNames[race] : "");
    if (name.empty()) return "Monster #" + std::to_string(race);
    return name;
}

std::pair<std::string, std::string> splitNameAndGuild(const std::string& text) {
    // Split at the first @, so any later one stays in the guild part. " Ann @0" gives the name
    // "Ann", and its guild "0" is emptied before normalizeGuild sees it.
    const std::size_t at = text.find('@');
    if (at == std::string::npos) return {std::string(trimmedView(text)), {}};
    std::string name = std::string(trimmedView(text.substr(0, at)));
    std::string guild = std::string(trimmedView(text.substr(at + 1)));
    if (guild == "0") guild.clear();
    normalizeGuild(guild, std::nullopt);
    return {name, guild};
}

std::string nameWithoutGuild(const std::string& text) { return splitNameAndGuild(text).first; }

std::string composeNameWithGuild(const std::string& name, const std::string& guild, std::int32_t number) {
    std::string g = std::string(trimmedView(guild));
    normalizeGuild(g, number);
    const std::string t = std::string(trimmedView(g));
    // Tested after normalizing, since that step may change the text. A blank guild or "0" leaves
    // the bare name with no @ behind it.
    if (t.empty() || t == "0") return name;
    return name + "@" + g;
}

bool sameCharacterName(const std::string& a, const std::string& b) {
    // Guilds are ignored, so "Ann@Red" and "ann" name the same character.
    return equalsIgnoringAsciiCase(nameWithoutGuild(a), nameWithoutGuild(b));
}

bool isBlankGuild(const std::string& text) {
    const std::string t = std::string(trimmedView(text));
    return t.empty() || t == "0";
}

std::string guildDisplayText(const std::string& guild, std::int32_t number) {
    std::string g = guild;
    normalizeGuild(g, number);
    // The blank test follows normalizeGuild, so a guild that it empties also shows the text for no
    // guild.
    if (isBlankGuild(g)) return tr("entity.value.guild.none", "нет");
    return g;
}

std::string pkStatusText(int count) {
    std::string status;
    if (count <= 0)
        status = tr("entity.pk.status.neutral", "Neutral");
    else if (count == 1)
        status = tr("entity.pk.status.dangerous", "Dangerous");
    else if (count <= 9)
        status = tr("entity.pk.status.criminal", "Criminal");
    else if (count <= 19)
        status = tr("entity.pk.status.murderer", "Murderer");
    else
        status = tr("entity.pk.status.ripper", "Ripper");
    // The number is shown from 2 up: 1 gives just the status, 5 gives "Criminal (5)" in the
    // default wording.
    if (count > 1) status += " (" + std::to_string(count) + ")";
    return status;
}

std::int64_t experienceForNextLevel(int level) {
    // The formula works on the level to be reached. Level 1 gives L = 2, c = 0.5 + 3 = 3.5, and 7
    // * 7 + 25 = 74. From L = 24 the added term grows with the level: level 29 gives L = 30, c =
    // 7.5 + 12 = 19.5, and 585 * 585 + 25 = 342250.
    const double L = static_cast<double>(level) + 1.0;
    double c = L * 0.25;
    if (L < 15)
        c += 3;
    else if (L < 24)
        c += 4;
    else {
        c += L - 18;
        if (L > 76) c += (L - 75) * 7;
    }
    const double next = (c * L) * (c * L) + 25;
    // Outside levels must not overflow the conversion.
    if (!(next < 9.2e18)) return INT64_MAX;
    // The cast drops the fraction: level 14 works out at 13539.0625 and returns 13539.
    return static_cast<std::int64_t>(next);
}

std::string formatExperience(std::int64_t experience, int level) {
    return formatThousands(experience) + "/" + formatThousands(experienceForNextLevel(level));
}

std::string formatThousands(std::int64_t number) {
    const bool negative = number < 0;
    // Magnitude in unsigned arithmetic, so the smallest value has one too.
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(number) : static_cast<std::uint64_t>(number);
    const std::string digits = std::to_string(magnitude);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A dot goes in where the digits still to come are a multiple of three, so 1234567 becomes
        // 1.234.567. The test on i keeps 123456 from starting with a dot.
        if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back('.');
        out.push_back(digits[i]);
    }
    // The sign is added last, so it does not disturb the grouping.
    return negative ? "-" + out : out;
}

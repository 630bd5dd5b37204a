/*
 * Builds the perk catalogue, first from built-in tables and then, if the config file yields at
 * least one section, from that file instead, and turns perk names into shown text. perkCatalog is
 * the way in: its first call has loadPerks fill the store, and later calls hand back the same
 * catalogue. The parser gathers the keys of one block in a KivaPerkBlocks and commits it when the
 * next header or the end of the text comes. Sorting waits until all blocks are in, so the file may
 * list them in any order.
 */
#include "game/features/perk_catalog.hpp"

#include "base/config_line.hpp"
#include "base/lenient_int.hpp"
#include "base/localisation.hpp"
#include "base/text_util.hpp"
#include "platform/atomic_file.hpp"
#include "world/player_stats.hpp"

#include <algorithm>
#include <array>
#include <climits>
#include <utility>

namespace {

constexpr std::string_view kUnknownOption = "perk.option.unknown";
constexpr const char* kUnknownText = "НЕТ ЗНАНИЙ О СПОСОБНОСТИ";

struct KivaPerkDefault {
    const char* key;
    const char* text;
};

// Sections 0 to 9 have names here, but only sections 0 to 4 have option texts of their own; the
// options of 5 to 9 share the unknown key. perkDisplayName searches this table, so a new built-in
// key needs a row here or its fallback is the unknown text.
constexpr std::array kPerkDefaults = {
    KivaPerkDefault{"perk.section.0", "Вход в Тень"},
    KivaPerkDefault{"perk.section.1", "Инициация"},
    KivaPerkDefault{"perk.section.2", "Рассвет"},
    KivaPerkDefault{"perk.section.3", "Познание"},
    KivaPerkDefault{"perk.section.4", "Мудрость"},
    KivaPerkDefault{"perk.section.5", "Путь Героя"},
    KivaPerkDefault{"perk.section.6", "Восход Героя"},
    KivaPerkDefault{"perk.section.7", "Пределы Жизни"},
    KivaPerkDefault{"perk.section.8", "Знание Богов"},
    KivaPerkDefault{"perk.section.9", "Познание Теней"},
    KivaPerkDefault{"perk.option.unknown", kUnknownText},
    KivaPerkDefault{"perk.option.0.1", "Мудрость и Мана +2"},
    KivaPerkDefault{"perk.option.0.2", "Сила и Выносливость +2"},
    KivaPerkDefault{"perk.option.0.3", "Ловкость и Удача +2"},
    KivaPerkDefault{"perk.option.0.4", "Интеллект и Удача +2"},
    KivaPerkDefault{"perk.option.0.5", "Мудрость +2 и Магия +4"},
    KivaPerkDefault{"perk.option.0.6", "Сила +2 и Щит +4"},
    KivaPerkDefault{"perk.option.0.7", "Ловкость +2 и Лук +4"},
    KivaPerkDefault{"perk.option.0.8", "Интеллект +2 и Рудокоп +4"},
    KivaPerkDefault{"perk.option.1.1", "Мудрость +6"},
    KivaPerkDefault{"perk.option.1.2", "Сила +6"},
    KivaPerkDefault{"perk.option.1.3", "Ловкость +6"},
    KivaPerkDefault{"perk.option.1.4", "Интеллект +6"},
    KivaPerkDefault{"perk.option.1.5", "Мана +3 и Магия +6"},
    KivaPerkDefault{"perk.option.1.6", "Выносливость +3 и Щит +6"},
    KivaPerkDefault{"perk.option.1.7", "Удача +3 и Лук +6"},
    KivaPerkDefault{"perk.option.1.8", "Удача +3 и Ковка +6"},
    KivaPerkDefault{"perk.option.2.1", "Щит +10%"},
    KivaPerkDefault{"perk.option.2.2", "Резист +10%"},
    KivaPerkDefault{"perk.option.2.3", "-35% повреждений Лучнику"},
    KivaPerkDefault{"perk.option.2.4", "Щит +5% и Резист +5%"},
    KivaPerkDefault{"perk.option.2.5", "Регенерация маны +20%"},
    KivaPerkDefault{"perk.option.2.6", "Регенерация жизни +20%"},
    KivaPerkDefault{"perk.option.2.7", "Затраты маны -10%"},
    KivaPerkDefault{"perk.option.2.8", "Макс. количество HP +300"},
    KivaPerkDefault{"perk.option.3.1", "Постоянная регенерация HP"},
    KivaPerkDefault{"perk.option.3.2", "Постоянная регенерация MN"},
    KivaPerkDefault{"perk.option.3.3", "Шанс уворота от оружия 20%"},
    KivaPerkDefault{"perk.option.3.4", "Макс. количество MN +300"},
    KivaPerkDefault{"perk.option.3.5", "К оружию +20% повреждения"},
    KivaPerkDefault{"perk.option.3.6", "К магии +20% повреждения"},
    KivaPerkDefault{"perk.option.3.7", "Шанс промаха 0%"},
    KivaPerkDefault{"perk.option.3.8", "Крит +30% (Оружию кроме лука)"},
    KivaPerkDefault{"perk.option.4.1", "Быстрая Молния против монстров"},
    KivaPerkDefault{"perk.option.4.2", "HOT эффективность +100%"},
    KivaPerkDefault{"perk.option.4.3", "Сила +20"},
    KivaPerkDefault{"perk.option.4.4", "Выносливость +20"},
    KivaPerkDefault{"perk.option.4.5", "Мудрость +20"},
    KivaPerkDefault{"perk.option.4.6", "Удача +20"},
    KivaPerkDefault{"perk.option.4.7", "Ловкость +20"},
    KivaPerkDefault{"perk.option.4.8", "Интеллект +20"},
};

std::string sectionKey(std::int32_t index) { return "perk.section." + std::to_string(index); }

// The pointer goes stale once catalog.sections grows, so it must be used before the next
// push_back.
KivaPerkSection* sectionOf(KivaPerkCatalog& catalog, std::int32_t index) {
    for (KivaPerkSection& s : catalog.sections)
        if (s.index == index) return &s;
    return nullptr;
}

// At most one of the two is set, because parsePerksCfg commits and so clears both before it opens
// a new block. readPerkKey relies on this to tell which block a key belongs to.
struct KivaPerkBlocks {
    std::optional<KivaPerkSection> section;                         // index, level, name
    std::optional<std::pair<std::int32_t, KivaPerkOption>> option;  // section, option
};

// A second block with the same index updates the first. Its level is taken even if the block gave
// none, which means 0, while a missing name keeps the old one. Options already gathered stay, so
// an option may come before its section. A block that never got an index still holds -1 and is
// dropped.
void commitSection(KivaPerkCatalog& catalog, std::optional<KivaPerkSection>& block) {
    if (!block) return;
    const KivaPerkSection b = std::move(*block);
    block.reset();
    if (b.index < 0) return;
    if (KivaPerkSection* s = sectionOf(catalog, b.index)) {
        s->level = b.level;
        if (!b.name.empty()) s->name = b.name;
        return;
    }
    catalog.sections.push_back({b.index, b.level, b.name.empty() ? sectionKey(b.index) : b.name, {}});
}

// An option for a section not seen yet creates that section with level 0 and a key for its name,
// and a later section block fills both in. Values below 1 are dropped, since 0 in a slot stands
// for no choice. A repeated value renames the earlier option, which keeps values unique within a
// section.
void commitOption(KivaPerkCatalog& catalog, std::optional<std::pair<std::int32_t, KivaPerkOption>>& block) {
    if (!block) return;
    auto [index, option] = std::move(*block);
    block.reset();
    if (index < 0 || option.value < 1) return;
    KivaPerkSection* s = sectionOf(catalog, index);
    if (!s) {
        catalog.sections.push_back({index, 0, sectionKey(index), {}});
        s = &catalog.sections.back();
    }
    if (option.name.empty()) option.name = std::string(kUnknownOption);
    for (KivaPerkOption& o : s->options)
        if (o.value == option.value) {
            o.name = option.name;
            return;
        }
    s->options.push_back(std::move(option));
}

void commitBlocks(KivaPerkCatalog& catalog, KivaPerkBlocks& blocks) {
    commitSection(catalog, blocks.section);
    commitOption(catalog, blocks.option);
}

// wire_slots counts wherever it stands, even inside a block, while other keys before the first
// header are ignored. A wire_slots of 0 becomes 1.
void readPerkKey(KivaPerkCatalog& catalog, KivaPerkBlocks& blocks, std::string_view key, std::string_view value) {
    if (key == "wire_slots") {
        // More slots than the stats reply can carry are not believed.
        catalog.wireSlots = std::clamp(lenientInt(value), 1, kMaxPerkWireSlots);
    } else if (blocks.section) {
        if (key == "index") blocks.section->index = lenientInt(value);
        if (key == "level") blocks.section->level = lenientInt(value);
        if (key == "name") blocks.section->name = std::string(value);
    } else if (blocks.option) {
        if (key == "section") blocks.option->first = lenientInt(value);
        if (key == "value") blocks.option->second.value = lenientInt(value);
        if (key == "name") blocks.option->second.name = std::string(value);
    }
}

}  // namespace

// Each section gets eight options with values 1 to 8. Section 2, for example, has level 30 and its
// third option is named perk.option.2.3.
void defaultPerkCatalog(KivaPerkCatalog& catalog) {
    constexpr std::array<std::int32_t, 10> kLevels = {10, 20, 30, 40, 50, 60, 65, 70, 75, 80};
    catalog.wireSlots = 10;
    catalog.sections.clear();
    for (std::int32_t i = 0; i < 10; ++i) {
        KivaPerkSection section{i, kLevels[static_cast<std::size_t>(i)], sectionKey(i), {}};
        for (std::int32_t v = 1; v <= 8; ++v)
            section.options.push_back({v, i <= 4 ? "perk.option." + std::to_string(i) + "." + std::to_string(v)
                                                 : std::string(kUnknownOption)});
        catalog.sections.push_back(std::move(section));
    }
}

void parsePerksCfg(std::string_view text, KivaPerkCatalog& catalog) {
    catalog = KivaPerkCatalog{};
    KivaPerkBlocks blocks;
    for (const std::string& raw : splitConfigLines(text)) {
        const std::string_view line = trimmedView(raw, " \t\r");
        if (line.empty() || line.front() == '#') continue;
        if (line == "[section]") {
            commitBlocks(catalog, blocks);
            blocks.section = KivaPerkSection{-1, 0, {}, {}};
            continue;
        }
        if (line == "[option]") {
            commitBlocks(catalog, blocks);
            blocks.option = std::pair<std::int32_t, KivaPerkOption>{-1, {}};
            continue;
        }
        // Only the first equals sign splits the line, so a value may hold more of them: name = a=b
        // gives a=b.
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        readPerkKey(catalog, blocks, trimmedView(line.substr(0, eq), " \t\r"),
                    trimmedView(line.substr(eq + 1), " \t\r"));
    }
    // No header follows the last block, so it is committed here, before the sort.
    commitBlocks(catalog, blocks);
    std::sort(catalog.sections.begin(), catalog.sections.end(),
              [](const KivaPerkSection& a, const KivaPerkSection& b) { return a.index < b.index; });
    for (KivaPerkSection& s : catalog.sections)
        std::sort(s.options.begin(), s.options.end(),
                  [](const KivaPerkOption& a, const KivaPerkOption& b) { return a.value < b.value; });
    catalog.wireSlots = std::max(catalog.wireSlots, 1);
}

// The loaded flag is set before the file is tried, so a missing or unreadable file is not tried
// again for this store. The defaults go in first, and each later early return leaves them
// standing. A file that yields no section is dropped whole, its wire_slots included.
void loadPerks(KivaPerkCatalogStore& store) {
    if (store.loaded) return;
    store.loaded = true;
    defaultPerkCatalog(store.catalog);
    std::string text;
    // Without a data root (a test's bare game) the built-in catalogue stays.
    if (store.dataRoot.empty()) return;
    if (!readFileToString(store.dataRoot / "tga" / "menuimg" / "interface" / "perks.cfg", text)) return;
    KivaPerkCatalog parsed;
    parsePerksCfg(text, parsed);
    if (!parsed.sections.empty()) store.catalog = std::move(parsed);
}

// The reference points into the store, so it must not outlive it.
const KivaPerkCatalog& perkCatalog(KivaPerkCatalogStore& store) {
    loadPerks(store);
    return store.catalog;
}

// A name without a row in kPerkDefaults, such as perk.section.12 from a config file, goes to tr
// with the unknown text as its fallback.
std::string perkDisplayName(std::string_view name) {
    if (name.empty()) name = kUnknownOption;
    const char* fallback = kUnknownText;
    for (const KivaPerkDefault& d : kPerkDefaults)
        if (name == d.key) fallback = d.text;
    return tr(name, fallback);
}

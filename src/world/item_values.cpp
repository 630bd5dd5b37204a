/*
 * Answers questions about an item by text key, combining the instance with its catalog entry.
 * itemFieldValue is the core: it looks at the instance fields, then at properties the instance
 * carries, then at the catalog. itemFieldText formats its numbers or picks names and descriptions
 * by language, and itemFieldIsSet judges that text. buildItemTooltip asks the same lookup for each
 * of its catalog-backed lines, so property overrides show up there too. Rarity names and colours
 * come from one table indexed by rarity.
 */
#include "world/item_values.hpp"

#include "base/colour_table.hpp"
#include "base/localisation.hpp"
#include "platform/ascii_text.hpp"
#include "world/item_catalog.hpp"

#include <charconv>
#include <cstdint>

// The position is the stat number used throughout: it selects the default name, the catalog stat
// and the offset from the first property key. Reordering the names would attach values to the
// wrong stats.
const char* const kItemStatKeyNames[25] = {
    "Strength", "Endurance", "Wisdom",  "Luck",    "Mystic",     "Agility",    "Intellect", "Sword", "Spear",
    "Axe",      "Bow",       "Hammer",  "Shield",  "Blacksmith", "Pickpocket", "Healing",   "Miner", "MagicResist",
    "Magic",    "Runes",     "Fishing", "Alchemy", "Hunting",    "Dagger",     "AirMagic"};

// Must stay in the same order as kItemStatKeyNames. Entries 4 and 18 share a default text, so
// stats can't be told apart by these names.
const char* const kItemStatDefaultNames[25] = {
    "Сила",         "Выносливость",    "Мудрость", "Удача",     "Магия",   "Ловкость", "Интеллект", "Меч",
    "Копье",        "Топор",           "Лук",      "Молот",     "Щит",     "Кузнец",   "Воровство", "Лечение",
    "Рудокоп",      "Защита от магии", "Магия",    "Магия рун", "Рыбалка", "Алхимия",  "Охотник",   "Кинжал",
    "Магия воздуха"};

namespace {

struct RarityInfo {
    const char* en;
    const char* ru;
    KivaColourName color;
};

// Indexed directly by rarity 0..9; callers check the range first.
const RarityInfo kRarities[10] = {
    {"Useless", "Бесполезная", "rarity.useless"},
    {"Bad", "Плохая", "rarity.bad"},
    {"Standard", "Обычная", "rarity.standard"},
    {"Unusual", "Необычная", "rarity.unusual"},
    {"Rare", "Редкая", "rarity.rare"},
    {"Unique", "Уникальная", "rarity.unique"},
    {"Epic", "Эпическая", "rarity.epic"},
    {"Legendary", "Легендарная", "rarity.legendary"},
    {"Relic", "Реликвия", "rarity.relic"},
    {"Mythical", "Мифическая", "rarity.mythical"},
};

// Links a value key to the instance property that may replace it and to the catalog field used
// when that property is absent.
struct Override {
    std::string_view key;
    int property;
    int field;
};

const Override kOverrides[] = {
    {"Item.CantBeLost", kItemPropCantBeLost, kItemCantBeLost},
    {"Item.Unique", kItemPropUnique, kItemUnique},
    {"Item.DeleteKey", kItemPropDeleteKey, kItemDeleteKey},
    {"Item.PAt", kItemPropAttack, kItemPAt},
    {"Item.PDf", kItemPropDefence, kItemPDf},
    {"Item.ProfLock", kItemPropProfLock, kItemProfLock},
    {"Item.LevelLock", kItemPropLevelLock, kItemLevelLock},
    {"Item.Weight", kItemPropWeight, kItemWeight},
    {"Item.Gold", kItemPropGold, kItemGold},
    {"Item.Image", kItemPropImage, kItemImage},
};

// Language 1 prefers English and any other number prefers Russian; each falls back to the other
// text when its own is empty. The result is a reference, so the strings passed in must outlive its
// use.
const std::string& pickByContentLanguage(const std::string& ru, const std::string& en,
                                         std::optional<int> contentLanguage) {
    if (!contentLanguage) return pickLanguageText(ru, en);
    if (*contentLanguage == 1) return en.empty() ? ru : en;
    return ru.empty() ? en : ru;
}

// The break goes before a line, not after it, so the text never starts with an empty line.
void appendLine(std::string& text, const std::string& line) {
    if (!text.empty()) text += '\n';
    text += line;
}

// Adds only one break; the next appendLine adds the second, which makes the empty line. "A"
// followed by appendBlank and appendLine of "B" gives "A", an empty line, then "B".
void appendBlank(std::string& text) {
    if (!text.empty()) text += '\n';
}

void appendNumberLine(std::string& text, std::string_view labelKey, std::string_view defaultLabel, long long value) {
    // Zero means nothing to show, while negative values are printed with their sign.
    if (value == 0) return;
    appendLine(text, tr(labelKey, defaultLabel) + " " + std::to_string(value));
}

// Translated labels may or may not end in a space; this leaves exactly one added at most.
std::string withSpace(const std::string& label) {
    if (!label.empty() && label.back() == ' ') return label;
    return label + " ";
}

}  // namespace

// Succeeds for a property that is present even when its value is 0, which lets an instance cancel
// a catalog value. On failure value is left untouched.
bool itemPropertyValue(const KivaItemInstance& item, int propertyKey, int& value) {
    if (propertyKey < 0 || propertyKey >= kItemPropertyCount || !item.present[propertyKey]) return false;
    value = item.properties[propertyKey];
    return true;
}

// The rest of the key must equal a stat name exactly, including case. Only the first
// kItemUseStatCount names are tried, so a valid skill name beyond them gives -1.
int useStatIndexOfKey(std::string_view key) {
    constexpr std::string_view prefix = "Item.UseStat.";
    if (key.substr(0, prefix.size()) != prefix) return -1;
    for (int i = 0; i < kItemUseStatCount; ++i)
        if (key.substr(prefix.size()) == kItemStatKeyNames[i]) return i;
    return -1;
}

int itemStatKeyIndex(std::string_view key) {
    constexpr std::string_view prefix = "Item.IStat.";
    if (key.substr(0, prefix.size()) != prefix) return -1;
    for (int i = 0; i < kItemIStatCount; ++i)
        if (key.substr(prefix.size()) == kItemStatKeyNames[i]) return i;
    return -1;
}

// Reads the catalog alone, without an instance that could override the picture. An empty key is
// treated like "Item.Image"; other keys and unknown items give 0.
int itemImageIndex(std::string_view key, int index, const KivaItemCatalog& catalog) {
    if (!key.empty() && key != "Item.Image") return 0;
    const KivaItemCatalogEntry* e = itemCatalogGet(catalog, index);
    return e ? e->fields[kItemImage] : 0;
}

int itemFieldValue(std::string_view key, const KivaItemInstance& item, const KivaItemCatalog& catalog) {
    // Money has StdIdx 0, so even its count reads as 0 through this function.
    if (key.empty() || item.StdIdx <= 0) return 0;
    struct Named {
        std::string_view key;
        std::int32_t value;
    };
    // These keys are answered before the catalog is consulted, so they work for an id the catalog
    // doesn't know.
    const Named instanceFields[] = {
        {"ItemInstance.StdIdx", item.StdIdx},
        {"ItemInstance.GameId",
         static_cast<std::int32_t>(static_cast<std::int64_t>(item.StdIdx) + 1 > INT32_MAX ? INT32_MAX
                                                                                          : item.StdIdx + 1)},
        {"ItemInstance.Count", item.Count},
        {"ItemInstance.CountMax", item.CountMax},
        {"ItemInstance.Durability", item.Durability},
        {"ItemInstance.DurabilityMax", item.DurabilityMax},
        {"ItemInstance.Rarity", item.Rarity},
        {"ItemInstance.UpgradeCount", item.UpgradeCount},
        {"ItemInstance.Sockets", item.Sockets},
        {"ItemInstance.UsedSockets", item.UsedSockets},
        {"ItemInstance.BeginTime", item.BeginTime},
        {"ItemInstance.TimeToEnd", item.TimeToEnd},
        {"ItemInstance.HoursToUse", item.HoursToUse},
        {"ItemInstance.TimeToReturn", item.TimeToReturn},
        {"ItemInstance.ArtOwner", item.ArtOwner},
        {"ItemInstance.CrafterId", item.CrafterId},
    };
    for (const auto& f : instanceFields)
        if (key == f.key) return f.value;

    const KivaItemCatalogEntry* e = itemCatalogGet(catalog, item.StdIdx);
    if (!e) return 0;
    if (key == "Item.Id") return e->index + 1;
    int v = 0;
    // A present property wins even when it is 0: with property 11 set to 0, "Item.Weight" gives 0
    // whatever the catalog weight is.
    for (const auto& o : kOverrides)
        if (key == o.key) return itemPropertyValue(item, o.property, v) ? v : e->fields[o.field];
    // The stat number is the offset from the first property key: "Item.IStat.Luck" is stat 3 and
    // reads property 33, or the catalog bonus when that is absent.
    if (const int i = itemStatKeyIndex(key); i >= 0)
        return itemPropertyValue(item, kItemPropIStatFirst + i, v) ? v : itemStatBonus(*e, i);
    // Requirements work the same way from property 23, so "Item.UseStat.Luck" reads property 26.
    if (const int i = useStatIndexOfKey(key); i >= 0)
        return itemPropertyValue(item, kItemPropUseStatFirst + i, v) ? v : e->fields[kItemUseStatFirst + i];
    return 0;
}

std::string itemFieldText(std::string_view key, const KivaItemInstance& item, const KivaItemCatalog& catalog,
                          std::optional<int> contentLanguage) {
    if (key.empty() || item.StdIdx <= 0) return {};
    const KivaItemCatalogEntry* e = itemCatalogGet(catalog, item.StdIdx);
    // Both name keys mean the same thing here: the language comes from contentLanguage, not from
    // the letter in the key. The manual keys below follow the same rule.
    if (key == "Item.RName" || key == "Item.EName")
        return e ? pickByContentLanguage(e->rName, e->eName, contentLanguage) : std::string();
    if (key == "Item.RManual" || key == "Item.EManual")
        return e ? pickByContentLanguage(e->rManual, e->eManual, contentLanguage) : std::string();
    if (key == "ItemInstance.Rarity") return rarityName(item.Rarity);
    // For these keys zero is a real answer and is printed as "0". Other numeric keys, CountMax
    // among them, give an empty text at zero.
    for (std::string_view always : {"ItemInstance.StdIdx", "ItemInstance.GameId", "ItemInstance.Count",
                                    "ItemInstance.Durability", "ItemInstance.DurabilityMax",
                                    "ItemInstance.UpgradeCount", "ItemInstance.Sockets", "ItemInstance.UsedSockets"})
        if (key == always) return std::to_string(itemFieldValue(key, item, catalog));
    const int v = itemFieldValue(key, item, catalog);
    return v != 0 ? std::to_string(v) : std::string();
}

// Judges the formatted text: words count as set, whole numbers only when above zero, so "0" and
// "-5" are not set. A name made only of digits is judged as a number too.
bool itemFieldIsSet(std::string_view key, const KivaItemInstance& item, const KivaItemCatalog& catalog) {
    const std::string text = itemFieldText(key, item, catalog, std::nullopt);
    if (text.empty()) return false;
    const std::string_view magnitude = std::string_view(text).substr(text[0] == '-' ? 1 : 0);
    const bool digitsOnly = !magnitude.empty() && allAsciiDigits(magnitude);
    if (text == "-") return false;
    if (!digitsOnly) return true;
    std::int64_t v = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // Digits too long for 64 bits fail to parse and count as not set.
    return ec == std::errc() && v > 0;
}

// Follows the interface language, not the content language that itemFieldText receives. Values
// outside 0..9 give "?", which can occur because makePreviewItemInstance doesn't clamp its rarity.
std::string rarityName(int rarity) {
    if (rarity < 0 || rarity > 9) return "?";
    return getUiLanguage() == 1 ? kRarities[rarity].en : kRarities[rarity].ru;
}

sf::Color rarityColor(int rarity) {
    if (rarity < 0 || rarity > 9) return kivaColour("rarity.unknown");
    return kivaColour(kRarities[rarity].color);
}

// Starts at 3, one above the rarity a default instance has.
bool rarityIsHighlighted(int rarity) { return rarity > 2; }

sf::Color rarityTextColor(int rarity, bool useOverride, sf::Color overrideColor) {
    // The override replaces only the colour of rarity 2, and its alpha is forced to opaque; other
    // rarities keep their table colour.
    if (rarity == 2 && useOverride) return {overrideColor.r, overrideColor.g, overrideColor.b, 255};
    return rarityColor(rarity);
}

KivaItemInstance makePreviewItemInstance(int previewItemIndex, int previewRarity) {
    KivaItemInstance item;
    // An index below 1 becomes 0, for which the field lookups return nothing and the tooltip is
    // empty.
    item.StdIdx = previewItemIndex < 1 ? 0 : previewItemIndex;
    item.Rarity = previewRarity;
    item.Count = 1;
    item.CountMax = 1;
    item.Durability = 100000;
    item.DurabilityMax = 100000;
    return item;
}

// Builds the text in sections: flags and bonuses, locks, required skills, upgrades and sockets,
// weight, description. A section without values adds no line. Money and an unloaded catalog give
// an empty text.
std::string buildItemTooltip(const KivaItemInstance& item, const KivaItemCatalog& catalog, bool showDurability,
                             bool showDescription, int contentLanguage, bool hasContentLanguage) {
    if (item.StdIdx <= 0 || !catalog.loaded) return {};
    std::string text;
    auto value = [&](std::string_view key) { return itemFieldValue(key, item, catalog); };

    // Items without a maximum have no durability line; one at 0 of 50 still shows it.
    if (showDurability && item.DurabilityMax > 0)
        appendLine(text, tr("entity.ItemInstance.Durability", "Прочность") + " " + std::to_string(item.Durability) +
                             " / " + std::to_string(item.DurabilityMax));
    if (value("Item.CantBeLost") != 0) appendLine(text, tr("entity.Item.CantBeLost", "Не теряется"));
    if (value("Item.Unique") != 0) appendLine(text, tr("entity.Item.Unique", "Уникальный"));
    if (value("Item.DeleteKey") != 0) appendLine(text, tr("entity.Item.DeleteKey", "Одноразовый ключ"));
    appendNumberLine(text, "entity.Equip.Attack", "Атака", value("Item.PAt"));
    appendNumberLine(text, "entity.Equip.Defence", "Защита", value("Item.PDf"));
    for (int i = 0; i < kItemIStatCount; ++i) {
        // The same key serves for the value and, with "entity." in front, for the translated
        // label.
        const std::string key = std::string("Item.IStat.") + kItemStatKeyNames[i];
        appendNumberLine(text, "entity." + key, kItemStatDefaultNames[i], value(key));
    }

    const int prof = value("Item.ProfLock");
    const int level = value("Item.LevelLock");
    // Skipped when there is text above and neither lock is set. With no text yet and no locks, the
    // block runs but adds nothing.
    if (!(text.empty() == false && prof == 0 && level == 0)) {
        if (!text.empty()) appendBlank(text);
        static const struct {
            const char* key;
            const char* name;
        } professions[4] = {{"entity.profession.warrior", "Воин"},
                            {"entity.profession.mage", "Маг"},
                            {"entity.profession.archer", "Лучник"},
                            {"entity.profession.blacksmith", "Кузнец"}};
        // Professions count from 1, hence the minus one in the table index.
        if (prof >= 1 && prof <= 4) {
            // Each lookup is copied before the next one may replace its text.
            const std::string label = withSpace(tr("item_param.require_profession", "Требует профессию:"));
            const std::string name = tr(professions[prof - 1].key, professions[prof - 1].name);
            appendLine(text, label + name);
        }
        if (level != 0)
            appendLine(text, withSpace(tr("item_param.require_level", "Требует уровень:")) + std::to_string(level));
    }

    // A first pass looks for any requirement, so the heading and its empty line appear only when
    // at least one number line will follow.
    bool anyRequirement = false;
    for (int i = 0; i < kItemUseStatCount; ++i)
        if (value(std::string("Item.UseStat.") + kItemStatKeyNames[i]) != 0) anyRequirement = true;
    if (anyRequirement) {
        appendBlank(text);
        // This is a reference to the looked-up text, so it is used before the loop makes further
        // lookups. An empty translation drops the heading but keeps the skill lines.
        const std::string& heading = tr("item_param.required_skills", "Необходимые умения:");
        if (!heading.empty()) appendLine(text, heading);
        for (int i = 0; i < kItemUseStatCount; ++i) {
            const std::string key = std::string("Item.UseStat.") + kItemStatKeyNames[i];
            appendNumberLine(text, "entity." + key, kItemStatDefaultNames[i], value(key));
        }
    }

    if (item.UpgradeCount > 0)
        appendNumberLine(text, "entity.ItemInstance.UpgradeCount", "Улучшение", item.UpgradeCount);
    // Used sockets are shown only for an item that has sockets at all.
    if (item.Sockets > 0) {
        appendNumberLine(text, "entity.ItemInstance.Sockets", "Сокеты", item.Sockets);
        if (item.UsedSockets > 0)
            appendNumberLine(text, "entity.ItemInstance.UsedSockets", "Занятые сокеты", item.UsedSockets);
    }

    const int weight = value("Item.Weight");
    if (weight > 0) {
        appendBlank(text);
        appendLine(text, tr("entity.Item.Weight", "Вес") + " " + std::to_string(weight));
    }

    if (showDescription) {
        if (const KivaItemCatalogEntry* e = itemCatalogGet(catalog, item.StdIdx)) {
            // Without a content language the contentLanguage argument is ignored and the choice is
            // left to pickLanguageText.
            const std::string description = hasContentLanguage
                                                ? pickByContentLanguage(e->rManual, e->eManual, contentLanguage)
                                                : pickLanguageText(e->rManual, e->eManual);
            if (!description.empty()) {
                appendBlank(text);
                appendLine(text, description);
            }
        }
    }
    return text;
}

#pragma once
// Item facts by value key ("Item.Weight", "ItemInstance.Rarity", ...): as a
// number, as text and as a set-or-not test, with instance properties taking
// the place of catalog fields; rarity names and colours; the item tooltip.

#include "world/item_instance.hpp"

#include <SFML/Graphics/Color.hpp>

#include <optional>
#include <string>
#include <string_view>

struct KivaItemCatalog;
struct KivaItemCatalogEntry;

int itemFieldValue(std::string_view key, const KivaItemInstance& item, const KivaItemCatalog& catalog);
// contentLanguage: 0 Russian, 1 English, none to follow the interface language.
std::string itemFieldText(std::string_view key, const KivaItemInstance& item, const KivaItemCatalog& catalog,
                          std::optional<int> contentLanguage);
bool itemFieldIsSet(std::string_view key, const KivaItemInstance& item, const KivaItemCatalog& catalog);
bool itemPropertyValue(const KivaItemInstance& item, int propertyKey, int& value);
int useStatIndexOfKey(std::string_view key);
// The stat behind an "Item.IStat." key, 0..24, matched exactly; -1 for any other text.
int itemStatKeyIndex(std::string_view key);
int itemImageIndex(std::string_view key, int index, const KivaItemCatalog& catalog);

std::string rarityName(int rarity);
sf::Color rarityColor(int rarity);
bool rarityIsHighlighted(int rarity);
sf::Color rarityTextColor(int rarity, bool useOverride, sf::Color overrideColor);

// The preview item of item parameter zones (their preview index and rarity).
KivaItemInstance makePreviewItemInstance(int previewItemIndex, int previewRarity);

std::string buildItemTooltip(const KivaItemInstance& item, const KivaItemCatalog& catalog, bool showDurability,
                             bool showDescription, int contentLanguage, bool hasContentLanguage);

// Stat names in catalog order (Russian defaults): the seven stats, then the skills.
extern const char* const kItemStatKeyNames[25];
extern const char* const kItemStatDefaultNames[25];

/*
 * Supplies item rows for zones and resolves a pointer position or a row key to a row or item.
 * Autoloot rows are built from the rules with readable names, then narrowed by the search text,
 * which matches either the name or the item number. The pointer lookups hand the geometry on to
 * the shared hit tests. Table rows are resolved by key, in a format that depends on the zone's
 * source, and 0 means no item.
 */
#include "game/commands/zone_item_providers.hpp"

#include "base/localisation.hpp"
#include "base/text_util.hpp"
#include "game/features/forge_rows.hpp"
#include "game/game.hpp"
#include "ui/runtime/tables/list_row_hits.hpp"
#include "widgets/utf8_fold.hpp"
#include "world/item_catalog.hpp"

#include <algorithm>
#include <cmath>
#include <string>

std::vector<KivaUiAutolootTableRow> collectAutolootRows(const KivaGame& game, const KivaItemCatalog* catalog) {
    const auto& rules = game.autoloot.rarityByItem;
    std::vector<KivaUiAutolootTableRow> rows;
    rows.reserve(rules.size());
    for (const auto& [index, rarity] : rules) {
        // Rules with an index or rarity below 1 get no row.
        if (index < 1 || rarity < 1) continue;
        std::string name;
        if (catalog && catalog->loaded)
            if (const KivaItemCatalogEntry* entry = itemCatalogGet(*catalog, index))
                name = pickLanguageText(entry->rName, entry->eName);
        // Without a loaded catalog, a matching entry or a name in it, the item number serves as
        // the name, so a row is never blank.
        if (name.empty()) name = std::to_string(index);
        rows.push_back({index, rarity, std::move(name)});
    }
    // Sorting by item index gives the rows a fixed order, whatever order the rules are iterated
    // in.
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.itemIndex < b.itemIndex; });
    return rows;
}

// Without a row provider the list is empty; an empty filter keeps every row.
std::vector<KivaUiAutolootTableRow> filterAutolootRows(const KivaUiGameDrawContext& ctx, std::string_view filter) {
    std::vector<KivaUiAutolootTableRow> rows =
        ctx.autolootRows ? ctx.autolootRows() : std::vector<KivaUiAutolootTableRow>{};
    if (filter.empty()) return rows;
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                              [&](const KivaUiAutolootTableRow& row) {
                                  // The number is matched as text, so "12" keeps item 312 as well
                                  // as item 12.
                                  return !utf8ContainsFolded(row.name, filter) &&
                                         !utf8ContainsFolded(std::to_string(row.itemIndex), filter);
                              }),
               rows.end());
    return rows;
}

// The offset, row count and header flag must describe the list as drawn, filter included, or the
// hit lands on another row.
int autolootRowAtPointer(const KivaUiZoneDefinition& zone, const sf::FloatRect& rect, sf::Vector2f point, float offset,
                         int rowCount, bool hasHeader) {
    return autolootTableRowAt(zone, rect, point.x, point.y, offset, rowCount, hasHeader);
}

// The zone goes unused; the forge state and the rectangle decide the hit.
int forgeRecipeAtPoint(const KivaForgeState& forge, const KivaUiZoneDefinition&, const sf::FloatRect& rect,
                       sf::Vector2f point, const KivaItemCatalog* catalog, const KivaCharacterItems* bag) {
    return forgeItemAt(forge, rect, point.x, point.y, catalog, bag);
}

// Source 0 looks the key up among the known spells by their words; source 1 expects "trade:"
// followed by a slot number.
int tableRowItemIndex(const KivaGame& game, const KivaUiWindowDefinition& window, const KivaUiZoneDefinition& zone,
                      std::string_view rowKey) {
    constexpr std::string_view kTradePrefix = "trade:";
    if (zone.table_content_source == 0) {
        // A spellbook row stands for its spell's item, keyed by its words.
        for (const KivaKnownSpell& spell : game.knownSpells.spells)
            if (!rowKey.empty() && spell.words == rowKey) return spell.item >= 1 ? spell.item : 0;
        return 0;
    }
    if (zone.table_content_source != 1 || rowKey.substr(0, kTradePrefix.size()) != kTradePrefix) return 0;
    std::int32_t slot = -1;
    // For "trade:3" this reads slot 3. The number comes from the key, so it is checked against the
    // showcase size before it is used as an index.
    if (!readLeadingInt32(rowKey.substr(kTradePrefix.size()), slot, kBlanks)) return 0;
    const KivaTradeShowcase* showcase = tradeShowcaseForWindow(game.trade, window);
    if (!showcase || slot < 0 || slot >= static_cast<std::int32_t>(showcase->size())) return 0;
    const KivaTradeSlot& entry = (*showcase)[static_cast<std::size_t>(slot)];
    // A slot that is no longer present gives 0, even if the row with its key is still on screen.
    return entry.present ? entry.item.StdIdx : 0;
}

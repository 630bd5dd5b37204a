/*
 * Decides which recipes the forge shows, whether the bag covers their cost, what chance is
 * displayed and when a forging request goes out. The ids in forge.recipes are filtered and sorted
 * into the list that hit testing reads, and the choice is kept as a product number, so it survives
 * a new order of rows. The materials filter and forgeBegin share hasForgeMaterials and so agree on
 * what can be made. A macro step is recorded once the server has accepted the request.
 */
#include "game/features/forge_state.hpp"

#include "base/localisation.hpp"
#include "game/core/feature_links.hpp"
#include "game/core/notices.hpp"
#include "game/game.hpp"
#include "net/action_requests.hpp"
#include "world/character_items.hpp"
#include "world/item_catalog.hpp"
#include "world/player_stats.hpp"
#include "widgets/utf8_fold.hpp"
#include "base/text_util.hpp"

#include <cmath>

#include <algorithm>
#include <cstdint>

bool isForgeSelectionActive(const KivaForgeState& forge) { return forge.selectionActive; }
// Both flags go together, because a press on the search row sets both.
void endForgeSelection(KivaForgeState& forge) {
    forge.selectionActive = false;
    forge.searchFocused = false;
}

// The filters are the player's choice for the whole run.
void resetForgeState(KivaForgeState& forge) {
    // Starting from a fresh state means a newly added field is reset unless it is carried over
    // here.
    KivaForgeState fresh;
    fresh.haveMaterialsFilter = forge.haveMaterialsFilter;
    fresh.categoryFilterMask = forge.categoryFilterMask;
    fresh.otherFilter = forge.otherFilter;
    // The listener is carried over with the filters; without it, filter presses after a reset
    // would notify nobody.
    fresh.filterChanged = std::move(forge.filterChanged);
    forge = std::move(fresh);
}

int bagCountOfItem(const KivaCharacterItems& bag, int itemIndex) {
    if (itemIndex < 1) return 0;
    // Summed in 64 bits and capped at the end, so a large total cannot turn negative and look like
    // missing material.
    std::int64_t sum = 0;
    for (const KivaItemInstance& item : bag.bag)
        if (item.StdIdx == itemIndex && item.Count > 0) sum += item.Count;
    return static_cast<int>(std::min<std::int64_t>(sum, INT32_MAX));
}

// Pairs of item number and needed count. An empty slot is skipped and does not end the list: slots
// 5, 0, 7, 0 give two pairs.
std::vector<std::pair<int, int>> forgeMaterialsOf(const KivaItemCatalogEntry& product) {
    std::vector<std::pair<int, int>> materials;
    for (int i = 0; i < 4; ++i) {
        const int id = product.fields[static_cast<std::size_t>(kItemCreateReqFirst + i)];
        if (id != 0) materials.emplace_back(id, product.fields[static_cast<std::size_t>(kItemCreateCountFirst + i)]);
    }
    return materials;
}

// A product that lists no materials passes, since there is nothing to fall short of; one outside
// the catalogue's range fails before its entry is looked up.
bool hasForgeMaterials(int product, const KivaCharacterItems& bag, const KivaItemCatalog& catalog) {
    if (product < 1 || product >= kItemCatalogSize) return false;
    for (const auto& [id, count] : forgeMaterialsOf(itemCatalogEntry(catalog, product)))
        if (bagCountOfItem(bag, id) < count) return false;
    return true;
}

namespace {

// Makes no range check; the recipe list calls it with products it has already checked.
const std::string& forgeName(const KivaItemCatalog& catalog, int product) {
    const KivaItemCatalogEntry& entry = itemCatalogEntry(catalog, product);
    return pickLanguageText(entry.rName, entry.eName);
}

bool passesCategories(const KivaForgeState& forge, int itemType) {
    // With nothing chosen every type passes. Once any filter is on, types outside 0..8 depend on
    // otherFilter alone, and the others need their own bit: with just otherFilter on, type 2 is
    // hidden.
    if (forge.categoryFilterMask == 0 && !forge.otherFilter) return true;
    if (itemType < 0 || itemType > 8) return forge.otherFilter;
    return forgeCategoryEnabled(forge, itemType);
}

}  // namespace

// Pieces that are empty or outside 0..999 are skipped without ending the parse, so "12::1000:7"
// gives 12 and 7. Order and duplicates are kept.
std::vector<std::int32_t> parseForgeIdList(std::string_view text) {
    std::vector<std::int32_t> ids;
    while (!text.empty()) {
        const std::size_t colon = text.find(':');
        const std::string_view piece = text.substr(0, colon);
        text = colon == std::string_view::npos ? std::string_view() : text.substr(colon + 1);
        std::int32_t value = 0;
        if (!piece.empty() && readLeadingInt32(piece, value) && value >= 0 && value <= 999) ids.push_back(value);
    }
    return ids;
}

bool forgeCategoryEnabled(const KivaForgeState& forge, int itemType) {
    if (itemType < 0 || itemType > 8) return false;
    const int bit = forgeCategoryBitOfItemType(static_cast<std::uint16_t>(itemType));
    // A type without a category has a negative bit, which must be ruled out before the shift.
    return bit >= 0 && (forge.categoryFilterMask & (1u << bit)) != 0;
}

std::vector<int> buildForgeRecipeList(const KivaForgeState& forge, const KivaItemCatalog& catalog,
                                      const KivaCharacterItems& bag) {
    std::vector<int> list;
    const std::string& search = forge.searchField.text;
    for (const std::int32_t product : forge.recipes) {
        // Entries are checked here once, because the filters and the sort below look them up
        // without asking again.
        if (product < 1 || product >= kItemCatalogSize || !catalog.loaded ||
            !itemCatalogEntryExists(itemCatalogEntry(catalog, product)))
            continue;
        if (forge.haveMaterialsFilter && !hasForgeMaterials(product, bag, catalog)) continue;
        if (!passesCategories(forge, itemCatalogEntry(catalog, product).fields[kItemOnMan])) continue;
        if (!search.empty() && !utf8ContainsFolded(forgeName(catalog, product), search)) continue;
        list.push_back(product);
    }
    // Names as raw bytes, equal names by index.
    std::sort(list.begin(), list.end(), [&catalog](int a, int b) {
        // The number breaks ties so that equal names keep one fixed order; std::sort alone would
        // not promise it, and a press builds the list anew to find its row.
        const int order = forgeName(catalog, a).compare(forgeName(catalog, b));
        return order != 0 ? order < 0 : a < b;
    });
    return list;
}

// Without stats or with a negative product the text is empty, while a product missing from the
// catalogue shows 0%.
std::string forgeChanceText(int product, const KivaItemCatalog* catalog, const KivaPlayerStats* stats) {
    if (product < 0 || !stats) return {};
    int chance = 0;
    if (catalog && catalog->loaded && product < kItemCatalogSize &&
        itemCatalogEntryExists(itemCatalogEntry(*catalog, product))) {
        const auto difficulty = static_cast<std::uint16_t>(itemCatalogEntry(*catalog, product).fields[kItemBlacksmith]);
        // A stat and its bonus sit at different indexes in two arrays, so each call must name a
        // matching pair.
        auto withBonus = [stats](int position, int bonus) {
            return static_cast<float>(static_cast<std::int32_t>(stats->values[static_cast<std::size_t>(position)])) +
                   static_cast<float>(stats->AddStat[static_cast<std::size_t>(bonus)]);
        };
        // Handled apart, as the division below cannot take a difficulty of 0.
        if (difficulty == 0) {
            chance = 100;
        } else {
            const float skill =
                withBonus(kStatLuck, 3) * 0.5f + withBonus(kStatIntellect, 6) + withBonus(kStatBlacksmith, 13);
            // Luck 20, intellect 30 and blacksmith 40, bonuses included, make a skill of 80;
            // difficulty 200 then gives 80 / 2 = 40%. The clamp comes before the cast, so an
            // oversized value never reaches the int.
            const float value = std::floor(skill / (static_cast<float>(difficulty) / 100.f));
            chance = static_cast<int>(std::clamp(value, 0.f, 100.f));
        }
    }
    return tr("game.forge.chance", "Шанс") + ": " + std::to_string(chance) + "%";
}

// The order must match the button numbers toggleFilter uses, with 0 for materials and 10 for the
// rest. Other numbers give an empty path.
const char* forgeFilterDefaultGraphic(int button) {
    static constexpr const char* kGraphics[] = {
        "tga/menuimg/interface/forge/filter_have_mats.png", "tga/menuimg/interface/forge/filter_leg.png",
        "tga/menuimg/interface/forge/filter_weapon.png",    "tga/menuimg/interface/forge/filter_ring.png",
        "tga/menuimg/interface/forge/filter_armour.png",    "tga/menuimg/interface/forge/filter_helm.png",
        "tga/menuimg/interface/forge/filter_amulet.png",    "tga/menuimg/interface/forge/filter_gloves.png",
        "tga/menuimg/interface/forge/filter_shield.png",    "tga/menuimg/interface/forge/filter_boot.png",
        "tga/menuimg/interface/forge/filter_other.png"};
    return button >= 0 && button < 11 ? kGraphics[button] : "";
}

// False is returned just for a missing session; a lack of materials or a refusal is shown as a
// notice and counts as handled. The bag is checked before the session, so that lack is told even
// when offline.
bool forgeBegin(KivaGame& game) {
    KivaForgeState& forge = game.forge;
    if (!forge.open || forge.selectedProduct < 0) return true;
    const KivaItemCatalog* catalog = game.appLinks.itemCatalog;
    const KivaCharacterItems* items = game.appLinks.playerItems;
    if (!catalog || !items || !hasForgeMaterials(forge.selectedProduct, *items, *catalog)) {
        pushNotice(game, tr("game.msg.forge_no_materials", "You do not have the required materials"));
        return true;
    }
    KivaGameSession* session = connectedGameSession(game);
    if (!session) return false;
    const KivaWireReply reply = requestForgeBegin(*session, forge.forgeCellX, forge.forgeCellY, forge.selectedProduct);
    // A failed or refused request returns before the macro step, so it is not recorded.
    if (!reply.ok || reply.rejected) {
        pushNotice(game, tr("game.msg.cannot_do_action", "You cannot do that"));
        return true;
    }
    KivaMacroStep step;
    step.op = 19;
    step.std = forge.selectedProduct;
    const KivaItemCatalogEntry& entry = itemCatalogEntry(*catalog, forge.selectedProduct);
    step.item = pickLanguageText(entry.rName, entry.eName);
    step.x = forge.forgeCellX;
    step.y = forge.forgeCellY;
    recordMacroStep(game, step);
    return true;
}

bool forgeOpenAt(const KivaForgeState& forge, int x, int y) {
    return forge.open && forge.forgeCellX == x && forge.forgeCellY == y;
}

// The recipe must be one this forge offers, but search and filters are not consulted, so a hidden
// one can be selected too. On failure the earlier selection stays.
bool selectForgeRecipeAt(KivaForgeState& forge, int x, int y, int product) {
    const std::vector<std::int32_t>& recipes = forge.recipes;
    if (!forgeOpenAt(forge, x, y) || std::find(recipes.begin(), recipes.end(), product) == recipes.end()) return false;
    forge.selectedProduct = product;
    return true;
}

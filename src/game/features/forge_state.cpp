#include "game/features/forge_state.hpp"

#include "base/localisation.hpp"
#include "game/core/feature_links.hpp"
#include "game/core/notices.hpp"
#include "game/game.hpp"
#include "net/action_requests.hpp"
#include "world/character_items.hpp"
#include "world/item_catalog.hpp"

#include <algorithm>
#include <cstdint>

bool isForgeSelectionActive(const KivaForgeState& forge) { return forge.selectionActive; }
void endForgeSelection(KivaForgeState& forge) { forge.selectionActive = false; }

void resetForgeState(KivaForgeState& forge) { forge = KivaForgeState{}; }

// Minimal until the forge is built: there is no search field yet.
bool handleForgeSearchEvent(KivaForgeState&, const KivaInputEvent&, sf::Vector2f, sf::Vector2u, const sf::Font*,
                            unsigned) {
    return false;
}

int bagCountOfItem(const KivaCharacterItems& bag, int itemIndex) {
    if (itemIndex < 1) return 0;
    std::int64_t sum = 0;
    for (const KivaItemInstance& item : bag.bag)
        if (item.StdIdx == itemIndex && item.Count > 0) sum += item.Count;
    return static_cast<int>(std::min<std::int64_t>(sum, INT32_MAX));
}

std::vector<std::pair<int, int>> forgeMaterialsOf(const KivaItemCatalogEntry& product) {
    std::vector<std::pair<int, int>> materials;
    for (int i = 0; i < 4; ++i) {
        const int id = product.fields[static_cast<std::size_t>(kItemCreateReqFirst + i)];
        if (id != 0) materials.emplace_back(id, product.fields[static_cast<std::size_t>(kItemCreateCountFirst + i)]);
    }
    return materials;
}

bool hasForgeMaterials(int product, const KivaCharacterItems& bag, const KivaItemCatalog& catalog) {
    if (product < 1 || product >= kItemCatalogSize) return false;
    for (const auto& [id, count] : forgeMaterialsOf(itemCatalogEntry(catalog, product)))
        if (bagCountOfItem(bag, id) < count) return false;
    return true;
}

std::vector<int> buildForgeRecipeList(const KivaForgeState& forge, const KivaItemCatalog& catalog,
                                      const KivaCharacterItems& bag) {
    std::vector<int> list;
    for (const std::int32_t product : forge.recipes) {
        if (product < 1 || product >= kItemCatalogSize) continue;
        if (forge.haveMaterialsFilter && !hasForgeMaterials(product, bag, catalog)) continue;
        list.push_back(product);
    }
    return list;
}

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

bool forgeBegin(KivaGame& game) {
    KivaForgeState& forge = game.forge;
    if (!forge.open || forge.selectedProduct < 0) return true;
    const KivaItemCatalog* catalog = game.commands.itemCatalog;
    const KivaCharacterItems* items = game.commands.playerItems;
    if (!catalog || !items || !hasForgeMaterials(forge.selectedProduct, *items, *catalog)) {
        pushNotice(game, tr("game.msg.forge_no_materials", "You do not have the required materials"));
        return true;
    }
    KivaGameSession* session = connectedGameSession(game);
    if (!session) return false;
    const KivaWireReply reply = requestForgeBegin(*session, forge.forgeCellX, forge.forgeCellY, forge.selectedProduct);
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

#include "game/features/trade_showcase.hpp"

#include "base/localisation.hpp"
#include "widgets/utf8_fold.hpp"
#include "world/item_catalog.hpp"
#include "world/item_values.hpp"

const KivaTradeShowcase* tradeShowcaseForWindow(const KivaTradeState& trade, const KivaUiWindowDefinition& window) {
    if (window.type == KivaUiWindowType::player_trade_own) return &trade.ownSlots;
    if (window.type == KivaUiWindowType::player_trade_other) return &trade.otherSlots;
    return nullptr;
}

std::string tradeSlotItemName(const KivaTradeSlot& slot, const KivaItemCatalog* catalog) {
    if (!itemSlotOccupied(slot.item)) return {};
    if (catalog)
        if (const KivaItemCatalogEntry* entry = itemCatalogGet(*catalog, slot.item.StdIdx))
            return pickLanguageText(entry->rName, entry->eName);
    return std::to_string(slot.item.StdIdx);
}

bool tradeSlotMatchesText(const KivaTradeSlot& slot, std::string_view text, const KivaItemCatalog* catalog) {
    if (text.empty()) return true;
    return utf8ContainsFolded(tradeSlotItemName(slot, catalog), text) || utf8ContainsFolded(slot.note, text) ||
           utf8ContainsFolded(std::to_string(slot.price), text) ||
           utf8ContainsFolded(rarityName(slot.item.Rarity), text);
}

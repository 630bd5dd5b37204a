#include "game/features/trade_item_window.hpp"

#include "game/core/feature_context.hpp"
#include "game/core/item_slots_at_pointer.hpp"
#include "game/features/trade_actions.hpp"
#include "game/game.hpp"
#include "ui/runtime/draw_context.hpp"
#include "game/features/feature_values.hpp"
#include "ui/runtime/game_hooks.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/scroll_state.hpp"

#include <string>

namespace {

constexpr int kTradeSlotsSource = 1;

// The row under the point; the row selection also selects its showcase slot.
void selectTradeRowAt(KivaUiRuntime& rt, const KivaUiWindowDefinition& window, const KivaUiZoneDefinition& zone,
                      const sf::FloatRect& zoneRect, sf::Vector2f point) {
    if (!rt.gameHooks.selectTableRowAt || !rt.listScrollStates) return;
    KivaUiListZoneScrollState& state =
        listScrollStateFor(*rt.listScrollStates, window.system_name + "/" + zone.system_name);
    int rowIndex = -1;
    std::string rowKey;
    (void)rt.gameHooks.selectTableRowAt(window, zone, zoneRect, point.x, point.y, state, rowIndex, rowKey);
}

}  // namespace

std::optional<KivaItemInstance> tradeWindowItem(const KivaTradeState& trade, const KivaUiWindowDefinition& window,
                                                const std::optional<KivaItemInstance>& item) {
    if (item && item->StdIdx > 0) return item;
    const KivaUiWindowType type = window.type;
    const KivaItemInstance* listed = type == KivaUiWindowType::player_trade_list  ? &trade.listItem
                                     : type == KivaUiWindowType::player_trade_buy ? &trade.buyItem
                                                                                  : nullptr;
    if (listed && listed->StdIdx >= 1) return *listed;
    return std::nullopt;
}

bool prepareTradeItemWindow(KivaFeatureContext& c, KivaUiWindowType type, const KivaUiWindowDefinition& window,
                            const KivaUiZoneDefinition& zone, const sf::FloatRect& zoneRect, sf::Vector2f point) {
    if (type == KivaUiWindowType::player_trade_list) {
        if (zone.kind != KivaUiZoneKind::inventory_full && zone.kind != KivaUiZoneKind::inventory_quick) return false;
        const std::optional<int> slot =
            inventorySlotAtPointer(c.runtime, c.game.appLinks.playerItems, point.x, point.y);
        return slot && *slot >= 0 && selectListingBagSlot(c.game, *slot);
    }
    if (type != KivaUiWindowType::player_trade_buy) return false;
    if (zone.kind == KivaUiZoneKind::table_content && zone.table_content_source == kTradeSlotsSource)
        selectTradeRowAt(c.runtime, window, zone, zoneRect, point);
    if (!isWindowTypeOpen(c.runtime, KivaUiWindowType::player_trade_other)) return false;
    KivaTradeState& trade = c.game.trade;
    const KivaTradeSlot* slot = selectedViewedTradeSlot(trade);
    if (!slot) return false;
    trade.buySlot = trade.selectedOtherSlot;
    trade.buyPrice = slot->price;
    trade.buyNote = slot->note;
    trade.buyItem = slot->item;
    trade.buyItemText = slot->itemText;
    trade.buyWindowOpen = true;
    return true;
}

void installTradeHooks(KivaGame& game, KivaUiRuntime& runtime, KivaUiGameDrawHooks& drawHooks) {
    auto listItem = [&game]() -> std::optional<KivaItemInstance> {
        if (game.trade.listBagSlot < 0) return std::nullopt;
        return game.trade.listItem;
    };
    auto buyItem = [&game]() -> std::optional<KivaItemInstance> {
        if (game.trade.buySlot < 0) return std::nullopt;
        return game.trade.buyItem;
    };
    runtime.gameHooks.tradeListItem = listItem;
    runtime.gameHooks.tradeBuyItem = buyItem;
    drawHooks.tradeListItem = listItem;
    drawHooks.tradeBuyItem = buyItem;
    drawHooks.zoneItemOfWindow = [&game](const KivaUiWindowDefinition& window) {
        return tradeWindowItem(game.trade, window, std::nullopt);
    };
    drawHooks.bagSlotOnShowcase = [&game](int bagSlot) { return isBagSlotOnShowcase(game.trade, bagSlot); };
    addTradeListRows(
        runtime.editableOwners, [&game] { return &game.trade.listPrice; }, [&game] { return &game.trade.listNote; });
}

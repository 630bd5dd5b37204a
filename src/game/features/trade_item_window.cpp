/*
 * Prepares the item for a listing or purchase window before a click opens it, and connects both
 * forms to the interface. The prepareOpen hook leads into prepareTradeItemWindow, which either
 * chooses a bag slot for the listing or copies the selected slot of the viewed showcase into the
 * buy fields of the trade state. The picture and description hooks later read that same state, so
 * they show what the preparation left there. The installed hooks hold the game by reference, so it
 * must outlive them.
 */
#include "game/features/trade_item_window.hpp"

#include "game/core/feature_context.hpp"
#include "game/core/item_slots_at_pointer.hpp"
#include "game/core/row_refusal.hpp"
#include "game/core/zone_kind_rows.hpp"
#include "game/features/trade_actions.hpp"
#include "game/game.hpp"
#include "game/features/feature_values.hpp"
#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/scroll_state.hpp"

#include <string>
#include <utility>

namespace {

// Table zones with this content source take part in the row selection before a purchase; a click
// in another table leaves the selected slot as it was.
constexpr int kTradeSlotsSource = 1;

// The row under the point; the row selection also selects its showcase slot.
void selectTradeRowAt(KivaUiRuntime& rt, const KivaUiWindowDefinition& window, const KivaUiZoneDefinition& zone,
                      const sf::FloatRect& zoneRect, sf::Vector2f point) {
    // Without the hook or the scroll states the earlier selection stays, and the caller goes on
    // with that one.
    if (!rt.gameHooks.selectTableRowAt || !rt.listScrollStates) return;
    KivaUiListZoneScrollState& state =
        listScrollStateFor(*rt.listScrollStates, window.system_name + "/" + zone.system_name);
    // The hook needs these two outputs, but their values are dropped: what counts here is the
    // selection it makes on the way.
    int rowIndex = -1;
    std::string rowKey;
    (void)rt.gameHooks.selectTableRowAt(window, zone, zoneRect, point.x, point.y, state, rowIndex, rowKey);
}

}  // namespace

std::optional<KivaItemInstance> tradeTypeItem(const KivaTradeState& trade, KivaUiWindowType type) {
    const KivaItemInstance* listed = type == KivaUiWindowType::player_trade_list  ? &trade.listItem
                                     : type == KivaUiWindowType::player_trade_buy ? &trade.buyItem
                                                                                  : nullptr;
    // A catalogue number below 1 means that the form holds no item, as in a listing that was
    // reset.
    if (listed && listed->StdIdx >= 1) return *listed;
    return std::nullopt;
}

bool prepareTradeItemWindow(KivaFeatureContext& c, KivaUiWindowType type, const KivaUiWindowDefinition& window,
                            const KivaUiZoneDefinition& zone, const sf::FloatRect& zoneRect, sf::Vector2f point) {
    if (type == KivaUiWindowType::player_trade_list) {
        if (zone.kind != KivaUiZoneKind::inventory_full && zone.kind != KivaUiZoneKind::inventory_quick) return false;
        // Slot 0 is a valid bag slot, so an empty optional, not zero, tells that the point hit no
        // slot. The window opens only if selectListingBagSlot accepts the slot too.
        const std::optional<int> slot =
            inventorySlotAtPointer(c.runtime, c.game.appLinks.playerItems, point.x, point.y);
        return slot && *slot >= 0 && selectListingBagSlot(c.game, *slot);
    }
    if (type != KivaUiWindowType::player_trade_buy) return false;
    // This has to come before selectedViewedTradeSlot below, otherwise the form would take the
    // slot selected before this click.
    if (zone.kind == KivaUiZoneKind::table_content && zone.table_content_source == kTradeSlotsSource)
        selectTradeRowAt(c.runtime, window, zone, zoneRect, point);
    if (!isWindowTypeOpen(c.runtime, KivaUiWindowType::player_trade_other)) return false;
    KivaTradeState& trade = c.game.trade;
    const KivaTradeSlot* slot = selectedViewedTradeSlot(trade);
    if (!slot) return false;
    // The form gets its own copies of the slot's values. A later refresh may replace otherSlots,
    // and the price and item shown in the form then still belong together.
    trade.buySlot = trade.selectedOtherSlot;
    trade.buyPrice = slot->price;
    trade.buyNote = slot->note;
    trade.buyItem = slot->item;
    trade.buyItemText = slot->itemText;
    trade.buyWindowOpen = true;
    return true;
}

void installTradeHooks(KivaGame& game, KivaUiRuntime& runtime, KivaUiGameDrawHooks& drawHooks) {
    // The listing's item while a bag slot is chosen, the purchase's while a
    // showcase slot is.
    KivaUiItemFn listItem = [&game]() -> std::optional<KivaItemInstance> {
        // The test is for a negative slot because 0 is a real one; -1 stands for no choice.
        if (game.trade.listBagSlot < 0) return std::nullopt;
        return game.trade.listItem;
    };
    KivaUiItemFn buyItem = [&game]() -> std::optional<KivaItemInstance> {
        if (game.trade.buySlot < 0) return std::nullopt;
        return game.trade.buyItem;
    };
    // Listing offers a bag item to the own showcase; buying takes one from the other's.
    const struct {
        KivaUiWindowType type;
        const char* itemKey;
        // A reference is enough here: both functions live until the end of this call, and the rows
        // below store their own copies.
        const KivaUiItemFn& item;
        KivaUiWindowType into;
    } forms[] = {
        {KivaUiWindowType::player_trade_list, "Trade.List.Item", listItem, KivaUiWindowType::player_trade_own},
        {KivaUiWindowType::player_trade_buy, "Trade.Buy.Item", buyItem, KivaUiWindowType::player_trade_other},
    };
    for (const auto& form : forms) {
        KivaUiWindowTypeRow row;
        row.type = form.type;
        row.owner = "features";
        // The type is captured by value because the hook runs long after this loop and its array
        // are gone.
        row.prepareOpen = [&game, type = form.type](const KivaUiWindowDefinition& window,
                                                    const KivaUiZoneDefinition& zone, const sf::FloatRect& zoneRect,
                                                    sf::Vector2f point) {
            return withFeatureContext(game, false, [&](KivaFeatureContext& c) {
                return prepareTradeItemWindow(c, type, window, zone, zoneRect, point);
            });
        };
        row.shownItem = form.item;
        row.describedItem = [&game, type = form.type] { return tradeTypeItem(game.trade, type); };
        row.transferInto = form.into;
        fillGameWindowTypeRow(runtime, std::move(row));
        KivaUiValueItemRow picture;
        picture.key = form.itemKey;
        picture.item = form.item;
        // A row that the registry refuses is reported under its key, and the loop goes on with the
        // next form.
        reportRefusedRow("value item", form.itemKey, "features",
                         addValueItemRow(runtime.editableOwners, "features", std::move(picture)));
    }
    addGameSourceCommand(runtime, {"game:trade_offer_from_bag", "features", KivaUiWindowType::player_trade_own});
    drawHooks.bagSlotOnShowcase = [&game](int bagSlot) { return isBagSlotOnShowcase(game.trade, bagSlot); };
    // The rows get pointers to the live fields, so an edit in the window changes the listing's
    // price and note directly.
    addTradeListRows(
        runtime.editableOwners, [&game] { return &game.trade.listPrice; }, [&game] { return &game.trade.listNote; });
}

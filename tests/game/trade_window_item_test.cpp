// The item a trade window shows: its own, else the trade's listed or bought
// item by the window's type.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "game/features/trade_item_window.hpp"
#include "game/features/trade_state.hpp"

namespace {

KivaItemInstance itemOf(int index) {
    KivaItemInstance item;
    item.StdIdx = index;
    return item;
}

TEST(TradeWindowItem, TheWindowTypeChoosesTheTradesItem) {
    KivaTradeState trade;
    trade.listItem = itemOf(11);
    trade.buyItem = itemOf(22);
    struct Case {
        KivaUiWindowType type;
        std::optional<KivaItemInstance> given;
        int expected;  // 0: none
    };
    const std::vector<Case> cases = {
        {KivaUiWindowType::player_trade_list, std::nullopt, 11},
        {KivaUiWindowType::player_trade_buy, std::nullopt, 22},
        {KivaUiWindowType::user_window, std::nullopt, 0},
        {KivaUiWindowType::player_trade_list, itemOf(5), 5},
        {KivaUiWindowType::player_trade_buy, itemOf(0), 22},
        {KivaUiWindowType::user_window, itemOf(-3), 0},
    };
    for (const Case& c : cases) {
        KivaUiWindowDefinition window;
        window.type = c.type;
        const std::optional<KivaItemInstance> shown = tradeWindowItem(trade, window, c.given);
        EXPECT_EQ(shown ? shown->StdIdx : 0, c.expected) << static_cast<int>(c.type);
    }
    trade.listItem = itemOf(0);
    trade.buyItem = itemOf(-1);
    for (const KivaUiWindowType type : {KivaUiWindowType::player_trade_list, KivaUiWindowType::player_trade_buy}) {
        KivaUiWindowDefinition window;
        window.type = type;
        EXPECT_FALSE(tradeWindowItem(trade, window, std::nullopt));
    }
}

}  // namespace

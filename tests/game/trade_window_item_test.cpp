// The item a trade window shows: the trade's listed or bought item by the
// window's type; and the rows the trade fills for its listing
// and purchase windows.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/features/install_features.hpp"
#include "game/features/trade_item_window.hpp"
#include "game/features/trade_state.hpp"
#include "game/game.hpp"
#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/item_transfer.hpp"
#include "ui_runtime/runtime_fixture.hpp"

namespace {

// Sets the item number and leaves everything else at its default; the number is all these tests
// compare.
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
        int expected;  // 0: none
    };
    const std::vector<Case> cases = {
        {KivaUiWindowType::player_trade_list, 11},
        {KivaUiWindowType::player_trade_buy, 22},
        {KivaUiWindowType::user_window, 0},
        {KivaUiWindowType::item_viewer, 0},
    };
    for (const Case& c : cases) {
        const std::optional<KivaItemInstance> shown = tradeTypeItem(trade, c.type);
        // A missing item is folded to 0, so one column of the table can express both a number and
        // none.
        EXPECT_EQ(shown ? shown->StdIdx : 0, c.expected) << static_cast<int>(c.type);
    }
    // The window type still matches here, but item numbers 0 and -1 stand for no item, so neither
    // window shows one.
    trade.listItem = itemOf(0);
    trade.buyItem = itemOf(-1);
    for (const KivaUiWindowType type : {KivaUiWindowType::player_trade_list, KivaUiWindowType::player_trade_buy})
        EXPECT_FALSE(tradeTypeItem(trade, type));
}

struct TradeInstalled {
    tavri::test::Fixture f;
    std::unique_ptr<KivaGame> game = std::make_unique<KivaGame>();
    KivaUiGameDrawHooks drawHooks;
    // The members above are initialised before this body runs, so the installer gets a complete
    // runtime and game. The fixture's own directory is passed as the path.
    TradeInstalled() { installFeatures(*game, *f.rt, drawHooks, f.dir.path()); }
    // Calls one of a window type row's item functions, chosen by member pointer. A type without a
    // row and a row without that function both give no item, so a caller cannot tell the two
    // apart.
    std::optional<KivaItemInstance> item(KivaUiItemFn KivaUiWindowTypeRow::*entry, KivaUiWindowType type) const {
        const KivaUiWindowTypeRow* row = findWindowTypeRow(f.rt->windowTypes, type);
        return row && row->*entry ? (row->*entry)() : std::nullopt;
    }
};

// The form's item is there while its slot is chosen; the described item
// stays once the form is done. The item pictures show the form's item.
TEST(TradeWindowItem, TheFormsItemFollowsItsChosenSlot) {
    TradeInstalled in;
    KivaTradeState& trade = in.game->trade;
    trade.listItem = itemOf(11);
    trade.buyItem = itemOf(22);
    const struct {
        KivaUiWindowType type;
        const char* pictureKey;
        // The slot is named by member pointer, so one loop can drive both the listing and the
        // purchase form.
        std::int32_t KivaTradeState::*slot;
        int index;
    } forms[] = {
        {KivaUiWindowType::player_trade_list, "Trade.List.Item", &KivaTradeState::listBagSlot, 11},
        {KivaUiWindowType::player_trade_buy, "Trade.Buy.Item", &KivaTradeState::buySlot, 22},
    };
    for (const auto& form : forms) {
        // The row is looked up once and its function is called again after each change, so it has
        // to read the trade's state at the time of the call.
        const KivaUiValueItemRow* picture = findValueItemRow(in.f.rt->editableOwners, form.pictureKey);
        ASSERT_TRUE(picture && picture->item) << form.pictureKey;
        EXPECT_EQ(picture->owner, "features");
        // With -1 no slot is chosen: the form's item and its picture are gone, although the trade
        // still holds the item, as the described item shows.
        trade.*form.slot = -1;
        EXPECT_FALSE(in.item(&KivaUiWindowTypeRow::shownItem, form.type)) << form.pictureKey;
        EXPECT_FALSE(picture->item()) << form.pictureKey;
        EXPECT_EQ(in.item(&KivaUiWindowTypeRow::describedItem, form.type)->StdIdx, form.index) << form.pictureKey;
        // Any slot number that is not negative would do. The item is still the one the trade
        // holds, 11 or 22; nothing was put into slot 3.
        trade.*form.slot = 3;
        EXPECT_EQ(in.item(&KivaUiWindowTypeRow::shownItem, form.type)->StdIdx, form.index) << form.pictureKey;
        EXPECT_EQ(picture->item()->StdIdx, form.index) << form.pictureKey;
    }
    // The own showcase registers no window type row, so a lookup for it gives null.
    EXPECT_EQ(findWindowTypeRow(in.f.rt->windowTypes, KivaUiWindowType::player_trade_own), nullptr);
}

// Opening the listing or offering from the bag carries the item into the own
// showcase, opening the purchase into the other's; other bindings carry none.
TEST(TradeWindowItem, TradeBindingsCarryItemsIntoTheirShowcase) {
    TradeInstalled in;
    using T = KivaUiWindowType;
    KivaUiProfile profile;
    profile.windows = {tavri::test::window("own", 200, 100, T::player_trade_own),
                       tavri::test::window("other", 200, 100, T::player_trade_other),
                       tavri::test::window("list", 200, 100, T::player_trade_list),
                       tavri::test::window("buy", 200, 100, T::player_trade_buy),
                       tavri::test::window("plain", 200, 100)};
    // The bindings name windows by their system name, so the profile has to be loaded before a
    // window's type can be found from such a name.
    in.f.load(profile);
    // A binding that has no action name and just opens the given window.
    const auto opening = [](const std::string& window) {
        KivaUiClickBinding b = tavri::test::binding("");
        b.act.open_window = window;
        return b;
    };
    const struct {
        const char* name;
        KivaUiClickBinding binding;
        std::optional<T> into;
    } cases[] = {
        {"opens the listing", opening("list"), T::player_trade_own},
        {"opens the purchase", opening("buy"), T::player_trade_other},
        {"offers from the bag", tavri::test::binding("game:trade_offer_from_bag"), T::player_trade_own},
        {"confirms a purchase", tavri::test::binding("game:trade_buy_confirm"), std::nullopt},
        {"opens a plain window", opening("plain"), std::nullopt},
    };
    for (const auto& c : cases) {
        // A binding counts as a transfer exactly when the case names a showcase for it.
        EXPECT_EQ(isTransferBinding(c.binding, *in.f.rt), c.into.has_value()) << c.name;
        // Every window is tried as the target. An empty optional equals no type, so a binding that
        // carries nothing must be refused by all five windows, while the others are accepted by
        // one and refused by four.
        for (const KivaUiWindowDefinition& target : profile.windows)
            EXPECT_EQ(transferBindingAccepts(c.binding, target, *in.f.rt), c.into == target.type)
                << c.name << " into " << target.system_name;
    }
}

}  // namespace

// The forge and trade windows' rows of the window-type table: while a window
// of the type is open the feature keeps its part, and once none is that
// part resets, once.
#include "game/core/window_types.hpp"
#include "game/features/install_features.hpp"
#include "game/features/trade_state.hpp"
#include "game/game.hpp"
#include "ui/runtime/draw_context.hpp"
#include "ui_runtime/runtime_fixture.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace tavri::test;

namespace {

// Members are destroyed in reverse order, so the draw hooks and the game go before the runtime in
// the fixture that the features were installed into.
struct Installed {
    Fixture f;
    std::unique_ptr<KivaGame> game = std::make_unique<KivaGame>();
    KivaUiGameDrawHooks drawHooks;

    Installed() {
        installFeatures(*game, *f.rt, drawHooks, f.dir.path());
        KivaUiProfile profile;
        // One window for each of the five types, so that opening a single name exercises a single
        // row of the table. The tests pass these names to open and setWindowVisible.
        profile.windows = {window("forge", 200, 100, KivaUiWindowType::forge),
                           window("own", 200, 100, KivaUiWindowType::player_trade_own),
                           window("other", 200, 100, KivaUiWindowType::player_trade_other),
                           window("list", 200, 100, KivaUiWindowType::player_trade_list),
                           window("buy", 200, 100, KivaUiWindowType::player_trade_buy)};
        f.load(profile);
    }
    // Runs one pass over the window-type rows. The tests call it after each change of visibility
    // or state, and look at flags and resets only after that pass.
    void follow() { followWindowTypes(game->registries.windows, *f.rt); }
};

TEST(WindowTypeRows, ATradeWindowsPartResetsOnceItsWindowClosed) {
    // The member pointer picks the open flag that belongs to the window. Here, fill puts
    // non-default values into the part, and filled answers true while even one of them is left, so
    // a false answer means that the whole part was reset.
    struct Case {
        const char* window;
        bool KivaTradeState::*openFlag;
        std::function<void(KivaTradeState&)> fill;
        std::function<bool(const KivaTradeState&)> filled;
    };
    // An unselected slot is -1 and not 0, because 0 is a real slot: the "other" case selects slot
    // 0 and must still count as filled.
    const std::vector<Case> cases = {
        {"own", &KivaTradeState::ownWindowOpen,
         [](KivaTradeState& t) {
             t.ownSlots[2].present = true;
             t.selectedOwnSlot = 2;
         },
         [](const KivaTradeState& t) { return t.ownSlots[2].present || t.selectedOwnSlot != -1; }},
        {"other", &KivaTradeState::otherWindowOpen,
         [](KivaTradeState& t) {
             t.otherSlots[0].price = 40;
             t.selectedOtherSlot = 0;
         },
         [](const KivaTradeState& t) { return t.otherSlots[0].price != 0 || t.selectedOtherSlot != -1; }},
        {"list", &KivaTradeState::listWindowOpen,
         [](KivaTradeState& t) {
             t.listBagSlot = 3;
             t.listPrice = 90;
             t.listNote = "sword";
             t.listItem.StdIdx = 7;
         },
         [](const KivaTradeState& t) {
             return t.listBagSlot != -1 || t.listPrice != 0 || !t.listNote.empty() || t.listItem.StdIdx != 0;
         }},
        {"buy", &KivaTradeState::buyWindowOpen, [](KivaTradeState& t) { t.buySlot = 5; },
         [](const KivaTradeState& t) { return t.buySlot != -1; }},
    };
    for (const Case& c : cases) {
        // A fresh game and runtime for each case, so that a flag or a filled part of one window
        // cannot leak into the next.
        Installed in;
        KivaTradeState& trade = in.game->trade;
        ASSERT_TRUE(in.f.open(c.window)) << c.window;
        in.follow();
        EXPECT_TRUE(trade.*c.openFlag) << c.window << ": an open window is followed";
        c.fill(trade);
        in.follow();
        EXPECT_TRUE(c.filled(trade)) << c.window << ": nothing resets while it is open";

        setWindowVisible(*in.f.rt, c.window, false, false);
        in.follow();
        EXPECT_FALSE(trade.*c.openFlag) << c.window;
        EXPECT_FALSE(c.filled(trade)) << c.window << ": its part reset once it closed";

        // A part filled while no window is open stays: the reset comes once.
        c.fill(trade);
        in.follow();
        EXPECT_TRUE(c.filled(trade)) << c.window;
    }
}

TEST(WindowTypeRows, TheForgeSelectionEndsWhileNoForgeWindowIsOpen) {
    Installed in;
    KivaForgeState& forge = in.game->forge;
    // The filter flag is the control value: it is set together with the selection and must still
    // be true at the end, which shows that closing resets the selection alone and not the whole
    // forge state.
    forge.haveMaterialsFilter = true;
    forge.selectionActive = true;
    ASSERT_TRUE(in.f.open("forge"));
    in.follow();
    EXPECT_TRUE(forge.selectionActive) << "the window is open";

    setWindowVisible(*in.f.rt, "forge", false, false);
    in.follow();
    EXPECT_FALSE(forge.selectionActive);
    EXPECT_TRUE(forge.haveMaterialsFilter) << "the filters outlive the selection";
}

}  // namespace

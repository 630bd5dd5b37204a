// Trade in the running client against a loopback game server: the demo
// profile's showcase windows, the buy form and the listing form driven by
// clicks, and the lines the server receives for each step.
#include "app/application.hpp"
#include "base/settings.hpp"
#include "demo/demo_registry.hpp"
#include "net/world_peer_fixture.hpp"
#include "support/wire_peer.hpp"
#include "ui/model/profile_reader.hpp"
#include "ui/model/profile_writer.hpp"
#include "ui/model/zone_presets.hpp"
#include "ui/runtime/tables/table_sources.hpp"
#include "ui/runtime/tables/ui_table_view.hpp"
#include "ui/runtime/open_surface.hpp"
#include "ui/runtime/window_stack.hpp"
#include "ui/runtime/zone_text.hpp"
#include "widgets/drawn_text_observer.hpp"
#include "world/item_values.hpp"

#include "app_script.hpp"
#include "table_row_press.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

using namespace tavri::test;

namespace {

// A press on a bag cell inside the showcase window, which starts a listing.
AppStep offer(int bagSlot) {
    // The bag's first cell is slot 6, so the column is bagSlot - 6 and the added 0.5 aims at the
    // cell's middle. In a grid 240 wide a cell is 40, and slot 7 is pressed 60 from the left edge.
    // The row is fixed to the first, so only slots 6 to 11 fall inside the grid.
    return [bagSlot](KivaApplication& app) {
        // The rectangle is looked up when the step runs, not when the script is built, so an
        // earlier step must have opened trade_own.
        const sf::FloatRect grid = zoneRectOf(app, "trade_own", "trade_bag");
        const float cell = grid.width / 6.f;
        pressAt(app, static_cast<int>(grid.left + cell * (static_cast<float>(bagSlot - 6) + 0.5f)),
                static_cast<int>(grid.top + cell * 0.5f));
        return true;
    };
}

// Fixture that pairs the client with a scripted peer. Its helpers return steps, which run later,
// one after another: a step that returns false is run again on a later frame, and true moves the
// script on.
class TradeApp : public DemoRootAppTest {
protected:
    void SetUp() override {
        DemoRootAppTest::SetUp();
        std::string error;
        ASSERT_TRUE(tavri::demo::writeDemoInterfaceSelection(root->path(), error)) << error;
        // The world holds the login's own player, 1001, and the seller, 1500. Tests pick the
        // seller by setting attackTargetId to 1500 and expect the name "Seller" back.
        peer.setReply("VR", PeerReply::ofText(worldReplyText("", player(1001, "Hero", 86, 63) + ";" +
                                                                     player(1500, "Seller", 88, 63)) +
                                              "\r\n"));
        peer.setReply("ST", PeerReply::ofText(statsReply(150, 50) + "\r\n"));
        // No test sets a reply for BT or RT, so this OK is what answers a purchase or a
        // withdrawal.
        peer.setDefaultReply(PeerReply::ofText("OK\r\n"));
    }
    // The trade lines the server received, in order.
    std::vector<std::string> tradeLines() const {
        // The prefix test keeps only lines that begin with a trade code, and the last two
        // characters, the line ending, are cut so that tests compare plain text such as "BT500:3".
        // A matching line has at least the two characters of its code, so the subtraction cannot
        // wrap.
        std::vector<std::string> out;
        for (const std::string& line : peer.lines())
            for (const char* code : {"VS", "AS", "RT", "BT"})
                if (line.rfind(code, 0) == 0) out.push_back(line.substr(0, line.size() - 2));
        return out;
    }
    // The trade lines other than the showcase reads, which the viewed
    // showcase also sends on its own every two seconds.
    std::vector<std::string> changeLines() const {
        // From VS500, VS500, BT500:3, VS500 this leaves BT500:3 alone, so a test can compare the
        // whole list however many re-reads slipped in.
        std::vector<std::string> out;
        for (const std::string& line : tradeLines())
            if (line.rfind("VS", 0) != 0) out.push_back(line);
        return out;
    }
    std::vector<AppStep> enterSteps() {
        // Sign-in waits for the map images, and the second step holds the script until the player
        // is in the game and connected. Steps appended after these can count on both.
        return {[this](KivaApplication& app) {
                    if (!app.mapImagesReady) return false;
                    signInAsHero(app, peer.port());
                    return true;
                },
                [](KivaApplication& app) { return app.inGame && isConnected(app.connection); }};
    }
    // Into the game, then the showcase of the seller, player 1500, open.
    std::vector<AppStep> sellersShowcaseSteps() {
        // The last of these steps waits for slot 3, so a test must first set a VS reply with an
        // item in that slot, or the script gets no further.
        std::vector<AppStep> steps = enterSteps();
        steps.push_back([](KivaApplication& app) {
            app.world.attackTargetId = 1500;
            return true;
        });
        steps.push_back(click("side_panel", "btn_trade_other"));
        steps.push_back([](KivaApplication& app) { return app.game.trade.otherSlots[3].present; });
        return steps;
    }
    static AppStep click(const char* window, const char* zone) {
        // The lambda copies the two pointers, not the text, so the names must outlive the script;
        // string literals do. The step reports success as soon as the press is made, so its effect
        // has to be checked or awaited by the step after it.
        return [=](KivaApplication& app) {
            const sf::Vector2i at = centreOfZone(app, window, zone);
            pressAt(app, at.x, at.y);
            return true;
        };
    }
    static std::string lastNotice(const KivaApplication& app) {
        // An empty feed gives an empty string, which differs from each notice the tests expect.
        return app.statusFeed.lines.empty() ? std::string() : app.statusFeed.lines.back().text;
    }
    // "view_bag", then the frames until the background sender's bag shows
    // `index` in `bagSlot`, then the own showcase opens and its read goes out.
    void viewBagThenOpenOwn(std::vector<AppStep>& steps, int bagSlot, int index) {
        steps.push_back([](KivaApplication& app) { return app.runtime.commandDispatcher("view_bag"); });
        // Waiting for a known item proves that the bag reply has been applied. Without it, a press
        // on a bag cell could come before the cell has anything to offer.
        steps.push_back([=](KivaApplication& app) {
            return app.playerItems.bag[static_cast<std::size_t>(bagSlot)].StdIdx == index;
        });
        steps.push_back([this](KivaApplication& app) {
            const std::vector<std::string> lines = tradeLines();
            // The VS1 lines are counted before the window opens, so the next step can tell the
            // read caused by the opening from earlier ones: with 0 counted here it waits for the
            // first.
            reads = std::count(lines.begin(), lines.end(), "VS1");
            return app.runtime.commandDispatcher("game:trade_open_own");
        });
        steps.push_back([this](KivaApplication&) {
            const std::vector<std::string> lines = tradeLines();
            return std::count(lines.begin(), lines.end(), "VS1") > reads;
        });
    }
    WirePeer peer;
    // Written by one step of viewBagThenOpenOwn and read by the next. It is a member because both
    // run after that method has returned, when a local captured by reference would be gone.
    std::ptrdiff_t reads = 0;
};

// Slot 3 of player 1500's showcase holds item 123 at `price`.
std::string sellerShowcase(int price) { return "OK:-1:0:-1:0:-1:0:123:" + std::to_string(price) + ":\r\n"; }

// The server sends the seller's note in Windows-1251; the showcase's row
// shows it converted.
TEST_F(TradeApp, TheSellersCyrillicNoteShowsInTheShowcaseRow) {
    // Slot 3: item 123 at 500 with the note "Продаю".
    peer.setReply("VS", PeerReply::ofText("OK:-1#0:-1#0:-1#0:123#500#\xCF\xF0\xEE\xE4\xE0\xFE:\r\n"));
    // The VS reply above has four entries: -1 with price 0 marks slots 0 to 2 as empty, and the
    // last one, slot 3, carries the note as its third field. This form separates fields with #
    // where sellerShowcase uses colons.
    std::vector<AppStep> steps = sellersShowcaseSteps();
    std::vector<std::string> cells;
    steps.push_back([&](KivaApplication& app) {
        const KivaUiWindowDefinition* w = findWindowDefinition(app.runtime, "trade_other");
        const KivaUiZoneDefinition* z = findZoneByName(app.runtime, "trade_other", "trade_items", nullptr);
        EXPECT_TRUE(w && z);
        // The EXPECT above records a failure but does not stop the step, and the layout call
        // dereferences both pointers. An ASSERT cannot be used here, since it returns without a
        // value and the step returns a bool.
        if (!w || !z) return true;
        KivaUiTableLayout layout;
        // The rows are laid out afresh for the open window with the zone's current rectangle, so
        // the test reads the cell texts themselves instead of judging pixels.
        buildTableContentLayout(layout, app.uiDrawContext, *w, *z, zoneRectOf(app, "trade_other", "trade_items"),
                                nullptr);
        for (const KivaUiTableRow& row : layout.view.rows)
            for (const KivaUiTableCell& cell : row.cells) cells.push_back(cell.text);
        return true;
    });
    bool done = false;
    // The steps fill cells while the script runs, so done is asserted before cells is searched; a
    // script cut short would otherwise look like a missing note.
    EXPECT_EQ(runAppScript(steps, 900, &done), 0);
    ASSERT_TRUE(done);
    // The six bytes sent must come back as exactly this six-letter word in a cell of its own. A
    // cell with unconverted bytes would not match.
    EXPECT_NE(std::find(cells.begin(), cells.end(), "Продаю"), cells.end());
}

// Before the player confirms, the buy form shows what the purchase costs and
// the seller's note, each after its name.
TEST_F(TradeApp, TheBuyFormShowsThePriceAndTheNote) {
    peer.setReply("VS", PeerReply::ofText("OK:-1#0:-1#0:-1#0:123#500#\xCF\xF0\xEE\xE4\xE0\xFE:\r\n"));
    std::vector<AppStep> steps = sellersShowcaseSteps();
    // Slot 3 is the only filled slot, so the first table row is the seller's item 123. Selecting
    // it is what gives the Buy button something to open the form with.
    steps.push_back(pressFirstTableRow("trade_other", "trade_items"));
    steps.push_back(click("trade_other", "btn_trade_buy"));
    std::vector<std::pair<std::string, sf::FloatRect>> drawn;
    steps.push_back([&](KivaApplication& app) {
        if (!isWindowOpen(app.runtime, "trade_buy")) return false;
        // Every surface draws its texts each frame: the next frame's texts are all the screen shows.
        setUiSurfaceDrawCache(false);
        // The observer is set in this step and removed at the start of the next, so it gathers the
        // texts drawn in between. It writes to drawn by reference and must not stay set after the
        // test body ends.
        setDrawnTextObserver(
            [&](std::string_view text, const sf::FloatRect& at) { drawn.emplace_back(std::string(text), at); });
        return true;
    });
    // Starts empty and is filled only if trade_buy is among the open surfaces, so the width check
    // after the script catches a form that has gone.
    sf::FloatRect form;
    steps.push_back([&](KivaApplication& app) {
        setDrawnTextObserver({});
        std::vector<KivaUiOpenSurface> surfaces;
        collectOpenSurfaces(app.runtime, surfaces);
        for (const KivaUiOpenSurface& s : surfaces)
            if (s.window && s.window->system_name == "trade_buy") form = s.rect;
        return true;
    });
    bool done = false;
    EXPECT_EQ(runAppScript(steps, 900, &done), 0);
    // Cleared a second time because a script that ends before its last step would leave the
    // observer set, still pointing at the local drawn.
    setDrawnTextObserver({});
    ASSERT_TRUE(done);
    ASSERT_GT(form.width, 0.f);
    // The showcase behind the form holds the same price and note, so texts are first narrowed to
    // those whose rectangle touches the form's.
    std::vector<std::string> inForm;
    for (const auto& [text, at] : drawn)
        if (form.intersects(at)) inForm.push_back(text);
    // Matches a whole text, so "500" has to be drawn as a piece of its own; a longer string that
    // merely contains it does not count.
    auto shown = [&](const std::string& text) { return std::find(inForm.begin(), inForm.end(), text) != inForm.end(); };
    EXPECT_TRUE(shown("500"));
    EXPECT_TRUE(shown("Продаю"));
    // The name ends in its separator rather than running into the value.
    const std::string priceName = entityKeyDisplayName("Trade.Buy.Price").value_or("");
    // Only the start is compared, so the name may be followed by anything after its colon.
    EXPECT_TRUE(std::any_of(inForm.begin(), inForm.end(), [&](const std::string& t) {
        return t.rfind(priceName + ":", 0) == 0;
    })) << priceName;
}

// Follows a purchase from the row press to the closed form. Confirming reads the showcase once
// more and, as the offer is unchanged, sends BT with the seller's wire number and the slot. Player
// 1500 is 500 on the wire, so the 500 in BT500:3 is the player, not the price, which happens to be
// 500 here as well.
TEST_F(TradeApp, BuyingSendsBtClosesTheFormAndEmptiesTheSlot) {
    peer.setReply("VS", PeerReply::ofText(sellerShowcase(500)));
    // Once sold, the seller's showcase no longer holds the item: the
    // showcase's own two-second re-read must not bring it back.
    auto sold = std::make_shared<std::atomic<bool>>(false);
    // The handler holds its own share of the flag because peer belongs to the fixture and outlives
    // this test body. Returning false leaves the line to the replies set earlier; returning true
    // sends out.
    peer.setHandler([sold](const std::string& line, PeerReply& out) {
        // The flag goes up on the BT line itself, before the answer to it, so a VS that comes
        // after the purchase already finds the showcase empty. The BT line then falls through to
        // the default OK.
        if (line.rfind("BT", 0) == 0) *sold = true;
        if (line.rfind("VS", 0) != 0 || !*sold) return false;
        out = PeerReply::ofText("OK:-1:0:-1:0:-1:0:-1:0:\r\n");
        return true;
    });
    std::vector<AppStep> steps = enterSteps();
    steps.push_back([](KivaApplication& app) {
        app.world.attackTargetId = 1500;
        return true;
    });
    steps.push_back(click("side_panel", "btn_trade_other"));
    // This step expects instead of waiting: one step after the press the window, the seller's name
    // and slot 3 must all be there.
    steps.push_back([](KivaApplication& app) {
        EXPECT_TRUE(isWindowOpen(app.runtime, "trade_other"));
        EXPECT_EQ(app.game.trade.viewedPlayerName, "Seller");
        EXPECT_TRUE(app.game.trade.otherSlots[3].present);
        return true;
    });
    steps.push_back(pressFirstTableRow("trade_other", "trade_items"));  // slot 3 is the only row
    // Buy acts on the selected slot, so the script waits for the row press to set it before
    // pressing the button.
    steps.push_back([](KivaApplication& app) { return app.game.trade.selectedOtherSlot == 3; });
    steps.push_back(click("trade_other", "btn_trade_buy"));
    sf::Color formPixel, afterPixel;
    sf::Vector2i probe;  // the middle of the item the form shows
    steps.push_back([&](KivaApplication& app) {
        EXPECT_TRUE(isWindowOpen(app.runtime, "trade_buy"));
        EXPECT_EQ(app.game.trade.buySlot, 3);
        EXPECT_EQ(app.game.trade.buyPrice, 500);
        // The point is kept for the later screenshot, so both pixels come from the same place on
        // the screen, with the form and without it.
        probe = centreOfZone(app, "trade_buy", "trade_buy_item");
        formPixel = screenshot(app, "trade_buy_open.png").getPixel(probe.x, probe.y);
        return true;
    });
    steps.push_back(click("trade_buy", "btn_trade_buy_confirm"));
    steps.push_back([](KivaApplication&) { return true; });  // one frame drawn without the form
    steps.push_back([&](KivaApplication& app) {
        afterPixel = screenshot(app, "trade_buy_closed.png").getPixel(probe.x, probe.y);
        // The closed form, the emptied slot and both selections back at -1, which means no slot,
        // are checked together: a slot number left behind would point at an item that is no longer
        // for sale.
        EXPECT_FALSE(isWindowOpen(app.runtime, "trade_buy"));
        EXPECT_FALSE(app.game.trade.otherSlots[3].present);
        EXPECT_EQ(app.game.trade.buySlot, -1);
        EXPECT_EQ(app.game.trade.selectedOtherSlot, -1);
        return true;
    });
    bool done = false;
    EXPECT_EQ(runAppScript(steps, 900, &done), 0);
    ASSERT_TRUE(done);
    // The showcase is read when it opens and again right before the purchase.
    // Its own two-second re-read may follow the purchase on a slow frame.
    const std::vector<std::string> lines = tradeLines();
    const auto bought = std::find(lines.begin(), lines.end(), "BT500:3");
    ASSERT_NE(bought, lines.end());
    // Two reads must come before the purchase, one for the opening and one for the confirmation.
    // The check also makes the step back to bought - 1 valid.
    ASSERT_GE(bought - lines.begin(), 2);
    EXPECT_EQ(lines.front(), "VS500");
    EXPECT_EQ(*(bought - 1), "VS500");
    for (auto it = bought + 1; it != lines.end(); ++it) EXPECT_EQ(*it, "VS500");
    EXPECT_EQ(changeLines(), (std::vector<std::string>{"BT500:3"}));
    // The window state alone could say closed while the old picture stayed on the screen, so the
    // pixel in the middle of the item has to change too.
    EXPECT_FALSE(near(formPixel, afterPixel, 8));
    EXPECT_TRUE(peer.frameErrors().empty());
}

// Confirming compares the form with a fresh read of the showcase. Here the form says 500 and the
// read says 700, so the form stays open, takes the new price and gives a notice, and no BT goes
// out. The second press finds 700 on both sides and buys.
TEST_F(TradeApp, APriceChangedBeforeBuyIsShownAndNothingIsBought) {
    peer.setReply("VS", PeerReply::ofText(sellerShowcase(500)));
    std::vector<AppStep> steps = enterSteps();
    steps.push_back([](KivaApplication& app) {
        // Takes the other way into the showcase, from the player whose items are being viewed,
        // instead of the side panel button. The step returns the command's result, so it is
        // repeated until the command is accepted.
        app.game.itemViews.viewedPlayer = 1500;
        return app.runtime.commandDispatcher("game:trade_open_from_view");
    });
    steps.push_back(pressFirstTableRow("trade_other", "trade_items"));
    steps.push_back(click("trade_other", "btn_trade_buy"));
    std::string notice;
    steps.push_back([&](KivaApplication& app) {
        EXPECT_EQ(app.game.trade.buyPrice, 500);
        // The reply changes only after the form has taken 500, and before the confirming press, so
        // that the two prices disagree at the moment of confirming.
        peer.setReply("VS", PeerReply::ofText(sellerShowcase(700)));  // the seller raises the price
        return true;
    });
    steps.push_back(click("trade_buy", "btn_trade_buy_confirm"));
    std::size_t btAfterChange = 0;
    steps.push_back([&](KivaApplication& app) {
        EXPECT_TRUE(isWindowOpen(app.runtime, "trade_buy"));
        EXPECT_EQ(app.game.trade.buyPrice, 700);
        // Notice and BT count are taken in this step because the second press, which does buy,
        // would change both before the script ends.
        notice = lastNotice(app);
        for (const std::string& l : tradeLines()) btAfterChange += l.rfind("BT", 0) == 0;
        return true;
    });
    // The new price, once seen, can be bought.
    steps.push_back(click("trade_buy", "btn_trade_buy_confirm"));
    steps.push_back([](KivaApplication& app) { return !isWindowOpen(app.runtime, "trade_buy"); });
    bool done = false;
    EXPECT_EQ(runAppScript(steps, 900, &done), 0);
    ASSERT_TRUE(done);
    EXPECT_EQ(btAfterChange, 0u);
    EXPECT_EQ(notice, "Предложение изменилось: проверьте его перед покупкой");
    // The price paid is 700 and the line still reads BT500:3, since it names the player and the
    // slot and carries no price.
    EXPECT_EQ(changeLines(), (std::vector<std::string>{"BT500:3"}));
}

TEST_F(TradeApp, BuyWithoutASlotSendsNothingAndOpeningAnotherShowcaseEmptiesTheOwn) {
    // One entry only: slot 0 holds item 77 at 40. The same reply answers any VS, whether it asks
    // for the own showcase or the seller's.
    peer.setReply("VS", PeerReply::ofText("OK:77:40:\r\n"));
    std::vector<AppStep> steps = enterSteps();
    std::string buyNotice;
    std::vector<std::string> linesAfterBadBuy;
    steps.push_back([&](KivaApplication& app) {
        // Only the viewed player is set, with no window opened and no row pressed, so the command
        // has a seller but no slot. It still returns true, as it was handled, and the outcome
        // shows in the notice and the lack of trade lines.
        app.game.trade.viewedPlayerId = 1500;
        EXPECT_TRUE(app.runtime.commandDispatcher("game:trade_buy_confirm"));
        buyNotice = lastNotice(app);
        linesAfterBadBuy = tradeLines();
        return true;
    });
    steps.push_back(click("side_panel", "btn_trade_own"));
    steps.push_back([](KivaApplication& app) {
        EXPECT_TRUE(isWindowOpen(app.runtime, "trade_own"));
        // The showcase is read on the background sender.
        if (!app.game.trade.ownSlots[0].present) return false;
        // The seller becomes the target only once the own slot 0 is known to be filled. Otherwise
        // the later check that it is empty would pass without anything having been cleared.
        app.world.attackTargetId = 1500;
        return true;
    });
    steps.push_back(click("side_panel", "btn_trade_other"));
    steps.push_back([](KivaApplication& app) {
        EXPECT_FALSE(isWindowOpen(app.runtime, "trade_own"));
        EXPECT_TRUE(isWindowOpen(app.runtime, "trade_other"));
        EXPECT_FALSE(app.game.trade.ownSlots[0].present);
        return true;
    });
    bool done = false;
    EXPECT_EQ(runAppScript(steps, 900, &done), 0);
    ASSERT_TRUE(done);
    EXPECT_EQ(buyNotice, "Нечего покупать");
    EXPECT_TRUE(linesAfterBadBuy.empty());
    // The login's player 1001 is wire number 1; RT -1 goes before the other showcase's VS.
    const std::vector<std::string> lines = tradeLines();
    // Guards the begin() + 3 below. Only the first three lines are compared, as the seller's open
    // showcase may have added further VS500 reads.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 3),
              (std::vector<std::string>{"VS1", "RT-1", "VS500"}));
}

TEST_F(TradeApp, TheViewedShowcaseRereadsItselfInTheBackgroundWhileOpenAndStopsWhenClosed) {
    peer.setReply("VS", PeerReply::ofText(sellerShowcase(500)));
    std::vector<AppStep> steps = enterSteps();
    steps.push_back([](KivaApplication& app) {
        app.world.attackTargetId = 1500;
        return app.runtime.commandDispatcher("game:trade_open_other");
    });
    steps.push_back([this](KivaApplication&) {
        // The first line is the read made on opening and the second comes from the timed refresh,
        // so from here on the refresh is known to be running.
        if (tradeLines().size() < 2) return false;  // the refresh's own VS
        // The next read is held unanswered: the background sender waits for
        // it while frames go on.
        peer.hold("VS");
        peer.setReply("VS", PeerReply::ofText(sellerShowcase(800)));
        return true;
    });
    int framesWhileAsked = 0;
    steps.push_back([this, &framesWhileAsked](KivaApplication& app) {
        if (app.game.trade.otherSlots[3].price == 800) return true;
        // Frames are counted only once the third read has reached the peer, and its answer is let
        // go on the third such frame. If the read stopped the frame loop, the count would not get
        // there, the answer would stay held and the price would not become 800.
        if (tradeLines().size() >= 3 && ++framesWhileAsked == 3) peer.release("VS");
        return false;
    });
    std::size_t readsAtClose = 0;
    steps.push_back([&](KivaApplication& app) {
        setWindowVisible(app.runtime, "trade_other", false, false);
        // Counted after the window is hidden, so the comparison at the end shows that no read
        // followed the closing.
        readsAtClose = tradeLines().size();
        return true;
    });
    // Runs one step after the window was hidden, by when the trade state must have followed it:
    // the open flag is down, the refresh timer is back at 0 and the seller's slots are empty.
    steps.push_back([](KivaApplication& app) {
        EXPECT_FALSE(app.game.trade.otherWindowOpen);
        EXPECT_EQ(app.game.trade.otherRefreshSeconds, 0.f);
        EXPECT_FALSE(app.game.trade.otherSlots[3].present);
        return true;
    });
    bool done = false;
    // The limit is higher than in the other tests because the script has to sit through more than
    // one two-second refresh interval.
    EXPECT_EQ(runAppScript(steps, 2400, &done), 0);
    ASSERT_TRUE(done);
    EXPECT_GE(framesWhileAsked, 3);
    EXPECT_EQ(tradeLines().size(), readsAtClose);
    EXPECT_EQ(changeLines(), std::vector<std::string>{});
}

// Lists two bag items and then takes one away. The reply Ok:3 names slot 3 and the listing goes
// there; for Ok:9 the test expects the first empty slot instead, which is 0, since only slot 3 is
// taken.
TEST_F(TradeApp, AListingFillsTheNamedOrFirstEmptySlotAndLeavesWithItsBagItem) {
    peer.setReply("VS", PeerReply::ofText("OK\r\n"));
    // The full grid starts after the six quick slots: bag slots 6 and 7 are its first cells.
    std::string bag = "0:1#0:1#0:1#0:1#0:1#0:1#123:1#77:1";
    // Entries are item and count, and their position is the bag slot. The eight above plus the 22
    // added here make 30, with item 123 in slot 6 and item 77 in slot 7.
    for (int i = 8; i < 30; ++i) bag += "#0:1";
    peer.setReply("VB", PeerReply::ofText(bag + "\r\n"));
    std::vector<AppStep> steps = enterSteps();
    viewBagThenOpenOwn(steps, 7, 77);
    // One listing to try: the bag slot pressed, the server's answer to AS, the showcase that the
    // next VS returns, and the showcase slot that should end up filled.
    struct Listing {
        int bagSlot;
        const char* asReply;
        const char* vsAfter;
        int filled;
    };
    const std::vector<Listing> listings = {
        {6, "Ok:3\r\n", "OK:-1:0:-1:0:-1:0:123:250:\r\n", 3},
        {7, "Ok:9\r\n", "OK:77:250:-1:0:-1:0:123:250:\r\n", 0},
    };
    for (const Listing& l : listings) {
        steps.push_back(offer(l.bagSlot));
        // The listing is captured by value because the loop variable is gone by the time the step
        // runs. Everything else captured lives until the script ends.
        steps.push_back([&, l](KivaApplication& app) {
            EXPECT_TRUE(isWindowOpen(app.runtime, "trade_list"));
            EXPECT_EQ(app.game.trade.listBagSlot, l.bagSlot);
            app.game.trade.listPrice = 250;
            app.game.trade.listNote = "mine";
            peer.setReply("AS", PeerReply::ofText(l.asReply));
            // Both replies are set before the List button is pressed, because the press sends AS
            // and a VS follows it. That read must already show the new item, or it would report
            // the slot as empty.
            peer.setReply("VS", PeerReply::ofText(l.vsAfter));
            return true;
        });
        steps.push_back(click("trade_list", "btn_trade_list"));
        steps.push_back([&, l](KivaApplication& app) {
            EXPECT_FALSE(isWindowOpen(app.runtime, "trade_list"));
            // At this point the slot may be known only from the AS answer, so the item, bag slot
            // and note are expected straight after the press, without waiting for the showcase to
            // be read again.
            const KivaTradeSlot& slot = app.game.trade.ownSlots[static_cast<std::size_t>(l.filled)];
            EXPECT_TRUE(slot.present) << l.asReply;
            EXPECT_EQ(slot.bagSlot, l.bagSlot) << l.asReply;
            EXPECT_EQ(slot.note, "mine") << l.asReply;
            return true;
        });
        // The background sender's showcase reply, read later, keeps the
        // listing's bag slot and typed note.
        steps.push_back([&, l](KivaApplication& app) {
            const KivaTradeSlot& slot = app.game.trade.ownSlots[static_cast<std::size_t>(l.filled)];
            // An empty itemText means that the showcase reply has not been applied yet. That reply
            // has only item and price, such as 123:250, so the bag slot and note can come only
            // from what the client kept.
            if (slot.itemText.empty()) return false;
            EXPECT_TRUE(slot.present) << l.asReply;
            EXPECT_EQ(slot.bagSlot, l.bagSlot) << l.asReply;
            EXPECT_EQ(slot.note, "mine") << l.asReply;
            return true;
        });
    }
    // Bag slot 7's item leaves the bag: its listing leaves the showcase.
    steps.push_back([this](KivaApplication& app) {
        // The same bag without item 77: seven entries plus the 23 added below make 30 again, so
        // the other slots keep their places.
        std::string rest = "0:1#0:1#0:1#0:1#0:1#0:1#123:1";
        for (int i = 7; i < 30; ++i) rest += "#0:1";
        peer.setReply("VB", PeerReply::ofText(rest + "\r\n"));
        EXPECT_TRUE(app.runtime.commandDispatcher("view_bag"));
        return true;
    });
    steps.push_back([](KivaApplication& app) { return app.playerItems.bag[7].StdIdx != 77; });
    steps.push_back([](KivaApplication& app) {
        // Listings are tied to their bag slot: slot 0 came from bag slot 7 and goes with it, while
        // slot 3, listed from bag slot 6, stays.
        EXPECT_FALSE(app.game.trade.ownSlots[0].present);
        EXPECT_EQ(app.game.trade.ownSlots[3].bagSlot, 6);
        return true;
    });
    bool done = false;
    EXPECT_EQ(runAppScript(steps, 900, &done), 0);
    ASSERT_TRUE(done);
    // The exact list shows one read after each AS and no RT for the listing that vanished. AS
    // holds the bag slot and the price; the typed note is not in it.
    EXPECT_EQ(tradeLines(), (std::vector<std::string>{"VS1", "AS6:250", "VS1", "AS7:250", "VS1"}));
}

// The first listing goes through the keyboard, the second leaves the price alone. At price 0 the
// first press gives only a notice, and the second press sends the line.
TEST_F(TradeApp, APriceTypedIntoTheListingFormGoesOutAndAListingAtZeroAsksFirst) {
    peer.setReply("VS", PeerReply::ofText("OK\r\n"));
    peer.setReply("AS", PeerReply::ofText("Ok\r\n"));
    std::string bag = "0:1#0:1#0:1#0:1#0:1#0:1#123:1#77:1";
    for (int i = 8; i < 30; ++i) bag += "#0:1";
    peer.setReply("VB", PeerReply::ofText(bag + "\r\n"));
    std::vector<AppStep> steps = enterSteps();
    viewBagThenOpenOwn(steps, 7, 77);
    // Bag slot 6: the price typed into the form's price field.
    steps.push_back(offer(6));
    // The press on the price field has to come first, so that the typed digits go into it. Return
    // then finishes the entry, and the next step checks that it reached listPrice.
    steps.push_back(click("trade_list", "trade_list_price"));
    steps.push_back([](KivaApplication& app) {
        typeText(app, "250");
        pressKey(app, sf::Keyboard::Return);
        return true;
    });
    steps.push_back([](KivaApplication& app) {
        EXPECT_EQ(app.game.trade.listPrice, 250);
        return true;
    });
    steps.push_back(click("trade_list", "btn_trade_list"));
    // Bag slot 7 at the price the form starts with: the first press only asks.
    steps.push_back(offer(7));
    steps.push_back(click("trade_list", "btn_trade_list"));
    std::vector<std::string> afterFirstPress;
    std::string notice;
    steps.push_back([&](KivaApplication& app) {
        // Copied between the two presses, since the list compared after the script already
        // contains AS7:0.
        afterFirstPress = changeLines();
        notice = lastNotice(app);
        EXPECT_TRUE(isWindowOpen(app.runtime, "trade_list"));
        return true;
    });
    steps.push_back(click("trade_list", "btn_trade_list"));
    bool done = false;
    EXPECT_EQ(runAppScript(steps, 900, &done), 0);
    ASSERT_TRUE(done);
    EXPECT_EQ(afterFirstPress, (std::vector<std::string>{"AS6:250"}));
    EXPECT_EQ(notice, "Цена 0: нажмите ещё раз, чтобы отдать вещь даром");
    EXPECT_EQ(changeLines(), (std::vector<std::string>{"AS6:250", "AS7:0"}));
}

// A profile may open the listing form from a bag cell as a new copy each
// time: every copy keeps naming the item it opened with, though the listing
// itself goes on with the item pressed last.
TEST_F(TradeApp, EachCopyOfTheListingFormNamesTheItemItOpenedWith) {
    peer.setReply("VS", PeerReply::ofText("OK\r\n"));
    std::string bag = "0:1#0:1#0:1#0:1#0:1#0:1#1:1#2:1";  // two catalogue items, named
    for (int i = 8; i < 30; ++i) bag += "#0:1";
    peer.setReply("VB", PeerReply::ofText(bag + "\r\n"));
    // The profile is changed on disk before the script starts the client, so the client runs with
    // the edited windows from its first frame.
    const std::filesystem::path profilePath = interfaceProfileDir(root->path()) / "demo.ui";
    KivaUiProfile profile;
    ASSERT_TRUE(readInterfaceProfile(profilePath, profile));
    for (KivaUiWindowDefinition& w : profile.windows) {
        if (w.system_name == "trade_list") {
            w.reopen = KivaUiReopenPolicy::copy;
            KivaUiZoneDefinition name = makeZone("trade_list_name", 72, 100, 210, 26, KivaUiZoneKind::text_line);
            name.entity_id = "Item.RName";
            // The zone is added before the loop below takes references into w.zones, because
            // growing the vector would leave such references dangling.
            w.zones.push_back(std::move(name));
        }
        for (KivaUiZoneDefinition& z : w.zones)
            if (w.system_name == "trade_own" && z.system_name == "trade_bag") {
                // The cell's left click loses its client command and opens the window directly,
                // which is the route that makes a new copy on each press.
                KivaUiClickAction& act = findOrAddUnmodifiedBinding(z.clicks, KivaUiMouseButton::left).act;
                act.client_cmd.clear();
                act.open_window = "trade_list";
            }
    }
    ASSERT_TRUE(writeInterfaceProfile(profilePath, profile));

    auto copies = [](const KivaApplication& app) {
        // A copy refers to its window by index, so the copies of this form are those that share
        // the definition's index.
        const int list = findWindowIndex(app.runtime, "trade_list");
        return std::count_if(app.runtime.windowCopies.begin(), app.runtime.windowCopies.end(),
                             [list](const KivaUiWindowCopy& c) { return c.windowIndex == list; });
    };
    std::vector<AppStep> steps = enterSteps();
    viewBagThenOpenOwn(steps, 7, 2);
    steps.push_back(offer(6));
    // Waits for the first copy before the second cell is pressed, so that two presses give two
    // copies, each opened for its own item.
    steps.push_back([&](KivaApplication& app) { return copies(app) == 1; });
    steps.push_back(offer(7));
    steps.push_back([&](KivaApplication& app) { return copies(app) == 2; });
    std::string first, second;
    int listBagSlot = -1;
    std::vector<std::string> drawn;
    steps.push_back([&](KivaApplication& app) {
        // The expected names come from the same item field that the added zone shows, so the test
        // does not depend on what the catalogue calls the two items.
        first = itemFieldText("Item.RName", app.playerItems.bag[6], *app.itemCatalog, std::nullopt);
        second = itemFieldText("Item.RName", app.playerItems.bag[7], *app.itemCatalog, std::nullopt);
        listBagSlot = app.game.trade.listBagSlot;
        // Every surface draws its texts each frame: the next frame's texts are all the screen shows.
        setUiSurfaceDrawCache(false);
        setDrawnTextObserver([&](std::string_view text, const sf::FloatRect&) { drawn.emplace_back(text); });
        return true;
    });
    steps.push_back([](KivaApplication&) {
        setDrawnTextObserver({});
        return true;
    });
    bool done = false;
    EXPECT_EQ(runAppScript(steps, 900, &done), 0);
    setDrawnTextObserver({});
    ASSERT_TRUE(done);
    ASSERT_FALSE(first.empty());
    // With equal names the counts below could not tell which copy shows which item.
    ASSERT_NE(first, second);
    EXPECT_EQ(listBagSlot, 7);
    // Each name must be drawn exactly once. If the older copy followed the latest press, the first
    // name would be counted 0 times and the second twice.
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), first), 1) << first;
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), second), 1) << second;
}

TEST_F(TradeApp, ClosingTheListingFormForgetsItsPrice) {
    peer.setReply("VS", PeerReply::ofText("OK\r\n"));
    std::string bag = "0:1#0:1#0:1#0:1#0:1#0:1#123:1";
    for (int i = 7; i < 30; ++i) bag += "#0:1";
    peer.setReply("VB", PeerReply::ofText(bag + "\r\n"));
    std::vector<AppStep> steps = enterSteps();
    viewBagThenOpenOwn(steps, 6, 123);
    steps.push_back(offer(6));
    steps.push_back([](KivaApplication& app) {
        // The price is written only once the form is open, so there is a value for the closing to
        // clear.
        if (!isWindowOpen(app.runtime, "trade_list")) return false;
        app.game.trade.listPrice = 250;
        return true;
    });
    steps.push_back(click("trade_list", "btn_close"));
    steps.push_back([](KivaApplication& app) { return !isWindowOpen(app.runtime, "trade_list"); });
    steps.push_back([](KivaApplication&) { return true; });
    // The starting values differ from the expected 0 and -1, so the checks cannot pass unless the
    // last step has really read the state.
    int price = -1, bagSlot = 0;
    steps.push_back([&](KivaApplication& app) {
        price = app.game.trade.listPrice;
        bagSlot = app.game.trade.listBagSlot;
        return true;
    });
    bool done = false;
    EXPECT_EQ(runAppScript(steps, 600, &done), 0);
    ASSERT_TRUE(done);
    EXPECT_EQ(price, 0);
    EXPECT_EQ(bagSlot, -1);
    EXPECT_TRUE(changeLines().empty());
}

}  // namespace

TEST_F(TradeApp, APressBelowTheRowsClearsTheRowSelection) {
    peer.setReply("VS", PeerReply::ofText(sellerShowcase(500)));
    std::vector<AppStep> steps = sellersShowcaseSteps();
    steps.push_back(pressFirstTableRow("trade_other", "trade_items"));
    // The return type is spelled out so that the lambda hands back the state itself; a plain auto
    // would copy it. The key is the window's name and the zone's name joined by a slash.
    auto stateOf = [](KivaApplication& app) -> KivaUiListZoneScrollState& {
        return listScrollStateFor(*app.runtime.listScrollStates, "trade_other/trade_items");
    };
    steps.push_back([&](KivaApplication& app) {
        // The row key ends in the showcase slot, not the row's position: the only row is the first
        // one, yet its key is trade:3.
        EXPECT_EQ(stateOf(app).selectedRowKey, "trade:3");
        EXPECT_EQ(app.game.trade.selectedOtherSlot, 3);
        const KivaUiWindowDefinition* w = findWindowDefinition(app.runtime, "trade_other");
        const KivaUiZoneDefinition* z = findZoneByName(app.runtime, "trade_other", "trade_items", nullptr);
        KivaUiTableLayout layout;
        buildTableContentLayout(layout, app.uiDrawContext, *w, *z, zoneRectOf(app, "trade_other", "trade_items"),
                                nullptr);
        const sf::FloatRect& t = layout.tableRect;
        // With a single row at the top, a point 4 above the table's lower edge lies inside the
        // table but below its rows.
        pressAt(app, static_cast<int>(t.left + 20.f), static_cast<int>(t.top + t.height - 4.f));
        return true;
    });
    steps.push_back([&](KivaApplication& app) {
        // The next step sees the result of the press: the table's own selection and the trade slot
        // must be cleared together, or Buy would still act on a row that no longer looks selected.
        EXPECT_TRUE(stateOf(app).selectedRowKey.empty());
        EXPECT_TRUE(stateOf(app).selectedColumnKey.empty());
        EXPECT_EQ(app.game.trade.selectedOtherSlot, -1);  // Buy has nothing to buy now
        return true;
    });
    bool done = false;
    EXPECT_EQ(runAppScript(steps, 900, &done), 0);
    ASSERT_TRUE(done);
}

// The first hour online against a loopback game server, driven by window
// events: a stack dragged onto a stack asks how many move and sends MB; the
// offline gear is gone at sign-in; a death shows the restore window and the
// figure comes back with the snapshot's hit points; the account button
// returns to the character list with the character played selected; a
// split whose window closed is over.
#include "app/sign_in.hpp"
#include "ui/model/profile_reader.hpp"
#include "ui/model/profile_writer.hpp"
#include "ui/runtime/window_stack.hpp"
#include "world/character_items.hpp"
#include "world/stack_split.hpp"

#include "items_fixture.hpp"

#include <SFML/Window/Event.hpp>

#include <algorithm>
#include <ostream>

using namespace tavri::test;

namespace {

void moveTo(KivaApplication& app, sf::Vector2i p) {
    sf::Event e;
    e.type = sf::Event::MouseMoved;
    e.mouseMove.x = p.x;
    e.mouseMove.y = p.y;
    sendEvent(app, e);
}

sf::Vector2i bagCell(const KivaApplication& app, int slot) {
    const sf::FloatRect r = zoneRectOf(app, "bag", "bag_items");
    const float w = r.width / 6.f, h = r.height / 5.f;
    return {static_cast<int>(r.left + w * static_cast<float>(slot % 6) + w / 2.f),
            static_cast<int>(r.top + h * static_cast<float>(slot / 6) + h / 2.f)};
}

// Presses a bag cell's item, lifts it and lets it go over another cell.
void dragBagItem(KivaApplication& app, int fromSlot, int toSlot) {
    const sf::Vector2i from = bagCell(app, fromSlot), to = bagCell(app, toSlot);
    pressAt(app, from.x, from.y, false);
    moveTo(app, {from.x + 10, from.y + 10});
    moveTo(app, to);
    releaseAt(app, to.x, to.y);
}

void click(KivaApplication& app, const char* window, const char* zone) {
    const sf::Vector2i at = centreOfZone(app, window, zone);
    pressAt(app, at.x, at.y);
}

// Colours in a zone's rectangle of a shot: text drawn on a plain zone adds some.
int coloursIn(const sf::Image& shot, const sf::FloatRect& r) {
    std::vector<sf::Uint32> seen;
    for (int y = static_cast<int>(r.top); y < static_cast<int>(r.top + r.height); ++y)
        for (int x = static_cast<int>(r.left); x < static_cast<int>(r.left + r.width); ++x) {
            const sf::Color c = shot.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
            const sf::Uint32 v = c.toInteger();
            if (std::find(seen.begin(), seen.end(), v) == seen.end()) seen.push_back(v);
        }
    return static_cast<int>(seen.size());
}

TEST_F(ItemsApp, AStackDraggedOntoAStackShowsTheAmountsAndItsConfirmSendsMb) {
    peer.setReply("MB", PeerReply::ofText("OK\r\n"));
    bool opened = false;
    int moveBefore = 0, moveAfter = 0, amountColours = 0, framesAfterBag = 0;
    std::vector<std::string> sent;
    inGame([&](KivaApplication& app) { setWindowVisible(app.runtime, "bag", true, false); },
           {[&](KivaApplication& app) {
                // After the bag window's own refresh: it goes out in the
                // background, and its reply is taken a frame or two later.
                const std::vector<std::string> lines = peer.lines();
                const bool asked =
                    std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("VB", 0) == 0; });
                if (!asked || ++framesAfterBag < 10) return false;
                app.playerItems.bag[8] = item(5, 7, 10);
                app.playerItems.bag[9] = item(5, 6, 10);
                return true;
            },
            [&](KivaApplication& app) {
                dragBagItem(app, 8, 9);
                opened = isWindowOpen(app.runtime, "stack_split");
                moveBefore = stackSplitState().moveCount;
                return true;
            },
            [&](KivaApplication& app) {
                if (!opened) return true;
                if (!worldPollQuiet(app)) return false;  // its lines are not the split's
                amountColours =
                    coloursIn(screenshot(app, "stack_split.png"), zoneRectOf(app, "stack_split", "split_move"));
                click(app, "stack_split", "btn_split_left");
                moveAfter = stackSplitState().moveCount;
                mark();
                click(app, "stack_split", "btn_split_ok");
                sent = sentSinceMark();
                return true;
            }});
    ASSERT_TRUE(opened);
    EXPECT_EQ(moveBefore, 4);
    EXPECT_EQ(moveAfter, 3);
    EXPECT_GT(amountColours, 3);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front(), "MB08:9:3");
}

// How the stack split window is closed before its hotkey opens it again.
enum class SplitClose { byItsX, byItsHotkey };
void PrintTo(SplitClose c, std::ostream* os) { *os << (c == SplitClose::byItsX ? "its X" : "its hotkey"); }

// The demo profile with a hotkey on the stack split window, and a bag of
// two stacks of ore, 12 and 8 of at most 50.
class SplitCloseApp : public ItemsApp, public ::testing::WithParamInterface<SplitClose> {
protected:
    void SetUp() override {
        ItemsApp::SetUp();
        const std::filesystem::path path = interfaceProfileDir(root->path()) / "demo.ui";
        KivaUiProfile profile;
        ASSERT_TRUE(readInterfaceProfile(path, profile));
        bool found = false;
        for (KivaUiWindowDefinition& w : profile.windows)
            if (w.type == KivaUiWindowType::item_stack_split) {
                w.default_hotkey = "Alt+J";
                found = true;
            }
        ASSERT_TRUE(found);
        ASSERT_TRUE(writeInterfaceProfile(path, profile));
        peer.setReply("VB", PeerReply::ofText("7:78:12:76:50#7:78:8:76:50\r\n"));
        peer.setReply("MB", PeerReply::ofText("OK\r\n"));
    }
};

// Tapped as a keyboard sends it: a second press with no release between
// would be the key's auto-repeat, which a hotkey does not act on.
void pressSplitHotkey(KivaApplication& app) {
    pressKey(app, sf::Keyboard::J, false, true);
    sf::Event e;
    e.type = sf::Event::KeyReleased;
    e.key = {};
    e.key.code = sf::Keyboard::J;
    e.key.alt = true;
    sendEvent(app, e);
}

// The split ends however its window closes: reopened by its hotkey, the
// window shows the amounts it shows with no split, and its OK sends nothing.
TEST_P(SplitCloseApp, AClosedSplitsWindowReopensEmptyAndItsOkSendsNoMove) {
    bool openedEmpty = false, opened = false, closed = false, reopened = false;
    std::size_t moves = 1;
    sf::Image empty, during, after;
    sf::FloatRect amounts;
    inGame([&](KivaApplication& app) { setWindowVisible(app.runtime, "bag", true, false); },
           {[](KivaApplication& app) {
                const auto& bag = app.playerItems.bag;
                return bag[0].StdIdx == 7 && bag[1].StdIdx == 7 && isWindowOpen(app.runtime, "bag");
            },
            [&](KivaApplication& app) {
                pressSplitHotkey(app);
                openedEmpty = isWindowOpen(app.runtime, "stack_split");
                return true;
            },
            [&](KivaApplication& app) {
                const sf::FloatRect remain = zoneRectOf(app, "stack_split", "split_remain");
                const sf::FloatRect move = zoneRectOf(app, "stack_split", "split_move");
                amounts = {remain.left, remain.top, remain.width, move.top + move.height - remain.top};
                empty = screenshot(app, "stack_split_empty.png");
                pressSplitHotkey(app);
                return true;
            },
            [&](KivaApplication& app) {
                dragBagItem(app, 0, 1);
                opened = isWindowOpen(app.runtime, "stack_split") && stackSplitState().active;
                return true;
            },
            [&](KivaApplication& app) {
                during = screenshot(app, "stack_split_during.png");
                if (GetParam() == SplitClose::byItsX)
                    click(app, "stack_split", "btn_close");
                else
                    pressSplitHotkey(app);
                closed = !isWindowOpen(app.runtime, "stack_split");
                return true;
            },
            [&](KivaApplication& app) {
                pressSplitHotkey(app);
                reopened = isWindowOpen(app.runtime, "stack_split");
                return true;
            },
            [&](KivaApplication& app) {
                after = screenshot(app, "stack_split_after.png");
                mark();
                click(app, "stack_split", "btn_split_ok");
                moves = sentSinceMarkOf("MB");
                return true;
            }});
    ASSERT_TRUE(openedEmpty);
    ASSERT_TRUE(opened);
    ASSERT_TRUE(closed);
    ASSERT_TRUE(reopened);
    EXPECT_FALSE(rectsAlike(empty, during, amounts));  // the split's amounts show while it lasts
    EXPECT_TRUE(rectsAlike(empty, after, amounts));
    EXPECT_EQ(moves, 0u);
}

INSTANTIATE_TEST_SUITE_P(Closings, SplitCloseApp, ::testing::Values(SplitClose::byItsX, SplitClose::byItsHotkey),
                         [](const ::testing::TestParamInfo<SplitClose>& info) {
                             return std::string(info.param == SplitClose::byItsX ? "ByItsX" : "ByItsHotkey");
                         });

TEST_F(ItemsApp, SignInAsksForTheEquipmentAndShowsNoOfflineGear) {
    peer.setReply("VM", PeerReply::ofText("\r\n"));
    bool anyWorn = true, anyInBag = true;
    inGame([&](KivaApplication& app) {
        anyWorn = anyInBag = false;
        for (const KivaItemInstance& i : app.playerItems.equipment) anyWorn = anyWorn || i.StdIdx > 0;
        for (const KivaItemInstance& i : app.playerItems.bag) anyInBag = anyInBag || i.StdIdx > 0;
    });
    const auto lines = peer.lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "VM\r\n"), lines.end());
    EXPECT_FALSE(anyWorn);
    EXPECT_FALSE(anyInBag);  // the server's empty bag
}

TEST_F(ItemsApp, ADeathShowsTheRestoreWindowAndTheSnapshotsHitPointsBringTheFigureBack) {
    bool restoreShown = false, restoreAfter = true;
    int hpAfter = 0, frames = 0;
    inGame(
        [&](KivaApplication&) {
            peer.setReply("VR", PeerReply::ofText(worldReplyText("", "P201:Hero:1001:86:63:0:100") + "\r\n"));
        },
        {[&](KivaApplication& app) {
             // Replies asked for before the death have come in by now.
             if (++frames < 60) return false;
             app.world.walk.hp = 0;
             return true;
         },
         [&](KivaApplication& app) {
             restoreShown = isWindowOpen(app.runtime, "restore_player") && app.world.walk.hp < 1;
             // Restored by the server: the next snapshots give hit points.
             peer.setReply("VR", PeerReply::ofText(worldReplyText("", player(1001, "Hero", 86, 63)) + "\r\n"));
             return true;
         },
         [&](KivaApplication& app) {
             if (app.world.walk.hp < 1) return false;
             hpAfter = app.world.walk.hp;
             return true;
         },
         [&](KivaApplication& app) {
             restoreAfter = isWindowOpen(app.runtime, "restore_player");
             return true;
         }});
    EXPECT_TRUE(restoreShown);
    EXPECT_EQ(hpAfter, 100);
    EXPECT_FALSE(restoreAfter);
}

TEST_F(ItemsApp, TheAccountButtonReturnsToTheCharacterListWithThePlayedCharacterSelected) {
    int screen = -1, selected = -1;
    std::size_t listed = 0;
    std::vector<AppStep> steps = {[this](KivaApplication& app) {
                                      if (!app.mapImagesReady) return false;
                                      app.signIn.accountName = "acc";
                                      app.signIn.password = "secret";
                                      app.signIn.characters = {
                                          KivaAccountCharacter{"Alt", "127.0.0.1", "demo", 1},
                                          KivaAccountCharacter{"Hero", "127.0.0.1", "demo", peer.port()}};
                                      app.signIn.selectedRow = 1;
                                      app.screen = 1;
                                      enterSelectedCharacter(app);
                                      return true;
                                  },
                                  [](KivaApplication& app) { return app.inGame && isConnected(app.connection); },
                                  [](KivaApplication& app) {
                                      // The side panel's "Акк" button.
                                      return app.runtime.commandDispatcher("game:return_account");
                                  },
                                  [&](KivaApplication& app) {
                                      if (app.inGame) return false;
                                      screen = app.screen;
                                      selected = app.signIn.selectedRow;
                                      listed = app.signIn.characters.size();
                                      return true;
                                  }};
    bool done = false;
    EXPECT_EQ(runAppScript(steps, 1200, &done), 0);
    EXPECT_TRUE(done);
    EXPECT_EQ(screen, 1);
    EXPECT_EQ(listed, 2u);
    EXPECT_EQ(selected, 1);
}

TEST_F(ItemsApp, TheEquipmentAndMapWindowsShowTheirTitlesOverABackground) {
    struct Shown {
        const char* window;
        int titleColours = 0;
        sf::Color inside;
    };
    std::vector<Shown> shown = {{"equip", 0, {}}, {"full_minimap", 0, {}}};
    std::vector<AppStep> more;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // One at a time: the map window is modal and may cover the other.
        more.push_back([&, i](KivaApplication& app) {
            for (const Shown& other : shown) setWindowVisible(app.runtime, other.window, false, false);
            setWindowVisible(app.runtime, shown[i].window, true, false);
            return true;
        });
        more.push_back([&, i](KivaApplication& app) {
            Shown& s = shown[i];
            const sf::Image shot = screenshot(app, std::string("first_hour_") + s.window + ".png");
            s.titleColours = coloursIn(shot, zoneRectOf(app, s.window, "title_bar"));
            const sf::FloatRect close = zoneRectOf(app, s.window, "btn_close");
            s.inside = shot.getPixel(static_cast<unsigned>(close.left + close.width / 2.f),
                                     static_cast<unsigned>(close.top + close.height + 8.f));
            return true;
        });
    }
    inGame([](KivaApplication&) {}, more);
    for (const Shown& s : shown) {
        EXPECT_GT(s.titleColours, 3) << s.window;  // the window's name drawn on its bar
        EXPECT_TRUE(near(s.inside, sf::Color(34, 38, 48), 16))
            << s.window << " " << int(s.inside.r) << "," << int(s.inside.g) << "," << int(s.inside.b);
    }
}

}  // namespace

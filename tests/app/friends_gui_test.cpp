// The friends window of the running client against a loopback game server:
// the list the login reads (FL), the server's news that a friend came online
// (event 30), and the right-click menu that deletes a friend (DF); offline,
// the chat's friends commands say that they need the server.
#include "demo/demo_registry.hpp"
#include "game/core/window_types.hpp"
#include "net/world_peer_fixture.hpp"
#include "support/wire_peer.hpp"
#include "render/status_feed.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/window_stack.hpp"

#include "event_peer_app.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

using namespace tavri::test;

namespace {

class FriendsApp : public EventPeerAppTest {
protected:
    void SetUp() override {
        EventPeerAppTest::SetUp();
        std::string error;
        ASSERT_TRUE(tavri::demo::writeDemoInterfaceSelection(root->path(), error)) << error;
        peer.setReply("ST", PeerReply::ofText(statsReply(150, 50) + "\r\n"));
        peer.setReply("FL", PeerReply::ofText("Anna/+Carl\r\n"));
        peer.setDefaultReply(PeerReply::ofText("OK\r\n"));
    }
    std::size_t sent(const std::string& line) const {
        const auto lines = peer.lines();
        return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line + "\r\n"));
    }
    // Whether a row of the friends list shows text of the colour.
    bool rowHas(const sf::Image& shot, int row, sf::Color colour) const {
        const float top = rect.top + static_cast<float>(row) * 20.f;  // 14 + 4 high, 2 apart
        for (int y = static_cast<int>(top); y < static_cast<int>(top + 18.f); ++y)
            for (int x = static_cast<int>(rect.left); x < static_cast<int>(rect.left + 120.f); ++x)
                if (near(shot.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)), colour, 10)) return true;
        return false;
    }

    // Signed in with `count` friends read, the friends window open and its
    // list's place known.
    std::vector<AppStep> openListSteps(std::size_t count) {
        return {signInWithViewStep(peer.port()),
                [count](KivaApplication& app) { return app.inGame && friendCount(app.game.friends) == count; },
                [](KivaApplication& app) {
                    return !openWindowOfType(app.runtime, KivaUiWindowType::friends, false, std::nullopt).empty();
                },
                [](KivaApplication&) { return true; },
                [this](KivaApplication& app) {
                    rect = zoneRectOf(app, "friends", "friends_list");
                    return true;
                }};
    }

    // The steps of a right click on a row, then "Удалить" in its menu.
    std::vector<AppStep> deleteRowSteps(int row) {
        return {[this, row](KivaApplication& app) {
                    pressAt(app, static_cast<int>(rect.left + 30.f), static_cast<int>(rect.top + row * 20.f + 10.f),
                            false, sf::Mouse::Right);
                    return true;
                },
                [](KivaApplication& app) { return app.game.friends.contextMenu.open; },
                [](KivaApplication& app) {
                    const KivaPopupMenu& menu = app.game.friends.contextMenu;
                    pressAt(app, static_cast<int>(menu.panelRect.left + 20.f),
                            static_cast<int>(menu.panelRect.top + menu.panelRect.height - 8.f));
                    return true;
                }};
    }

    sf::FloatRect rect;
};

const sf::Color kOnline(50, 255, 50);
const sf::Color kOffline(155, 155, 155);

TEST_F(FriendsApp, TheLoginReadsTheListEventThirtyShowsAFriendOnlineAndTheMenuDeletesOne) {
    sf::Image before, after;
    bool finished = false;
    std::vector<AppStep> steps{
        signInWithViewStep(peer.port()),
        [](KivaApplication& app) { return app.inGame && isConnected(app.connection); },
        [&](KivaApplication& app) {
            EXPECT_EQ(sent("FL"), 1u);
            return openWindowOfType(app.runtime, KivaUiWindowType::friends, false, std::nullopt).size() > 0;
        },
        [](KivaApplication&) { return true; },
        [&](KivaApplication& app) {
            rect = zoneRectOf(app, "friends", "friends_list");
            before = screenshot(app, "friends_before.png");
            send("30anna");
            return true;
        },
        [](KivaApplication& app) {
            return friendCount(app.game.friends) > 1 && friendAt(app.game.friends, 0).online &&
                   friendAt(app.game.friends, 1).online;
        },
        [](KivaApplication&) { return true; },
        [&](KivaApplication& app) {
            after = screenshot(app, "friends_after.png");
            return true;
        }};
    // Carl's row, the second once Anna is online.
    for (AppStep& step : deleteRowSteps(1)) steps.push_back(std::move(step));
    steps.push_back([&](KivaApplication& app) {
        EXPECT_EQ(app.game.friends.contextName, "Carl");
        return sent("DFCarl") == 1u;
    });
    runAppScript(steps, 1500, &finished);
    ASSERT_TRUE(finished);
    // Carl online (green) over Anna offline (grey); then both green.
    EXPECT_TRUE(rowHas(before, 0, kOnline));
    EXPECT_FALSE(rowHas(before, 1, kOnline));
    EXPECT_TRUE(rowHas(before, 1, kOffline));
    EXPECT_TRUE(rowHas(after, 0, kOnline));
    EXPECT_TRUE(rowHas(after, 1, kOnline));
    EXPECT_FALSE(rowHas(after, 1, kOffline));
}

// The friends window opened while the server holds its read (FL): the
// frames go on and take the player's presses (the bag opens from its
// button, and closes again), the list the login read stays meanwhile, and the answer, once it
// comes, is drawn.
TEST_F(FriendsApp, TheWindowsReadOfTheListLetsTheFramesGoOnAndIsDrawnWhenItComes) {
    const auto pressButton = [](KivaApplication& app, const char* button) {
        const sf::Vector2i at = centreOfZone(app, "side_panel", button);
        pressAt(app, at.x, at.y);
    };
    sf::Image waiting, shown;
    std::size_t listedWhileHeld = 0;
    int framesWhileHeld = 0;
    bool finished = false;
    runAppScript(
        {signInWithViewStep(peer.port()),
         [](KivaApplication& app) { return app.inGame && friendCount(app.game.friends) == 2; },
         [&](KivaApplication& app) {
             peer.setReply("FL", PeerReply::ofText("Anna/+Carl/+Dora\r\n"));
             peer.hold("FL");
             pressButton(app, "btn_friends");
             return true;
         },
         [&](KivaApplication& app) {
             if (sent("FL") < 2 || !isWindowOpen(app.runtime, "friends")) return false;
             pressButton(app, "btn_bag");
             return true;
         },
         [&](KivaApplication& app) {
             if (!isWindowOpen(app.runtime, "bag")) return false;
             pressButton(app, "btn_bag");  // closed again: it covers the friends window
             return true;
         },
         [&](KivaApplication& app) {
             ++framesWhileHeld;
             if (isWindowOpen(app.runtime, "bag") || framesWhileHeld < 5) return false;
             rect = zoneRectOf(app, "friends", "friends_list");
             waiting = screenshot(app, "friends_held.png");
             listedWhileHeld = friendCount(app.game.friends);
             peer.release("FL");
             return true;
         },
         [](KivaApplication& app) { return friendCount(app.game.friends) == 3; }, [](KivaApplication&) { return true; },
         [&](KivaApplication& app) {
             shown = screenshot(app, "friends_shown.png");
             return true;
         }},
        1500, &finished);
    ASSERT_TRUE(finished);
    EXPECT_EQ(listedWhileHeld, 2u);
    // Carl online over Anna offline while the read is held; then Carl and Dora online over Anna.
    EXPECT_TRUE(rowHas(waiting, 0, kOnline));
    EXPECT_FALSE(rowHas(waiting, 1, kOnline));
    EXPECT_TRUE(rowHas(shown, 0, kOnline));
    EXPECT_TRUE(rowHas(shown, 1, kOnline));
    EXPECT_TRUE(rowHas(shown, 2, kOffline));
}

// The list as the server sends it, in its code page: a Cyrillic name reads
// as the others do, the news that the friend left moves that same row, and
// its removal goes out in the bytes the server gave.
TEST_F(FriendsApp, ACyrillicFriendIsDrawnFollowsTheNewsAndIsRemovedInTheServersBytes) {
    const std::string boris = "\xC1\xEE\xF0\xE8\xF1";  // "Борис" in the server's code page
    peer.setReply("FL", PeerReply::ofText("+Oleg/Mila/+" + boris + "\r\n"));
    sf::Image online, offline;
    std::vector<std::string> names;
    bool finished = false;
    std::vector<AppStep> steps = openListSteps(3);
    steps.push_back([&](KivaApplication& app) {
        online = screenshot(app, "friends_cyrillic_online.png");
        send("31" + boris);
        return true;
    });
    steps.push_back([](KivaApplication& app) { return !friendAt(app.game.friends, 1).online; });
    steps.push_back([](KivaApplication&) { return true; });
    steps.push_back([&](KivaApplication& app) {
        offline = screenshot(app, "friends_cyrillic_offline.png");
        for (std::size_t i = 0; i < friendCount(app.game.friends); ++i)
            names.push_back(friendAt(app.game.friends, i).name);
        return true;
    });
    for (AppStep& step : deleteRowSteps(2)) steps.push_back(std::move(step));
    steps.push_back([&](KivaApplication&) { return sent("DF" + boris) == 1u; });
    runAppScript(steps, 1500, &finished);
    ASSERT_TRUE(finished);
    EXPECT_EQ(names, (std::vector<std::string>{"Oleg", "Mila", "Борис"}));
    // Oleg and Борис online, Mila offline; then Борис, offline, below Mila.
    EXPECT_TRUE(rowHas(online, 1, kOnline));
    EXPECT_TRUE(rowHas(online, 2, kOffline));
    EXPECT_TRUE(rowHas(offline, 2, kOffline));
    EXPECT_FALSE(rowHas(offline, 2, kOnline));
}

// A server that keeps announcing strangers online: the list stops at its
// cap and stays in order, and the friends it holds still come and go.
TEST_F(FriendsApp, AFloodOfStrangersStopsAtTheCapInOrder) {
    // Two replies of strangers, together more than the list holds.
    std::string first, second;
    for (std::size_t i = 0; i < kFriendsListCap; ++i) {
        std::string& events = i % 2 ? second : first;
        if (!events.empty()) events += ';';
        events += "30" + std::string(i % 3 ? "p" : "Q") + std::to_string(kFriendsListCap * 7 - i * 5);
    }
    bool finished = false;
    std::vector<KivaFriendEntry> list;
    runAppScript({signInWithViewStep(peer.port()),
                  [](KivaApplication& app) { return app.inGame && friendCount(app.game.friends) == 2; },
                  [&](KivaApplication&) {
                      send(first);
                      send(second);
                      send("30anna;31Carl;30Late");
                      return true;
                  },
                  [](KivaApplication& app) {
                      for (std::size_t i = 0; i < friendCount(app.game.friends); ++i)
                          if (friendAt(app.game.friends, i).name == "anna") return true;
                      return false;
                  },
                  [&](KivaApplication& app) {
                      for (std::size_t i = 0; i < friendCount(app.game.friends); ++i)
                          list.push_back(friendAt(app.game.friends, i));
                      return true;
                  }},
                 1500, &finished);
    ASSERT_TRUE(finished);
    EXPECT_EQ(list.size(), kFriendsListCap);
    EXPECT_TRUE(std::is_sorted(list.begin(), list.end(), compareFriends));
    const auto entry = [&](const std::string& name) {
        return std::find_if(list.begin(), list.end(), [&](const KivaFriendEntry& e) { return e.name == name; });
    };
    ASSERT_NE(entry("anna"), list.end());
    EXPECT_TRUE(entry("anna")->online);
    ASSERT_NE(entry("Carl"), list.end());
    EXPECT_FALSE(entry("Carl")->online);
    EXPECT_EQ(entry("Late"), list.end());
}

void typeLetters(KivaApplication& app, const std::u32string& letters) {
    for (char32_t c : letters) {
        sf::Event e;
        e.type = sf::Event::TextEntered;
        e.text.unicode = static_cast<sf::Uint32>(c);
        sendEvent(app, e);
    }
}

// Types the line into the chat's composer, along its lower edge, and sends it.
void sayInChat(KivaApplication& app, const std::u32string& line) {
    const sf::FloatRect chat = zoneRectOf(app, "chat", "chat_all");
    pressAt(app, static_cast<int>(chat.left + chat.width / 2.f), static_cast<int>(chat.top + chat.height - 10.f));
    typeLetters(app, line);
    pressKey(app, sf::Keyboard::Enter);
}

bool feedHolds(const KivaApplication& app, const std::string& text) {
    const auto& lines = app.statusFeed.lines;
    return std::any_of(lines.begin(), lines.end(), [&](const KivaStatusFeedLine& l) { return l.text == text; });
}

// Cyrillic names of six and of ten letters: one byte a letter as the server
// keeps them, so both are deleted from the list's menu, and a six-letter
// name typed into the add window is added, each in the server's bytes.
TEST_F(FriendsApp, CyrillicNamesOfUpToTenLettersAreDeletedAndAddedInTheServersBytes) {
    const std::string mikhail = "\xCC\xE8\xF5\xE0\xE8\xEB";                     // "Михаил"
    const std::string konstantin = "\xCA\xEE\xED\xF1\xF2\xE0\xED\xF2\xE8\xED";  // "Константин"
    peer.setReply("FL", PeerReply::ofText(mikhail + "/" + konstantin + "\r\n"));
    std::vector<std::string> names;
    bool finished = false;
    std::vector<AppStep> steps = openListSteps(2);
    steps.push_back([&](KivaApplication& app) {
        for (std::size_t i = 0; i < friendCount(app.game.friends); ++i)
            names.push_back(friendAt(app.game.friends, i).name);
        return true;
    });
    // Михаил's row, the second; then Константин's, the only one left.
    for (AppStep& step : deleteRowSteps(1)) steps.push_back(std::move(step));
    steps.push_back([&](KivaApplication& app) { return friendCount(app.game.friends) == 1; });
    for (AppStep& step : deleteRowSteps(0)) steps.push_back(std::move(step));
    steps.push_back([&](KivaApplication& app) { return friendCount(app.game.friends) == 0; });
    steps.push_back([](KivaApplication& app) {
        const sf::Vector2i at = centreOfZone(app, "friends", "btn_friends_add");
        pressAt(app, at.x, at.y);
        return isWindowOpen(app.runtime, "friends_add");
    });
    steps.push_back([](KivaApplication& app) {
        const sf::Vector2i at = centreOfZone(app, "friends_add", "friends_add_name");
        pressAt(app, at.x, at.y);
        typeLetters(app, U"Михаил");
        const sf::Vector2i ok = centreOfZone(app, "friends_add", "btn_friends_add_ok");
        pressAt(app, ok.x, ok.y);
        return true;
    });
    steps.push_back(
        [&](KivaApplication& app) { return sent("AF" + mikhail) == 1u && feedHolds(app, "Друг добавлен"); });
    bool refused = true;
    std::string feed;
    runAppScript(steps, 1500, &finished, [&](KivaApplication& app) {
        refused = feedHolds(app, "Некорректное имя друга (1–10 символов)");
        for (const KivaStatusFeedLine& line : app.statusFeed.lines) feed += line.text + "|";
    });
    ASSERT_TRUE(finished) << feed;
    EXPECT_EQ(names, (std::vector<std::string>{"Константин", "Михаил"}));
    EXPECT_EQ(sent("DF" + mikhail), 1u);
    EXPECT_EQ(sent("DF" + konstantin), 1u);
    EXPECT_EQ(sent("AF" + mikhail), 1u);
    EXPECT_FALSE(refused);
}

// Names typed into the add window that the server's code page cannot hold
// whole are refused with the bad-name notice and nothing of them goes out;
// Cyrillic names it holds still go out in its bytes, from the window and
// from the chat's slash commands. (The chat itself turns letters outside
// its set into blanks as they are typed.)
TEST_F(FriendsApp, NamesTheServersCodePageCannotHoldAreRefusedAndNothingIsSent) {
    const std::string boris = "\xC1\xEE\xF0\xE8\xF1";  // "Борис" in the server's code page
    const std::string badName = "Некорректное имя друга (1–10 символов)";
    struct Case {
        bool fromWindow;  // typed into the add window, else a chat line
        std::u32string typed;
        std::string notice;
    };
    const std::vector<Case> cases = {
        {true, U"Chloë", badName},
        {true, std::u32string(10, U'Ω'), badName},
        {true, U"Zürich", badName},
        {false, U"/addfriend Борис", "Друг добавлен"},
        {false, U"/delfriend Борис", "Друг удалён"},
        {true, U"Борис", "Друг добавлен"},
    };
    std::vector<std::string> notices, names;
    std::size_t feedBefore = 0;
    bool finished = false;
    std::vector<AppStep> steps = openListSteps(2);
    for (const Case& c : cases) {
        if (c.fromWindow)
            steps.push_back([](KivaApplication& app) {
                if (isWindowOpen(app.runtime, "friends_add")) return true;
                const sf::Vector2i at = centreOfZone(app, "friends", "btn_friends_add");
                pressAt(app, at.x, at.y);
                return false;
            });
        steps.push_back([&c, &feedBefore](KivaApplication& app) {
            feedBefore = app.statusFeed.lines.size();
            if (c.fromWindow) {
                const sf::Vector2i name = centreOfZone(app, "friends_add", "friends_add_name");
                pressAt(app, name.x, name.y);
                pressControlKey(app, sf::Keyboard::A);
                typeLetters(app, c.typed);
                const sf::Vector2i ok = centreOfZone(app, "friends_add", "btn_friends_add_ok");
                pressAt(app, ok.x, ok.y);
            } else {
                sayInChat(app, c.typed);
            }
            return true;
        });
        steps.push_back([&notices, &feedBefore](KivaApplication& app) {
            if (app.statusFeed.lines.size() <= feedBefore) return false;
            notices.push_back(app.statusFeed.lines.back().text);
            return true;
        });
    }
    steps.push_back([&](KivaApplication& app) {
        for (std::size_t i = 0; i < friendCount(app.game.friends); ++i)
            names.push_back(friendAt(app.game.friends, i).name);
        return true;
    });
    runAppScript(steps, 1500, &finished);
    ASSERT_TRUE(finished) << notices.size() << " cases done";
    for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(notices[i], cases[i].notice) << "case " << i;
    std::vector<std::string> changes;
    for (const std::string& line : peer.lines())
        if (line.rfind("AF", 0) == 0 || line.rfind("DF", 0) == 0) changes.push_back(line);
    EXPECT_EQ(changes, (std::vector<std::string>{"AF" + boris + "\r\n", "DF" + boris + "\r\n", "AF" + boris + "\r\n"}));
    EXPECT_EQ(names, (std::vector<std::string>{"Carl", "Anna", "Борис"}));
}

// Offline the friends' slash commands need the server and say so, as the
// other server-only actions do: nothing is echoed into the chat as said and
// the list stays as it was. A name the rule refuses is told first.
struct OfflineSlashCase {
    const char* name;
    std::u32string typed;
    std::string notice;
};
void PrintTo(const OfflineSlashCase& c, std::ostream* os) { *os << c.name; }

class FriendsOfflineApp : public FriendsApp, public ::testing::WithParamInterface<OfflineSlashCase> {};

TEST_P(FriendsOfflineApp, ASlashCommandTypedOfflineSaysItNeedsTheServerAndIsNotEchoed) {
    const OfflineSlashCase& c = GetParam();
    std::size_t feedBefore = 0, historyBefore = 0;
    std::string notice;
    std::vector<std::string> names, history;
    bool finished = false;
    runAppScript({enterOfflineWithTenCellView,
                  [](KivaApplication& app) { return findZoneRect(app.runtime, "chat", "chat_all").has_value(); },
                  [&](KivaApplication& app) {
                      addFriend(app.game.friends, "Anna");
                      feedBefore = app.statusFeed.lines.size();
                      historyBefore = app.game.chat.history.size();
                      sayInChat(app, c.typed);
                      return true;
                  },
                  [&](KivaApplication& app) {
                      // A notice, or the line echoed as said.
                      const bool told = app.statusFeed.lines.size() > feedBefore;
                      if (!told && app.game.chat.history.size() <= historyBefore) return false;
                      if (told) notice = app.statusFeed.lines.back().text;
                      for (std::size_t i = 0; i < friendCount(app.game.friends); ++i)
                          names.push_back(friendAt(app.game.friends, i).name);
                      for (const KivaChatHistoryEntry& e : app.game.chat.history) history.push_back(e.text);
                      return true;
                  }},
                 600, &finished);
    ASSERT_TRUE(finished);
    EXPECT_EQ(notice, c.notice);
    EXPECT_EQ(names, std::vector<std::string>{"Anna"});
    for (const std::string& line : history) EXPECT_EQ(line.find("friend"), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FriendsOfflineApp,
    ::testing::Values(OfflineSlashCase{"AddFriend", U"/addfriend bob", "Нет подключения к серверу"},
                      OfflineSlashCase{"DelFriend", U"/delfriend anna", "Нет подключения к серверу"},
                      OfflineSlashCase{"AddFriendWithoutAName", U"/addfriend",
                                       "Некорректное имя друга (1–10 символов)"}),
    [](const ::testing::TestParamInfo<OfflineSlashCase>& info) { return std::string(info.param.name); });

}  // namespace

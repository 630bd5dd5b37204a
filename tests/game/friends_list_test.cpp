// The friends list: its order, the FL reply, the server's friend news, the
// slash commands, the add-friend candidates and the context menu, and the
// FL request against a loopback game server.
#include "game/commands/window_refresh_requests.hpp"
#include "game/features/friends_actions.hpp"
#include "game/features/friends_slash.hpp"
#include "game/game.hpp"
#include "net/game_session.hpp"
#include "support/wire_peer.hpp"
#include "ui/model/zone_definition.hpp"
#include "ui/runtime/transient_popups.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

using namespace tavri::test;

namespace {

// The list's entries in their displayed order.
std::vector<KivaFriendEntry> listed(const KivaFriendsState& friends) {
    std::vector<KivaFriendEntry> out;
    for (std::size_t i = 0; i < friendCount(friends); ++i) out.push_back(friendAt(friends, i));
    return out;
}

// Marks online friends with "+", the notation of the FL reply, so expected lists can be written,
// and even fed back, as replies.
std::vector<std::string> shown(const KivaFriendsState& friends) {
    std::vector<std::string> out;
    for (const KivaFriendEntry& e : listed(friends)) out.push_back((e.online ? "+" : "") + e.name);
    return out;
}

const std::string kBadName = "Некорректное имя друга (1–10 символов)";

// Online friends come first, and each group is ordered by name without regard to ASCII case:
// "+Zed" stands before "alice", and "alice" before "Carl".
TEST(FriendsList, TheReplyReadsIntoTheListOrder) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"+Alice/bob/+Carl", {"+Alice", "+Carl", "bob"}},
        {"+Zed/alice/+bob/Carl", {"+bob", "+Zed", "alice", "Carl"}},
        {"", {}},
        {"\r\n\r\n", {}},
        // No trimming inside: a blank sorts before letters.
        {"+/ Bob//Ann", {" Bob", "Ann"}},
        // Trailing blanks and line ends go, a tab stays.
        {"Ann/Ann\t \r\n", {"Ann", "Ann\t"}},
        // Bytes above 127 sort after ASCII letters, never before them.
        {"\xD0\x90\xD0\xBD\xD0\xBD\xD0\xB0/zoe/Zack", {"Zack", "zoe", "\xD0\x90\xD0\xBD\xD0\xBD\xD0\xB0"}},
        {"Bo/bob/b", {"b", "Bo", "bob"}},
    };
    for (const auto& [reply, expected] : cases) {
        KivaFriendsState friends;
        // Leaves a friend behind, so that every row also shows that a new reply replaces the list
        // instead of adding to it, even when it is empty.
        parseFriendsList(friends, "+Old");
        parseFriendsList(friends, reply);
        EXPECT_EQ(shown(friends), expected) << reply;
    }
}

// Online news finds a friend whatever the case, takes over the new spelling and adds a stranger;
// offline news about a stranger changes nothing. A leading "+" is not part of the name, so "+Zed"
// is stored as "Zed", and a name that is empty without it is ignored.
TEST(FriendsList, TheServersNewsMarksRenamesAndAddsOnlineFriendsOnly) {
    struct Case {
        std::string before;  // as the FL reply gives it
        bool online;
        std::string name;
        std::vector<std::string> after;
    };
    const std::vector<Case> cases = {
        {"alice/Bob", true, "ALICE", {"+ALICE", "Bob"}},
        {"+Bob", false, "bob", {"bob"}},
        {"Bob", false, "Zed", {"Bob"}},
        {"Bob", true, "+Zed", {"+Zed", "Bob"}},
        {"Bob", true, "+", {"Bob"}},
        {"Bob", true, "", {"Bob"}},
    };
    for (const Case& c : cases) {
        KivaFriendsState friends;
        parseFriendsList(friends, c.before);
        if (c.online)
            onFriendOnline(friends, c.name);
        else
            onFriendOffline(friends, c.name);
        EXPECT_EQ(shown(friends), c.after) << c.name;
    }
}

TEST(FriendsList, AddRenamesAKnownFriendAndRemoveTakesEveryCopy) {
    KivaFriendsState friends;
    // Reading a reply does not merge names that differ only in case, so "Ann" and "ann" are two
    // entries until the removal takes both.
    parseFriendsList(friends, "+bob/Ann/ann/Carl");
    addFriend(friends, "BOB");
    addFriend(friends, "");
    addFriend(friends, "Dora");
    // Four names were read, "BOB" only respelled one of them, the empty name was ignored and
    // "Dora" was new: 4 + 1 = 5.
    ASSERT_EQ(friendCount(friends), 5u);
    EXPECT_EQ(friendAt(friends, 0).name, "BOB");
    // Adding a friend who is already known must keep the online mark, as only the server's news
    // may change it.
    EXPECT_TRUE(friendAt(friends, 0).online);
    EXPECT_EQ(friendAt(friends, 3).name, "Carl");
    EXPECT_EQ(friendAt(friends, 4).name, "Dora");
    removeFriend(friends, "ANN");
    EXPECT_EQ(shown(friends), (std::vector<std::string>{"+BOB", "Carl", "Dora"}));
}

// Whatever adds a name, a full list takes no stranger; news of a friend it
// holds still counts.
TEST(FriendsList, AFullListTakesNoNewNameButKeepsItsOwnCurrent) {
    // Forty names more than fit, all online, so the reading itself has to stop at the cap.
    std::string reply;
    for (std::size_t i = 0; i < kFriendsListCap + 40; ++i) reply += "+N" + std::to_string(i) + "/";
    KivaFriendsState full;
    parseFriendsList(full, reply);
    ASSERT_EQ(friendCount(full), kFriendsListCap);
    // The reply's first names are the ones kept.
    EXPECT_EQ(friendAt(full, 0).name, "N0");
    // Names 0 to cap - 1 are kept, so this is the last one that got in.
    const std::string last = "N" + std::to_string(kFriendsListCap - 1);
    struct Case {
        const char* what;
        // The three list functions share this signature, which lets the rows hold them as plain
        // pointers.
        void (*change)(KivaFriendsState&, std::string_view);
        std::string name;
        bool held;
        bool online;
    };
    const std::vector<Case> cases = {
        {"online stranger", onFriendOnline, "Zed", false, false},
        {"added stranger", addFriend, "Zed", false, false},
        {"friend goes offline", onFriendOffline, last, true, false},
        {"friend renamed", addFriend, "n0", true, true},
    };
    for (const Case& c : cases) {
        // Each row works on a copy of the full list, so no change carries over into the next one.
        KivaFriendsState friends = full;
        c.change(friends, c.name);
        const std::vector<KivaFriendEntry> list = listed(friends);
        EXPECT_EQ(list.size(), kFriendsListCap) << c.what;
        // Compares the exact spelling: "n0" is found only if the rename really replaced "N0".
        const auto it =
            std::find_if(list.begin(), list.end(), [&](const KivaFriendEntry& e) { return e.name == c.name; });
        // Stops the test on a mismatch, because the iterator is read below whenever the row
        // expects the name to be held.
        ASSERT_EQ(it != list.end(), c.held) << c.what;
        if (c.held) {
            EXPECT_EQ(it->online, c.online) << c.what;
        }
        // Going offline moves a friend from the online group to the other one, so a change made in
        // place without moving the entry would break the order here.
        EXPECT_TRUE(std::is_sorted(list.begin(), list.end(), compareFriends)) << c.what;
    }
    // Room made by a removal takes the next new name.
    removeFriend(full, "N5");
    // The same call was refused while the list was full; one removal frees one place and it
    // succeeds.
    onFriendOnline(full, "Zed");
    const std::vector<KivaFriendEntry> list = listed(full);
    EXPECT_EQ(list.size(), kFriendsListCap);
    EXPECT_TRUE(std::any_of(list.begin(), list.end(), [](const KivaFriendEntry& e) { return e.name == "Zed"; }));
}

// Names compare folded, byte by byte as unsigned, however long they are:
// only ASCII capitals fold, never the bytes beside them or above 127.
TEST(FriendsList, LongNamesCompareFoldedByteByByte) {
    struct Case {
        std::string a, b;
        int order;  // -1: a first, 0: the same name, 1: b first
    };
    // Folding turns "Z" into "z" (0x7A), which is above "[" (0x5B), so "abcdefghiZ" comes after
    // "abcdefghi["; without folding the order would be the reverse. The strings with \xC1 and \xE1
    // are split because a hex escape would swallow the "bc" after it, and those with a zero byte
    // give their length because a plain literal would end there.
    const std::vector<Case> cases = {
        {"Abcdefghijk", "aBCDEFGHIJK", 0},
        {"ABCDEFGZ", "abcdefgz", 0},
        {"abcdefgh@", "abcdefghA", -1},
        {"ABCDEFGH[", "abcdefghz", -1},
        {"abcdefg@x", "abcdefg`x", -1},
        {"abcdefg[", "ABCDEFGZ", -1},
        {"abcdefgZ", "abcdefg{", -1},
        {"Zbcdefgh", "abcdefgh", 1},
        {"abcdefgh", "ABCDEFGHI", -1},
        {"abcdefghij", "abcdefghiJ", 0},
        {"abcdefghiZ", "abcdefghi[", 1},
        {"abcdefg\xC1", "abcdefg\xE1", -1},
        {"\xC1"
         "bcdefgh",
         "\xE1"
         "bcdefgh",
         -1},
        {"\xD0\x90"
         "bcdefgh",
         "zzzzzzzzz", 1},
        {"\xC1\xC1\xC1\xC1\xC1\xC1\xC1\xC1", "\xE1\xE1\xE1\xE1\xE1\xE1\xE1\xE1", -1},
        // Around the sixteen bytes the list orders by as two numbers.
        {"abcdefghijklmnopQ", "ABCDEFGHIJKLMNOPr", -1},
        {"abcdefghijklmnop", "abcdefghijklmnopa", -1},
        {"abcdefghijklmnopqrsT", "ABCDEFGHIJKLMNOPQRSt", 0},
        {"abcdefghijklmno\x01", "abcdefghijklmno", 1},
        {std::string("ab\0", 3), "ab", 1},
        {std::string("ab\0", 3), "AB", 1},
    };
    for (const Case& c : cases) {
        // Both entries are offline, so the online mark can't decide the order and only the names
        // count.
        const KivaFriendEntry a{c.a, false};
        const KivaFriendEntry b{c.b, false};
        EXPECT_EQ(compareFriends(a, b), c.order < 0) << c.a << " / " << c.b;
        // Asked in both directions: equal names must be less in neither, which std::sort requires
        // of its comparison.
        EXPECT_EQ(compareFriends(b, a), c.order > 0) << c.a << " / " << c.b;
        // Equality must agree with the order. If it didn't, a friend looked up by position could
        // be missed or entered twice.
        EXPECT_EQ(equalsNoCase(c.a, c.b), c.order == 0) << c.a << " / " << c.b;
    }
}

// News one name at a time puts each name in its place among names of every
// case and script, as reading the list whole does.
TEST(FriendsList, NewsPutsEachNameInItsPlace) {
    KivaFriendsState friends;
    // The second character of an event is '0' for online and '1' for offline, and the name starts
    // at the third.
    for (const char* event : {"30bob", "31bob", "30Alice", "30\xD0\x90\xD0\xBD\xD0\xBD\xD0\xB0", "30ALICE", "31ALICE",
                              "30Zed", "30b", "30Bo", "31Bo", "30carl", "30Carla", "30 x", "31 x", "30zed", "30A"}) {
        const std::string_view name = std::string_view(event).substr(2);
        if (event[1] == '0')
            onFriendOnline(friends, name);
        else
            onFriendOffline(friends, name);
    }
    // Each name stands once under its latest spelling: "Alice" became "ALICE" and then went
    // offline, while "Zed" came back as "zed" and is still online.
    const std::vector<std::string> expected = {
        "+A", "+b", "+carl", "+Carla", "+zed", "+\xD0\x90\xD0\xBD\xD0\xBD\xD0\xB0", " x", "ALICE", "Bo", "bob"};
    EXPECT_EQ(shown(friends), expected);
    // The expected texts already carry the "+" mark, so joined with slashes they form a valid
    // reply, and reading it must give the same list.
    std::string reply;
    for (const std::string& name : expected) reply += name + "/";
    KivaFriendsState whole;
    parseFriendsList(whole, reply);
    EXPECT_EQ(shown(whole), expected);
}

// However news, additions and removals interleave, the list holds each
// friend once under its latest spelling, in the order a whole read gives.
TEST(FriendsList, InterleavedChangesKeepEveryFriendInPlace) {
    // Several names fold to the same friend, and others share a long beginning and differ only in
    // the last letter or in length, so a mix-up between neighbours would show.
    const std::vector<std::string> names = {
        "anna",        "ANNA",        "Bob",         "bob",       "b",  "Carl",
        "dora",        "Eve",         "eve",         "Zed",       " x", "\xD0\x90\xD0\xBD\xD0\xBD\xD0\xB0",
        "Friend12345", "FRIEND12345", "friend12346", "friend1234"};
    KivaFriendsState friends;
    parseFriendsList(friends, "+Eve/dora");
    // A simple model kept beside the real list: the key is the folded name, the value the latest
    // spelling and online mark. It starts with the same two friends as the reply above.
    std::map<std::string, KivaFriendEntry> model = {{"eve", {"Eve", true}}, {"dora", {"dora", false}}};
    // Folds ASCII capitals only and leaves the bytes of other scripts alone, as the list does;
    // otherwise the model would merge different names.
    const auto key = [](std::string name) {
        for (char& c : name)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return name;
    };
    // A fixed seed repeats the same 600 steps on every run, and unsigned arithmetic wraps by
    // definition. The name is picked from bit 8 up and the action from bit 20 up, because the
    // lowest bits of such a generator repeat after a few steps.
    std::uint32_t seed = 7;
    for (int step = 0; step < 600; ++step) {
        seed = seed * 1103515245u + 12345u;
        const std::string& name = names[(seed >> 8) % names.size()];
        // Looked up before the change, so each branch knows whether the friend was there already.
        // Inserting into a std::map leaves the iterator valid.
        const auto held = model.find(key(name));
        switch ((seed >> 20) % 4) {
            case 0:
                onFriendOnline(friends, name);
                model[key(name)] = {name, true};
                break;
            case 1:
                onFriendOffline(friends, name);
                // Offline news touches only a friend who is held and never adds one.
                if (held != model.end()) held->second = {name, false};
                break;
            case 2:
                addFriend(friends, name);
                // Here the online mark survives, unlike in the two news branches, which set it;
                // only a new friend starts offline.
                if (held != model.end())
                    held->second.name = name;
                else
                    model[key(name)] = {name, false};
                break;
            default:
                removeFriend(friends, name);
                if (held != model.end()) model.erase(held);
                break;
        }
        std::vector<KivaFriendEntry> expected;
        for (const auto& [folded, entry] : model) expected.push_back(entry);
        // The map is ordered by folded name alone, so it must be sorted again to bring the online
        // friends to the front.
        std::sort(expected.begin(), expected.end(), compareFriends);
        std::vector<std::string> expectedShown;
        for (const KivaFriendEntry& e : expected) expectedShown.push_back((e.online ? "+" : "") + e.name);
        // Stops at the first difference, since later steps would only repeat it; the step and the
        // name tell which change caused it.
        ASSERT_EQ(shown(friends), expectedShown) << "step " << step << ": " << name;
    }
}

// Command 1 adds, 2 deletes, and 0 means the line is neither. The command word is matched without
// regard to case and needs no blank after it. The name is trimmed and gets one capital followed by
// small letters, so "/delfriend \t aLiCe " gives "Alice".
TEST(FriendsList, SlashCommandsAndTheNameRule) {
    struct Case {
        std::string line;
        int command;
        bool valid;
        std::string name;
    };
    const std::vector<Case> cases = {
        {"/ADDFRIEND bob", 1, true, "Bob"},
        {"/addfriendBob", 1, true, "Bob"},
        {"/addfriend", 1, false, ""},
        {"/delfriend \t aLiCe ", 2, true, "Alice"},
        {"/DelFriend abcdefghijk", 2, false, ""},
        {"/addfriend abcdefghij", 1, true, "Abcdefghij"},
        // The limit counts letters as the server keeps them, one byte each:
        // ten Cyrillic letters (twenty UTF-8 bytes) pass, eleven do not.
        {"/addfriend Аннана", 1, true, "Аннана"},
        {"/delfriend Константин", 2, true, "Константин"},
        {"/addfriend Александрин", 1, false, ""},
        // A letter the server's code page lacks would reach it as another name.
        {"/addfriend Zürich", 1, false, ""},
        {"/delfriend Chloë", 2, false, ""},
        {"/addfriend " + std::string(3, '\xCE'), 1, false, ""},  // not UTF-8
        {"/addfriend Ёжик", 1, true, "Ёжик"},
        {"/addfrien", 0, false, ""},
        {"addfriend Bob", 0, false, ""},
        {"/say hi", 0, false, ""},
        {"", 0, false, ""},
    };
    for (const Case& c : cases) {
        const KivaFriendsSlashResult r = parseFriendsSlashCommand(c.line);
        EXPECT_EQ(r.command, c.command) << c.line;
        EXPECT_EQ(r.valid, c.valid) << c.line;
        EXPECT_EQ(r.name, c.name) << c.line;
        // An error comes only with a recognised command whose name is refused. Other lines, such
        // as "/say hi", carry no error of this parser.
        EXPECT_EQ(r.error, c.command != 0 && !c.valid ? kBadName : "") << c.line;
    }
}

// Unlike the friends themselves, candidates keep "Bob" and "bob" apart. They are trimmed first, so
// "Bob " and the later "Bob" are one, and blank names are dropped.
TEST(FriendsList, CandidatesAreKeptOnceInByteOrder) {
    KivaFriendsState friends;
    addFriendNameCandidates(friends, {"bob", "Bob ", "", " \t"}, {"Ann\t", "bob"});
    addFriendNameCandidate(friends, "Bob");
    EXPECT_EQ(friends.nameCandidates, (std::vector<std::string>{"Ann", "Bob", "bob"}));
    // The joined text holds the same names, one to a line, and has to follow each change of the
    // list, the reset included.
    EXPECT_EQ(friends.nameCandidatesText, "Ann\nBob\nbob");
    resetFriendsState(friends);
    EXPECT_TRUE(friends.nameCandidates.empty());
    EXPECT_EQ(friends.nameCandidatesText, "");
}

TEST(FriendsList, TheContextMenuOffersDeleteOnlyOverARowAndTellsTheHandler) {
    KivaFriendsState friends;
    std::vector<std::pair<int, std::string>> told;
    setFriendsContextHandler(friends, [&told](KivaFriendsCtxAction action, std::string_view name) {
        told.emplace_back(static_cast<int>(action), std::string(name));
    });
    // Opened ten pixels from the right edge, so the panel has to be shifted left to stay within
    // the 1600.
    openFriendsContextMenu(friends, 1590.f, 10.f, 1600, 900, false);
    ASSERT_TRUE(friends.contextMenu.open);
    ASSERT_EQ(friends.contextMenu.items.size(), 2u);
    EXPECT_EQ(friends.contextMenu.items[0].label, "Добавить в друзья");
    EXPECT_TRUE(friends.contextMenu.items[0].enabled);
    EXPECT_EQ(friends.contextMenu.items[1].label, "Удалить");
    EXPECT_FALSE(friends.contextMenu.items[1].enabled);
    EXPECT_LE(friends.contextMenu.panelRect.left + friends.contextMenu.panelRect.width, 1600.f);

    KivaUiTransientList list;
    addFriendsContextMenuTransient(friends, list);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].id, "friends.list.context_menu");
    // Deleting without a name must not reach the handler, but the menu still closes.
    runFriendsContextAction(friends, 2);  // no friend under the pointer
    EXPECT_TRUE(told.empty());
    EXPECT_FALSE(friends.contextMenu.open);
    // The function appends to the list, so it is emptied first; a closed menu then adds nothing.
    list.clear();
    addFriendsContextMenuTransient(friends, list);
    EXPECT_TRUE(list.empty());

    // Set by hand here, as the name of the friend whose row the menu is opened over.
    friends.contextName = "Bob";
    openFriendsContextMenu(friends, 10.f, 10.f, 1600, 900, true);
    EXPECT_TRUE(friends.contextMenu.items[1].enabled);
    runFriendsContextAction(friends, 2);
    openFriendsContextMenu(friends, 10.f, 10.f, 1600, 900, true);
    runFriendsContextAction(friends, 1);
    // Deleting passes the friend's name, adding passes an empty one.
    EXPECT_EQ(told, (std::vector<std::pair<int, std::string>>{{2, "Bob"}, {1, ""}}));
    // The handler outlives a reset of the list.
    resetFriendsState(friends);
    openFriendsContextMenu(friends, 10.f, 10.f, 1600, 900, false);
    runFriendsContextAction(friends, 1);
    // Two calls came before the reset and one after it, so the handler is still connected.
    EXPECT_EQ(told.size(), 3u);
}

TEST(FriendsList, FlReadsTheListAndAFailedReplyKeepsIt) {
    WirePeer peer;
    KivaGameSession session;
    ASSERT_EQ(loginToPeer(session, peer), "");
    KivaGame game;
    // Gives no session once the connection is closed. The session is declared before the game, so
    // the captured reference outlives the function that holds it.
    game.appLinks.connectedSession = [&session] { return session.isOpen() ? &session : nullptr; };
    peer.setReply("FL", PeerReply::ofText("+Zed/alice/+bob/Carl\r\n"));
    EXPECT_TRUE(requestFriendsList(game));
    EXPECT_EQ(shown(game.friends), (std::vector<std::string>{"+bob", "+Zed", "alice", "Carl"}));
    // An error reply counts as a failure with or without a text. The four friends must stay, or
    // one bad answer would empty the window.
    for (const char* reply : {"-ERR\r\n", "-ERR no list\r\n"}) {
        peer.setReply("FL", PeerReply::ofText(reply));
        EXPECT_FALSE(requestFriendsList(game)) << reply;
        EXPECT_EQ(friendCount(game.friends), 4u) << reply;
    }
    std::size_t fl = 0;
    for (const std::string& line : peer.lines()) fl += line == "FL\r\n" ? 1 : 0;
    // One good request and two failed ones, each sent exactly once with no retry.
    EXPECT_EQ(fl, 3u);
    session.closeConnection();
    // Without a session the request fails at once, and the list is kept in this case too.
    EXPECT_FALSE(requestFriendsList(game));
    EXPECT_EQ(friendCount(game.friends), 4u);
}

}  // namespace

// Without a height of its own a row is the font size plus 4: 20 gives 24, and an online font of 26
// gives 30. A list_row_height that is set overrides both.
TEST(FriendsList, RowsFollowTheOnlineFontAndTheirGap) {
    KivaUiZoneDefinition zone;
    zone.font_px = 20;
    EXPECT_EQ(friendsListRowHeight(zone), 24.f);
    zone.friends_online.font_px = 26;
    EXPECT_EQ(friendsListRowHeight(zone), 30.f);
    zone.list_row_height = 15;
    EXPECT_EQ(friendsListRowHeight(zone), 15.f);

    // Rows 24 high, 6 apart; ten of them overflow, so the bar strip is kept.
    zone.friends_online.font_px = 0;
    // With both overrides back at zero, the height is 24 again from the zone's font of 20.
    zone.list_row_height = 0;
    zone.friends_row_gap = 6;
    // Covers x from 100 to 300 and y from 50 to 150. Ten rows need 10 x 24 + 9 x 6 = 294 and
    // overflow the 100; two need 54 and fit.
    const sf::FloatRect rect{100, 50, 200, 100};
    struct Case {
        float x, y;
        int rows;
        int row;
    };
    // One step is 24 + 6 = 30. y 55 is 5 into the list, row 0; 76 is 26 in and falls into the gap,
    // so -1; 81 is 31 in, row 1. x 295 lies in the strip kept for the bar, so it hits no row among
    // ten but row 0 among two, where no bar is needed. An empty list has no row to hit.
    for (const Case c : {Case{110, 55, 10, 0}, Case{110, 76, 10, -1}, Case{110, 81, 10, 1}, Case{295, 55, 10, -1},
                         Case{295, 55, 2, 0}, Case{110, 55, 0, -1}})
        EXPECT_EQ(friendsListRowAt(zone, rect, c.x, c.y, 0, c.rows), c.row) << c.x << ',' << c.y << " of " << c.rows;
}

// Chat lines on their way to a loopback game server: the route a line takes,
// the slash rows the features register, the payloads as the server receives
// them, the readings of its replies (spell errors, spell teleports,
// refusals), and offline play.
#include "game/chat/chat_replies.hpp"
#include "game/chat/chat_routing.hpp"
#include "game/chat/chat_state.hpp"
#include "game/admin/admin_slash.hpp"
#include "game/features/friends_slash.hpp"
#include "game/game.hpp"
#include "net/game_session.hpp"
#include "net/wire_reply.hpp"
#include "platform/code_pages.hpp"
#include "support/wire_peer.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tavri::test;

namespace {

// Logs a session in to a local peer that records what it receives, so the tests compare real lines
// on the wire. The peer is declared before the session and is therefore destroyed after it.
class ChatRouting : public ::testing::Test {
protected:
    void SetUp() override {
        // An empty string means the login worked. A failure here is fatal, so the test body does
        // not run without a session.
        ASSERT_EQ(loginToPeer(session, peer), "");
        registerAdminSlashCommands(game.registries.slash);
        registerFriendsSlashCommands(game);
    }
    // The peer keeps each line since it started, login included. A test notes the count before it
    // sends and gets only the later lines. The list is copied first, so both iterators belong to
    // the same vector.
    std::vector<std::string> newLines(std::size_t from) const {
        const auto all = peer.lines();
        return {all.begin() + static_cast<std::ptrdiff_t>(from), all.end()};
    }
    // Gives the same text for both text parameters and uses the rows registered in SetUp. The
    // defaults are no target and tab 0.
    KivaChatSendResult dispatch(const std::string& text, int target = 0, KivaChatTab tab = 0) {
        return dispatchChatLine(&session, game.registries.slash, text, text, target, tab, nullptr);
    }
    WirePeer peer;
    KivaGameSession session;
    KivaGame game;
};

TEST_F(ChatRouting, LinesTakeTheirRoutes) {
    struct Case {
        std::string text;
        int target;
        KivaChatTab tab;
        std::vector<std::string> sent;
    };
    // A positive target is appended as it is, while zero or less becomes "0000". Each name between
    // asterisks gets its own PC line, but an unclosed one makes the line area chat. A slash prefix
    // works in either case, after blanks, and wins over the tab: "/t go" on tab 2 goes to the
    // team, though plain text there goes to the guild. A prefix with no text sends nothing.
    const Case cases[] = {
        {"hello", 1234, 0, {"AChello1234\r\n"}},
        {"hello", 0, 0, {"AChello0000\r\n"}},
        {"hello", -5, 4, {"AChello0000\r\n"}},
        {"*Ann**Bob* hi", 7, 0, {"PC*Ann* hi\r\n", "PC*Bob* hi\r\n"}},
        {"  /G hello", 0, 0, {"GChello\r\n"}},
        {"/t go", 0, 2, {"CGgo\r\n"}},
        {"/g", 0, 0, {}},
        {"plain", 0, 3, {"CGplain\r\n"}},
        {"plain", 0, 2, {"GCplain\r\n"}},
        {"*Ann", 0, 0, {"AC*Ann0000\r\n"}},
    };
    for (const Case& c : cases) {
        const std::size_t before = peer.lines().size();
        const KivaChatSendResult r = dispatch(c.text, c.target, c.tab);
        EXPECT_EQ(newLines(before), c.sent) << c.text;
        EXPECT_EQ(r.ok, !c.sent.empty()) << c.text;
    }
}

// A row answers for the lines that start with its word; the router does what
// the answer asks, before any prefix or tab routing.
TEST_F(ChatRouting, SlashRowsDecideTheLinesTheyClaim) {
    KivaSlashRegistry rows;
    int actions = 0;
    // Makes a row handler that owns copies of its word and answer. The search at position 0 works
    // as a starts-with test, and a default answer means the row does not claim the line.
    auto row = [](std::string word, KivaSlashAnswer answer) {
        return [word, answer](std::string_view line) {
            if (line.rfind(word, 0) != 0) return KivaSlashAnswer{};
            // The captured answer is const inside the lambda, so the claimed flag is set on a
            // copy.
            KivaSlashAnswer claimed = answer;
            claimed.claimed = true;
            return claimed;
        };
    };
    // Claimed but not valid: the router sends nothing and hands the message back as a local error,
    // with or without a session.
    KivaSlashAnswer usage;
    usage.message = "Usage: /x name";
    KivaSlashAnswer command;
    command.valid = true;
    command.command = KivaClientCommand::SS;
    command.payload = "3:40";
    // The text goes out as area chat in place of the typed line and gets the target like any
    // other: "silence Bob 2" with target 7 ends in "27".
    KivaSlashAnswer spoken;
    spoken.valid = true;
    spoken.effect = KivaSlashEffect::areaChat;
    spoken.areaChatText = "silence Bob 2";
    KivaSlashAnswer local;
    local.valid = true;
    local.effect = KivaSlashEffect::localAction;
    // The counter is captured by reference and set to zero before each case. Offline the action is
    // not run, yet the line still counts as handled.
    local.action = [&actions] { ++actions; };
    addSlashRow(rows, "/bad", "test", row("/bad", usage));
    addSlashRow(rows, "/cmd", "test", row("/cmd", command));
    addSlashRow(rows, "/say", "test", row("/say", spoken));
    addSlashRow(rows, "/local", "test", row("/local", local));
    addSlashRow(rows, "/t", "test", row("/tx", local));  // claims only "/tx": "/t" stays team chat

    struct Case {
        std::string text;
        bool online;
        std::vector<std::string> sent;
        bool ok;
        std::string message;
        int actions;
    };
    const Case cases[] = {
        {"/bad", true, {}, false, "Usage: /x name", 0},
        {"/bad", false, {}, false, "Usage: /x name", 0},
        {"/cmd 3/40", true, {"SS3:40\r\n"}, true, "", 0},
        {"/cmd 3/40", false, {}, true, "", 0},
        {"/say Bob 2", true, {"ACsilence Bob 27\r\n"}, true, "", 0},
        {"/local", true, {}, true, "", 1},
        {"/local", false, {}, true, "", 0},
        {"/tx", true, {}, true, "", 1},
        {"/t team", true, {"CGteam\r\n"}, true, "", 0},
        {"/other", true, {"AC/other7\r\n"}, true, "", 0},
    };
    for (const Case& c : cases) {
        const std::size_t before = peer.lines().size();
        actions = 0;
        const KivaChatSendResult r =
            dispatchChatLine(c.online ? &session : nullptr, rows, c.text, c.text, 7, 0, nullptr);
        EXPECT_EQ(newLines(before), c.sent) << c.text;
        EXPECT_EQ(r.ok, c.ok) << c.text;
        // A message and the local error flag must come together, and no other result may set the
        // flag.
        EXPECT_EQ(r.localError, !c.message.empty()) << c.text;
        EXPECT_EQ(r.message, c.message) << c.text;
        EXPECT_EQ(actions, c.actions) << c.text;
    }
    // Lines from outside a composer run no slash rows.
    const std::size_t before = peer.lines().size();
    // This entry point takes no registry, so "/cmd" is plain text for area chat. The trailing
    // "0000" is the missing target, which is why the 40 seems to grow to 400000.
    EXPECT_TRUE(sendSanitizedChatLine(&session, "/cmd 3/40", 0, nullptr).ok);
    EXPECT_EQ(newLines(before), std::vector<std::string>{"AC/cmd 3/400000\r\n"});
}

TEST_F(ChatRouting, PrivateLineCountsAcceptedAndRefusedRecipients) {
    std::string refuse;
    // Returning false leaves the line to the peer's usual replies. Only PC lines are judged, and
    // the ones containing the current refuse text get an error.
    peer.setHandler([&refuse](const std::string& line, PeerReply& out) {
        if (line.rfind("PC", 0) != 0) return false;
        out = PeerReply::ofText(line.find(refuse) != std::string::npos ? "-ERR\r\n" : "OK\r\n");
        return true;
    });
    refuse = "*Bob*";
    KivaChatSendResult r = dispatch("*Ann**Bob* hi");
    // One accepted recipient is enough for success: Ann's line goes through although Bob's is
    // refused.
    EXPECT_TRUE(r.ok);
    EXPECT_FALSE(r.rejected);
    // Each private line contains an asterisk, so now both are refused, and only then is the whole
    // send reported as rejected.
    refuse = "*";
    r = dispatch("*Ann**Bob* hi");
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.rejected);
}

TEST_F(ChatRouting, RussianGoesOutInTheServersCodePage) {
    const std::size_t before = peer.lines().size();
    (void)dispatch("Привет", 3);
    const std::string text = "Привет3";
    // The expected text is converted as a whole, target included. Each Cyrillic letter is one byte
    // in this code page but two in UTF-8, so six letters and the digit make 7 bytes rather than
    // 13.
    EXPECT_EQ(newLines(before), std::vector<std::string>{"AC" + utf8ToCp1251(text.data(), text.size()) + "\r\n"});
}

TEST_F(ChatRouting, SanitizedLinesCarryNothingOutsideTheChatSet) {
    const std::size_t before = peer.lines().size();
    // The length 12 is given because the text holds a zero byte that would otherwise end it.
    // Characters outside the set turn into blanks, runs of them shrink to one and the tail is
    // trimmed. The line break therefore cannot start a second command: "AC" arrives as ordinary
    // text.
    EXPECT_TRUE(sendSanitizedChatLine(&session, std::string("a;b:c\0d\r\nAC\xFF", 12), 0, nullptr).ok);
    EXPECT_TRUE(sendSanitizedChatLine(&session, " /t x:y", 0, nullptr).ok);
    // Nothing is left after the cleaning, so the send fails, and the list below has no line for
    // it.
    EXPECT_FALSE(sendSanitizedChatLine(&session, ";:\t", 0, nullptr).ok);
    // No slash commands and no tab: a friends command is plain area chat.
    EXPECT_TRUE(sendSanitizedChatLine(&session, "/addfriend Bob", 0, nullptr).ok);
    EXPECT_EQ(newLines(before),
              (std::vector<std::string>{"ACa b c d AC0000\r\n", "CGx y\r\n", "AC/addfriend Bob0000\r\n"}));
}

TEST_F(ChatRouting, WithoutASessionNothingIsSentAndAllIsWell) {
    const std::size_t before = peer.lines().size();
    for (const char* text : {"hello", "*Ann* hi", "/g guild", "/t team"})
        EXPECT_TRUE(dispatchChatLine(nullptr, game.registries.slash, text, text, 5, 0, nullptr).ok) << text;
    // A closed session is treated like a missing one: the send succeeds without going out. Empty
    // text fails even offline, so success here still means there was something to say.
    session.closeConnection();
    EXPECT_TRUE(tryAreaChat(&session, "hi", 0, nullptr).ok);
    EXPECT_FALSE(dispatchChatLine(nullptr, game.registries.slash, "", "", 5, 0, nullptr).ok);
    EXPECT_EQ(peer.lines().size(), before);
}

TEST_F(ChatRouting, AreaRepliesBringSpellErrorsAndTeleports) {
    struct Case {
        std::string reply;
        bool ok;
        int spellError;
        bool teleport;
        int x, y, map;
        bool hasMap;
    };
    // A number after OK is a spell error only if it is a known one: 9 and 19 are, 5 is not, and
    // one too large to read counts as plain OK. A teleport needs both colons, as in "10:20:", and
    // the map after them is optional, with hasMap telling a missing map from map 0. An -ERR in the
    // middle of a reply is no refusal.
    const Case cases[] = {
        {"OK", true, 0, false, 0, 0, 0, false},
        {"OK5", true, 0, false, 0, 0, 0, false},
        {"OK9", false, 9, false, 0, 0, 0, false},
        {"ok19x", false, 19, false, 0, 0, 0, false},
        {"OK99999999999999999999", true, 0, false, 0, 0, 0, false},
        {"OK10:20:", true, 0, true, 10, 20, 0, false},
        {"OK10:20:3", true, 0, true, 10, 20, 3, true},
        {"OK-4:20: 7", true, 0, true, -4, 20, 7, true},
        {"OK10:20", true, 0, false, 0, 0, 0, false},
        {"OK:10:20", true, 0, false, 0, 0, 0, false},
        {"OK99999999999:1:", true, 0, false, 0, 0, 0, false},
        {"Hi -ERR there", true, 0, false, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        peer.setReply("AC", PeerReply::ofText(c.reply + "\r\n"));
        const KivaChatSendResult r = tryAreaChat(&session, "words", 0, nullptr);
        EXPECT_EQ(r.ok, c.ok) << c.reply;
        EXPECT_FALSE(r.rejected) << c.reply;
        EXPECT_EQ(r.spellError, c.spellError) << c.reply;
        EXPECT_EQ(r.teleport, c.teleport) << c.reply;
        EXPECT_EQ(r.teleportTileX, c.x) << c.reply;
        EXPECT_EQ(r.teleportTileY, c.y) << c.reply;
        EXPECT_EQ(r.teleportMapId, c.map) << c.reply;
        EXPECT_EQ(r.teleportHasMap, c.hasMap) << c.reply;
    }
    // The three kinds of failure stay apart: a refusal sets rejected, a spell error sets its
    // number, and a lost connection sets transportError. The closing reply comes last, as nothing
    // after it needs the connection.
    peer.setReply("AC", PeerReply::ofText("-ERR\r\n"));
    EXPECT_TRUE(tryAreaChat(&session, "words", 0, nullptr).rejected);
    peer.setReply("AC", PeerReply::of(PeerReply::Kind::Close));
    const KivaChatSendResult lost = tryAreaChat(&session, "words", 0, nullptr);
    EXPECT_TRUE(lost.transportError);
    EXPECT_FALSE(lost.ok);
}

TEST(ChatReplies, SpeakerLines) {
    struct Case {
        std::string body;
        bool ok;
        std::int32_t id;
        std::string text;
    };
    // The first colon splits the line, so later ones stay in the text. The id must be all digits,
    // from 1 to the greatest 32-bit value. Blanks and line breaks before the text are skipped, and
    // a line with nothing after them fails.
    const Case cases[] = {
        {"12:hello", true, 12, "hello"},
        {"12: \t\r\n hi there", true, 12, "hi there"},
        {"2147483647:x", true, 2147483647, "x"},
        {"2147483648:x", false, 0, ""},
        {"99999999999999999999:x", false, 0, ""},
        {"0:x", false, 0, ""},
        {"-1:x", false, 0, ""},
        {":x", false, 0, ""},
        {"1a:x", false, 0, ""},
        {"12: \r\n", false, 0, ""},
        {"12", false, 0, ""},
        {"12:a:b", true, 12, "a:b"},
    };
    for (const Case& c : cases) {
        // The outputs start with leftover values to show that a failed parse overwrites them with
        // 0 and an empty text instead of leaving them as they were.
        std::int32_t id = -7;
        std::string text = "stale";
        EXPECT_EQ(parseSpeakerLine(c.body, id, text), c.ok) << c.body;
        EXPECT_EQ(id, c.id) << c.body;
        EXPECT_EQ(text, c.text) << c.body;
    }
}

TEST(ChatReplies, PrefixesAndSpellErrorTexts) {
    // Blanks around the prefix go too, and a line without a prefix still loses its leading ones.
    // No blank is needed after the prefix: "/tgo" gives "go".
    EXPECT_EQ(stripGuildChatPrefix(" \t/G  hello"), "hello");
    EXPECT_EQ(stripGuildChatPrefix("  hello"), "hello");
    EXPECT_EQ(stripTeamChatPrefix("/tgo"), "go");
    EXPECT_EQ(spellErrorText(9), "Заклинание не работает - здесь запрещена боевая магия");
    // An unknown number gives an empty text, not a general message. This agrees with the reply
    // "OK5", which is read as no error at all.
    EXPECT_EQ(spellErrorText(5), "");
    EXPECT_EQ(spellErrorText(-1), "");
}

}  // namespace

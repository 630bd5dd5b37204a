// The administrator's slash commands as typed into the chat, and the ban
// payload's limit against a loopback game server.
#include "game/admin/admin_requests.hpp"
#include "game/admin/admin_slash.hpp"
#include "net/game_session.hpp"
#include "support/wire_peer.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tavri::test;

namespace {

// The parser is pure text to result, so a table of typed lines covers it without a session. The
// command word matches in any letter case and must end at a blank or the line's end, which is why
// "/banB" gives none.
TEST(AdminSlash, TypedCommands) {
    using C = KivaClientCommand;
    using K = KivaAdminSlashKind;
    struct Case {
        std::string line;
        KivaAdminSlashKind kind;
        C command;
        bool valid;
        std::string payload, chatText, usage;
    };
    // For setstat and addguild only the first slash becomes a colon, so "5/100/7" gives "5:100/7".
    // Silence leaves the payload empty and fills chatText instead. Rows of kind none, invalid rows
    // and silence also carry SS, so command means nothing until kind and valid are checked.
    const std::vector<Case> cases = {
        {"/SetStat 5/100", K::setstat, C::SS, true, "5:100", "", ""},
        {"/setstat 5/100/7", K::setstat, C::SS, true, "5:100/7", "", ""},
        {"/setstat", K::setstat, C::SS, false, "", "", "Usage: /setstat pos/value"},
        {"/setstat   ", K::setstat, C::SS, false, "", "", "Usage: /setstat pos/value"},
        {"/banB", K::none, C::SS, false, "", "", ""},
        {"/ban Bob 3/1+2/spam", K::ban, C::BN, true, "Bob 3/1+2/spam", "", ""},
        {"/unban   Bob  ", K::unban, C::UB, true, "Bob  ", "", ""},
        {"  /shutdown now please", K::shutdown, C::SD, true, "", "", ""},
        {"/shutdown", K::shutdown, C::SD, true, "", "", ""},
        {"/addguild Knights/Arthur", K::addguild, C::AG, true, "Knights:Arthur", "", ""},
        {"/addguild Knights", K::addguild, C::AG, true, "Knights", "", ""},
        {"/addguild", K::addguild, C::AG, false, "", "", "Usage: /addguild guild/leader"},
        {"/silence Bob 24/3+5/spam", K::silence, C::SS, true, "", "silence Bob 24/3+5/spam", ""},
        {"/silence\t", K::silence, C::SS, false, "", "", "Usage: /silence name hours[/rules[/descr]]"},
        {"hello /ban Bob", K::none, C::SS, false, "", "", ""},
        {"", K::none, C::SS, false, "", "", ""},
    };
    for (const Case& c : cases) {
        const KivaAdminSlashResult r = parseAdminSlashCommand(c.line);
        EXPECT_EQ(r.kind, c.kind) << c.line;
        EXPECT_EQ(r.command, c.command) << c.line;
        EXPECT_EQ(r.valid, c.valid) << c.line;
        EXPECT_EQ(r.payload, c.payload) << c.line;
        EXPECT_EQ(r.chatText, c.chatText) << c.line;
        EXPECT_EQ(r.usage, c.usage) << c.line;
    }
}

TEST(AdminSlash, ABanPayloadOfHundredEightyCharactersGoesOutOneMoreDoesNot) {
    WirePeer peer;
    // The peer answers OK by default, so a failed send below comes from the client's own length
    // check.
    peer.setDefaultReply(PeerReply::ofText("OK\r\n"));
    KivaGameSession session;
    ASSERT_EQ(loginToPeer(session, peer), "");
    // "Bob 3/" is 6 characters; a Cyrillic letter counts once.
    const std::string fits = std::string(173, 'x') + "\xD1\x8F";
    // The payload is 6 + 173 + 1 = 180 characters but 181 bytes, so a limit counted in bytes would
    // refuse it.
    const KivaWireReply sent = sendBan(session, "Bob", 3, "", fits);
    EXPECT_TRUE(sent.ok);
    const KivaWireReply refused = sendBan(session, "Bob", 3, "", fits + "y");
    EXPECT_FALSE(refused.ok);
    // A false rejected flag tells this local refusal apart from a server's refusal.
    EXPECT_FALSE(refused.rejected);
    EXPECT_EQ(refused.error, "Ban payload too long");
    std::vector<std::string> bans;
    // Filtering by the BN prefix keeps other session traffic out of the count.
    for (const std::string& line : peer.lines())
        if (line.rfind("BN", 0) == 0) bans.push_back(line);
    // Exactly one line proves the longer ban never reached the wire, and the assert guards
    // bans[0].
    ASSERT_EQ(bans.size(), 1u);
    EXPECT_EQ(bans[0], "BNBob 3/" + fits + "\r\n");
    // Empty rules drop their slash too, giving "3/spam" and not "3//spam".
    EXPECT_EQ(buildBanPayload("Bob", 3, "", "spam"), "Bob 3/spam");
    EXPECT_EQ(silenceChatText("Bob", 24, "3+5", "spam"), "silence Bob 24/3+5/spam");
}

}  // namespace

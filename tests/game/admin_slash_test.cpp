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

TEST(AdminSlash, TypedCommands) {
    using C = KivaClientCommand;
    struct Case {
        std::string line;
        int kind;
        C command;
        bool valid;
        std::string payload, chatText, usage;
    };
    const std::vector<Case> cases = {
        {"/SetStat 5/100", 1, C::SS, true, "5:100", "", ""},
        {"/setstat 5/100/7", 1, C::SS, true, "5:100/7", "", ""},
        {"/setstat", 1, C::SS, false, "", "", "Usage: /setstat pos/value"},
        {"/setstat   ", 1, C::SS, false, "", "", "Usage: /setstat pos/value"},
        {"/banB", 0, C::SS, false, "", "", ""},
        {"/ban Bob 3/1+2/spam", 2, C::BN, true, "Bob 3/1+2/spam", "", ""},
        {"/unban   Bob  ", 3, C::UB, true, "Bob  ", "", ""},
        {"  /shutdown now please", 4, C::SD, true, "", "", ""},
        {"/shutdown", 4, C::SD, true, "", "", ""},
        {"/addguild Knights/Arthur", 5, C::AG, true, "Knights:Arthur", "", ""},
        {"/addguild Knights", 5, C::AG, true, "Knights", "", ""},
        {"/addguild", 5, C::AG, false, "", "", "Usage: /addguild guild/leader"},
        {"/silence Bob 24/3+5/spam", 6, C::SS, true, "", "silence Bob 24/3+5/spam", ""},
        {"/silence\t", 6, C::SS, false, "", "", "Usage: /silence name hours[/rules[/descr]]"},
        {"hello /ban Bob", 0, C::SS, false, "", "", ""},
        {"", 0, C::SS, false, "", "", ""},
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
    peer.setDefaultReply(PeerReply::ofText("OK\r\n"));
    KivaGameSession session;
    ASSERT_EQ(loginToPeer(session, peer), "");
    // "Bob 3/" is 6 characters; a Cyrillic letter counts once.
    const std::string fits = std::string(173, 'x') + "\xD1\x8F";
    const KivaWireReply sent = sendBan(session, "Bob", 3, "", fits);
    EXPECT_TRUE(sent.ok);
    const KivaWireReply refused = sendBan(session, "Bob", 3, "", fits + "y");
    EXPECT_FALSE(refused.ok);
    EXPECT_FALSE(refused.rejected);
    EXPECT_EQ(refused.error, "Ban payload too long");
    std::vector<std::string> bans;
    for (const std::string& line : peer.lines())
        if (line.rfind("BN", 0) == 0) bans.push_back(line);
    ASSERT_EQ(bans.size(), 1u);
    EXPECT_EQ(bans[0], "BNBob 3/" + fits + "\r\n");
    EXPECT_EQ(buildBanPayload("Bob", 3, "", "spam"), "Bob 3/spam");
    EXPECT_EQ(silenceChatText("Bob", 24, "3+5", "spam"), "silence Bob 24/3+5/spam");
}

}  // namespace

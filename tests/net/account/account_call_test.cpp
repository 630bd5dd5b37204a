/*
 * Asks a local peer for an account's characters over HTTP and compares the returned text and the
 * parsed list with what the peer was told to answer. An empty string means success, other text is
 * the message for the user, and the characters come back through the out parameter. The port is
 * fixed, so a peer has to be gone before another one can listen, which is why some peers live in
 * inner scopes. The last test also runs a game login, so that both users of the password write to
 * the same log.
 */
#include "base/settings.hpp"
#include "base/startup_log.hpp"
#include "net/account_call.hpp"
#include "net/login.hpp"
#include "platform/atomic_file.hpp"
#include "platform/tcp_socket.hpp"
#include "support/account_peer.hpp"
#include "support/temp_dir.hpp"
#include "support/wire_peer.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// These tests bind 127.0.0.1:80; CTest runs them one at a time.

namespace {

using tavri::test::AccountPeer;
using tavri::test::AccountPeerResponse;

// Passes true for the third argument, which selects the "/getaccountchars2" path with "new=ya" in
// the query.
std::string call(std::vector<KivaAccountCharacter>& out, int timeoutMs = 3000, const std::string& name = "acc",
                 const std::string& password = "pw") {
    return fetchAccountCharacters(name, password, true, out, {"127.0.0.1", kAccountServicePort, timeoutMs});
}

TEST(AccountCall, RequestCarriesEncodedCredentialsAndTheUserAgent) {
    AccountPeer peer;
    ASSERT_TRUE(peer.listening());
    std::vector<KivaAccountCharacter> out;
    // Each UTF-8 byte is escaped by itself, so the first letter becomes %D0%98. A blank must
    // become %20, and "&" and "+" must become %26 and %2B, or they would split the query or be
    // read back as a blank.
    const std::string name = "Ива н&+";  // Cyrillic, blank, "&" and "+"
    ASSERT_EQ(call(out, 3000, name, "p w-._~"), "");
    ASSERT_EQ(peer.requests().size(), 1u);
    const std::string head = peer.requests()[0];
    EXPECT_EQ(head.substr(0, head.find("\r\n")),
              "GET /getaccountchars2?AccName=%D0%98%D0%B2%D0%B0%20%D0%BD%26%2B&AccPassword=p%20w-._~&new=ya HTTP/1.1");
    EXPECT_NE(head.find("User-Agent: TavriClientDemo/1.0\r\n"), std::string::npos);
    EXPECT_EQ(tavri::test::queryValue(head, "AccName"), name);
    EXPECT_EQ(std::string(accountCharsPath(false)), "/getaccountchars");
    // The default entry asks the configured host.
    setAccountHost("127.0.0.1");
    EXPECT_EQ(fetchAccountCharacters("acc", "pw", true, out), "");
}

// An empty error stands for a call that succeeds; names lists the characters expected to be kept,
// in the order of the body.
struct BodyCase {
    AccountPeerResponse response;
    std::string error;
    std::vector<std::string> names;
};

TEST(AccountCall, BodiesStatusesAndBrokenAnswers) {
    auto ok = [](std::string body) {
        AccountPeerResponse r;
        r.body = std::move(body);
        return r;
    };
    // The body is a good one, as in the truncated case below, so the error can only come from the
    // status or from the cut transfer.
    AccountPeerResponse notFound = ok("-OKHero#h#i#1");
    notFound.status = 404;
    AccountPeerResponse truncated = ok("-OKHero#h#i#1");
    truncated.truncate = true;
    AccountPeerResponse chunked = ok("-OKHero#127.0.0.1#Lv 5#4000");
    chunked.chunked = true;
    // A character is four fields split by "#": name, host, info and port. In the row with NoPort
    // the groups are NoPort with port 0, Ok with port 7, one with an empty name and NoHost with an
    // empty host, so only Ok is kept and a bad group does not end the list.
    const std::vector<BodyCase> cases = {
        {ok("-OK"), "", {}},
        {ok("-OK\r\n  "), "", {}},
        {ok("-OKHero#127.0.0.1#Lv 5#4000#Mage#10.0.0.2#x#4001#\r\n"), "", {"Hero", "Mage"}},
        {ok("-OKHero#127.0.0.1#Lv 5#4000#Half#h#i"), "", {"Hero"}},  // incomplete last group
        {ok("-OKNoPort#h#i#0#Ok#h#i#7##h#i#7#NoHost##i#7"), "", {"Ok"}},
        {ok("-ERR: No such account"), "No such account", {}},
        {ok("-ERR: \xCD\xE5\xF2 \xF2\xE0\xEA\xEE\xE3\xEE"), "Нет такого", {}},  // Windows-1251
        {ok("-ERR: "), "Server error", {}},
        {ok("Hello"), "Unexpected server response", {}},
        {notFound, "HTTP error 404", {}},
        {truncated, "HTTP request failed", {}},
        {chunked, "", {"Hero"}},
    };
    AccountPeer peer;
    ASSERT_TRUE(peer.listening());
    for (const auto& c : cases) {
        peer.setResponse(c.response);
        // The list starts with three blank entries. They must be gone after failures too, because
        // the names are compared in every case.
        std::vector<KivaAccountCharacter> out(3);
        EXPECT_EQ(call(out), c.error) << c.response.body;
        std::vector<std::string> names;
        for (const auto& ch : out) names.push_back(ch.name);
        EXPECT_EQ(names, c.names) << c.response.body;
    }
    peer.setResponse(ok("-OKHero#127.0.0.1#Lv 5#4000"));
    std::vector<KivaAccountCharacter> out;
    ASSERT_EQ(call(out), "");
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].host, "127.0.0.1");
    EXPECT_EQ(out[0].info, "Lv 5");
    EXPECT_EQ(out[0].port, 4000);
}

TEST(AccountCall, StalledOrMissingServiceFailsInTime) {
    std::vector<KivaAccountCharacter> out;
    {
        // The answer stalls, so the 300 ms limit has to end the call; the 2000 ms bound leaves
        // room for a slow machine.
        AccountPeer peer;
        ASSERT_TRUE(peer.listening());
        AccountPeerResponse stall;
        stall.stall = true;
        peer.setResponse(stall);
        const auto start = steadyMs();
        EXPECT_EQ(call(out, 300), "HTTP request failed");
        EXPECT_LT(steadyMs() - start, 2000);
    }
    {
        // A service that answers in full but keeps the connection open.
        AccountPeer peer;
        ASSERT_TRUE(peer.listening());
        AccountPeerResponse held;
        held.body = "-OKHero#h#i#5";
        held.keepOpen = true;
        peer.setResponse(held);
        const auto start = steadyMs();
        EXPECT_EQ(call(out, 3000), "");
        EXPECT_EQ(out.size(), 1u);
        // Finishing well under the 3000 ms limit shows that the end of the body is recognised
        // without waiting for the peer to close.
        EXPECT_LT(steadyMs() - start, 1000);
    }
    EXPECT_EQ(call(out, 300), "HTTP request failed");  // nothing listens any more
}

TEST(AccountCall, PasswordsReachNoLog) {
    tavri::test::TempDir dir;
    const auto logPath = dir.path() / "startup.log";
    setStartupLogPathForTesting(logPath);
    setLogStartupDiag(true);
    // Letters, digits and "-" pass through URL encoding unchanged, so a logged request line would
    // show this password literally and the search at the end would find it.
    const std::string password = "Zq9-unique-secret";

    AccountPeer account;
    ASSERT_TRUE(account.listening());
    account.setAccount("acc", password, "Hero#127.0.0.1#demo#4000");
    std::vector<KivaAccountCharacter> out;
    ASSERT_EQ(call(out, 3000, "acc", password), "");
    ASSERT_EQ(out.size(), 1u);
    // The wrong password contains the right one, so the same search covers the refused call as
    // well.
    EXPECT_EQ(call(out, 3000, "acc", "bad" + password), "Wrong password");

    tavri::test::WirePeerAccount wire;
    wire.password = password;
    tavri::test::WirePeer game(wire);
    KivaGameSession session;
    KivaLoginFields fields;
    ASSERT_EQ(session.connectAndLogin("127.0.0.1", game.port(), "Hero", password, fields, 0), "");

    std::string text;
    ASSERT_TRUE(readFileToString(logPath, text));
    // The expected lines prove that logging was on and reached this file; without them an empty
    // log would pass the password check.
    EXPECT_NE(text.find("[http] getaccountchars begin api=/getaccountchars2"), std::string::npos) << text;
    EXPECT_NE(text.find("[login] credentials_sent"), std::string::npos);
    EXPECT_EQ(text.find(password), std::string::npos) << text;
}

}  // namespace

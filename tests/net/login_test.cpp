/*
 * Runs whole logins against a scripted peer and compares the returned text, the state of the
 * session and the parsed fields. The peer is given its version line, key and login reply before it
 * starts, and the login meets them in that order, so each table changes one step and lets the
 * earlier ones succeed. An empty result goes with an open session; an error goes with a closed
 * one. The connection tests use bare listeners instead, to fail before a server has said anything.
 */
#include "base/settings.hpp"
#include "base/startup_log.hpp"
#include "net/login.hpp"
#include "platform/atomic_file.hpp"
#include "platform/tcp_socket.hpp"
#include "support/loopback_listener.hpp"
#include "support/temp_dir.hpp"
#include "support/wire_peer.hpp"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

using tavri::test::WirePeer;
using tavri::test::WirePeerAccount;

std::string login(const WirePeer& peer, KivaLoginFields& fields, KivaGameSession& session,
                  const std::string& password = "secret") {
    // Set on every call, so that a test that reuses its session keeps the same two-second limit
    // for replies.
    session.replyTimeoutMs = 2000;
    return session.connectAndLogin("127.0.0.1", peer.port(), "Hero", password, fields, 0);
}

TEST(Login, SucceedsAndSendsTheThreeLines) {
    WirePeer peer;
    KivaGameSession session;
    KivaLoginFields fields;
    ASSERT_EQ(login(peer, fields, session), "");
    EXPECT_TRUE(session.isOpen());
    EXPECT_EQ(session.sessionKey(), peer.sessionKey());
    EXPECT_EQ(fields.tileX, 86);
    EXPECT_EQ(fields.tileY, 63);
    EXPECT_EQ(fields.mapId, 50);
    EXPECT_EQ(fields.playerId, 1001);
    // The name goes out with a "Y" in front, then the password, then "R", each as a line of its
    // own ending in CR LF.
    EXPECT_EQ(peer.loginLines(), (std::vector<std::string>{"YHero\r\n", "secret\r\n", "R\r\n"}));
    EXPECT_TRUE(peer.frameErrors().empty());
}

struct VersionCase {
    std::string line;
    std::string error;
};

TEST(Login, VersionLine) {
    // The limit lies between 99999999, which is accepted, and 100000000, which is too new for this
    // client. Twenty nines do not fit in 64 bits and must still count as too large and not wrap to
    // a small number. Text without a number passes, and a blank line is taken as a server that is
    // not active.
    const std::vector<VersionCase> cases = {
        {"\r\n", "ERROR:Server running but not active , maybe your IP banned..."},
        {"99999999\r\n", ""},
        {"100000000\r\n", "ERROR:Client version too OLD!!"},
        {"99999999999999999999\r\n", "ERROR:Client version too OLD!!"},
        {"banana\r\n", ""},
    };
    for (const auto& c : cases) {
        WirePeerAccount account;
        account.versionLine = c.line;
        WirePeer peer(account);
        KivaGameSession session;
        KivaLoginFields fields;
        EXPECT_EQ(login(peer, fields, session), c.error) << c.line;
        EXPECT_EQ(session.isOpen(), c.error.empty());
    }
}

struct ReplyCase {
    std::string keyPlain;
    std::string reply;
    std::string error;
    bool flag1, flag2, flag3;
};

TEST(Login, KeyAndReplyOutcomes) {
    // The explicit size makes a key of exactly four bytes without the terminator; the first row
    // below is one byte short.
    const std::string key("\x01\x02\x03\x04", 4);
    // A short or zero key ends the login at the handshake, so those rows need no reply. After
    // "-ERR" a number is put into "Login error N", nothing at all counts as 0, and other text is
    // shown as it is. The three flags are optional fields after the sixth: the ending 1:0:1 sets
    // the first and third, and a reply of six fields leaves all false. A reply whose first three
    // fields are all zero is refused.
    const std::vector<ReplyCase> cases = {
        {std::string("\x01\x02\x03", 3), "", "ERROR: XOR handshake failed", false, false, false},
        {std::string(4, '\0'), "", "ERROR: XOR handshake returned zero key", false, false, false},
        {key, "-ERR\r\n", "Login error 0", false, false, false},
        {key, "-ERR7\r\n", "Login error 7", false, false, false},
        {key, "-ERRBanned until May\r\n", "Banned until May", false, false, false},
        {key, "-ERR\xC7\xE0\xE1\xE0\xED\xE5\xED\r\n", "Забанен", false, false, false},  // Windows-1251
        {key, "10:20:3:1001:150:0\r\n", "", false, false, false},
        {key, "10:20:3:1001:150:0:1:0:1\r\n", "", true, false, true},
        {key, "0:0:0:1001:150:0\r\n", "ERROR: unexpected login payload", false, false, false},
        {key, "\r\n", "ERROR: login response failed", false, false, false},
    };
    for (const auto& c : cases) {
        WirePeerAccount account;
        account.keyPlain = c.keyPlain;
        account.loginReply = c.reply;
        WirePeer peer(account);
        KivaGameSession session;
        KivaLoginFields fields;
        EXPECT_EQ(login(peer, fields, session), c.error) << c.reply;
        EXPECT_EQ(session.isOpen(), c.error.empty()) << c.reply;
        // The key has to be dropped even where the handshake succeeded and only the later reply
        // refused the login.
        if (!c.error.empty()) {
            EXPECT_EQ(session.sessionKey(), 0u);
        }
        EXPECT_EQ(fields.flag1, c.flag1) << c.reply;
        EXPECT_EQ(fields.flag2, c.flag2) << c.reply;
        EXPECT_EQ(fields.flag3, c.flag3) << c.reply;
        EXPECT_TRUE(peer.frameErrors().empty());
    }
}

TEST(Login, ConnectionFailures) {
    KivaGameSession session;
    KivaLoginFields fields;
    // The top-level name "invalid" is reserved and does not resolve, so the failure comes from the
    // lookup and not from the connect.
    EXPECT_EQ(session.connectAndLogin("no-such-host.invalid", 4000, "Hero", "pw", fields, 0),
              "ERROR: Can't resolve remote host ip");
    // A port nobody listens on.
    int listener = -1, port = 0;
    ASSERT_TRUE(tcpListenLoopback(0, listener, port));
    // Opening and closing a listener yields a port number that was free a moment ago. Connecting
    // there is refused, and the text must be the same with a last argument of 0 and of 300.
    tcpClose(listener);
    EXPECT_EQ(session.connectAndLogin("127.0.0.1", port, "Hero", "pw", fields, 0),
              "ERROR: Can't connect to remote host");
    EXPECT_EQ(session.connectAndLogin("127.0.0.1", port, "Hero", "pw", fields, 300),
              "ERROR: Can't connect to remote host");
    EXPECT_FALSE(session.isOpen());
}

TEST(Login, ConnectTimeOutBoundsAnUnansweredConnect) {
    // A listener whose accept queue is full drops further connection
    // attempts, so the connect stays unanswered.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    // The port is left at 0, so the system picks a free one, and getsockname reads it back after
    // the bind.
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(::listen(fd, 0), 0);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    const int port = ntohs(addr.sin_port);
    std::vector<int> fillers;
    // Connections that succeed are kept open to hold their places in the queue. Each attempt gives
    // up after 200 ms, so filling the queue takes less than a second or so even when the later
    // ones go unanswered.
    for (int i = 0; i < 4; ++i) {
        int c = -1;
        if (tcpConnect("127.0.0.1", port, 200, c) == TcpConnectStatus::Connected) fillers.push_back(c);
    }
    KivaGameSession session;
    KivaLoginFields fields;
    const auto start = steadyMs();
    EXPECT_EQ(session.connectAndLogin("127.0.0.1", port, "Hero", "pw", fields, 300),
              "ERROR: Can't connect to remote host");
    const auto took = steadyMs() - start;
    // The lower bound shows that the connect really went unanswered and was not refused at once;
    // it is 10 ms short of 300 for clock rounding.
    EXPECT_GE(took, 290);
    EXPECT_LT(took, 2000);
    for (int c : fillers) tcpClose(c);
    ::close(fd);
}

TEST(Login, SilentServerTimesOut) {
    int listener = -1, port = 0;
    ASSERT_TRUE(tcpListenLoopback(0, listener, port));  // accepts in the backlog, never speaks
    KivaGameSession session;
    // The system completes the connection by itself, so it is the wait for the version line that
    // runs out, and the user sees the same text as for a blank version line.
    session.replyTimeoutMs = 200;
    KivaLoginFields fields;
    EXPECT_EQ(session.connectAndLogin("127.0.0.1", port, "Hero", "pw", fields, 0),
              "ERROR:Server running but not active , maybe your IP banned...");
    EXPECT_FALSE(session.isOpen());
    tcpClose(listener);
}

TEST(Login, PasswordNeverReachesTheLog) {
    tavri::test::TempDir dir;
    const auto logPath = dir.path() / "startup.log";
    setStartupLogPathForTesting(logPath);
    setLogStartupDiag(true);
    const std::string password = "Pa55-word-XYZ";
    WirePeerAccount account;
    account.password = password;
    WirePeer peer(account);
    KivaGameSession session;
    KivaLoginFields fields;
    ASSERT_EQ(login(peer, fields, session, password), "");
    // Closed by hand so that the second login starts from a closed session; it goes to the same
    // peer.
    session.closeConnection();
    // The wrong password contains the right one, so a single search of the log covers both logins.
    ASSERT_NE(login(peer, fields, session, "wrong-" + password), "");
    std::string text;
    ASSERT_TRUE(readFileToString(logPath, text));
    // These lines show that the log was being written; the check for the missing password would
    // mean nothing on an empty file.
    EXPECT_NE(text.find("[login] credentials_sent (password not logged)"), std::string::npos) << text;
    EXPECT_NE(text.find("[login] OK mapId=50 tile=(86,63) playerId=1001"), std::string::npos);
    EXPECT_EQ(text.find(password), std::string::npos);
}

}  // namespace

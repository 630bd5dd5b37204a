// The hand-run tools as a newcomer meets them: tavri_peer started the way the
// README starts it (on free ports), a client that walks against it, the
// tools' --help, a taken port, the client without a display, and the demo
// root's own interface profile.
#include "app/application.hpp"
#include "app/sign_in.hpp"
#include "app/walking.hpp"
#include "app/world_replies.hpp"
#include "base/settings.hpp"
#include "game/spells/spell_catalog.hpp"
#include "net/game_session.hpp"
#include "platform/tcp_socket.hpp"
#include "support/loopback_listener.hpp"
#include "demo/demo_registry.hpp"
#include "support/cwd_guard.hpp"
#include "support/demo_root.hpp"
#include "support/scenario_peer.hpp"
#include "net/wire_reply.hpp"
#include "platform/code_pages.hpp"

#include "app_script.hpp"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using namespace tavri::test;

namespace {

struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

std::string readAll(int fd) {
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
}

// Runs a tool to its end; `unsetDisplay` runs it as on a machine without X.
ToolRun runTool(const std::vector<std::string>& args, bool unsetDisplay = false) {
    int out[2], err[2];
    EXPECT_EQ(::pipe(out), 0);
    EXPECT_EQ(::pipe(err), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], 1);
        ::dup2(err[1], 2);
        ::close(out[0]);
        ::close(err[0]);
        if (unsetDisplay) ::unsetenv("DISPLAY");
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    ToolRun run;
    std::thread errReader([&] { run.err = readAll(err[0]); });
    run.out = readAll(out[0]);
    errReader.join();
    ::close(out[0]);
    ::close(err[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

// tavri_peer left running until the test ends; ports read from its first line.
struct RunningPeer {
    pid_t pid = -1;
    int accountPort = 0;
    int gamePort = 0;

    RunningPeer() {
        int out[2];
        if (::pipe(out) != 0) return;
        pid = ::fork();
        if (pid == 0) {
            ::dup2(out[1], 1);
            ::close(out[0]);
            ::execl(TAVRI_PEER_PATH, TAVRI_PEER_PATH, "--game-port", "0", "--account-port", "0", nullptr);
            ::_exit(127);
        }
        ::close(out[1]);
        std::string line;
        char c = 0;
        while (::read(out[0], &c, 1) == 1 && c != '\n') line.push_back(c);
        ::close(out[0]);
        std::sscanf(line.c_str(), "account service on 127.0.0.1:%d, game server on 127.0.0.1:%d", &accountPort,
                    &gamePort);
    }
    ~RunningPeer() {
        if (pid <= 0) return;
        ::kill(pid, SIGTERM);
        int status = 0;
        ::waitpid(pid, &status, 0);
    }
};

TEST(PeerTool, AClientSignedInToTheReadmePeerWalksWithoutReconnecting) {
    RunningPeer peer;
    ASSERT_GT(peer.gamePort, 0);
    ASSERT_GT(peer.accountPort, 0);
    std::unique_ptr<TempDir> root = makeDemoRoot();
    resetSettingsToDefaults();
    auto app = std::make_unique<KivaApplication>();
    app->dataRoot = root->path();
    app->connection.session = std::make_unique<KivaGameSession>();
    ASSERT_EQ(
        app->connection.session->connectAndLogin("127.0.0.1", peer.gamePort, "Hero", "demo", app->world.loginFields, 0),
        "");
    app->signIn.selectedCharacter.name = "Hero";
    app->signIn.characterName = "Hero";
    ASSERT_EQ(app->world.loginFields.tileX, 86);
    // Hero knows the demo catalog's five spells, so the spellbook has rows.
    KivaKnownSpellList known;
    ASSERT_TRUE(requestKnownSpells(*app->connection.session, known));
    ASSERT_EQ(known.spells.size(), 5u);
    EXPECT_EQ(known.spells[0].words, "ignis");
    EXPECT_EQ(known.spells[0].description, "Огненная стрела");
    EXPECT_EQ(known.spells[4].words, "lux");
    ASSERT_TRUE(applyOnlineSessionAfterLogin(*app));

    // Three steps north, away from the wolf.
    KivaLocalWalkState& w = app->world.walk;
    w.walkToX = 86;
    w.walkToY = 60;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < end && !(w.tileY == 60 && !w.moving)) {
        pollWorldReply(*app);
        stepWorld(*app, 1.f / 23.f);
        ASSERT_EQ(app->connection.reconnect.attemptNumber, 0) << app->notice;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(w.tileX, 86);
    EXPECT_EQ(w.tileY, 60);
    EXPECT_EQ(w.serverTileY, 60);
    EXPECT_TRUE(isConnected(app->connection));
    // The world polls that follow keep the player where the steps took him.
    for (int i = 0; i < 40; ++i) {
        app->world.worldPollClock.restart();
        app->world.worldPollClock.skew = 1.0f;
        pollWorldReply(*app);
        stepWorld(*app, 1.f / 23.f);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(w.tileY, 60);
    EXPECT_EQ(app->connection.reconnect.attemptNumber, 0);
    stopSessionAndJobs(*app);
    resetSettingsToDefaults();
}

TEST(PeerTool, HelpPrintsUsage) {
    struct Case {
        const char* tool;
        const char* expect;
    };
    for (const Case& c : {Case{TAVRI_PEER_PATH, "Usage: tavri_peer"}, Case{TAVRI_CLIENT_PATH, "Usage: tavri_client"}}) {
        const ToolRun run = runTool({c.tool, "--help"}, true);
        EXPECT_EQ(run.status, 0) << c.tool;
        EXPECT_NE(run.out.find(c.expect), std::string::npos) << run.out;
    }
}

TEST(PeerTool, APortInUseIsToldApartFromOneThatNeedsRoot) {
    TcpSocket held = kInvalidTcpSocket;
    int port = 0;
    ASSERT_TRUE(tcpListenLoopback(0, held, port));
    for (const char* option : {"--game-port", "--account-port"}) {
        const std::string other = std::string(option) == "--game-port" ? "--account-port" : "--game-port";
        const ToolRun run = runTool({TAVRI_PEER_PATH, option, std::to_string(port), other, "0"});
        EXPECT_EQ(run.status, 1) << option;
        EXPECT_NE(run.err.find("port " + std::to_string(port) + " is in use"), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("root"), std::string::npos) << run.err;
    }
    tcpClose(held);
}

// Options are options: neither asking for help nor a mistyped option writes a
// demo root into a folder named after it.
TEST(PeerTool, TheDemoGeneratorTakesNoOptionForAFolder) {
    TempDir dir;
    CwdGuard cwd;
    std::filesystem::current_path(dir.path());
    const ToolRun help = runTool({TAVRI_DEMO_DATA_PATH, "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("usage: tavri_demo_data <folder>"), std::string::npos) << help.out;
    const ToolRun wrong = runTool({TAVRI_DEMO_DATA_PATH, "--root"});
    EXPECT_EQ(wrong.status, 2);
    EXPECT_NE(wrong.err.find("unknown option --root"), std::string::npos) << wrong.err;
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// Started outside a data root, the client says where one is.
TEST(PeerTool, TheClientOutsideADataRootPointsToTheDemoRoot) {
    TempDir dir;
    CwdGuard cwd;
    std::filesystem::current_path(dir.path());
    const ToolRun run = runTool({TAVRI_CLIENT_PATH});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("build/demo_root"), std::string::npos) << run.err;
}

TEST(PeerTool, TheClientWithoutADisplayExitsOneWithAClearError) {
    const ToolRun run = runTool({TAVRI_CLIENT_PATH}, true);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("no X display"), std::string::npos) << run.err;
}

TEST(PeerTool, TheGeneratedDemoRootStartsWithItsOwnProfileAndItsWindows) {
    std::unique_ptr<TempDir> root = makeDemoRoot();
    std::string error;
    ASSERT_TRUE(tavri::demo::writeDemoInterfaceSelection(root->path(), error)) << error;
    CwdGuard cwd;
    std::filesystem::current_path(root->path());
    resetSettingsToDefaults();
    std::string profile;
    std::vector<std::string> windows;
    const int status = runAppScript({[&](KivaApplication& app) {
                                        profile = app.runtime.profileName;
                                        for (const KivaUiWindowDefinition& w : app.runtime.profile.windows)
                                            windows.push_back(w.system_name);
                                        return true;
                                    }},
                                    50);
    resetSettingsToDefaults();
    EXPECT_EQ(status, 0);
    EXPECT_EQ(profile, "demo");
    for (const char* name : {"chat", "bag", "trade_own", "trade_other", "npc_talk", "stack_split", "side_panel"})
        EXPECT_NE(std::find(windows.begin(), windows.end(), name), windows.end()) << name;
}

std::filesystem::path writeScenario(const TempDir& dir, const std::string& text) {
    const std::filesystem::path file = dir.path() / "scenario.txt";
    std::ofstream(file, std::ios::binary) << text;
    return file;
}

// A line of a scenario that is no statement is told with the file and its
// line, by the loader and by the peer, which then does not start.
TEST(PeerTool, AScenarioLineThatIsNoStatementIsToldWithItsLine) {
    struct Case {
        const char* text;
        const char* where;
        const char* why;
    };
    const Case cases[] = {
        {"# fine\nreply ST 1:2\nwalk 1 2\n", ":3:", "unknown statement \"walk\""},
        {"start 1 2 x 4\n", ":1:", "start needs"},
        {"bag 30 7:78:1\n", ":1:", "a slot of it"},
        {"poll 0 42\n", ":1:", "poll needs"},
        {"after GI world P1 \\\n", ":1:", "ends inside a statement"},
        {"after GI # note\n", ":1:", "after needs"},
        {"wait FL 1 0 30Аня\n", ":1:", "wait needs"},
        {"wait FL 4 30Аня\n", ":1:", "wait needs"},
        {"showcase\n", ":1:", "showcase needs"},
    };
    TempDir dir;
    for (const Case& c : cases) {
        const std::filesystem::path file = writeScenario(dir, c.text);
        PeerScenario scenario;
        std::string error;
        EXPECT_FALSE(loadPeerScenario(file, scenario, error)) << c.text;
        EXPECT_NE(error.find(file.string() + c.where), std::string::npos) << error;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
        const ToolRun run = runTool({TAVRI_PEER_PATH, "--scenario", file.string(), "--game-port", "0"});
        EXPECT_EQ(run.status, 2) << c.text;
        EXPECT_NE(run.err.find(c.why), std::string::npos) << run.err;
    }
}

// A game session signed in to a scenario peer as Hero; `ask` gives the reply
// to a request that must not fail, `refused` whether the peer refused one.
class PeerSession {
public:
    explicit PeerSession(const ScenarioPeer& peer) {
        KivaLoginFields fields;
        EXPECT_EQ(session_.connectAndLogin("127.0.0.1", peer.port(), "Hero", "demo", fields, 0), "");
    }
    ~PeerSession() { session_.closeConnection(); }
    std::string ask(const std::string& line) {
        const KivaWireReply reply = send(line);
        EXPECT_TRUE(reply.error.empty()) << line << ": " << reply.error;
        return reply.reply;
    }
    bool refused(const std::string& line) { return send(line).rejected; }

private:
    KivaWireReply send(const std::string& line) {
        KivaWireReply reply;
        sendCommandAwaitReply(session_, reply, line + "\r\n");
        return reply;
    }
    KivaGameSession session_;
};

// The longest matching prefix answers, texts go out in the server's code
// page with the player's values filled in, a request brings its events to
// the next world poll, and a request the scenario does not know gets an
// empty line.
TEST(PeerTool, TheScenarioPeerAnswersByTheLongestPrefix) {
    TempDir dir;
    PeerScenario scenario;
    std::string error;
    ASSERT_TRUE(loadPeerScenario(writeScenario(dir,
                                               "account demo demo Hero\n"
                                               "start 86 63 90 150\n"
                                               "world P201:Hero:1001:{x}:{y}:{hp}:{maxhp}; \\\n"
                                               "  P405:Волк:2005:88:63:30:30\n"
                                               "reply GT Кузнец;{x}\n"
                                               "reply GT90:61: Ждан\n"
                                               "then AC 061001:{said}\n"
                                               "reply AC OK\n"),
                                 scenario, error))
        << error;
    ScenarioPeer peer(scenario);
    PeerSession session(peer);
    auto ask = [&](const std::string& line) { return session.ask(line); };
    EXPECT_EQ(ask("GT90:61:1:1:0:"), utf8ToCp1251("Ждан", 8));
    EXPECT_EQ(ask("GT80:61:1:1:0:"), utf8ToCp1251("Кузнец;86", 15));
    EXPECT_EQ(ask("AChowl2005"), "OK");
    EXPECT_EQ(ask("ZZ"), "");
    EXPECT_EQ(ask("VR"),
              worldReplyText("061001:howl",
                             utf8ToCp1251("P201:Hero:1001:86:63:90:150;P405:Волк:2005:88:63:30:30",
                                          std::strlen("P201:Hero:1001:86:63:90:150;P405:Волк:2005:88:63:30:30"))));
}

// A wait's events come with the n-th poll after the k-th such request and
// then count for "after"; the own showcase holds what is listed, at its
// price, until it is taken off.
TEST(PeerTool, TheScenarioPeerKeepsTheShowcaseAndBringsNewsLater) {
    TempDir dir;
    PeerScenario scenario;
    std::string error;
    ASSERT_TRUE(loadPeerScenario(writeScenario(dir,
                                               "account demo demo Hero\n"
                                               "world P201:Hero:1001:{x}:{y}:{hp}:{maxhp}\n"
                                               "bag 4 4:77:60:79:60\n"
                                               "bag 6 8:77:30:79:30\n"
                                               "showcase VS1\n"
                                               "reply FL A/+B\n"
                                               "wait FL 2 2 30A\n"
                                               "after FL+2 reply FL +A/+B\n"),
                                 scenario, error))
        << error;
    ScenarioPeer peer(scenario);
    PeerSession session(peer);
    auto ask = [&](const std::string& line) { return session.ask(line); };
    auto refused = [&](const std::string& line) { return session.refused(line); };
    const std::string empty = "-1#0:";
    EXPECT_EQ(ask("AS4:250"), "OK:0");
    EXPECT_TRUE(refused("AS4:300"));  // already listed
    EXPECT_TRUE(refused("AS9:10"));   // an empty bag cell
    EXPECT_EQ(ask("AS6:90"), "OK:1");
    EXPECT_EQ(ask("VS1"), "OK:4:77:60:79:60#250#:8:77:30:79:30#90#:" + empty + empty + empty + empty + empty);
    EXPECT_EQ(ask("RT0"), "OK");
    EXPECT_EQ(ask("VS1"), "OK:" + empty + "8:77:30:79:30#90#:" + empty + empty + empty + empty + empty);
    EXPECT_EQ(ask("RT-1"), "OK");
    EXPECT_EQ(ask("VS1"), "OK:" + empty + empty + empty + empty + empty + empty + empty);

    const std::string world = worldReplyText("", "P201:Hero:1001:86:63:100:100");
    EXPECT_EQ(ask("FL"), "A/+B");  // the first read starts nothing
    EXPECT_EQ(ask("VR"), world);
    EXPECT_EQ(ask("VR"), world);
    EXPECT_EQ(ask("VR"), world);
    EXPECT_EQ(ask("FL"), "A/+B");  // the second starts the wait
    EXPECT_EQ(ask("VR"), world);
    EXPECT_EQ(ask("FL"), "A/+B");  // a third starts none again
    EXPECT_EQ(ask("VR"), worldReplyText("30A", "P201:Hero:1001:86:63:100:100"));
    EXPECT_EQ(ask("VR"), world);
    EXPECT_EQ(ask("FL"), "+A/+B");
}

}  // namespace

// Starts the two loopback test peers by hand, so a person can sign in to
// something real: the account service on 127.0.0.1:80 and a game server on
// 127.0.0.1 (port 7000 unless given) that plays the scenario file beside
// this source, online_hour.txt (or the one given): the demo account "demo" /
// "demo" with the character "Hero" on the demo map 50 and the world around
// him.

#include "support/account_peer.hpp"
#include "support/scenario_peer.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

namespace {

// Set by the signal handler and read by the loop in main. It is atomic because the signal can
// arrive at any point of that loop.
std::atomic<bool> gStop{false};

// Only sets the flag: printing or closing peers is not allowed inside a signal handler, so that is
// left to main.
void onSignal(int) { gStop = true; }

constexpr const char* kUsage =
    "Usage: tavri_peer [--game-port N] [--account-port N] [--scenario FILE]\n"
    "Starts the account service (127.0.0.1, port 80 unless given) and a game\n"
    "server (127.0.0.1, port 7000 unless given); port 0 takes any free port.\n"
    "The game server plays the scenario FILE (tests/net/peer/online_hour.txt\n"
    "of the source tree unless given). Sign in as demo / demo. Binding port 80\n"
    "needs root. Ctrl-C stops.\n";

// -1 when the text is no port.
int portArgument(const char* text) {
    // The whole text must be a number: "80" gives 80, while "", "80x" and "70000" give -1. A
    // number too long for strtol comes back as the largest or smallest long and fails the range
    // test.
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    return (end != text && *end == '\0' && value >= 0 && value < 65536) ? static_cast<int>(value) : -1;
}

// Why a listener on 127.0.0.1:port failed, told by binding once more.
std::string listenFailure(int port) {
    // The answer describes the port now, not at the first attempt. If it was freed in between,
    // this bind succeeds and "unknown reason" stays.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return std::strerror(errno);
    int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    std::string why = "unknown reason";
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        // Saved at once, because the calls that build the message may change errno.
        const int e = errno;
        if (e == EADDRINUSE)
            why = "port " + std::to_string(port) + " is in use (is another tavri_peer or web server running?)";
        else if (e == EACCES)
            why = "port " + std::to_string(port) + " needs root (run as root, or give another port)";
        else
            why = std::strerror(e);
    }
    ::close(fd);
    return why;
}

}  // namespace

int main(int argc, char** argv) {
    int gamePort = 7000;
    int accountPort = 80;
    std::filesystem::path scenarioFile = tavri::test::defaultPeerScenarioPath();
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        // A "--scenario" without a file after it falls through to the port check and is reported
        // as a bad argument.
        if (std::strcmp(argv[i], "--scenario") == 0 && i + 1 < argc) {
            scenarioFile = argv[++i];
            continue;
        }
        const bool portOption = std::strcmp(argv[i], "--game-port") == 0 || std::strcmp(argv[i], "--account-port") == 0;
        // The order matters: argv[i + 1] is read only once it is known to exist. After this check
        // the port stored below cannot be -1.
        if (!portOption || i + 1 >= argc || portArgument(argv[i + 1]) < 0) {
            std::fprintf(stderr, "tavri_peer: bad argument \"%s\"\n%s", argv[i], kUsage);
            return 2;
        }
        (std::strcmp(argv[i], "--game-port") == 0 ? gamePort : accountPort) = portArgument(argv[i + 1]);
        ++i;
    }

    // Loaded before any port is opened. A bad scenario ends with 2, like a bad argument, and a
    // port that cannot be opened with 1.
    tavri::test::PeerScenario scenario;
    std::string error;
    if (!tavri::test::loadPeerScenario(scenarioFile, scenario, error)) {
        std::fprintf(stderr, "tavri_peer: %s\n", error.c_str());
        return 2;
    }
    // Given port 0, the server takes a free port, so from here on game.port() is the real number
    // and gamePort only the wish.
    tavri::test::ScenarioPeer game(scenario, gamePort);
    if (game.port() == 0) {
        std::fprintf(stderr, "tavri_peer: cannot listen on 127.0.0.1:%d: %s\n", gamePort,
                     listenFailure(gamePort).c_str());
        return 1;
    }

    tavri::test::AccountPeer web(accountPort);
    if (!web.listening()) {
        std::fprintf(stderr, "tavri_peer: cannot listen on 127.0.0.1:%d: %s\n", accountPort,
                     listenFailure(accountPort).c_str());
        return 1;
    }
    web.setAccount(scenario.account, scenario.password,
                   scenario.character + "#127.0.0.1#demo#" + std::to_string(game.port()));

    // The peer tool test reads both ports from this first line with sscanf, so its wording and
    // place must stay.
    std::printf("account service on 127.0.0.1:%d, game server on 127.0.0.1:%d\n", web.port(), game.port());
    std::printf("sign in as %s / %s; Ctrl-C stops\n", scenario.account.c_str(), scenario.password.c_str());
    // Output to a pipe is buffered, and without the flush a program waiting for the ports would
    // hang while this one sleeps.
    std::fflush(stdout);
    // The loop below looks at the flag every 200 ms, so a stop may take that long. Returning from
    // main then destroys both peers.
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    while (!gStop) std::this_thread::sleep_for(std::chrono::milliseconds(200));
    return 0;
}

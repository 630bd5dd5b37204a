// Starts the two loopback test peers by hand, so a person can sign in to
// something real: the account service on 127.0.0.1:80 and a game server on
// 127.0.0.1 (port 7000 unless given), with the demo account "demo" /
// "demo" holding the character "Hero" on the demo map 50, who walks where
// his steps take him.

#include "support/account_peer.hpp"
#include "support/wire_peer.hpp"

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
#include <mutex>
#include <string>
#include <thread>

namespace {

std::atomic<bool> gStop{false};

void onSignal(int) { gStop = true; }

constexpr const char* kUsage =
    "Usage: tavri_peer [--game-port N] [--account-port N]\n"
    "Starts the account service (127.0.0.1, port 80 unless given) and a game\n"
    "server (127.0.0.1, port 7000 unless given); port 0 takes any free port.\n"
    "Sign in as demo / demo. Binding port 80 needs root. Ctrl-C stops.\n";

// -1 when the text is no port.
int portArgument(const char* text) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    return (end != text && *end == '\0' && value >= 0 && value < 65536) ? static_cast<int>(value) : -1;
}

// Why a listener on 127.0.0.1:port failed, told by binding once more.
std::string listenFailure(int port) {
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
    for (int i = 1; i < argc; ++i) {
        const bool portOption = std::strcmp(argv[i], "--game-port") == 0 || std::strcmp(argv[i], "--account-port") == 0;
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (!portOption || i + 1 >= argc || portArgument(argv[i + 1]) < 0) {
            std::fprintf(stderr, "tavri_peer: bad argument \"%s\"\n%s", argv[i], kUsage);
            return 2;
        }
        (std::strcmp(argv[i], "--game-port") == 0 ? gamePort : accountPort) = portArgument(argv[i + 1]);
        ++i;
    }

    // Declared before the peer, so they outlive its threads.
    std::mutex where;
    int playerX = 86, playerY = 63;
    int polls = 0;
    tavri::test::WirePeerAccount account;
    account.characterName = "Hero";
    account.password = "demo";
    account.loginReply = "86:63:50:1001:150:0\r\n";
    tavri::test::WirePeer game(account, gamePort);
    if (game.port() == 0) {
        std::fprintf(stderr, "tavri_peer: cannot listen on 127.0.0.1:%d: %s\n", gamePort,
                     listenFailure(gamePort).c_str());
        return 1;
    }
    // The world around the player: the player where his steps took him and a
    // wolf at 88:63. A step answers with that world, as world polls do; the
    // wolf's cell refuses a step.
    game.setHandler([&](const std::string& line, tavri::test::PeerReply& out) {
        const bool step = line.size() >= 2 && line[0] == 'D' && line[1] >= '0' && line[1] <= '7';
        if (!step && line.rfind("VR", 0) != 0) return false;
        std::lock_guard<std::mutex> lock(where);
        if (step) {
            static constexpr int kSteps[8][2] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};
            const int x = playerX + kSteps[line[1] - '0'][0], y = playerY + kSteps[line[1] - '0'][1];
            if (x == 88 && y == 63) {
                out = tavri::test::PeerReply::ofText("-ERR2\r\n");
                return true;
            }
            playerX = x;
            playerY = y;
        }
        // The first two polls bring a buff each: a healing potion for half an
        // hour and the ring of luck for ten minutes of fifteen.
        std::string events;
        if (!step && ++polls <= 2) events = polls == 1 ? "426:0:1800:1800" : "428:1:600:900";
        out = tavri::test::PeerReply::ofText(std::to_string(events.size()) + ":0:" + events +
                                             "P20 1:Hero:1001:" + std::to_string(playerX) + ":" +
                                             std::to_string(playerY) + ":100:100;P40 7:Wolf:2005:88:63:30:30;NoE\r\n");
        return true;
    });
    game.setReply("QR", tavri::test::PeerReply::ofText("QUITED\r\n"));
    // Hero knows the demo catalog's five spells (description:words:mana:mana2:uses:item,
    // in the server's code page): the spellbook lists them.
    game.setReply(
        "KS", tavri::test::PeerReply::ofText("\xCE\xE3\xED\xE5\xED\xED\xE0\xFF \xF1\xF2\xF0\xE5\xEB\xE0:ignis:5:7:12:8;"
                                             "\xCB\xE5\xF7\xE5\xED\xE8\xE5:sana:8:10:30:6;"
                                             "\xCA\xE0\xEC\xE5\xED\xED\xE0\xFF \xEA\xEE\xE6\xE0:fortis:10:12:20:7;"
                                             "\xCC\xEE\xEB\xED\xE8\xFF:fulgur:9:11:15:4;"
                                             "\xD1\xE2\xE5\xF2:lux:3:3:50:5\r\n"));
    game.setDefaultReply(tavri::test::PeerReply::ofText("\r\n"));

    tavri::test::AccountPeer web(accountPort);
    if (!web.listening()) {
        std::fprintf(stderr, "tavri_peer: cannot listen on 127.0.0.1:%d: %s\n", accountPort,
                     listenFailure(accountPort).c_str());
        return 1;
    }
    web.setAccount("demo", "demo", "Hero#127.0.0.1#demo#" + std::to_string(game.port()));

    std::printf("account service on 127.0.0.1:%d, game server on 127.0.0.1:%d\n", web.port(), game.port());
    std::printf("sign in as demo / demo; Ctrl-C stops\n");
    std::fflush(stdout);
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    while (!gStop) std::this_thread::sleep_for(std::chrono::milliseconds(200));
    return 0;
}

// Starts the two loopback test peers by hand, so a person can sign in to
// something real: the account service on 127.0.0.1:80 and a game server on
// 127.0.0.1 (port 7000 unless given), with the demo account "demo" /
// "demo" holding the character "Hero" on the demo map 50.

#include "support/account_peer.hpp"
#include "support/wire_peer.hpp"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

namespace {

std::atomic<bool> gStop{false};

void onSignal(int) { gStop = true; }

int portArgument(const char* text, int fallback) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    return (end != text && *end == '\0' && value > 0 && value < 65536) ? static_cast<int>(value) : fallback;
}

}  // namespace

int main(int argc, char** argv) {
    int gamePort = 7000;
    int accountPort = 80;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--game-port") == 0)
            gamePort = portArgument(argv[i + 1], gamePort);
        else if (std::strcmp(argv[i], "--account-port") == 0)
            accountPort = portArgument(argv[i + 1], accountPort);
    }

    tavri::test::WirePeerAccount account;
    account.characterName = "Hero";
    account.password = "demo";
    account.loginReply = "86:63:50:1001:150:0\r\n";
    tavri::test::WirePeer game(account, gamePort);
    if (game.port() == 0) {
        std::fprintf(stderr, "tavri_peer: cannot listen on 127.0.0.1:%d\n", gamePort);
        return 1;
    }
    // The world around the player: the player and a wolf two cells east.
    game.setReply(
        "VR", tavri::test::PeerReply::ofText("0:0:P20 1:Hero:1001:86:63:100:100;P40 7:Wolf:2005:88:63:30:30;NoE\r\n"));
    game.setReply("D", tavri::test::PeerReply::ofText("0:0:\r\n"));
    game.setReply("QR", tavri::test::PeerReply::ofText("QUITED\r\n"));
    game.setDefaultReply(tavri::test::PeerReply::ofText("\r\n"));

    tavri::test::AccountPeer web(accountPort);
    if (!web.listening()) {
        std::fprintf(stderr, "tavri_peer: cannot listen on 127.0.0.1:%d (port 80 needs root)\n", accountPort);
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

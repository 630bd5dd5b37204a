#pragma once
// The demo root with its interface profile, signed in as an administrator
// against a loopback game server that answers the world, the stats and
// everything else with "OK".

#include "demo/demo_registry.hpp"
#include "net/world_peer_fixture.hpp"
#include "support/wire_peer.hpp"

#include "app_script.hpp"

#include <algorithm>
#include <string>

namespace tavri::test {

class AdminPeerApp : public DemoRootAppTest {
protected:
    // `world` is the entity part of every world reply.
    void startPeer(const std::string& world) {
        std::string error;
        ASSERT_TRUE(tavri::demo::writeDemoInterfaceSelection(root->path(), error)) << error;
        peer.setReply("VR", PeerReply::ofText(worldReplyText("", world) + "\r\n"));
        peer.setReply("ST", PeerReply::ofText(statsReply(150, 50) + "\r\n"));
        peer.setDefaultReply(PeerReply::ofText("OK\r\n"));
    }
    bool sentAnyContaining(const std::string& text) const {
        const auto lines = peer.lines();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }
    static bool feedHas(const KivaApplication& app, const std::string& text) {
        return std::any_of(app.statusFeed.lines.begin(), app.statusFeed.lines.end(),
                           [&](const KivaStatusFeedLine& l) { return l.text == text; });
    }

    WirePeer peer;
};

}  // namespace tavri::test

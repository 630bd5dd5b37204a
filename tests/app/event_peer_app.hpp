#pragma once
// A running-client test whose loopback game server answers every VR with the
// hero at (86, 63) and the next events the test queued, if any.

#include "net/world_peer_fixture.hpp"
#include "support/wire_peer.hpp"

#include "app_script.hpp"

#include <deque>
#include <mutex>
#include <string>

namespace tavri::test {

class EventPeerAppTest : public DemoRootAppTest {
protected:
    void SetUp() override {
        DemoRootAppTest::SetUp();
        peer.setHandler([this](const std::string& line, PeerReply& out) {
            if (line.rfind("VR", 0) != 0) return false;
            std::lock_guard<std::mutex> lock(mutex);
            std::string events;
            if (!pending.empty()) {
                events = pending.front();
                pending.pop_front();
            }
            out = PeerReply::ofText(worldReplyText(events, player(1001, "Hero", 86, 63) + otherFigures) + "\r\n");
            return true;
        });
    }
    // The events of the next VR reply.
    void send(const std::string& events) {
        std::lock_guard<std::mutex> lock(mutex);
        pending.push_back(events);
    }
    WirePeer peer;
    std::string otherFigures;  // each after a ";", in every world reply; set under the mutex
    std::mutex mutex;
    std::deque<std::string> pending;
};

}  // namespace tavri::test

#pragma once
// Keys as a keyboard sends them to the running client's window, and the
// client they go to: the demo profile, offline or on a loopback game server.

#include "demo/demo_registry.hpp"

#include "app_script.hpp"
#include "event_peer_app.hpp"

#include <string>

namespace tavri::test {

inline void sendKey(KivaApplication& app, sf::Event::EventType type, sf::Keyboard::Key code, bool alt) {
    sf::Event e;
    e.type = type;
    e.key = {};
    e.key.code = code;
    e.key.alt = alt;
    sendEvent(app, e);
}

// Alt held, the key pressed with the character the window types for it
// (none for 0), both released.
inline void altCombination(KivaApplication& app, sf::Keyboard::Key code, char typed = 0) {
    sendKey(app, sf::Event::KeyPressed, sf::Keyboard::LAlt, false);
    sendKey(app, sf::Event::KeyPressed, code, true);
    if (typed) typeText(app, std::string(1, typed));
    sendKey(app, sf::Event::KeyReleased, code, true);
    sendKey(app, sf::Event::KeyReleased, sf::Keyboard::LAlt, true);
}

class DemoPeerAppTest : public EventPeerAppTest {
protected:
    void SetUp() override {
        EventPeerAppTest::SetUp();
        peer.setReply("ST", PeerReply::ofText(statsReply(150, 50) + "\r\n"));
        std::string error;
        ASSERT_TRUE(tavri::demo::writeDemoInterfaceSelection(root->path(), error)) << error;
    }
};

}  // namespace tavri::test

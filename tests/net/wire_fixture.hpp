#pragma once
// A session signed in to a fresh loopback game peer; every frame the peer
// received must have passed its checks.

#include "net/game_session.hpp"
#include "support/wire_peer.hpp"

#include <gtest/gtest.h>

#include <string>

class WireFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(tavri::test::loginToPeer(session, peer), "");
        session.replyTimeoutMs = 300;
    }
    void TearDown() override { EXPECT_TRUE(peer.frameErrors().empty()); }
    std::string lastLine() {
        auto lines = peer.lines();
        return lines.empty() ? std::string() : lines.back();
    }
    tavri::test::WirePeer peer;
    KivaGameSession session;
};

#pragma once
// A signed-in session on a loopback peer that answers VR with scripted
// world replies, and the reply texts the world tests script.

#include "net/game_session.hpp"
#include "net/world_refresh.hpp"
#include "support/wire_peer.hpp"
#include "base/settings.hpp"
#include "world/player_stats.hpp"
#include "world/remote_motion.hpp"
#include "world/world_snapshot.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace tavri::test {

// The 87 numeric fields of a stats reply with the values the teleport reads.
inline std::string statsReply(int hp, int mapId, int race = 1, int sex = 0, int tileX = 0, int tileY = 0) {
    std::vector<std::string> f(87, "0");
    auto value = [&](int slot, int v) { f[20 + slot] = std::to_string(v); };
    value(kStatHp, hp);
    value(kStatMaxHp, 200);
    value(kStatMana, 30);
    value(kStatMaxMana, 60);
    value(kStatGold, 999);
    value(kStatLevel, 7);
    value(kStatRace, race);
    value(kStatSex, sex);
    value(kStatDirection, 4);
    value(kStatMapId, mapId);
    value(kStatTileX, tileX);
    value(kStatTileY, tileY);
    std::string t;
    for (const auto& s : f) t += s + ":";
    return t + "Night Owls:10:20:3";
}

inline std::string player(int id, const char* name, int x, int y, int step = 0, int dir = 2) {
    return "P" + std::to_string(dir) + std::to_string(step) + "1:" + name + ":" + std::to_string(id) + ":" +
           std::to_string(x) + ":" + std::to_string(y) + ":100:100";
}

inline std::string monster(int id, int x, int y, int hp) {
    return "P405:Wolf:" + std::to_string(id) + ":" + std::to_string(x) + ":" + std::to_string(y) + ":" +
           std::to_string(hp) + ":40";
}

// A signed-in session on a peer that answers VR with the next scripted
// world reply.
struct WorldPeerFixture : ::testing::Test {
    WirePeer peer;
    KivaGameSession session;
    std::mutex mutex;
    std::deque<std::string> worldReplies;
    std::vector<std::string> events;

    KivaWorldSnapshot snapshot;
    KivaMotionTable motion;
    KivaVrLocalRecord local;
    KivaWorldEventSink sink = [this](std::string_view head, KivaWorldSnapshot& s, KivaMotionTable* m) {
        EXPECT_EQ(&s, &snapshot);
        EXPECT_EQ(m, &motion);
        events.emplace_back(head);
    };
    float clock = 0.f;

    void SetUp() override {
        resetSettingsToDefaults();
        applySetting("vissize_x", "12");
        applySetting("vissize_y", "12");
        peer.setHandler([this](const std::string& line, PeerReply& out) {
            if (line.rfind("VR", 0) != 0) return false;
            std::lock_guard<std::mutex> lock(mutex);
            if (worldReplies.empty()) return false;
            out = PeerReply::ofText(worldReplies.front() + "\r\n");
            worldReplies.pop_front();
            return true;
        });
        ASSERT_EQ(loginToPeer(session, peer), "");
    }
    void TearDown() override { resetSettingsToDefaults(); }

    void script(const std::string& head, const std::string& tail) {
        std::lock_guard<std::mutex> lock(mutex);
        worldReplies.push_back(worldReplyText(head, tail));
    }
    // One poll as the frame loop makes it, then frames of 1/60 s up to the
    // given time after the poll.
    bool pollAndRun(float seconds) {
        const bool applied = requestWorldRefreshSync(session, snapshot, &motion, 1, "Hero", 86, 63, &local, &sink);
        for (int i = 0; i < static_cast<int>(seconds * 60.f + 0.5f); ++i)
            tickRemoteMotion(motion, 1.f / 60.f, kMotionStepSeconds);
        return applied;
    }
    const KivaMotionRecord* rec(int id) { return findRemoteMotion(motion, id); }
};

}  // namespace tavri::test

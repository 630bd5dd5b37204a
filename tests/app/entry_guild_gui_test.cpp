// The game entry joins the character's name with the guild the first stats
// reply gives, against a loopback game server.
#include "app/application.hpp"
#include "app/sign_in.hpp"
#include "base/settings.hpp"
#include "net/world_peer_fixture.hpp"
#include "support/demo_root.hpp"
#include "support/wire_peer.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace tavri::test;

namespace {

// The stats reply with its guild field replaced.
std::string statsWithGuild(const std::string& guild, int sex) {
    std::string text = statsReply(150, 50, 1, sex);
    const std::size_t at = text.find("Night Owls");
    return text.substr(0, at) + guild + text.substr(at + 10);
}

TEST(EntryGuild, TheCharacterNameTakesTheGuildOfTheFirstStatsReply) {
    struct Case {
        std::string selected, guild;
        int sex;
        std::string expected;
    };
    const Case cases[] = {
        {"Hero", "Night Owls", 0, "Hero@Night Owls"},
        {"Hero@Old Guild", "  Wolves ", 0, "Hero@Wolves"},
        {"Hero@Old Guild", "0", 0, "Hero"},
        {"Hero", "2", 0, "Hero"},  // digits below 3 are no guild
        {"Hero", "7", 7, "Hero"},  // the sex number is no guild
        {"Hero", "7", 1, "Hero@7"},
        {"@Nameless", "Wolves", 0, "@Nameless"},  // no name part: left as it was
    };
    const auto root = makeDemoRoot();
    for (const Case& c : cases) {
        resetSettingsToDefaults();
        WirePeer peer;
        peer.setReply("VR", PeerReply::ofText(worldReplyText("", player(1001, "Hero", 86, 63)) + "\r\n"));
        peer.setReply("ST", PeerReply::ofText(statsWithGuild(c.guild, c.sex) + "\r\n"));
        peer.setDefaultReply(PeerReply::ofText("OK\r\n"));
        auto app = std::make_unique<KivaApplication>();
        app->dataRoot = root->path();
        app->connection.session = std::make_unique<KivaGameSession>();
        ASSERT_EQ(loginToPeer(*app->connection.session, peer), "");
        app->signIn.characterName = c.selected;
        app->world.loginFields.tileX = 86;
        app->world.loginFields.tileY = 63;
        app->world.loginFields.mapId = 50;
        app->world.loginFields.playerId = 1001;
        ASSERT_TRUE(applyOnlineSessionAfterLogin(*app));
        EXPECT_EQ(app->signIn.characterName, c.expected) << c.selected << " / " << c.guild;
        stopSessionAndJobs(*app);
    }
    resetSettingsToDefaults();
}

}  // namespace

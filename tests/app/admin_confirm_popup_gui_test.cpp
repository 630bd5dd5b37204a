// The administrator's ban confirmation in the running client, in a profile
// without an admin_ban window: the panel in the middle of the screen, the
// chosen rules scrolled by the wheel only over their own area, OK sending
// the built ban payload to a loopback server, and an over-long command drawn
// in red and not sent.
#include "game/commands/game_screen.hpp"
#include "game/admin/admin_confirm.hpp"
#include "game/admin/admin_context.hpp"
#include "game/admin/admin_requests.hpp"
#include "game/admin/punishment_rules.hpp"
#include "net/world_peer_fixture.hpp"
#include "support/wire_peer.hpp"

#include "app_script.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace tavri::test;

namespace {

class AdminConfirmPopupApp : public DemoRootAppTest {
protected:
    void SetUp() override {
        DemoRootAppTest::SetUp();
        peer.setReply("VR", PeerReply::ofText(worldReplyText("", player(1001, "Hero", 86, 63)) + "\r\n"));
        peer.setReply("ST", PeerReply::ofText(statsReply(150, 50) + "\r\n"));
        peer.setDefaultReply(PeerReply::ofText("OK\r\n"));
    }
    std::vector<std::string> sentBans() const {
        std::vector<std::string> bans;
        for (const std::string& line : peer.lines())
            if (line.rfind("BN", 0) == 0) bans.push_back(line);
        return bans;
    }
    WirePeer peer;
};

bool areaHas(const sf::Image& image, const sf::FloatRect& r, sf::Color colour, int tolerance) {
    for (int y = static_cast<int>(r.top); y < static_cast<int>(r.top + r.height); ++y)
        for (int x = static_cast<int>(r.left); x < static_cast<int>(r.left + r.width); ++x)
            if (near(image.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)), colour, tolerance))
                return true;
    return false;
}

// The panel lets the moving scene through faintly: alike within a few levels.
bool sameArea(const sf::Image& a, const sf::Image& b, const sf::FloatRect& r) {
    for (int y = static_cast<int>(r.top); y < static_cast<int>(r.top + r.height); ++y)
        for (int x = static_cast<int>(r.left); x < static_cast<int>(r.left + r.width); ++x)
            if (!near(a.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)),
                      b.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)), 6))
                return false;
    return true;
}

// Twelve ban rules of up to two days, each with a title and a body: more
// lines than the rules area holds.
std::vector<KivaPunishmentRule> manyBanRules() {
    std::vector<KivaPunishmentRule> rules;
    for (int i = 1; i <= 12; ++i) {
        KivaPunishmentRule r;
        r.id = std::to_string(i);
        r.applies = 0;
        r.banMaxDays = 2;
        r.titleEn = r.titleRu = "Rule title " + std::to_string(i);
        r.bodyEn = r.bodyRu = "Rule body " + std::to_string(i);
        rules.push_back(r);
    }
    return rules;
}

TEST_F(AdminConfirmPopupApp, TheBanPopupDrawsScrollsAndSendsThePayload) {
    const sf::FloatRect textArea(576.f, 306.f, 448.f, 48.f);
    const sf::FloatRect rulesArea(576.f, 360.f, 438.f, 222.f);
    sf::Image shown, afterTextWheel, afterRulesWheel, tooLong;
    bool styleZoneMissing = false, open = false, closedByOk = false;
    float rulesOffsetAfterTextWheel = -1.f, rulesOffsetAfterRulesWheel = -1.f;
    std::string payload;
    std::size_t bansBeforeTooLong = 0;
    bool finished = false;
    runAppScript({signInWithViewStep(peer.port()),
                  [](KivaApplication& app) { return app.inGame && isConnected(app.connection); },
                  [&](KivaApplication& app) {
                      styleZoneMissing = findPunishmentRulesZone(app.runtime.profile, true) == nullptr;
                      KivaAdminContext& admin = app.game.admin;
                      admin.punishmentRules = manyBanRules();
                      admin.values.targetName = "Bob";
                      for (const KivaPunishmentRule& rule : manyBanRules()) togglePunishmentRule(admin, rule.id);
                      payload = buildPunishmentPayload(admin, true);
                      (void)dispatchGameCommand(app.game, "game:admin:ban_confirm");
                      open = admin.punishConfirmOpen;
                      return true;
                  },
                  [](KivaApplication&) { return true; },
                  [&](KivaApplication& app) {
                      shown = screenshot(app, "admin_confirm_shown.png");
                      // The command text fits its area: the wheel there scrolls nothing.
                      sendEvent(app, wheelEventAt(textArea.left + 40.f, textArea.top + 10.f, -3.f));
                      rulesOffsetAfterTextWheel = app.game.admin.confirmScroll.rulesRange.offset;
                      return true;
                  },
                  [](KivaApplication&) { return true; },
                  [&](KivaApplication& app) {
                      afterTextWheel = screenshot(app, "admin_confirm_text_wheel.png");
                      sendEvent(app, wheelEventAt(rulesArea.left + 40.f, rulesArea.top + 40.f, -3.f));
                      rulesOffsetAfterRulesWheel = app.game.admin.confirmScroll.rulesRange.offset;
                      return true;
                  },
                  [](KivaApplication&) { return true; },
                  [&](KivaApplication& app) {
                      afterRulesWheel = screenshot(app, "admin_confirm_rules_wheel.png");
                      // OK: the left button of the row 38 pixels above the panel's bottom.
                      pressAt(app, 560 + 60, 270 + 360 - 25);
                      closedByOk = !app.game.admin.punishConfirmOpen;
                      return true;
                  },
                  [&](KivaApplication& app) {
                      // 181 characters: drawn in red, refused on OK.
                      KivaAdminContext& admin = app.game.admin;
                      admin.values.targetName = "Bob";
                      admin.values.punishmentDescription = std::string(181 - utf8CharCount(payload) - 1, 'x');
                      (void)dispatchGameCommand(app.game, "game:admin:ban_confirm");
                      return true;
                  },
                  [](KivaApplication&) { return true; },
                  [&](KivaApplication& app) {
                      tooLong = screenshot(app, "admin_confirm_too_long.png");
                      bansBeforeTooLong = sentBans().size();
                      pressAt(app, 560 + 60, 270 + 360 - 25);
                      return true;
                  },
                  [](KivaApplication&) { return true; }},
                 1200, &finished);
    EXPECT_TRUE(finished);
    EXPECT_TRUE(styleZoneMissing);
    EXPECT_TRUE(open);
    ASSERT_GT(shown.getSize().x, 1040u);

    // The panel's outline at (560, 270), its fill inside, the screen dimmed outside.
    EXPECT_TRUE(areaHas(shown, {559.f, 400.f, 3.f, 1.f}, sf::Color(120, 140, 180), 12));
    EXPECT_TRUE(areaHas(shown, {700.f, 269.f, 1.f, 3.f}, sf::Color(120, 140, 180), 12));
    EXPECT_FALSE(areaHas(shown, {540.f, 400.f, 14.f, 1.f}, sf::Color(120, 140, 180), 12));
    EXPECT_TRUE(near(shown.getPixel(565, 290), sf::Color(28, 32, 44), 6));
    // The command text in its grey, the rules list below with its bar.
    EXPECT_TRUE(areaHas(shown, textArea, sf::Color(210, 210, 220), 30));
    EXPECT_FALSE(areaHas(shown, textArea, sf::Color(220, 70, 70), 30));
    EXPECT_TRUE(areaHas(shown, rulesArea, sf::Color(200, 205, 215), 30));
    EXPECT_TRUE(areaHas(shown, {1014.f, 360.f, 10.f, 222.f}, sf::Color(105, 118, 150), 6));

    // The wheel over the fitting text area is not taken; over the rules it scrolls them.
    EXPECT_FLOAT_EQ(rulesOffsetAfterTextWheel, 0.f);
    EXPECT_TRUE(sameArea(shown, afterTextWheel, rulesArea));
    EXPECT_FLOAT_EQ(rulesOffsetAfterRulesWheel, 42.f);
    EXPECT_FALSE(sameArea(shown, afterRulesWheel, rulesArea));

    // OK closed the popup and sent the payload it showed.
    EXPECT_TRUE(closedByOk);
    EXPECT_EQ(payload, "Bob 24/1+2+3+4+5+6+7+8+9+10+11+12");
    const std::vector<std::string> bans = sentBans();
    ASSERT_FALSE(bans.empty());
    EXPECT_EQ(bans.front(), "BN" + payload + "\r\n");

    EXPECT_TRUE(areaHas(tooLong, textArea, sf::Color(220, 70, 70), 30));
    EXPECT_EQ(bans.size(), bansBeforeTooLong);
}

}  // namespace

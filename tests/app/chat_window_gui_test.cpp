// The chat window of the demo profile in the running client: its tabs and
// coloured lines on screen, the composer fed by real key and text events,
// "chat_clear" through its key binding, and composed lines as the loopback
// game server receives them.
#include "app/application.hpp"
#include "app/sign_in.hpp"
#include "demo/demo_registry.hpp"
#include "game/events/chat_state.hpp"
#include "game/spells/control_bindings.hpp"
#include "net/world_peer_fixture.hpp"
#include "support/wire_peer.hpp"
#include "widgets/widget_clock.hpp"

#include "app_script.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace tavri::test;

namespace {

class ChatWindowApp : public DemoRootAppTest {
protected:
    void SetUp() override {
        DemoRootAppTest::SetUp();
        std::string error;
        ASSERT_TRUE(tavri::demo::writeDemoInterfaceSelection(root->path(), error)) << error;
    }
    static sf::FloatRect chatRect(const KivaApplication& app) { return zoneRectOf(app, "chat", "chat_all"); }
    // A press on tab `tab` of the chat's strip.
    static void pressTab(KivaApplication& app, int tab) {
        const sf::FloatRect r = chatRect(app);
        const KivaChatViewState& v = lookupChatViewState(app.game.chat, app.game.chat.views.begin()->first);
        (void)v;
        pressAt(app, static_cast<int>(r.left + 10.f + static_cast<float>(tab) * 60.f), static_cast<int>(r.top + 8.f));
    }
    static int countPixels(const sf::Image& image, const sf::FloatRect& r, sf::Color colour) {
        int n = 0;
        for (int y = static_cast<int>(r.top); y < static_cast<int>(r.top + r.height); ++y)
            for (int x = static_cast<int>(r.left); x < static_cast<int>(r.left + r.width); ++x)
                if (near(image.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)), colour, 10)) ++n;
        return n;
    }
    static AppStep enterOffline() {
        return [](KivaApplication& app) {
            if (!app.inGame) {
                setTextFieldText(app.signIn.accountField, "");
                pressKey(app, sf::Keyboard::Num1);
                return false;
            }
            return true;
        };
    }
    static void typeLine(KivaApplication& app, const std::string& text) {
        typeText(app, text);
        pressKey(app, sf::Keyboard::Enter);
    }
};

TEST_F(ChatWindowApp, TheDemoChatShowsItsTabsAndColouredLinesAndTakesTypedLines) {
    bool done = false;
    std::vector<std::string> afterClear;
    const int status = runAppScript(
        {enterOffline(),
         [](KivaApplication& app) {
             addChatMessage(app.game.chat, 0, "WWWWWWWWWWWWWWWWWWWW shout");
             addBattleChatMessage(app.game.chat, "WWWWWWWWWWWWWWWWWWWW hit");
             return true;
         },
         [&](KivaApplication& app) {
             const sf::Image image = screenshot(app, "chat_window_all_tab.png");
             const sf::FloatRect r = chatRect(app);
             EXPECT_GE(r.height, 63.f);
             // The current tab's fill left of its caption, the shout in magenta.
             EXPECT_TRUE(near(image.getPixel(static_cast<unsigned>(r.left + 2.f), static_cast<unsigned>(r.top + 18.f)),
                              sf::Color(58, 68, 92), 6));
             EXPECT_GT(countPixels(image, {r.left, r.top + 22.f, r.width, 40.f}, sf::Color(255, 0, 255)), 20);
             pressTab(app, 5);
             return true;
         },
         [&](KivaApplication& app) {
             const sf::Image image = screenshot(app, "chat_window_battle_tab.png");
             const sf::FloatRect r = chatRect(app);
             EXPECT_EQ(app.game.chat.views.begin()->second.tab, 5);
             EXPECT_GT(countPixels(image, {r.left, r.top + 22.f, r.width, 40.f}, sf::Color(255, 100, 100)), 20);
             EXPECT_EQ(countPixels(image, {r.left, r.top + 22.f, r.width, 40.f}, sf::Color(255, 0, 255)), 0);
             // The pin and maximise buttons: 22-pixel boxes at the strip's right end.
             EXPECT_TRUE(near(image.getPixel(static_cast<unsigned>(r.left + r.width - 3.f),
                                             static_cast<unsigned>(r.top + 3.f)),
                              sf::Color(44, 48, 62), 8));
             pressTab(app, 1);
             // Typing into the unfocused chat focuses its composer.
             typeLine(app, "hello there");
             return true;
         },
         [&](KivaApplication& app) {
             const auto& history = app.game.chat.history;
             EXPECT_TRUE(std::any_of(history.begin(), history.end(), [](const KivaChatHistoryEntry& e) {
                 return e.text.find("hello there") != std::string::npos;
             }));
             EXPECT_TRUE(app.game.chat.views.begin()->second.composer.text.empty());
             pressKey(app, sf::Keyboard::Escape);
             EXPECT_FALSE(anyChatComposerFocused(app.game.chat));
             EXPECT_TRUE(applyControlsSetting(app.game.controls, "hotkey.chat_clear", "F9"));
             pressKey(app, sf::Keyboard::F9);
             for (const KivaChatHistoryEntry& e : app.game.chat.history) afterClear.push_back(e.text);
             return true;
         }},
        600, &done);
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(done);
    EXPECT_TRUE(afterClear.empty());
}

TEST_F(ChatWindowApp, ComposedLinesReachTheServerOnTheirChannels) {
    WirePeer peer;
    peer.setReply("VR", PeerReply::ofText(worldReplyText("", player(1001, "Hero", 86, 63)) + "\r\n"));
    peer.setReply("ST", PeerReply::ofText(statsReply(150, 50) + "\r\n"));
    std::int64_t now = widgetNowNs();
    setWidgetClockSource([&now] { return now; });
    auto sent = [&peer](const std::string& line) {
        const auto lines = peer.lines();
        return std::count(lines.begin(), lines.end(), line + "\r\n");
    };
    bool done = false;
    const int status = runAppScript(
        {[&](KivaApplication& app) {
             if (!app.mapImagesReady) return false;
             signInAsHero(app, peer.port());
             return true;
         },
         [](KivaApplication& app) { return app.inGame && isConnected(app.connection) && !app.game.chat.views.empty(); },
         [&](KivaApplication& app) {
             pressTab(app, 4);
             typeLine(app, "hello");  // no recipient on the private tab: a warning, nothing sent
             EXPECT_EQ(sent("AC tek sa hello0000") + sent("AC hello0000"), 0);
             EXPECT_TRUE(std::any_of(app.statusFeed.lines.begin(), app.statusFeed.lines.end(),
                                     [](const auto& l) { return l.text.rfind("Не выбран адресат.", 0) == 0; }));
             pressTab(app, 1);
             typeLine(app, "hello");
             return true;
         },
         [&](KivaApplication&) { return peer.waitForLines(1, 10) && sent("AC tek sa hello0000") == 1; },
         [&](KivaApplication& app) {
             pressTab(app, 0);
             typeLine(app, "/g hi");
             now += 500'000'000;
             EXPECT_EQ(sent("GC hi"), 0);
             pressKey(app, sf::Keyboard::Enter);
             return true;
         },
         [&](KivaApplication&) { return sent("GC hi") == 1; }},
        900, &done);
    setWidgetClockSource({});
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(done);
    EXPECT_TRUE(peer.frameErrors().empty());
}

}  // namespace

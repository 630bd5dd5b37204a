// The border of a resizable chat window in the running client: a drag on
// its right border widens the window unless its chat keeps the border,
// because the chat resizes itself or its view is pinned.
#include "game/chat/chat_layout.hpp"
#include "game/chat/chat_state.hpp"
#include "game/commands/game_screen.hpp"
#include "demo/demo_registry.hpp"
#include "ui/model/profile_reader.hpp"
#include "ui/model/profile_writer.hpp"
#include "ui/runtime/window_stack.hpp"

#include "event_peer_app.hpp"

#include <gtest/gtest.h>

using namespace tavri::test;

namespace {

enum class ChatEdge { free, chatResizes, pinned };

class ChatWindowEdgeApp : public EventPeerAppTest, public ::testing::WithParamInterface<ChatEdge> {
protected:
    void SetUp() override {
        EventPeerAppTest::SetUp();
        std::string error;
        ASSERT_TRUE(tavri::demo::writeDemoInterfaceSelection(root->path(), error)) << error;
        // The demo's chat window, made resizable, with a chat that resizes
        // itself only where the case says so.
        const std::filesystem::path path = interfaceProfileDir(root->path()) / "demo.ui";
        KivaUiProfile profile;
        ASSERT_TRUE(readInterfaceProfile(path, profile));
        bool found = false;
        for (KivaUiWindowDefinition& w : profile.windows) {
            if (w.system_name != "chat") continue;
            w.resizable = true;
            for (KivaUiZoneDefinition& z : w.zones)
                if (z.system_name == "chat_all") {
                    z.chat_allow_resize = GetParam() == ChatEdge::chatResizes;
                    found = true;
                }
        }
        ASSERT_TRUE(found);
        ASSERT_TRUE(writeInterfaceProfile(path, profile));
    }
    static sf::FloatRect chatRect(const KivaApplication& app) {
        return app.runtime.windows[static_cast<std::size_t>(findWindowIndex(app.runtime, "chat"))].rect;
    }
};

TEST_P(ChatWindowEdgeApp, ADragOnTheRightBorderWidensTheWindowUnlessItsChatKeepsTheBorder) {
    sf::FloatRect before, after;
    bool pinned = false;
    std::vector<AppStep> steps = {signInWithViewStep(peer.port()),
                                  [](KivaApplication& app) { return app.inGame && isConnected(app.connection); },
                                  [](KivaApplication& app) {
                                      return findZoneRect(app.runtime, "chat", "chat_all").has_value() &&
                                             !app.game.chat.views.empty();
                                  },
                                  [&](KivaApplication& app) {
                                      if (GetParam() != ChatEdge::pinned) return true;
                                      // The pin button at the end of the chat's tab row.
                                      const KivaUiWindowDefinition* window = findWindowDefinition(app.runtime, "chat");
                                      const sf::FloatRect rect = zoneRectOf(app, "chat", "chat_all");
                                      for (const KivaUiZoneDefinition& z : window->zones) {
                                          if (z.system_name != "chat_all") continue;
                                          KivaChatViewState view;
                                          KivaChatLayout layout;
                                          if (!computeChatLayout(z, rect, view, &app.fonts, layout)) return false;
                                          const sf::FloatRect pin = layout.pinButtonRect;
                                          pressAt(app, static_cast<int>(pin.left + pin.width / 2.f),
                                                  static_cast<int>(pin.top + pin.height / 2.f));
                                      }
                                      return true;
                                  },
                                  [&](KivaApplication& app) {
                                      for (const auto& [key, view] : app.game.chat.views)
                                          if (key.find("chat_all") != std::string::npos) pinned = view.pinned;
                                      before = chatRect(app);
                                      // The right border, level with the middle of the window.
                                      const int x = static_cast<int>(before.left + before.width) - 2;
                                      const int y = static_cast<int>(before.top + before.height / 2.f);
                                      pressAt(app, x, y, false);
                                      sf::Event move;
                                      move.type = sf::Event::MouseMoved;
                                      move.mouseMove = {x + 60, y};
                                      sendEvent(app, move);
                                      releaseAt(app, x + 60, y);
                                      return true;
                                  },
                                  [](KivaApplication&) { return true; },
                                  [&](KivaApplication& app) {
                                      after = chatRect(app);
                                      return true;
                                  }};
    bool finished = false;
    runAppScript(steps, 1500, &finished);
    ASSERT_TRUE(finished);
    EXPECT_EQ(pinned, GetParam() == ChatEdge::pinned);
    EXPECT_EQ(after.left, before.left);
    if (GetParam() == ChatEdge::free)
        EXPECT_GT(after.width, before.width + 30.f);
    else
        EXPECT_EQ(after.width, before.width);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChatWindowEdgeApp,
                         ::testing::Values(ChatEdge::free, ChatEdge::chatResizes, ChatEdge::pinned),
                         [](const ::testing::TestParamInfo<ChatEdge>& info) {
                             switch (info.param) {
                                 case ChatEdge::free:
                                     return std::string("Free");
                                 case ChatEdge::chatResizes:
                                     return std::string("ChatResizes");
                                 case ChatEdge::pinned:
                                     return std::string("Pinned");
                             }
                             return std::string();
                         });

}  // namespace

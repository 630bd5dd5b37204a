// The border of a resizable chat window in the running client: a drag on
// its right border widens the window unless its chat keeps the border,
// because the chat resizes itself or its view is pinned or maximised. The
// chat zone leaves the middle of the right border to the window, so what
// takes the press there is the window's border, not the chat zone. The
// resize cursor shows over the border only where the window would resize.
#include "app/routing_support.hpp"
#include "game/chat/chat_layout.hpp"
#include "game/chat/chat_state.hpp"
#include "game/commands/game_screen.hpp"
#include "demo/demo_registry.hpp"
#include "ui/model/profile_reader.hpp"
#include "ui/model/profile_writer.hpp"
#include "ui/model/zone_presets.hpp"
#include "ui/runtime/hit_test.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/window_stack.hpp"
#include "widgets/resize_handles.hpp"
#include "base/logical_screen.hpp"

#include "event_peer_app.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace tavri::test;

namespace {

enum class ChatEdge { free, chatResizes, pinned, maximised };
constexpr const char* kChatEdgeNames[] = {"Free", "ChatResizes", "Pinned", "Maximised"};

// The demo's chat window, made resizable, with a chat that resizes itself
// where the case says so.
class ChatEdgeFixture : public EventPeerAppTest {
protected:
    void prepare(bool chatResizes, bool zoneAtWindowTop = false, bool bagButton = false,
                 std::optional<KivaUiColor> chatGround = std::nullopt) {
        std::string error;
        ASSERT_TRUE(tavri::demo::writeDemoInterfaceSelection(root->path(), error)) << error;
        const std::filesystem::path path = interfaceProfileDir(root->path()) / "demo.ui";
        KivaUiProfile profile;
        ASSERT_TRUE(readInterfaceProfile(path, profile));
        bool found = false;
        for (KivaUiWindowDefinition& w : profile.windows) {
            if (w.system_name != "chat") continue;
            w.resizable = true;
            // A button on the title bar, left of the close button.
            if (bagButton) w.zones.push_back(makeButtonZone("btn_bag", w.width - 120.f, 4, 80, 18, "Сумка", "bag"));
            for (KivaUiZoneDefinition& z : w.zones)
                if (z.system_name == "chat_all") {
                    z.chat_allow_resize = chatResizes;
                    if (chatGround) z.bg_color = *chatGround;
                    if (zoneAtWindowTop) {
                        z.h += z.y;
                        z.y = 0.f;
                    }
                    found = true;
                }
        }
        ASSERT_TRUE(found);
        ASSERT_TRUE(writeInterfaceProfile(path, profile));
    }
    // Signed in, with the chat window's view made.
    std::vector<AppStep> enterGame() {
        return {signInWithViewStep(peer.port()),
                [](KivaApplication& app) { return app.inGame && isConnected(app.connection); },
                [](KivaApplication& app) {
                    return findZoneRect(app.runtime, "chat", "chat_all").has_value() && !app.game.chat.views.empty();
                }};
    }
    // Runs the steps and a frame after them; the chat window's rectangle
    // then, none when the client did not get through the steps.
    static std::optional<sf::FloatRect> chatRectAfter(std::vector<AppStep> steps) {
        sf::FloatRect after;
        steps.push_back([](KivaApplication&) { return true; });
        steps.push_back([&](KivaApplication& app) {
            after = chatRect(app);
            return true;
        });
        bool finished = false;
        runAppScript(steps, 1500, &finished);
        if (!finished) return std::nullopt;
        return after;
    }
    // A left-button drag by window events: press, one move, release.
    static void dragBy(KivaApplication& app, int x, int y, int dx, int dy) {
        pressAt(app, x, y, false);
        sf::Event move;
        move.type = sf::Event::MouseMoved;
        move.mouseMove = {x + dx, y + dy};
        sendEvent(app, move);
        releaseAt(app, x + dx, y + dy);
    }
    static sf::FloatRect chatRect(const KivaApplication& app) {
        return app.runtime.windows[static_cast<std::size_t>(findWindowIndex(app.runtime, "chat"))].rect;
    }
    // The right border, 80 pixels above the bottom: the middle of the docked
    // window, and clear of the side panels a maximised one runs under.
    static sf::Vector2i borderPoint(const sf::FloatRect& window) {
        return {static_cast<int>(window.left + window.width) - 2, static_cast<int>(window.top + window.height) - 80};
    }
    // Steps that rest the real pointer at the point `where` gives and then
    // read the cursor the frame loop chose there. The shared display may take
    // the focus or the pointer, so both are asked for until they are ours.
    static std::vector<AppStep> cursorAtSteps(std::function<sf::Vector2i(KivaApplication&)> where, sf::Vector2i& point,
                                              int& cursor) {
        return {[where, &point](KivaApplication& app) {
                    point = where(app);
                    if (!app.window->hasFocus() || logicalMousePosition(*app.window) != point) {
                        app.window->requestFocus();
                        sf::Mouse::setPosition(point, *app.window);
                        return false;
                    }
                    cursorCacheInstance().currentType = 0;
                    return true;
                },
                [](KivaApplication&) { return true; },  // a frame with the pointer still
                [&point, &cursor](KivaApplication& app) {
                    if (logicalMousePosition(*app.window) != point) {
                        sf::Mouse::setPosition(point, *app.window);
                        return false;
                    }
                    cursor = cursorCacheInstance().currentType;
                    return true;
                }};
    }
    // A press on the chat's pin or maximise button where the drawer puts it.
    static bool pressChatButton(KivaApplication& app, bool maximise) {
        const KivaUiWindowDefinition* window = findWindowDefinition(app.runtime, "chat");
        const sf::FloatRect rect = zoneRectOf(app, "chat", "chat_all");
        for (const KivaUiZoneDefinition& z : window->zones) {
            if (z.system_name != "chat_all") continue;
            KivaChatViewState view;
            KivaChatLayout layout;
            if (!computeChatLayout(z, rect, view, &app.fonts, layout)) return false;
            const sf::FloatRect button = maximise ? layout.maximiseButtonRect : layout.pinButtonRect;
            pressAt(app, static_cast<int>(button.left + button.width / 2.f),
                    static_cast<int>(button.top + button.height / 2.f));
        }
        return true;
    }
};

class ChatWindowEdgeApp : public ChatEdgeFixture, public ::testing::WithParamInterface<ChatEdge> {
protected:
    void SetUp() override {
        EventPeerAppTest::SetUp();
        prepare(GetParam() == ChatEdge::chatResizes);
    }
};

TEST_P(ChatWindowEdgeApp, ADragOnTheRightBorderWidensTheWindowUnlessItsChatKeepsTheBorder) {
    sf::FloatRect before;
    bool pinned = false, maximised = false;
    sf::Vector2i border;
    int cursor = -1, edge = -1;
    std::vector<AppStep> steps = enterGame();
    steps.insert(steps.end(), {[&](KivaApplication& app) {
                                   // The pin or maximise button at the end of the chat's tab row.
                                   if (GetParam() == ChatEdge::pinned) return pressChatButton(app, false);
                                   if (GetParam() == ChatEdge::maximised) return pressChatButton(app, true);
                                   return true;
                               },
                               [](KivaApplication&) { return true; }});  // a frame to lay the window out
    for (AppStep& step : cursorAtSteps([](KivaApplication& app) { return borderPoint(chatRect(app)); }, border, cursor))
        steps.push_back(std::move(step));
    steps.insert(steps.end(), {[&](KivaApplication& app) {
                     edge =
                         resizeHandleAt(chatRect(app), static_cast<float>(border.x), static_cast<float>(border.y), 5.f);
                     for (const auto& [key, view] : app.game.chat.views)
                         if (key.find("chat_all") != std::string::npos) {
                             pinned = view.pinned;
                             maximised = view.maximized;
                         }
                     before = chatRect(app);
                     const sf::FloatRect zone = zoneRectOf(app, "chat", "chat_all");
                     const int x = borderPoint(before).x;
                     const int y = borderPoint(before).y;
                     // The press lands on the chat window, right of its chat zone.
                     EXPECT_LT(zone.left + zone.width, static_cast<float>(x));
                     const KivaUiHitTarget hit = hitTestPointerAt(app.runtime, static_cast<float>(x),
                                                                  static_cast<float>(y), gamePointerEnv(app));
                     EXPECT_EQ(hit.kind, KivaUiHitKind::DefaultWindow);
                     EXPECT_EQ(hit.window, findWindowDefinition(app.runtime, "chat"));
                     dragBy(app, x, y, 60, 0);
                     return true;
                 }});
    const std::optional<sf::FloatRect> after = chatRectAfter(steps);
    ASSERT_TRUE(after);
    EXPECT_EQ(pinned, GetParam() == ChatEdge::pinned);
    EXPECT_EQ(maximised, GetParam() == ChatEdge::maximised);
    EXPECT_EQ(after->left, before.left);
    EXPECT_EQ(after->height, before.height);
    EXPECT_NE(edge, 0);
    // The window's resize cursor shows over a border that is the window's only.
    if (GetParam() == ChatEdge::free) {
        EXPECT_EQ(cursor, edge);
        EXPECT_GT(after->width, before.width + 30.f);
    } else {
        EXPECT_NE(cursor, edge);
        EXPECT_EQ(after->width, before.width);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ChatWindowEdgeApp,
                         ::testing::Values(ChatEdge::free, ChatEdge::chatResizes, ChatEdge::pinned,
                                           ChatEdge::maximised),
                         [](const ::testing::TestParamInfo<ChatEdge>& info) {
                             return std::string(kChatEdgeNames[static_cast<int>(info.param)]);
                         });

// A chat zone at the top of its window: a drag up on the window's top edge
// grows the window upward while the chat resizes itself, and does nothing
// while its view is pinned.
class ChatTopEdgeApp : public ChatEdgeFixture, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        EventPeerAppTest::SetUp();
        prepare(true, true);
    }
};

TEST_P(ChatTopEdgeApp, ADragUpOnTheChatsTopEdgeGrowsTheWindowUnlessTheViewIsPinned) {
    const bool pinned = GetParam();
    sf::FloatRect before;
    std::vector<AppStep> steps = enterGame();
    steps.insert(steps.end(), {[&](KivaApplication& app) { return !pinned || pressChatButton(app, false); },
                               [](KivaApplication&) { return true; },
                               [&](KivaApplication& app) {
                                   before = chatRect(app);
                                   const sf::FloatRect zone = zoneRectOf(app, "chat", "chat_all");
                                   // The middle of the window's top edge, which is the zone's.
                                   EXPECT_EQ(zone.top, before.top);
                                   dragBy(app, static_cast<int>(zone.left + zone.width / 2.f),
                                          static_cast<int>(zone.top) + 1, 0, -60);
                                   return true;
                               }});
    const std::optional<sf::FloatRect> after = chatRectAfter(steps);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->left, before.left);
    EXPECT_EQ(after->width, before.width);
    EXPECT_EQ(after->top + after->height, before.top + before.height);
    if (pinned)
        EXPECT_EQ(after->height, before.height);
    else
        EXPECT_EQ(after->height, before.height + 60.f);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChatTopEdgeApp, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
    return std::string(info.param ? "Pinned" : "Free");
});

// The demo's chat zone, which starts below the window's title bar, resizing
// itself: a left drag or press on the chat window outside its chat zone. The
// window's top border resizes the window through the chat, and the chat
// keeps its other borders still, also beside the title bar; while the view is
// pinned the top border press is the title bar's, which moves the window. The
// title bar and a button on it keep working.
enum class BelowTitle { topBorder, topBorderPinned, rightBorderOnTitle, titleBar, button };
constexpr const char* kBelowTitleNames[] = {"TopBorder", "TopBorderPinned", "RightBorderOnTitle", "TitleBar", "Button"};

class ChatBelowTitleApp : public ChatEdgeFixture, public ::testing::WithParamInterface<BelowTitle> {
protected:
    void SetUp() override {
        EventPeerAppTest::SetUp();
        prepare(true, false, GetParam() == BelowTitle::button);
    }
};

TEST_P(ChatBelowTitleApp, APressOnTheWindowAboveItsChatReachesTheChatOrTheZoneUnderIt) {
    const BelowTitle kind = GetParam();
    sf::FloatRect before, after;
    bool bagOpen = false, finished = false;
    std::vector<AppStep> steps = enterGame();
    steps.insert(
        steps.end(),
        {[&](KivaApplication& app) { return kind != BelowTitle::topBorderPinned || pressChatButton(app, false); },
         [](KivaApplication&) { return true; },
         [&](KivaApplication& app) {
             before = chatRect(app);
             EXPECT_EQ(zoneRectOf(app, "chat", "chat_all").top, before.top + 26.f);
             const int x = static_cast<int>(before.left + before.width / 2.f);
             const int top = static_cast<int>(before.top);
             switch (kind) {
                 case BelowTitle::topBorder:
                 case BelowTitle::topBorderPinned:
                     dragBy(app, x, top + 1, 0, -60);
                     break;
                 case BelowTitle::rightBorderOnTitle:
                     dragBy(app, static_cast<int>(before.left + before.width) - 2, top + 14, 0, -60);
                     break;
                 case BelowTitle::titleBar:
                     dragBy(app, x, top + 14, 0, -60);
                     break;
                 case BelowTitle::button: {
                     EXPECT_FALSE(isWindowOpen(app.runtime, "bag"));
                     const sf::Vector2i button = centreOfZone(app, "chat", "btn_bag");
                     pressAt(app, button.x, button.y);
                     break;
                 }
             }
             return true;
         },
         [](KivaApplication&) { return true; },
         [&](KivaApplication& app) {
             bagOpen = isWindowOpen(app.runtime, "bag");
             after = chatRect(app);
             return true;
         }});
    runAppScript(steps, 1500, &finished);
    ASSERT_TRUE(finished);
    EXPECT_EQ(bagOpen, kind == BelowTitle::button);
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.width, before.width);
    switch (kind) {
        case BelowTitle::topBorder:  // grown upward, the bottom where it was
            EXPECT_EQ(after.top, before.top - 60.f);
            EXPECT_EQ(after.height, before.height + 60.f);
            break;
        case BelowTitle::topBorderPinned:  // the press lands on the title bar
        case BelowTitle::titleBar:         // moved, not resized
            EXPECT_EQ(after.top, before.top - 60.f);
            EXPECT_EQ(after.height, before.height);
            break;
        case BelowTitle::rightBorderOnTitle:
        case BelowTitle::button:
            EXPECT_EQ(after.top, before.top);
            EXPECT_EQ(after.height, before.height);
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ChatBelowTitleApp,
                         ::testing::Values(BelowTitle::topBorder, BelowTitle::topBorderPinned,
                                           BelowTitle::rightBorderOnTitle, BelowTitle::titleBar, BelowTitle::button),
                         [](const ::testing::TestParamInfo<BelowTitle>& info) {
                             return std::string(kBelowTitleNames[static_cast<int>(info.param)]);
                         });

// Over the top border of that window the cursor says what a drag does: the
// vertical-resize cursor while the chat resizes the window, none while its
// view is pinned.
class ChatBelowTitleCursorApp : public ChatEdgeFixture, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        EventPeerAppTest::SetUp();
        prepare(true);
    }
};

TEST_P(ChatBelowTitleCursorApp, TheTopBorderShowsTheResizeCursorUnlessTheViewIsPinned) {
    const bool pinned = GetParam();
    sf::Vector2i border;
    int cursor = -1;
    std::vector<AppStep> steps = enterGame();
    steps.insert(steps.end(), {[&](KivaApplication& app) { return !pinned || pressChatButton(app, false); },
                               [](KivaApplication&) { return true; }});
    const auto topBorder = [](KivaApplication& app) {
        const sf::FloatRect window = chatRect(app);
        return sf::Vector2i(static_cast<int>(window.left + window.width / 2.f), static_cast<int>(window.top) + 1);
    };
    for (AppStep& step : cursorAtSteps(topBorder, border, cursor)) steps.push_back(std::move(step));
    bool finished = false;
    runAppScript(steps, 1500, &finished);
    ASSERT_TRUE(finished);
    if (pinned)
        EXPECT_NE(cursor, 3);
    else
        EXPECT_EQ(cursor, 3);  // vertical resize
}

INSTANTIATE_TEST_SUITE_P(Cases, ChatBelowTitleCursorApp, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Pinned" : "Free");
                         });

// The composer stands on the chat zone's lower edge, and a drag of the
// splitter measures the composer's height from that edge.
class ChatComposerApp : public ChatEdgeFixture {
protected:
    void SetUp() override {
        EventPeerAppTest::SetUp();
        prepare(true, false, false, makeUiColor(150, 30, 30));
    }
    static KivaChatLayout layoutOf(KivaApplication& app) {
        KivaChatLayout layout;
        for (const KivaUiZoneDefinition& z : findWindowDefinition(app.runtime, "chat")->zones)
            if (z.system_name == "chat_all") {
                KivaChatViewState view = viewOf(app);
                EXPECT_TRUE(computeChatLayout(z, zoneRectOf(app, "chat", "chat_all"), view, &app.fonts, layout));
            }
        return layout;
    }
    static KivaChatViewState viewOf(const KivaApplication& app) {
        for (const auto& [key, view] : app.game.chat.views)
            if (key.find("chat_all") != std::string::npos) return view;
        return {};
    }
};

TEST_F(ChatComposerApp, TheComposerReachesTheZonesLowerEdgeAndTheSplitterDragMeasuresFromIt) {
    sf::FloatRect zone;
    sf::Image first, dragged;
    float lineHeight = 0.f, composerHeight = 0.f;
    bool finished = false;
    std::vector<AppStep> steps = enterGame();
    steps.insert(steps.end(), {[](KivaApplication&) { return true; },
                               [&](KivaApplication& app) {
                                   zone = zoneRectOf(app, "chat", "chat_all");
                                   first = screenshot(app, "chat_composer_edge.png");
                                   const KivaChatLayout l = layoutOf(app);
                                   lineHeight = l.lineHeight;
                                   // From the splitter to 69 pixels above the zone's lower edge
                                   // and 2 for the band: four rows of the composer, where a
                                   // composer 4 pixels higher up would snap to three.
                                   const int x = static_cast<int>(l.splitterRect.left + l.splitterRect.width / 2.f);
                                   const int y = static_cast<int>(l.splitterRect.top + 2.f);
                                   dragBy(app, x, y, 0, static_cast<int>(zone.top + zone.height) - 71 - y);
                                   return true;
                               },
                               [](KivaApplication&) { return true; },
                               [&](KivaApplication& app) {
                                   composerHeight = viewOf(app).composerHeight;
                                   dragged = screenshot(app, "chat_composer_dragged.png");
                                   return true;
                               }});
    runAppScript(steps, 1500, &finished);
    ASSERT_TRUE(finished);
    ASSERT_EQ(lineHeight, 17.f);
    EXPECT_EQ(composerHeight, 4.f * 17.f + 8.f);
    const unsigned x = static_cast<unsigned>(zone.left + zone.width - 14.f);
    const unsigned bottom = static_cast<unsigned>(zone.top + zone.height);
    const sf::Color ground = first.getPixel(x, static_cast<unsigned>(zone.top + 40.f));
    // Two rows above the zone's lower edge lie inside the composer's box,
    // which shows the composer's colour and none of the chat's red ground.
    const sf::Color inside = first.getPixel(x, bottom - 12);
    EXPECT_FALSE(near(inside, ground, 20));
    EXPECT_TRUE(near(first.getPixel(x, bottom - 2), inside, 3));
    // After the drag the composer's box runs up to 76 pixels above the edge.
    EXPECT_TRUE(near(dragged.getPixel(x, bottom - 70), inside, 3));
    EXPECT_TRUE(near(dragged.getPixel(x, bottom - 2), inside, 3));
}

}  // namespace

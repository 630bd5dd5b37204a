// The chat drag guard: a window whose chat is being selected or scrolled
// stays put until that ends; a window that is not draggable never moves; a
// border the chat keeps does not resize its window.
#include "game/commands/game_screen.hpp"
#include "game/chat/chat_state.hpp"
#include "ui/runtime/drag_permission.hpp"
#include "ui/runtime/open_surface.hpp"

#include "ui_runtime/runtime_fixture.hpp"

#include <gtest/gtest.h>

using namespace tavri::test;

namespace {

// A pointer over no window.
const sf::Vector2f kAway{5.f, 5.f};

KivaUiWindowDefinition chatWindow(const std::string& name, bool draggable) {
    KivaUiWindowDefinition w = window(name, 300, 200);
    w.draggable = draggable;
    w.zones.push_back(zone("title", 0, 0, 300, 20, KivaUiZoneKind::title));
    w.zones.push_back(zone("chat", 0, 40, 300, 160, KivaUiZoneKind::chat_all));
    return w;
}

std::string chatKey(KivaUiRuntime& rt, const std::string& windowName) {
    std::string key;
    forEachOpenSurface(rt, [&](const KivaUiOpenSurface& s) {
        if (s.window && s.window->system_name == windowName) key = surfaceZoneKey(rt, s, "chat");
    });
    return key;
}

TEST(ChatDragGuard, BusyChatHoldsItsWindowUntilTheDragEnds) {
    Fixture f;
    KivaUiProfile p;
    p.windows = {chatWindow("talk", true), chatWindow("pinned", false)};
    f.load(p);
    ASSERT_TRUE(f.open("talk"));
    ASSERT_TRUE(f.open("pinned"));
    f.put("talk", 100, 100, 300, 200);
    f.put("pinned", 600, 100, 300, 200);
    KivaChatState chat;

    struct Case {
        bool selection, scroll, resizeOnly, allowed;
    };
    for (const Case c : {Case{true, false, false, false}, Case{false, true, false, false},
                         Case{false, false, true, false}, Case{false, false, false, true}}) {
        KivaChatViewState& v = chatViewState(chat, chatKey(*f.rt, "talk"));
        v = {};
        v.composer.dragSelecting = c.selection;
        v.messageScroll.dragging = c.scroll;
        v.topEdgeDragging = c.resizeOnly;
        applyChatDragGuard(*f.rt, chat, kAway);
        EXPECT_EQ(isWindowDragAllowed(*f.rt, "talk"), c.allowed) << c.selection << c.scroll << c.resizeOnly;
        EXPECT_FALSE(isWindowDragAllowed(*f.rt, "pinned"));
    }

    // Held: a press on the title raises the window but starts no drag.
    chatViewState(chat, chatKey(*f.rt, "talk")).messageScroll.dragging = true;
    applyChatDragGuard(*f.rt, chat, kAway);
    f.press(150, 110);
    EXPECT_EQ(f.rt->dragWindow, -1);
    f.release(150, 110);
    // Released: the same press drags it.
    chatViewState(chat, chatKey(*f.rt, "talk")).messageScroll.dragging = false;
    applyChatDragGuard(*f.rt, chat, kAway);
    f.press(150, 110);
    EXPECT_EQ(f.rt->dragWindow, f.index("talk"));
    f.release(150, 110);
}

// A resizable window's right border is its chat's, and so not resizable,
// while the pointer is on it and its chat resizes itself or is pinned or
// maximised.
TEST(ChatDragGuard, TheBorderAChatKeepsUnderThePointerDoesNotResizeTheWindow) {
    struct Case {
        bool allowResize, pinned, maximized, pointerOnBorder, resizes;
    };
    for (const Case c : {Case{false, false, false, true, true}, Case{true, false, false, true, false},
                         Case{false, true, false, true, false}, Case{false, false, true, true, false},
                         Case{false, true, false, false, true}}) {
        Fixture f;
        KivaUiProfile p;
        p.windows = {chatWindow("talk", true)};
        p.windows[0].resizable = true;
        p.windows[0].zones[1].chat_allow_resize = c.allowResize;
        f.load(p);
        ASSERT_TRUE(f.open("talk"));
        f.put("talk", 100, 100, 300, 200);
        KivaChatState chat;
        KivaChatViewState& v = chatViewState(chat, chatKey(*f.rt, "talk"));
        v.pinned = c.pinned;
        v.maximized = c.maximized;
        const sf::Vector2f border{398.f, 200.f};
        applyChatDragGuard(*f.rt, chat, c.pointerOnBorder ? border : kAway);
        f.press(border.x, border.y);
        EXPECT_EQ(f.rt->resizeWindow, c.resizes ? f.index("talk") : -1)
            << c.allowResize << c.pinned << c.maximized << c.pointerOnBorder;
        f.release(border.x, border.y);
    }
}

TEST(ChatViewState, ActiveViewIsTheFirstBusyOne) {
    KivaChatState chat;
    chatViewState(chat, "a");
    EXPECT_FALSE(activeChatViewKey(chat).has_value());
    chatViewState(chat, "b").messageScroll.dragging = true;
    EXPECT_EQ(activeChatViewKey(chat), "b");
}

}  // namespace

#pragma once
// The chat zones of the open windows as the event routing and the frame
// reach them: which zone takes a window event, the chat popups above the
// windows, the chat control actions and the drag guard of chat windows.

#include "ui/runtime/hit_test.hpp"
#include "ui/runtime/transient_popups.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace sf {
class RenderWindow;
}
struct KivaGame;
struct KivaInputEvent;
struct KivaUiOpenSurface;
struct KivaUiFontSet;
struct KivaChatState;

// What the application lends the chat zones for one event.
struct KivaChatZoneEnv {
    bool active = false;  // in game, both editors closed
    sf::RenderWindow* window = nullptr;
    const KivaUiFontSet* fonts = nullptr;
    KivaUiPointerEnv pointer;
    float screenHeight = 900.f;
    float topLimit = 0.f;
};

// True when a chat zone took the event (pointer, key or text).
bool handleChatZoneEvent(KivaGame& game, const KivaInputEvent& event, const KivaChatZoneEnv& env);
// "chat_clear" empties the main chat's tab, "chat_expand" maximises or
// restores it.
void clearMainChatOnCommand(KivaGame& game, const KivaUiOpenSurface& surface, std::string_view command);
std::optional<std::string> parseChatTransientId(std::string_view id);
// The zone key of the window's first visible chat zone.
std::optional<std::string> findChatZoneKeyOfWindow(const KivaUiRuntime& rt, const KivaUiOpenSurface& surface);
// The pointer is over the named window or one of its chat popups.
bool isPointerOverChatWindow(const KivaUiRuntime& rt, const KivaUiPointerEnv& env, float x, float y,
                             std::string_view windowName);
// Sets the flag when the surface's window is under the pointer, the pointer
// is on its resize border and a visible chat zone of it keeps that border:
// one that resizes itself, or whose view is pinned or maximised.
void chatOwnsWindowEdge(const KivaUiRuntime& rt, const KivaChatState& chat, const KivaUiOpenSurface& surface,
                        sf::Vector2f pointer, bool& owned);
// The same over every open surface.
bool chatOwnsWindowEdgeAt(const KivaUiRuntime& rt, const KivaChatState& chat, sf::Vector2f pointer);
// A window whose chat is busy cannot be dragged or resized for now; nor is
// the border its chat keeps under the pointer the window's to resize.
void holdWindowWhileChatBusy(KivaUiRuntime& rt, const KivaChatState& chat, const KivaUiOpenSurface& surface,
                             sf::Vector2f pointer);

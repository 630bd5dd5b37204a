#pragma once
// The chat controller as the rest of the client asks it: whether an input
// line has the keyboard, which chat view is active, and whether a view is
// being selected, scrolled or resized.

#include "game/events/chat_history.hpp"

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sf {
class Window;
template <typename T>
class Rect;
}  // namespace sf
struct KivaInputEvent;
struct KivaUiZoneDefinition;
struct KivaGame;

struct KivaChatViewState {
    bool focused = false;
    bool composing = false;
    bool selectionDrag = false;  // text selection under way
    bool scrollDrag = false;     // scroll bar held
    bool resizeDragTop = false;  // the two resize drags of the input
    bool resizeDragBottom = false;
};

// A friends slash command of the chat line: 1 add, 2 remove.
struct KivaChatState {
    // Oldest first, at most kChatHistoryCap lines each.
    std::deque<KivaChatHistoryEntry> history;
    std::deque<KivaChatHistoryEntry> battleHistory;
    // Bumped by every append and clear; views compare it with what they saw.
    std::uint32_t revision = 0;
    std::map<std::string, KivaChatViewState> views;  // by surface zone key
    // The sent-line recall, kept across sessions of the same character.
    std::vector<std::string> sharedSentLines;
    std::string sharedSentLinesOwner;
    std::string lastFocusedViewKey;
    bool inputActive = false;
    // Where the chat hands friends requests made on a name.
    std::function<void(std::string_view name)> friendsAddByNameHook;
};

bool isChatInputActive(const KivaChatState& chat);
// The chat macro of F1..F12 sent through `send`; true when the key had one.
bool sendChatMacroForFKey(const KivaGame& game, const KivaInputEvent& key, const std::filesystem::path& dataRoot,
                          const std::function<void(const std::string&)>& send);
// The first view that is focused, composing, selecting or dragging.
std::optional<std::string> activeChatViewKey(const KivaChatState& chat);
// Gets or creates the state of a chat zone.
KivaChatViewState& chatViewState(KivaChatState& chat, const std::string& key);
// Shows cursor type 3 when the point is on the chat zone's resize handle.
bool showChatResizeCursor(sf::Window& window, float x, float y, const KivaUiZoneDefinition& zone,
                          const sf::Rect<float>& rect);

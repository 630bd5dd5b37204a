#pragma once
// The chat controller's per-view states as the frame loop reads them: which
// view is active, and whether a view is being selected, scrolled or resized.

#include <map>
#include <optional>
#include <string>

namespace sf {
class Window;
template <typename T>
class Rect;
}
struct KivaUiZoneDefinition;

struct KivaChatViewState {
    bool focused = false;
    bool composing = false;
    bool selectionDrag = false;  // text selection under way
    bool scrollDrag = false;     // scroll bar held
    bool resizeDragTop = false;  // the two resize drags of the input
    bool resizeDragBottom = false;
};

struct KivaChatState {
    std::map<std::string, KivaChatViewState> views;  // by surface zone key
};

// The first view that is focused, composing, selecting or dragging.
std::optional<std::string> activeChatViewKey(const KivaChatState& chat);
// Gets or creates the state of a chat zone.
KivaChatViewState& chatViewState(KivaChatState& chat, const std::string& key);
// Shows cursor type 3 when the point is on the chat zone's resize handle.
bool showChatResizeCursor(sf::Window& window, float x, float y, const KivaUiZoneDefinition& zone,
                          const sf::Rect<float>& rect);

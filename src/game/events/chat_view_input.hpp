#pragma once
// The chat views as the event routing reaches them: the pointer over a chat
// view.

#include <string_view>

struct KivaGame;
struct KivaInputEvent;

// True when a chat view took the pointer event.
bool handleChatViewMouse(KivaGame& game, const KivaInputEvent& event);

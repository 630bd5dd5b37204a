#pragma once
// The chat views as the event routing reaches them: the pointer over a chat
// view, and a chat action chosen on an open surface.

#include <string_view>

struct KivaGame;
struct KivaInputEvent;
struct KivaUiOpenSurface;

// True when a chat view took the pointer event.
bool handleChatViewMouse(KivaGame& game, const KivaInputEvent& event);
void applyChatAction(KivaGame& game, const KivaUiOpenSurface& surface, std::string_view action);

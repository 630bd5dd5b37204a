#include "game/events/chat_view_input.hpp"

// Minimal until the chat views are built.
bool handleChatViewMouse(KivaGame&, const KivaInputEvent&) { return false; }
// Minimal until the chat views are built.
void applyChatAction(KivaGame&, const KivaUiOpenSurface&, std::string_view) {}

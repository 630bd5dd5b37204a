#include "game/commands/routing_hooks.hpp"

// Minimal until the chat views are built.
bool handleChatViewMouse(KivaGame&, const KivaInputEvent&) { return false; }
// Minimal until the chat views are built.
void applyChatAction(KivaGame&, const KivaUiOpenSurface&, std::string_view) {}
// Minimal until the game interface is built.
void handleInterfaceClickFollowUp(KivaGame&, const KivaInputEvent&) {}
// Minimal until the game interface is built: the routing's own fields stay.
void fillSpellRuntimeContext(KivaGame&, KivaSpellRuntimeContext&) {}
// Minimal until chat is built: nothing is sent.
bool trySendQuickLine(KivaGame&, const std::string&) { return false; }
// Minimal until the game interface is built.
void rotateCharacterPreview(int) {}
// Minimal until the game interface is built.
void applyAdminSetstatValue(KivaGame&, int) {}
// Minimal until the game interface is built.
void clearPendingEditState(KivaGame&) {}

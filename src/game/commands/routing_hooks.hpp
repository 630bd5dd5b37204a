#pragma once
// The game interface's entries that the event routing calls: commands, the
// chat views, the follow-up of an interface click, inline value edits.

#include <string>
#include <string_view>

struct KivaInputEvent;
struct KivaGame;
struct KivaSpellRuntimeContext;
struct KivaUiOpenSurface;

// Runs one "game:" command or "game:setting:" toggle; true when handled.
bool dispatchGameCommand(KivaGame& game, const std::string& command);
bool handleChatViewMouse(KivaGame& game, const KivaInputEvent& event);
// After the interface took an event in game: casts a clicked spell slot,
// ends the forge selection, starts an inline value edit.
void handleInterfaceClickFollowUp(KivaGame& game, const KivaInputEvent& event);
void fillSpellRuntimeContext(KivaGame& game, KivaSpellRuntimeContext& out);
// Sends a line as if typed into the chat input; false when nothing was sent.
bool trySendQuickLine(KivaGame& game, const std::string& text);
// Turns the picked character preview by `delta` steps; false (and the pick
// dropped) when no preview is picked.
bool rotateCharacterPreview(KivaGame& game, int delta);
void applyAdminSetstatValue(KivaGame& game, int delta);
void clearPendingEditState(KivaGame& game);

#pragma once
// The game's chat send callbacks: a typed line goes to the router with the
// session, the current target and the magic-eye words; the outcome becomes
// notices, a spell teleport, or an offline echo in the history.

#include "game/chat/chat_history.hpp"

#include <string>
#include <string_view>

struct KivaGame;
struct KivaChatSendResult;

// A line from a chat composer on `tab`; `wireText` goes out as area chat.
// False when it did not go out (refused, spell error, bad slash command).
bool trySendUi(KivaGame& game, std::string_view wireText, std::string_view line, KivaChatTab tab);
// Sends a line as if typed into the chat input; false when nothing was sent.
bool trySendQuickLine(KivaGame& game, const std::string& text);
// Area chat with the current target, as the admin tools say their texts;
// false for no answer or a refusal.
bool sayAdminAreaChat(KivaGame& game, std::string_view text, bool followTeleport);

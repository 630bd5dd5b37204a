#pragma once
// The game's chat send callbacks: a typed line goes to the router with the
// session, the current target and the magic-eye words; the outcome becomes
// notices, a spell teleport, or an offline echo in the history.

#include "game/chat/chat_history.hpp"

#include <cstdint>
#include <string>
#include <string_view>

struct KivaGame;
class KivaGameSession;
struct KivaChatSendResult;
struct KivaMagicEyeContext;

// A line from a chat composer on `tab`; `wireText` goes out as area chat.
// False when it did not go out (refused, spell error, bad slash command).
bool trySendUi(KivaGame& game, std::string_view wireText, std::string_view line, KivaChatTab tab);
// Sends a line as if typed into the chat input; false when nothing was sent.
bool trySendQuickLine(KivaGame& game, const std::string& text);
// A spell's words said in area chat, as a typed line says them: the magic-eye
// words carry the origin of the sightings shown (`eye`, else the live ones),
// a spell error shows as a notice and a spell teleport is followed. False
// when the words did not take effect.
bool saySpellWords(KivaGame& game, KivaGameSession* session, std::string_view words, std::int32_t targetId,
                   const KivaMagicEyeContext* eye);
// Area chat with the current target, as the admin tools say their texts;
// false for no answer or a refusal.
bool sayAdminAreaChat(KivaGame& game, std::string_view text, bool followTeleport);

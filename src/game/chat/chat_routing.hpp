#pragma once
// Turns one chat line into requests to the game server: the slash commands
// the features registered, private (PC), area (AC), guild (GC) and team (CG)
// lines. Without an open session nothing is sent and every route
// reports success, so offline play behaves as if the line was accepted.

#include "game/chat/chat_history.hpp"
#include "game/chat/chat_replies.hpp"
#include "game/core/slash_registry.hpp"
#include "game/core/spell_error_text.hpp"

#include <cstdint>
#include <string>
#include <string_view>

class KivaGameSession;
struct KivaMagicEyeContext;

// The line as the composer sends it: the wire text goes out as area chat,
// every other route reads the user text, which arrives cleaned.
KivaChatSendResult dispatchChatLine(KivaGameSession* session, const KivaSlashRegistry& slash, std::string_view wireText,
                                    std::string_view userText, std::int32_t targetId, KivaChatTab tab,
                                    const KivaMagicEyeContext* magicEye);
// A line from outside a composer: cleaned, then private, guild, team or
// area chat; no slash commands and no tab.
KivaChatSendResult sendSanitizedChatLine(KivaGameSession* session, std::string_view text, std::int32_t targetId,
                                         const KivaMagicEyeContext* magicEye);
// Area chat with the target id appended ("0000" without a target); the
// reply may carry a spell error or a spell teleport.
KivaChatSendResult tryAreaChat(KivaGameSession* session, std::string_view text, std::int32_t targetId,
                               const KivaMagicEyeContext* magicEye);
// One request per recipient named between stars at the start.
KivaChatSendResult sendPrivateChat(KivaGameSession* session, std::string_view text);
KivaChatSendResult sendGuildChat(KivaGameSession* session, std::string_view text);
KivaChatSendResult sendTeamChat(KivaGameSession* session, std::string_view text);

/*
 * Passes server event texts to the chat's battle and team tabs; an event without a chat or with
 * empty text adds nothing.
 */
#include "game/chat/event_chat_lines.hpp"

#include "game/chat/chat_history.hpp"
#include "game/core/server_event_context.hpp"

void postBattleChatLine(KivaServerEventContext& context, std::string_view text) {
    if (context.chat && !text.empty()) addBattleChatMessage(*context.chat, text);
}

void postTeamChatLine(KivaServerEventContext& context, std::string_view text) {
    if (context.chat && !text.empty()) addChatMessage(*context.chat, 3, text);
}

#pragma once
// Lines server events add to the battle and team chat tabs; the chat keeps
// them, since its history is its own.

#include "game/core/server_event_context.hpp"

#include <string_view>

void postBattleChatLine(KivaServerEventContext& context, std::string_view text);
void postTeamChatLine(KivaServerEventContext& context, std::string_view text);

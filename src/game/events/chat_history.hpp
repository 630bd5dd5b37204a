#pragma once
// The chat histories: every line received or sent, by channel.

#include <cstdint>
#include <string_view>

struct KivaChatState;

// A channel, and a chat tab: 0 global shout (tab: all), 1 area (tab:
// global), 2 guild, 3 team, 4 private, 5 battle.
using KivaChatTab = std::uint8_t;

void addChatMessage(KivaChatState& state, KivaChatTab channel, std::string_view text);
void addBattleChatMessage(KivaChatState& state, std::string_view text);

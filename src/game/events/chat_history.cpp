#include "game/events/chat_history.hpp"

// Minimal until the chat histories are built.
void addChatMessage(KivaChatState&, KivaChatTab, std::string_view) {}
// Minimal until the chat histories are built.
void addBattleChatMessage(KivaChatState&, std::string_view) {}

#pragma once
// Saying a spell's words: area chat to the current target.

#include "game/chat/chat_replies.hpp"

#include <cstdint>
#include <string_view>

class KivaGameSession;
struct KivaMagicEyeContext;

// The reply carries the spell error or the spell teleport, if any.
KivaChatSendResult sayInAreaChat(KivaGameSession* session, std::string_view words, std::int32_t targetId,
                                 const KivaMagicEyeContext* magicEye);

/*
 * Passes the words, target and magic-eye context unchanged to area chat and returns its result.
 */
#include "game/events/spell_words.hpp"

#include "game/chat/chat_routing.hpp"

KivaChatSendResult sayInAreaChat(KivaGameSession* session, std::string_view words, std::int32_t targetId,
                                 const KivaMagicEyeContext* magicEye) {
    return tryAreaChat(session, words, targetId, magicEye);
}

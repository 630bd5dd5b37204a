#include "game/events/chat_state.hpp"

bool isChatInputActive(const KivaChatState& chat) { return chat.inputActive; }

// Minimal until chat is built: the macro texts are empty, so nothing is sent.
bool sendChatMacroForFKey(const tavri::platform::KivaInputEvent&, const std::filesystem::path&,
                          const std::function<void(const std::string&)>&) {
    return false;
}

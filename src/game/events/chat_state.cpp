#include "game/events/chat_state.hpp"

#include <SFML/Graphics/Rect.hpp>

bool isChatInputActive(const KivaChatState& chat) { return chat.inputActive; }

// Minimal until chat is built: the macro texts are empty, so nothing is sent.
bool sendChatMacroForFKey(const KivaGame&, const KivaInputEvent&, const std::filesystem::path&,
                          const std::function<void(const std::string&)>&) {
    return false;
}

std::optional<std::string> activeChatViewKey(const KivaChatState& chat) {
    for (const auto& [key, v] : chat.views)
        if (v.focused || v.composing || v.selectionDrag || v.scrollDrag || v.resizeDragTop || v.resizeDragBottom)
            return key;
    return std::nullopt;
}

KivaChatViewState& chatViewState(KivaChatState& chat, const std::string& key) { return chat.views[key]; }

// Minimal until chat is built: chat views have no resize handle yet.
bool showChatResizeCursor(sf::Window&, float, float, const KivaUiZoneDefinition&, const sf::Rect<float>&) {
    return false;
}

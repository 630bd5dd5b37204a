#pragma once
// What the running client's chat input lines hold.

#include "app/application.hpp"
#include "game/chat/chat_state.hpp"

#include <string>

namespace tavri::test {

// Every chat view's input line, one after the other.
inline std::string chatInputTexts(const KivaApplication& app) {
    std::string texts;
    for (const auto& [key, view] : app.game.chat.views) texts += view.composer.text;
    return texts;
}

}  // namespace tavri::test

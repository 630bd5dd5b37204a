#pragma once
// What the running client's chat input lines hold, and the chat's input
// pressed and typed into as a player does.

#include "app/application.hpp"
#include "game/chat/chat_layout.hpp"
#include "game/chat/chat_state.hpp"
#include "ui/runtime/open_surface.hpp"

#include "app_script.hpp"

#include <gtest/gtest.h>

#include <string>

namespace tavri::test {

// Every chat view's input line, one after the other.
inline std::string chatInputTexts(const KivaApplication& app) {
    std::string texts;
    for (const auto& [key, view] : app.game.chat.views) texts += view.composer.text;
    return texts;
}

// The chat window's layout as its drawer computes it this frame.
inline KivaChatLayout chatLayout(KivaApplication& app) {
    KivaChatLayout layout;
    const sf::FloatRect rect = zoneRectOf(app, "chat", "chat_all");
    const KivaUiZoneDefinition* zone = findZoneByName(app.runtime, "chat", "chat_all", nullptr);
    for (const auto& [key, view] : app.game.chat.views)
        if (zone && key.find("chat_all") != std::string::npos) {
            KivaChatViewState copy = view;
            EXPECT_TRUE(computeChatLayout(*zone, rect, copy, &app.fonts, layout));
        }
    return layout;
}

// The chat's input pressed and `text` typed.
inline void typeIntoChatInput(KivaApplication& app, const std::string& text) {
    const sf::FloatRect c = chatLayout(app).composerRect;
    pressAt(app, static_cast<int>(c.left + c.width / 2.f), static_cast<int>(c.top + c.height / 2.f));
    typeText(app, text);
}

}  // namespace tavri::test

/*
 * Chat views live in one map by zone key; event code creates them on demand, while queries read
 * them without adding any. The queries over all views walk in key order and stop at the first view
 * that settles the answer.
 */
#include "game/chat/chat_state.hpp"

#include "platform/input_event.hpp"
#include "widgets/text_field_view.hpp"

#include <SFML/Window/Keyboard.hpp>

#include <utility>

KivaChatViewState& chatViewState(KivaChatState& chat, const std::string& key) {
    // The reference survives later insertions into the map, but not clearChatViewStates.
    KivaChatViewState& view = chat.views[key];
    // The kept lines are copied, so the view's list then grows apart from the shared one.
    if (view.sentLines.empty() && !chat.sharedSentLines.empty()) view.sentLines = chat.sharedSentLines;
    return view;
}

const KivaChatViewState& lookupChatViewState(const KivaChatState& chat, const std::string& key) {
    static const KivaChatViewState kDefaultView;
    const auto it = chat.views.find(key);
    return it == chat.views.end() ? kDefaultView : it->second;
}

void clearChatViewStates(KivaChatState& chat) { chat.views.clear(); }

void resetAllChatComposers(KivaChatState& chat) {
    for (auto& [key, view] : chat.views) {
        view.inputFocused = false;
        closeTextFieldMenu(view.composer);
        view.selecting = false;
        view.selectionStart = 0;
        view.selectionEnd = 0;
        view.selectableText.clear();
        closePopupMenu(view.contextMenu);
    }
}

bool anyChatComposerFocused(const KivaChatState& chat) {
    for (const auto& [key, view] : chat.views)
        if (view.inputFocused) return true;
    return false;
}

bool chatComposerTakesKey(const KivaChatState& chat, const KivaInputEvent& key) {
    for (const auto& [name, view] : chat.views) {
        if (!view.inputFocused) continue;
        // The first focused view decides alone. Plain Up in its one-row composer gives false,
        // while Shift+Up or a wrapping composer gives true.
        if (!isTextEditingKey(key)) return false;
        const bool upDown = key.key == sf::Keyboard::Up || key.key == sf::Keyboard::Down;
        return !upDown || key.shift || textFieldIsWrapping(view.composer);
    }
    return false;
}

bool isChatViewBusy(const KivaChatViewState& v) {
    // A finished selection leaves `selecting` set, so it counts as busy only while the mouse
    // button is down.
    return v.topEdgeDragging || v.splitterDragging || v.messageScroll.dragging ||
           (v.selecting && widgetMouseButtonHeld(0)) || v.composer.dragSelecting;
}

std::optional<std::string> activeChatViewKey(const KivaChatState& chat) {
    for (const auto& [key, view] : chat.views)
        if (isChatViewBusy(view)) return key;
    return std::nullopt;
}

void setChatAccount(KivaChatState& chat, std::string_view account) { chat.account = std::string(account); }

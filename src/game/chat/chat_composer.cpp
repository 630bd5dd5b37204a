/*
 * Turns the composer's text into a sent chat line and keeps the history of such lines for recall.
 * An Enter press cleans the text, works out the destination from prefix and tab, may ask for a
 * second Enter, and only then calls the send callback. The pending questions, their clocks, the
 * history and the recall position live in the view state, so each view confirms and recalls on its
 * own. Every change that can lengthen the text here ends in a clamp to the character limit.
 */
#include "game/chat/chat_composer.hpp"

#include "base/localisation.hpp"
#include "game/chat/chat_replies.hpp"
#include "game/chat/chat_text_rules.hpp"
#include "platform/clipboard.hpp"
#include "platform/text_trim.hpp"
#include "platform/utf8_lead.hpp"
#include "render/status_feed.hpp"
#include "widgets/text_field.hpp"

#include <SFML/Window/Keyboard.hpp>

#include <algorithm>

namespace {

// A second Enter counts only while less than this time has passed; at exactly 2 seconds the
// question is asked again.
constexpr float kConfirmSeconds = 2.0f;
constexpr std::size_t kRecallLines = 50;
constexpr std::size_t kClipboardBytes = 65536;

void status(KivaStatusFeed* feed, std::string_view text) {
    if (feed) appendStatusFeedLine(*feed, text);
}

bool within(const KivaWidgetClock& clock) { return clock.elapsedSeconds() < kConfirmSeconds; }

// The order matters: a private line wins over any prefix, and a prefix wins over the tab. A guild
// prefix typed on tab 3 therefore gives guild, not team.
KivaChatDestination destinationKind(std::string_view text, bool privateLine, KivaChatTab tab) {
    if (privateLine) return KivaChatDestination::privateLine;
    if (isGuildChatPrefix(text)) return KivaChatDestination::guild;
    if (isTeamChatPrefix(text)) return KivaChatDestination::team;
    if (tab == 2) return KivaChatDestination::guild;
    if (tab == 3) return KivaChatDestination::team;
    return KivaChatDestination::general;
}

// Asks only when the line leaves for somewhere other than the tab in view. General lines never
// ask.
bool needsConfirmation(KivaChatDestination kind, KivaChatTab tab) {
    return (kind == KivaChatDestination::guild && tab != 2) || (kind == KivaChatDestination::team && tab != 3) ||
           (kind == KivaChatDestination::privateLine && tab != 4);
}

void askConfirmation(const KivaChatSendContext& c, KivaChatDestination kind) {
    static constexpr std::pair<std::string_view, std::string_view> kTexts[] = {
        {"game.chat.confirm_guild_send", "Отправка сообщения в гильдию? Нажмите Enter дважды."},
        {"game.chat.confirm_team_send", "Отправка сообщения в команду? Нажмите Enter дважды."},
        {"game.chat.confirm_private_send", "Отправка личного сообщения? Нажмите Enter дважды."},
    };
    // The index relies on guild, team and privateLine being numbered 1, 2 and 3 in the enum.
    // General would index before the table, and needsConfirmation keeps it out.
    const auto& [key, text] = kTexts[static_cast<int>(kind) - 1];
    status(c.status, tr(key, text));
    c.view.crossTabConfirmPending = true;
    c.view.crossTabConfirmKind = kind;
    c.view.crossTabConfirmClock.restart();
}

// Builds the text for the wire, while the user's own text is passed to the callback beside it. On
// tab 1 a plain "hello" becomes "tek sa hello"; on tab 0 it stays as typed.
std::string wireTextOf(const std::string& user, bool privateLine, KivaChatTab tab) {
    if (privateLine || tab == 2 || tab == 3) return user;
    if (isGuildChatPrefix(user)) return stripGuildChatPrefix(user);
    if (isTeamChatPrefix(user)) return stripTeamChatPrefix(user);
    if (tab == 1) return "tek sa " + user;
    return user;
}

bool callSend(const KivaChatSendContext& c, std::string_view wire, std::string_view user, KivaChatTab tab) {
    // Calling an empty std::function throws, so a missing callback is treated as a refused send.
    return c.trySend && c.trySend(wire, user, tab);
}

// The private tab without a recipient: a first Enter warns, a second one
// within the window sends the line as general chat.
bool sendFromPrivateTab(const KivaChatSendContext& c, const std::string& user) {
    KivaChatViewState& v = c.view;
    if (v.privateNoRecipientPending && within(v.privateNoRecipientClock)) {
        v.privateNoRecipientPending = false;
        const bool ok = callSend(c, user, user, 4);
        // Stored before the result is checked, so a refused line can still be recalled. Its text
        // also stays in the composer.
        rememberSentLine(v, user);
        if (!ok) return true;  // a line refused unsent is not shown as said
        addOwnAreaChatEcho(c.chat, user);
        clearComposer(v);
        return true;
    }
    status(c.status, tr("game.chat.private_no_recipient",
                        "Не выбран адресат. Нажмите Enter дважды, если хотите отправить сообщение в общий чат."));
    v.privateNoRecipientPending = true;
    v.privateNoRecipientClock.restart();
    // Only one question may be open at a time; sendIfNeeded drops the other one in the same way.
    v.crossTabConfirmPending = false;
    return true;
}

}  // namespace

bool sendIfNeeded(const KivaChatSendContext& c) {
    KivaChatViewState& v = c.view;
    const std::string user = sanitizeChatText(v.composer.text);
    if (user.empty()) return false;
    const bool privateLine = isPrivateChatLine(user);
    if (v.tab == 4 && !privateLine) return sendFromPrivateTab(c, user);
    v.privateNoRecipientPending = false;
    const KivaChatDestination kind = destinationKind(user, privateLine, v.tab);
    // The pending question must be for the same destination. After a guild question, changing the
    // line to a team prefix within the window asks anew.
    if (needsConfirmation(kind, v.tab) &&
        !(v.crossTabConfirmPending && v.crossTabConfirmKind == kind && within(v.crossTabConfirmClock))) {
        askConfirmation(c, kind);
        return true;
    }
    v.crossTabConfirmPending = false;
    const std::string wire = wireTextOf(user, privateLine, v.tab);
    if (!c.trySend) return false;
    const bool ok = c.trySend(wire, user, v.tab);
    rememberSentLine(v, user);
    // A refused line stays in the composer for another try and gets no private echo.
    if (!ok) return false;
    if (privateLine) addOwnPrivateChatEcho(c.chat, user);
    clearComposer(v);
    return true;
}

void clearComposer(KivaChatViewState& v) {
    setTextFieldText(v.composer, std::string());
    collapseTextFieldSelection(v.composer);
    resetRecall(v);
    v.stickToBottom = true;
    v.scrollToBottomRequest = true;
}

void rememberSentLine(KivaChatViewState& v, std::string_view text) {
    if (text.empty()) return;
    // Repeating the newest line adds no second copy but still ends recall. An older duplicate is
    // stored again.
    if (!v.sentLines.empty() && v.sentLines.back() == text) {
        resetRecall(v);
        return;
    }
    v.sentLines.emplace_back(text);
    // The 51st line pushes out the oldest one.
    while (v.sentLines.size() > kRecallLines) {
        v.sentLines.erase(v.sentLines.begin());
        if (v.recallIndex >= 0) --v.recallIndex;
    }
    resetRecall(v);
}

// With lines A, B, C and a draft, Up shows C, then B; Down shows C, then the draft. Up on the
// oldest line stays there, and Down outside recall is left unhandled.
bool recallSentLine(KivaChatViewState& v, const KivaInputEvent& e) {
    if (e.kind != KivaInputKind::KeyPressed || !e.shift) return false;
    if (e.key != sf::Keyboard::Up && e.key != sf::Keyboard::Down) return false;
    if (v.sentLines.empty()) return false;
    const auto newest = static_cast<std::int32_t>(v.sentLines.size()) - 1;
    if (e.key == sf::Keyboard::Up) {
        if (v.recallIndex < 0) {
            v.recallDraft = v.composer.text;
            v.recallIndex = newest;
        } else if (v.recallIndex > 0) {
            --v.recallIndex;
        }
        setComposerText(v, v.sentLines[static_cast<std::size_t>(v.recallIndex)]);
        return true;
    }
    if (v.recallIndex < 0) return false;
    if (v.recallIndex < newest) {
        ++v.recallIndex;
        setComposerText(v, v.sentLines[static_cast<std::size_t>(v.recallIndex)]);
    } else {
        // Copied first because resetRecall empties the stored draft.
        std::string draft = v.recallDraft;
        setComposerText(v, std::move(draft));
        resetRecall(v);
    }
    return true;
}

void resetRecall(KivaChatViewState& v) {
    v.recallIndex = -1;
    v.recallDraft.clear();
}

void endRecall(KivaChatViewState& v) {
    if (v.recallIndex >= 0) resetRecall(v);
}

void setComposerText(KivaChatViewState& v, std::string text) {
    v.inputFocused = true;
    setTextFieldText(v.composer, std::move(text));
    // Caret and anchor are byte offsets; setting both to the end leaves no selection.
    v.composer.caret = v.composer.anchor = v.composer.text.size();
    clampComposerLength(v.composer);
}

bool isComposerFull(const KivaTextField& composer) {
    // A selection means there is room, since typed text can take its place.
    return chatUtf8CharCount(composer.text) >= kChatComposerLimit && !textFieldHasSelection(composer);
}

// Counts characters but moves caret and anchor in bytes, pulling them back so that neither points
// past the shortened text.
void clampComposerLength(KivaTextField& composer) {
    if (chatUtf8CharCount(composer.text) <= kChatComposerLimit) return;
    setTextFieldText(composer, utf8Truncate(composer.text, kChatComposerLimit));
    composer.caret = std::min(composer.caret, composer.text.size());
    composer.anchor = std::min(composer.anchor, composer.caret);
}

std::size_t chatUtf8CharCount(std::string_view bytes) {
    std::size_t count = 0;
    // Steps from lead byte to lead byte, so "aя" is three bytes but two characters. A sequence
    // broken off at the end still counts as one. The step must never be zero, or the loop would
    // not end.
    for (std::size_t i = 0; i < bytes.size(); ++count) i += utf8LeadLength(static_cast<unsigned char>(bytes[i]));
    return count;
}

std::string utf8Truncate(std::string_view bytes, std::size_t n) { return std::string(chatTextPrefix(bytes, n)); }

bool pasteIntoChatComposer(KivaChatViewState& v) {
    std::string clipboard;
    if (!getClipboardText(clipboard, kClipboardBytes) || clipboard.empty()) return false;
    return pasteTextIntoChatComposer(v, clipboard);
}

bool pasteTextIntoChatComposer(KivaChatViewState& v, std::string_view clipboard) {
    // Cleaned before counting, so removed characters use up none of the remaining room.
    const std::string clean =
        v.composer.multiline ? sanitizeChatTextMultiline(clipboard, true) : sanitizeChatText(clipboard);
    if (clean.empty()) return false;
    // Deleted before the count so the selected characters free their room: at a limit of 180, a
    // full composer with 30 selected accepts 30 pasted characters.
    deleteTextFieldSelection(v.composer);
    const std::size_t count = chatUtf8CharCount(v.composer.text);
    if (count >= kChatComposerLimit) return false;
    const std::string cut = utf8Truncate(clean, kChatComposerLimit - count);
    if (cut.empty()) return false;
    (void)insertTextAtCaret(v.composer, cut);
    v.composer.anchor = v.composer.caret;
    clampComposerLength(v.composer);
    return true;
}

// Returns a copy, because the pointer leads into a view's own list. On equal lengths the view met
// first wins.
std::vector<std::string> longestSentLines(const KivaChatState& chat) {
    const std::vector<std::string>* longest = nullptr;
    for (const auto& [key, view] : chat.views)
        if (!longest || view.sentLines.size() > longest->size()) longest = &view.sentLines;
    return longest ? *longest : std::vector<std::string>{};
}

void snapshotSharedSentLines(KivaChatState& chat, std::string_view characterName) {
    // Has to run before the view states are cleared, as the lines are read from them.
    chat.sharedSentLines = longestSentLines(chat);
    chat.sharedSentLinesOwner = std::string(trimmedView(characterName));
    clearChatViewStates(chat);
}

// Keeps the lines when the trimmed name matches their owner. Otherwise it empties them and records
// the new name, so a later call with that name keeps what has gathered since.
void dropForeignSharedSentLines(KivaChatState& chat, std::string_view characterName) {
    if (trimmedView(characterName) == chat.sharedSentLinesOwner) return;
    chat.sharedSentLines.clear();
    chat.sharedSentLinesOwner = std::string(trimmedView(characterName));
}

#pragma once
// The composer of a chat view: the Enter step that cleans, confirms, routes
// and sends a line, the 180-character limit, the clipboard paste and the
// recall of earlier lines.

#include "game/chat/chat_state.hpp"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct KivaStatusFeed;

// Hands a line on: wire text, user text and the tab; true when it went out.
using KivaChatTrySend = std::function<bool(std::string_view wireText, std::string_view userText, KivaChatTab tab)>;

struct KivaChatSendContext {
    KivaChatViewState& view;
    const KivaChatTrySend& trySend;
    KivaStatusFeed* status;
    KivaChatState& chat;
};

// The Enter step; true when the press was used (sent or waiting for the
// confirming second Enter).
bool sendIfNeeded(const KivaChatSendContext& context);
void rememberSentLine(KivaChatViewState& view, std::string_view text);
// Shift+Up and Shift+Down; true when handled.
bool recallSentLine(KivaChatViewState& view, const KivaInputEvent& event);
void resetRecall(KivaChatViewState& view);
void endRecall(KivaChatViewState& view);
void setComposerText(KivaChatViewState& view, std::string text);
void clearComposer(KivaChatViewState& view);
bool isComposerFull(const KivaTextField& composer);
void clampComposerLength(KivaTextField& composer);
std::size_t chatUtf8CharCount(std::string_view bytes);
std::string utf8Truncate(std::string_view bytes, std::size_t n);
// The clipboard at the caret, cleaned and cut to the limit.
bool pasteIntoChatComposer(KivaChatViewState& view);
// Inserts already read clipboard text; the paste without the clipboard.
bool pasteTextIntoChatComposer(KivaChatViewState& view, std::string_view clipboard);

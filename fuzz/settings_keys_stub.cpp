// What the settings fuzzer's readers reach beyond the file: the composer's
// editing, the chat's sending, the clipboard and the rest of the game, which
// are only made and dropped here.
#include "base/colour_table.hpp"
#include "game/chat/chat_replies.hpp"
#include "game/chat/chat_send.hpp"
#include "game/chat/chat_state.hpp"
#include "game/controls/control_tables.hpp"
#include "game/core/key_consumers.hpp"
#include "game/macros/macro_state.hpp"
#include "platform/clipboard.hpp"
#include "render/status_feed.hpp"
#include "widgets/text_field.hpp"
#include "widgets/widget_clock.hpp"

#include <string>

void addKeyConsumerRow(KivaKeyConsumerRegistry&, KivaKeyChainPosition, std::string_view,
                       std::function<bool(const KivaGameKey&)>) {}
void appendStatusFeedLine(KivaStatusFeed&, std::string_view) {}
void clearChatViewStates(KivaChatState&) {}
void collapseTextFieldSelection(KivaTextField&) {}
void deleteTextFieldSelection(KivaTextField&) {}
// Returns false and leaves the output string as the caller had it.
bool getClipboardText(std::string&, std::size_t) { return false; }
std::size_t insertTextAtCaret(KivaTextField&, const std::string&) { return 0; }
// Copies the view whole, so a line that carries a prefix keeps it.
std::string stripGuildChatPrefix(std::string_view text) { return std::string(text); }
std::string stripTeamChatPrefix(std::string_view text) { return std::string(text); }
bool textFieldHasSelection(const KivaTextField&) { return false; }
// Only the text changes; any other state in the field stays as it was.
void setTextFieldText(KivaTextField& field, std::string text) { field.text = std::move(text); }
bool trySendQuickLine(KivaGame&, const std::string&) { return false; }
std::string windowHotkey(const KivaControlBindings&, const KivaUiWindowDefinition&) { return {}; }
std::string windowLabel(const KivaUiWindowDefinition&) { return {}; }
KivaMacroEditorState initMacroEditorState() { return {}; }
// A constant clock keeps a run from depending on when it happens.
std::int64_t widgetNowNs() { return 0; }
sf::Color kivaColour(KivaColourName) { return {}; }

/*
 * Keeps the function-key chat macros, stores them in client_settings.cfg and handles their keys.
 * With Shift, handleChatMacroKey stores the composer's text and saves at once; without it, the
 * macro goes into the composer and, if it ends in '~', is sent. Texts from the file and from the
 * player both pass through setChatMacroText, so one length rule holds for both. The file may hold
 * other settings, so saving carries their lines over.
 */
#include "game/chat/chat_macros.hpp"

#include "base/line_text.hpp"
#include "base/settings_files.hpp"
#include "base/text_util.hpp"
#include "base/localisation.hpp"
#include "game/core/key_consumers.hpp"
#include "game/core/notices.hpp"
#include "game/chat/chat_composer.hpp"
#include "game/chat/chat_send.hpp"
#include "game/chat/chat_services.hpp"
#include "game/chat/chat_text_rules.hpp"
#include "game/game.hpp"
#include "platform/atomic_file.hpp"
#include "platform/text_trim.hpp"

#include <SFML/Window/Keyboard.hpp>

#include <algorithm>
#include <optional>
#include <sstream>
#include <vector>

namespace {

// Lives as long as the program because chatMacroText returns a reference to it for a slot out of
// range.
const std::string kNoMacro;
// Saving finds the old header by comparing the whole line, so after a change of this text the
// former header would stay in existing files as an ordinary line.
constexpr std::string_view kHeader =
    "# Chat macro bindings (Shift+F1..F12 save, F1..F12 recall; trailing ~ = auto-send)";

std::filesystem::path settingsFile(const std::filesystem::path& root) { return root / "client_settings.cfg"; }

bool validSlot(int slot) { return slot >= 0 && slot < kChatMacroKeys; }

// A macro is a chat line: no longer than the composer takes, with the
// auto-send mark kept.
std::string composerSized(std::string text) {
    const bool autoSend = !text.empty() && text.back() == '~';
    if (autoSend) text.pop_back();
    // The mark is outside the count: 180 characters and a '~' are kept whole.
    if (chatUtf8CharCount(text) > kChatComposerLimit) {
        // No blank left at the cut, as the file would not keep it.
        text = utf8Truncate(text, kChatComposerLimit);
        // For a text of blanks alone find_last_not_of gives npos, and npos + 1 is 0, so everything
        // is erased.
        text.erase(std::min(text.size(), text.find_last_not_of(" \t") + 1));
    }
    if (autoSend) text += '~';
    return text;
}

// The macro slot a settings line sets, with its value.
std::optional<std::pair<int, std::string>> macroLine(std::string_view raw) {
    const std::string_view line = trimmedView(raw, kBlanks, kBlanksCr);
    if (line.empty() || line.front() == '#') return std::nullopt;
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    const std::string_view key = trimmedView(line.substr(0, eq), kBlanks, kBlanksCr);
    const int slot = chatMacroSlotOfSetting(key);
    // A key numbered beyond the macro keys is no macro line, so chatMacrosFileText keeps it like
    // any other setting.
    if (!validSlot(slot)) return std::nullopt;
    // Only the first '=' separates: "chat_macro_f1=a=b" sets slot 0 to "a=b". Blanks right after
    // it belong to the value; those at the line's end were trimmed above.
    return std::pair{slot, std::string(line.substr(eq + 1))};
}

// A focused view wins over the last focused one. The remembered key may name a view that is gone,
// and then the result is null.
KivaChatViewState* targetView(KivaChatState& chat) {
    for (auto& [key, view] : chat.views)
        if (view.inputFocused) return &view;
    if (chat.lastFocusedViewKey.empty()) return nullptr;
    const auto it = chat.views.find(chat.lastFocusedViewKey);
    return it == chat.views.end() ? nullptr : &it->second;
}

// Compares addresses, so the pointer must lead into chat.views itself; a copy of a view would not
// be found.
std::string keyOfView(const KivaChatState& chat, const KivaChatViewState* view) {
    for (const auto& [key, v] : chat.views)
        if (&v == view) return key;
    return {};
}

}  // namespace

const std::string& chatMacroText(const KivaGame& game, int slot) {
    return validSlot(slot) ? game.chatMacros[static_cast<std::size_t>(slot)] : kNoMacro;
}

void setChatMacroText(KivaGame& game, int slot, std::string text) {
    if (validSlot(slot)) game.chatMacros[static_cast<std::size_t>(slot)] = composerSized(std::move(text));
}

bool chatMacroAutoSends(const KivaGame& game, int slot) {
    const std::string& text = chatMacroText(game, slot);
    return !text.empty() && text.back() == '~';
}

// Takes off one mark only: "gg~~" is sent as "gg~".
std::string chatMacroSendText(const KivaGame& game, int slot) {
    std::string text = chatMacroText(game, slot);
    if (!text.empty() && text.back() == '~') text.pop_back();
    return text;
}

// Relies on SFML numbering F1 to F12 in sequence, so F3 gives 2.
int chatMacroSlotOfKey(int key) {
    return key >= sf::Keyboard::F1 && key <= sf::Keyboard::F12 ? key - sf::Keyboard::F1 : -1;
}

// Starts from empty macros, so a slot the text does not mention ends up empty; if a key appears
// twice, the last line wins.
void readChatMacros(KivaGame& game, std::string_view text) {
    game.chatMacros = {};
    std::size_t at = 0;
    std::string_view line;
    while (nextTextLine(text, at, line))
        if (auto slot = macroLine(line)) setChatMacroText(game, slot->first, std::move(slot->second));
}

// A failed read counts as an empty file and so clears all macros.
void loadChatMacros(KivaGame& game, const std::filesystem::path& root) {
    std::string text;
    if (!readFileToString(settingsFile(root), text, kSettingsFileCap)) text.clear();
    readChatMacros(game, text);
}

bool saveChatMacros(const KivaGame& game, const std::filesystem::path& root) {
    const std::filesystem::path path = settingsFile(root);
    std::string old;
    // Never rewrite a file that could not be read.
    if (!readFileToString(path, old, kSettingsFileCap) && pathMayExist(path)) return false;
    return writeFileAtomic(path, chatMacrosFileText(game, old));
}

std::string chatMacrosFileText(const KivaGame& game, std::string_view old) {
    // The kept lines are views into old, so they hold only as long as its buffer does.
    std::vector<std::string_view> kept;
    std::size_t at = 0;
    std::string_view line;
    // The macros' own block is written anew below, its header with it.
    while (nextTextLine(old, at, line))
        if (!macroLine(line) && trimmedView(line, kBlanks, kBlanksCr) != kHeader) kept.push_back(line);
    while (!kept.empty() && trimmedView(kept.back(), kBlanks, kBlanksCr).empty()) kept.pop_back();
    // Trailing blank lines were dropped above and one is put back here as a separator, so repeated
    // saves do not make the file grow.
    if (!kept.empty()) kept.emplace_back();
    std::ostringstream out;
    for (const std::string_view keptLine : kept) out << keptLine << '\n';
    out << kHeader << '\n';
    // Every slot is written, an empty one as a bare "key=" line. A line break inside a macro would
    // split its line, hence controlsAsBlanks.
    for (int i = 0; i < kChatMacroKeys; ++i)
        out << chatMacroKey(i) << '=' << controlsAsBlanks(chatMacroText(game, i)) << '\n';
    return out.str();
}

// Returns true only when the key did something; a store without a target view or text and the
// recall of an empty slot return false.
bool handleChatMacroKey(KivaGame& game, const KivaInputEvent& key, const std::filesystem::path& root,
                        const std::function<bool(const std::string&)>& sendLine) {
    const int slot = chatMacroSlotOfKey(key.key);
    if (slot < 0) return false;
    KivaChatState& chat = game.chat;
    KivaChatViewState* view = targetView(chat);
    if (key.shift) {
        if (!view) return false;
        std::string text = sanitizeChatText(view->composer.text);
        // An empty composer leaves the stored macro as it was, so this way cannot clear a slot.
        if (text.empty()) return false;
        // The macro changes in memory before the save, so it stays usable in this session even if
        // writing fails.
        setChatMacroText(game, slot, std::move(text));
        if (!saveChatMacros(game, root))
            pushNotice(game, tr("game.chat.macro_save_failed", "Не удалось сохранить чат-макросы"));
        return true;
    }
    if (chatMacroText(game, slot).empty()) return false;
    if (!view) {
        if (chat.views.empty()) return false;
        view = &chat.views.begin()->second;
    }
    const bool autoSend = chatMacroAutoSends(game, slot);
    const std::string text = autoSend ? chatMacroSendText(game, slot) : chatMacroText(game, slot);
    setTextFieldText(view->composer, text);
    clampComposerLength(view->composer);
    // Set after the clamp, which may have shortened the text; an earlier caret could lie past its
    // end.
    view->composer.caret = view->composer.anchor = view->composer.text.size();
    view->composer.caretMoved = true;
    // If this view was not focused, none was, because targetView looks for a focused one first.
    view->inputFocused = true;
    view->privateNoRecipientPending = false;
    view->crossTabConfirmPending = false;
    resetRecall(*view);
    chat.lastFocusedViewKey = keyOfView(chat, view);
    // A failed send leaves the text in the composer. A macro of just "~" has nothing to send and
    // only empties the composer.
    if (autoSend && !text.empty() && sendLine && sendLine(text)) {
        rememberSentLine(*view, text);
        setTextFieldText(view->composer, std::string());
        view->composer.caret = view->composer.anchor = 0;
        view->stickToBottom = true;
        view->scrollToBottomRequest = true;
    }
    return true;
}

// The callback keeps its own copy of root but only a reference to game, which must outlive the key
// registration.
void addChatMacroKeyRow(KivaGame& game, const std::filesystem::path& root) {
    addKeyConsumerRow(
        game.registries.keys, KivaKeyChainPosition::chat_macro_key, "chat", [&game, root](const KivaGameKey& key) {
            return handleChatMacroKey(game, key.event, root,
                                      [&game](const std::string& line) { return trySendQuickLine(game, line); });
        });
}

/*
 * Builds the popup menu for a chat line and carries out the chosen item. The two halves are tied
 * by item ids: 1 to 4 are the general items and 10 to 13 the admin ones, so an id changed while
 * building must change in runChatContextAction too. Both read the speaker, line and selection from
 * the view state, which has to be filled in before the menu opens. Replying edits the view's
 * composer directly by putting the name in front.
 */
#include "game/chat/chat_context_menu.hpp"

#include "base/localisation.hpp"
#include "base/settings.hpp"
#include "game/chat/chat_messages.hpp"
#include "game/core/feature_links.hpp"
#include "platform/clipboard.hpp"

#include <algorithm>

namespace {

constexpr std::size_t kCaptionBytes = 383;

KivaPopupMenuItem item(int id, std::string label, bool enabled, bool separator) {
    KivaPopupMenuItem i;
    i.id = id;
    i.label = std::move(label);
    i.enabled = enabled;
    i.separatorAbove = separator;
    return i;
}

// Each admin item goes either straight into the menu or into the submenu. The position in the
// table gives the id: silence is 10, ban 11, clone 12, tekra 13.
void addAdminItems(std::vector<KivaPopupMenuItem>& items, const KivaChatAdminMenu& admin) {
    static constexpr std::pair<std::string_view, std::string_view> kLabels[] = {
        {"game.chat.ctx.admin_silence", "Silence…"},
        {"game.chat.ctx.admin_ban", "Ban…"},
        {"game.chat.ctx.admin_clone", "Clone"},
        {"game.chat.ctx.admin_tekra", "Tekra"},
    };
    std::vector<KivaPopupMenuItem> submenu;
    bool inMain = false;
    for (int i = 0; i < 4; ++i) {
        if (!admin.show[i]) continue;
        const auto& [key, text] = kLabels[i];
        if (admin.submenu[i]) {
            // The first submenu entry has no line above it; later ones do.
            submenu.push_back(item(10 + i, tr(key, text), true, !submenu.empty()));
        } else {
            // Only the first admin item in the main menu gets a separator, which sets the group
            // apart from the items above.
            items.push_back(item(10 + i, tr(key, text), true, !inMain));
            inMain = true;
        }
    }
    // Without this return an empty "Admin" entry would appear.
    if (submenu.empty()) return;
    // The id -1 matches no action, so choosing the entry itself does nothing. It draws the
    // separator only if no admin item stands above it.
    KivaPopupMenuItem entry = item(-1, tr("game.chat.ctx.admin_submenu", "Admin"), true, !inMain);
    entry.children = std::move(submenu);
    items.push_back(std::move(entry));
}

// Cuts at a character boundary at most `limit` bytes in.
std::string cutAtCharacter(std::string text, std::size_t limit) {
    if (text.size() <= limit) return text;
    // The text is longer than the limit here, so reading the byte at end is in range. If that byte
    // continues a character, the cut moves back to its first byte: a two-byte letter starting at
    // 382 is dropped whole with a limit of 383.
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.resize(end);
    return text;
}

}  // namespace

// The array positions must keep the order of the label table and of the action table in
// runChatContextAction.
KivaChatAdminMenu currentChatAdminMenu(int accessLevel) {
    KivaChatAdminMenu m;
    m.accessLevel = accessLevel;
    m.show[0] = getAdminCtxShowSilence();
    m.show[1] = getAdminCtxShowBan();
    m.show[2] = getAdminCtxShowClone();
    m.show[3] = getAdminCtxShowTekra();
    // Only the value 1 means the submenu; any other value puts the item in the main menu.
    m.submenu[0] = getAdminCtxPlacementSilence() == 1;
    m.submenu[1] = getAdminCtxPlacementBan() == 1;
    m.submenu[2] = getAdminCtxPlacementClone() == 1;
    m.submenu[3] = getAdminCtxPlacementTekra() == 1;
    return m;
}

void openChatContextMenu(KivaChatViewState& v, float x, float y, float boundsWidth, float boundsHeight,
                         const KivaChatAdminMenu& admin) {
    KivaPopupMenu request;
    request.x = x;
    request.y = y;
    // Raised to at least 1 before the cast, since converting a negative float to unsigned is
    // undefined.
    request.areaWidth = static_cast<unsigned>(std::max(boundsWidth, 1.f));
    request.areaHeight = static_cast<unsigned>(std::max(boundsHeight, 1.f));
    request.rowHeight = 22.f;
    request.minWidth = 240.f;
    request.closeOnChoose = true;
    request.textSize = 12;
    request.fillColor = sf::Color(36, 40, 52, 250);
    request.outlineColor = sf::Color(100, 120, 160, 255);
    request.textColor = sf::Color(230, 225, 210, 255);
    request.disabledTextColor = sf::Color(110, 110, 120, 255);
    request.hoverColor = sf::Color(70, 90, 130, 200);
    request.checkedColor = sf::Color(55, 68, 95, 220);
    request.separatorColor = sf::Color(55, 60, 75, 255);
    const bool speaker = !v.contextSpeaker.empty();
    auto& items = request.items;
    items.push_back(item(1, tr("game.chat.ctx.select_all", "Выделить всё"), !v.selectableText.empty(), false));
    // Enabled only for a selection that is not empty; equal ends mean nothing is selected.
    items.push_back(item(2, tr("game.chat.ctx.copy", "Копировать"), v.selectionStart != v.selectionEnd, true));
    items.push_back(item(3, v.replyCaption, speaker, true));
    items.push_back(item(4, tr("game.chat.ctx.add_friend", "Добавить в друзья"), speaker, true));
    if (speaker && admin.accessLevel >= 1) addAdminItems(items, admin);
    openPopupMenu(v.contextMenu, std::move(request));
}

// Repeats the checks made when the menu was built, so an id arriving without a speaker, text or
// game has no effect.
void runChatContextAction(KivaGame* game, KivaChatViewState& v, int id) {
    const bool speaker = !v.contextSpeaker.empty();
    switch (id) {
        case 1:
            if (v.selectableText.empty()) return;
            v.selectionStart = 0;
            v.selectionEnd = static_cast<std::int32_t>(v.selectableText.size());
            v.selecting = false;
            return;
        case 2: {
            const std::string text = selectedChatText(v);
            if (!text.empty()) (void)setClipboardText(text.data(), text.size());
            return;
        }
        case 3:
            if (speaker) replyToChatLine(v, v.contextLine);
            return;
        case 4:
            if (speaker && game) addFriendByNameOf(*game, v.contextSpeaker);
            return;
        case 10:
        case 11:
        case 12:
        case 13: {
            static constexpr KivaSpeakerAdminAction kActions[] = {
                KivaSpeakerAdminAction::silence, KivaSpeakerAdminAction::ban, KivaSpeakerAdminAction::clone,
                KivaSpeakerAdminAction::tekra};
            if (speaker && game)
                speakerAdminActionOf(*game, kActions[id - 10], v.contextSpeaker, v.contextExcerpt, v.contextLine);
            return;
        }
        default:
            return;
    }
}

void replyToChatLine(KivaChatViewState& v, std::string_view line) {
    setChatReplyTarget(v, speakerNameOfChatLine(line));
}

void setChatReplyTarget(KivaChatViewState& v, std::string_view name) {
    if (name.empty()) return;
    const std::string prefix = "*" + std::string(name) + "*";
    KivaTextField& c = v.composer;
    // A line already addressed to this name only gets the focus, so replying twice doesn't double
    // the prefix.
    if (c.text.compare(0, prefix.size(), prefix) == 0) {
        v.inputFocused = true;
        return;
    }
    // Saved before the text is replaced, then shifted by the prefix length so it stays at the same
    // letter. With "*Ann*" in front, a caret at 2 moves to 7.
    const std::size_t caret = c.caret;
    std::string text = prefix + c.text;
    setTextFieldText(c, std::move(text));
    c.caret = c.anchor = std::min(caret + prefix.size(), c.text.size());
    v.inputFocused = true;
}

std::string chatReplyCaption(std::string_view name) {
    if (name.empty()) return chatReplyPlaceholder();
    constexpr std::string_view kDefault = "Ответить (%s)";
    return cutAtCharacter(formatTranslated(tr("game.chat.reply_to", kDefault), kDefault, {std::string(name)}),
                          kCaptionBytes);
}

std::string chatReplyPlaceholder() { return tr("game.chat.reply_placeholder", "Ответить (*ник*)"); }

// Prefers the view that last had the focus. If that key is gone, the first view in the container
// is used, and with no views nothing happens.
void addressFirstChatView(KivaChatState& chat, std::string_view name) {
    const auto last = chat.views.find(chat.lastFocusedViewKey);
    if (last != chat.views.end()) {
        setChatReplyTarget(last->second, name);
        return;
    }
    if (!chat.views.empty()) setChatReplyTarget(chat.views.begin()->second, name);
}

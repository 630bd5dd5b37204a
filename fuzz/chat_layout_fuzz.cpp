// Chat lines come from other players and the server: any bytes, any number
// of them, must lay out in a chat view without a fault, and the lines the
// view keeps between frames must be the lines a fresh layout gives, through
// new lines, a new width and font size, and a cleared tab.
//
// Input: a width byte, a font size byte, a tab byte and a byte telling how
// many lines come before the first layout; then lines separated by line
// feeds, each led by a byte that picks its history and channel.
#include "game/chat/chat_history.hpp"
#include "game/chat/chat_messages.hpp"
#include "game/chat/chat_state.hpp"
#include "platform/utf8_lead.hpp"
#include "widgets/fonts.hpp"

#include <SFML/Graphics/Font.hpp>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A font the layout finds by name; its widths come from the fuzzer's own
// measure (chat_layout_stub.cpp).
const KivaUiFontSet& fonts() {
    static const KivaUiFontSet set = [] {
        KivaUiFontSet s;
        s.fonts.emplace("default", sf::Font());
        s.order.push_back("default");
        return s;
    }();
    return set;
}

std::string withoutBlanks(std::string_view text) {
    std::string out;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\v' && c != '\f' && c != '\r') out.push_back(c);
    return out;
}

void addLine(KivaChatState& chat, std::string_view line) {
    if (line.empty()) return;
    const auto kind = static_cast<unsigned char>(line.front()) & 7u;
    line.remove_prefix(1);
    if (kind < 5)
        addChatMessage(chat, static_cast<KivaChatTab>(kind), line);
    else if (kind == 5)
        addBattleChatMessage(chat, line);
    else if (kind == 6)
        addOwnAreaChatEcho(chat, line);
    else
        addOwnPrivateChatEcho(chat, line);
}

// The view's kept lines against a fresh layout; with `whole`, every entry's
// rows against its text.
void check(const KivaChatState& chat, KivaChatViewState& view, const KivaUiZoneDefinition& zone, float width,
           bool whole = false) {
    KivaChatLayout layout;
    layout.lineHeight = static_cast<float>(zone.font_px) + 3.f;
    layout.messageRect = {4.f, 24.f, width, 120.f};
    layout.messageTextRect = layout.messageRect;
    const std::vector<KivaChatDisplayLine>& kept = layoutChatMessages(chat, view, view.tab, zone, &fonts(), layout);
    const std::vector<KivaChatDisplayLine> fresh =
        buildChatDisplayLines(chat, view.tab, zone, &fonts(), layout.messageTextRect.width);
    if (kept.size() != fresh.size()) std::abort();
    for (std::size_t i = 0; i < kept.size(); ++i)
        if (kept[i].text != fresh[i].text || kept[i].sourceText != fresh[i].sourceText ||
            kept[i].fontSize != fresh[i].fontSize || kept[i].r != fresh[i].r || kept[i].colorSet != fresh[i].colorSet)
            std::abort();
    if (!whole) return;
    // Each entry's rows hold all of its text but the blanks, and none is empty.
    const sf::Font* font = fontByName(fonts(), "default");
    const float wrapWidth = layout.messageTextRect.width;
    for (const KivaChatHistoryEntry& e : view.tab == 5 ? chat.battleHistory : chat.history) {
        std::string rows;
        for (const std::string& row : wrapChatText(e.text, wrapWidth, static_cast<unsigned>(zone.font_px), font)) {
            if (row.empty()) std::abort();
            rows += row;
        }
        if (withoutBlanks(rows) != withoutBlanks(e.text)) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    static constexpr int kSizes[] = {10, 14, 18, 24};
    const float width = 16.f + static_cast<float>(data[0]) * 3.f;
    KivaUiZoneDefinition zone;
    applyChatZoneDefaults(zone);
    zone.font_px = kSizes[data[1] % 4];
    zone.chat_font_px[data[1] / 4 % chat_channel_count] = kSizes[data[1] / 16 % 4];
    KivaChatState chat;
    KivaChatViewState view;
    view.tab = static_cast<KivaChatTab>(data[2] % 6);
    const std::size_t early = data[3];

    std::vector<std::string_view> lines;
    std::string_view rest(reinterpret_cast<const char*>(data) + 4, size - 4);
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        lines.push_back(rest.substr(0, end));
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    std::size_t next = 0;
    for (; next < lines.size() && next < early; ++next) addLine(chat, lines[next]);
    check(chat, view, zone, width);
    for (; next < lines.size(); ++next) addLine(chat, lines[next]);
    check(chat, view, zone, width, true);
    // The time stamp, then at most the limit's characters, stepped through
    // by their lead bytes as the composer counts them.
    for (const auto& queue : {&chat.history, &chat.battleHistory})
        for (const KivaChatHistoryEntry& e : *queue) {
            std::size_t characters = 0;
            for (std::size_t i = 0; i < e.text.size(); ++characters)
                i += utf8LeadLength(static_cast<unsigned char>(e.text[i]));
            if (characters > kChatLineCharLimit + 6 || e.text.size() > 6 + 4 * kChatLineCharLimit) std::abort();
        }
    zone.font_px = kSizes[(data[1] + 1) % 4];
    check(chat, view, zone, width / 2.f + 10.f);
    clearChatTab(chat, view.tab);
    addLine(chat, lines.empty() ? std::string_view() : lines.back());
    check(chat, view, zone, width / 2.f + 10.f);
    return 0;
}

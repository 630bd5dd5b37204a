/*
 * Builds the rows and the joined text of a chat excerpt around an anchor line and stores both in
 * the admin context. The display lines are built anew for each excerpt, the anchor is looked up by
 * its source text, and rowOf turns each line in range into a row. Every early return leaves the
 * earlier rows and text in place.
 */
#include "game/admin/admin_chat_excerpt.hpp"

#include "game/chat/chat_messages.hpp"
#include "game/chat/chat_window.hpp"
#include "game/game.hpp"
#include "world/figures.hpp"

#include <algorithm>

namespace {

bool startsWithStamp(std::string_view t) {
    auto digit = [&](std::size_t i) { return t[i] >= '0' && t[i] <= '9'; };
    return t.size() >= 6 && digit(0) && digit(1) && t[2] == ':' && digit(3) && digit(4) && t[5] == ' ';
}

KivaAdminChatHistoryRow rowOf(const KivaChatDisplayLine& line, const std::string& target) {
    KivaAdminChatHistoryRow row;
    row.text = line.text;
    if (line.colorSet) {
        row.r = line.r;
        row.g = line.g;
        row.b = line.b;
    } else {
        row.r = 220;
        row.g = 220;
        row.b = 230;
    }
    row.fontSize = line.fontSize;
    row.fontId = line.fontName;
    // Six characters cover "12:34 " with its blank; other lines have no lead.
    row.leadLength = startsWithStamp(line.text) ? 6 : 0;
    const std::string speaker = speakerNameOfChatLine(line.sourceText);
    row.highlighted = !target.empty() && !speaker.empty() && sameCharacterName(speaker, target);
    return row;
}

}  // namespace

void collectAdminChatHistory(const KivaChatState& chat, KivaChatTab tab, const KivaUiZoneDefinition& zone,
                             const KivaUiFontSet* fonts, float wrapWidth, KivaAdminContext& admin) {
    const int r = admin.values.chatHistoryRadius;
    if (admin.chatHistoryAnchor.empty() || r < 1) return;
    const std::vector<KivaChatDisplayLine> lines = buildChatDisplayLines(chat, tab, zone, fonts, wrapWidth);
    int anchor = -1;
    // Searching from the end makes the last line with this source text the anchor.
    for (int i = static_cast<int>(lines.size()) - 1; i >= 0 && anchor < 0; --i)
        if (lines[static_cast<std::size_t>(i)].sourceText == admin.chatHistoryAnchor) anchor = i;
    if (anchor < 0) return;
    const int from = std::max(anchor - r, 0);
    // The end is exclusive: radius 5 around index 2 of 20 lines gives indexes 0 to 7, eight rows.
    const int to = std::min(anchor + r + 1, static_cast<int>(lines.size()));
    admin.chatHistoryLines.clear();
    std::string excerpt;
    for (int i = from; i < to; ++i) {
        admin.chatHistoryLines.push_back(rowOf(lines[static_cast<std::size_t>(i)], admin.values.targetName));
        if (i > from) excerpt += '\n';
        excerpt += admin.chatHistoryLines.back().text;
    }
    admin.chatHistoryPreview = std::move(excerpt);
}

#pragma once
// The message list of a chat zone: the lines of its tab wrapped to the
// list's width in their channel's colour and font, the scroll bar that
// follows the newest line, and the mouse selection across lines.

#include "game/chat/chat_layout.hpp"
#include "widgets/draw_text_fn.hpp"

#include <SFML/Graphics/RenderTarget.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct KivaChatJoinedLines {
    std::string text;  // every line followed by a line feed
    std::vector<std::size_t> starts;
};

std::vector<KivaChatDisplayLine> buildChatDisplayLines(const KivaChatState& chat, KivaChatTab tab,
                                                       const KivaUiZoneDefinition& zone, const KivaUiFontSet* fonts,
                                                       float wrapWidth);
std::vector<std::string> wrapChatText(std::string_view text, float width, unsigned size, const sf::Font* font);
// The lines with the scroll bar laid out and the list kept at the bottom.
// They are the view's own, valid until the next layout of the view: a
// history line is wrapped when it first shows and again only when the tab,
// the width or the zone's fonts or colours change.
const std::vector<KivaChatDisplayLine>& layoutChatMessages(const KivaChatState& chat, KivaChatViewState& view,
                                                           KivaChatTab tab, const KivaUiZoneDefinition& zone,
                                                           const KivaUiFontSet* fonts, KivaChatLayout& layout);
// The same lines, leaving the layout and the view's scroll as they are.
const std::vector<KivaChatDisplayLine>& layoutChatLinesOnly(const KivaChatState& chat, KivaChatViewState& view,
                                                            KivaChatTab tab, const KivaUiZoneDefinition& zone,
                                                            const KivaUiFontSet* fonts, const KivaChatLayout& layout);
KivaChatJoinedLines joinDisplayLines(const std::vector<KivaChatDisplayLine>& lines);
int chatLineIndexAtY(float y, const KivaChatLayout& layout, std::size_t lineCount, float scrollOffset);
std::size_t chatTextIndexAtPoint(float x, float y, const KivaChatLayout& layout,
                                 const std::vector<KivaChatDisplayLine>& lines, const KivaChatJoinedLines& joined,
                                 float scrollOffset, unsigned size, const sf::Font* font);
std::string selectedChatText(const KivaChatViewState& view);
void clearMessageSelection(KivaChatViewState& view);
bool updateStickToBottom(KivaChatViewState& view);
void drawChatSelectionHighlight(sf::RenderTarget& target, const KivaChatLayout& layout,
                                const std::vector<KivaChatDisplayLine>& lines, const KivaChatJoinedLines& joined,
                                const KivaChatViewState& view, float scrollOffset, unsigned size, const sf::Font* font);
void drawChatMessageLines(sf::RenderTarget& target, const sf::FloatRect& clip, const KivaChatLayout& layout,
                          const std::vector<KivaChatDisplayLine>& lines, float scrollOffset,
                          const KivaDrawTextFn& drawText, const std::function<void()>& drawHighlight);

/*
 * Turns a tab's chat history into wrapped, coloured lines, places the scroll bar, and maps mouse
 * points to text offsets for the selection. Layout wraps at the full width first and wraps again
 * beside the bar when the lines overflow, with one cache in the view state for each of the two
 * widths. The resulting lines feed drawing and hit testing, while joinDisplayLines makes the flat
 * text whose byte offsets the selection uses. Those offsets hold only for the lines they were
 * joined from. Layout returns references into the view's caches, so a later layout of the same
 * view can replace what they show.
 */
#include "game/chat/chat_messages.hpp"

#include "platform/utf8_lead.hpp"
#include "widgets/rect_draw.hpp"
#include "widgets/styled_text.hpp"
#include "widgets/widget_clip.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iterator>

namespace {

// std::isspace is undefined for negative values, which a plain char can hold for non-ASCII bytes,
// hence the cast.
bool isBlankByte(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// State of one greedy wrap: `lines` holds the finished lines, `line` the one still growing.
// Whoever feeds words in has to flush `line` at the end, as wrapChatText does. `font` is borrowed
// and must outlive the wrap.
struct Wrapper {
    float width;
    unsigned size;
    const sf::Font* font;
    std::vector<std::string> lines;
    std::string line;

    float measure(std::string_view s) const { return measureTextWidth(s, size, font); }

    // Cuts a word wider than the list into pieces of whole characters.
    void breakWord(std::string word) {
        while (measure(word) > width) {
            // The first character is taken unmeasured, so a list narrower than one glyph still
            // gets a character per line instead of looping forever. The clamp covers a word that
            // ends inside a multi-byte character.
            std::size_t fit = utf8LeadLength(static_cast<unsigned char>(word[0]));
            fit = std::min(fit, word.size());
            for (std::size_t next = fit; next < word.size();) {
                next = std::min(word.size(), next + utf8LeadLength(static_cast<unsigned char>(word[next])));
                if (measure(std::string_view(word).substr(0, next)) > width) break;
                fit = next;
            }
            lines.push_back(word.substr(0, fit));
            word.erase(0, fit);
        }
        // The remainder stays open so that the next word can join it. This overwrites `line`, so
        // the call is only right while `line` is empty.
        line = std::move(word);
    }

    // A run of blanks calls this with an empty word, which adds nothing, so several blanks shrink
    // to the single space put between two words.
    void endWord(std::string& word) {
        if (word.empty()) return;
        const std::string candidate = line.empty() ? word : line + " " + word;
        if (line.empty() && measure(candidate) > width) {
            breakWord(word);
        } else if (measure(candidate) <= width) {
            line = candidate;
        } else {
            lines.push_back(line);
            line = word;
        }
        word.clear();
    }
};

// Own private lines are grey whatever the zone says. The range check guards the index into
// chat_color; an unknown channel and one without a zone colour both get the default.
KivaUiColor channelColour(const KivaUiZoneDefinition& zone, const KivaChatHistoryEntry& e) {
    if (e.ownPrivate) return KivaUiColor{200, 200, 200, true, 255};
    if (e.channel < chat_channel_count && zone.chat_color[e.channel].set) return zone.chat_color[e.channel];
    return defaultChatChannelColor(e.channel);
}

float totalHeight(std::size_t count, const KivaChatLayout& layout) {
    return static_cast<float>(count) * layout.lineHeight;
}

// Narrows the text to leave room for the scroll bar when the lines overflow.
bool fitScrollBar(KivaChatLayout& layout, std::size_t count) {
    // Starts from the layout without a bar, so one from an earlier pass does not linger. In a list
    // 200 wide and 100 high with lines of 16, six lines take 96 and fit. Seven take 112, so the
    // bar covers x 190 to 200 and the text gets 188, leaving a gap of 2.
    layout.scrollBarVisible = false;
    layout.messageTextRect = layout.messageRect;
    layout.scrollBarRect = layout.messageRect;
    if (totalHeight(count, layout) <= layout.messageRect.height + 0.5f) return false;
    layout.scrollBarVisible = true;
    const sf::FloatRect& m = layout.messageRect;
    layout.scrollBarRect = {m.left + m.width - 10.f, m.top, 10.f, m.height};
    layout.messageTextRect.width = std::max(m.width - 12.f, 8.f);
    // True tells the caller to wrap again. In a list 8 wide the minimum of 8 leaves the text as
    // wide as before: the bar shows, but a second wrap would change nothing.
    return layout.messageTextRect.width < m.width - 1.f;
}

bool tabShows(const KivaChatHistoryEntry& e, KivaChatTab tab) {
    return chatTabShowsChannel(e.channel, tab) || (tab == 4 && e.showInPrivateTab);
}

// Tab 5 reads a history of its own, and tabShows still filters it.
const std::deque<KivaChatHistoryEntry>& entriesOf(const KivaChatState& chat, KivaChatTab tab) {
    return tab == 5 ? chat.battleHistory : chat.history;
}

// The wrapped lines of one entry in its channel's colour and font; how many.
std::uint32_t appendEntryLines(std::vector<KivaChatDisplayLine>& out, const KivaChatHistoryEntry& e,
                               const KivaUiZoneDefinition& zone, const KivaUiFontSet* fonts, float wrapWidth) {
    // A channel's font settings win over the zone's, and the zone's over "default" at 14. An empty
    // id or a size of 0 means "not set" at that level.
    const bool known = e.channel < chat_channel_count;
    std::string fontId = zone.font_id.empty() ? "default" : zone.font_id;
    int fontSize = zone.font_px != 0 ? zone.font_px : 14;
    if (known && !zone.chat_font_id[e.channel].empty()) fontId = zone.chat_font_id[e.channel];
    if (known && zone.chat_font_px[e.channel] != 0) fontSize = zone.chat_font_px[e.channel];
    const sf::Font* font = fonts ? fontByNameStr(*fonts, fontId) : nullptr;
    // Without a font nothing can be measured, so the entry gives no lines.
    if (!font) return 0;
    const KivaUiColor colour = channelColour(zone, e);
    std::uint32_t count = 0;
    for (std::string& piece : wrapChatText(e.text, wrapWidth, static_cast<unsigned>(fontSize), font)) {
        KivaChatDisplayLine line;
        line.text = std::move(piece);
        line.r = colour.r;
        line.g = colour.g;
        line.b = colour.b;
        line.colorSet = colour.set;
        line.fontSize = fontSize;
        line.fontName = fontId;
        line.sourceText = e.text;
        out.push_back(std::move(line));
        ++count;
    }
    return count;
}

// The key of a line cache: the zone settings appendEntryLines reads, plus tab, width and font set.
// A new setting that affects a line's wrapping, font or colour has to join it, or cachedLines goes
// on serving lines made with the old value.
KivaChatLineLook lookOf(const KivaUiZoneDefinition& zone, const KivaUiFontSet* fonts, KivaChatTab tab, float width) {
    KivaChatLineLook look;
    look.tab = tab;
    look.width = width;
    look.fonts = fonts;
    look.fontPx = zone.font_px;
    look.fontId = zone.font_id;
    look.colours = zone.chat_color;
    look.channelFontIds = zone.chat_font_id;
    look.channelFontPx = zone.chat_font_px;
    return look;
}

// The tab's lines at the width: entries laid out before keep their lines,
// new ones are wrapped, dropped ones go.
const std::vector<KivaChatDisplayLine>& cachedLines(KivaChatLineCache& cache, const KivaChatState& chat,
                                                    KivaChatTab tab, const KivaUiZoneDefinition& zone,
                                                    const KivaUiFontSet* fonts, float width) {
    KivaChatLineLook look = lookOf(zone, fonts, tab, width);
    if (!(cache.look == look)) {
        // Another look makes every cached line useless, so the refill below starts from nothing
        // and wraps each entry.
        cache = KivaChatLineCache{};
        cache.look = std::move(look);
    } else if (cache.filled && cache.revision == chat.revision) {
        return cache.lines;
    }
    std::vector<KivaChatDisplayLine> lines;
    std::vector<KivaChatLineBlock> blocks;
    if (width > 1.f) {
        lines.reserve(cache.lines.size() + 4);
        std::size_t block = 0, line = 0;
        for (const KivaChatHistoryEntry& e : entriesOf(chat, tab)) {
            if (!tabShows(e, tab)) continue;
            // Blocks whose entries left the history still advance `line` by their line count;
            // without that, later blocks would pick up the wrong lines.
            while (block < cache.blocks.size() && cache.blocks[block].serial < e.serial)
                line += cache.blocks[block++].lines;
            std::uint32_t count = 0;
            // Serial 0 names no entry of the adders: such a line is always wrapped.
            if (e.serial != 0 && block < cache.blocks.size() && cache.blocks[block].serial == e.serial) {
                count = cache.blocks[block++].lines;
                const auto from = cache.lines.begin() + static_cast<std::ptrdiff_t>(line);
                // Moving guts the strings in cache.lines, so nothing may return between here and
                // the assignment that replaces them.
                std::move(from, from + count, std::back_inserter(lines));
                line += count;
            } else {
                count = appendEntryLines(lines, e, zone, fonts, width);
            }
            // An entry that gave no lines gets a block too, with count 0, so the next refill does
            // not wrap it again.
            blocks.push_back({e.serial, count});
        }
    }
    cache.lines = std::move(lines);
    cache.blocks = std::move(blocks);
    cache.filled = true;
    cache.revision = chat.revision;
    return cache.lines;
}

const std::vector<KivaChatDisplayLine>& linesFitted(const KivaChatState& chat, KivaChatViewState& v, KivaChatTab tab,
                                                    const KivaUiZoneDefinition& zone, const KivaUiFontSet* fonts,
                                                    KivaChatLayout& layout) {
    // Whether a bar is needed is decided at full width, so messageTextRect must arrive without
    // room taken off for one. Each width has its own cache because a change of width empties a
    // cache: with a single one, an overflowing list would be wrapped twice on each call.
    const std::vector<KivaChatDisplayLine>& full =
        cachedLines(v.fullWidthLines, chat, tab, zone, fonts, layout.messageTextRect.width);
    if (!fitScrollBar(layout, full.size())) return full;
    return cachedLines(v.besideBarLines, chat, tab, zone, fonts, layout.messageTextRect.width);
}

}  // namespace

// Empty or all-blank text gives no lines when it can be measured. Without a font or room,
// non-empty text comes back whole as one line, blanks included. Otherwise " a   b " becomes "a b"
// if that fits.
std::vector<std::string> wrapChatText(std::string_view text, float width, unsigned size, const sf::Font* font) {
    if (text.empty()) return {};
    if (width <= 1.f || !font) return {std::string(text)};
    Wrapper w{width, size, font, {}, {}};
    std::string word;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = std::min(text.size() - i, utf8LeadLength(static_cast<unsigned char>(text[i])));
        // Only one-byte characters are tested, so a byte inside a multi-byte character cannot be
        // taken for a blank and split it.
        if (n == 1 && isBlankByte(text[i]))
            w.endWord(word);
        else
            word.append(text.substr(i, n));
        i += n;
    }
    w.endWord(word);
    if (!w.line.empty()) w.lines.push_back(w.line);
    return w.lines;
}

// Wraps the whole tab anew on each call, with no cache and no scroll bar, so it needs no view
// state. The caller owns the result.
std::vector<KivaChatDisplayLine> buildChatDisplayLines(const KivaChatState& chat, KivaChatTab tab,
                                                       const KivaUiZoneDefinition& zone, const KivaUiFontSet* fonts,
                                                       float wrapWidth) {
    std::vector<KivaChatDisplayLine> out;
    if (wrapWidth <= 1.f) return out;
    for (const KivaChatHistoryEntry& e : entriesOf(chat, tab))
        if (tabShows(e, tab)) (void)appendEntryLines(out, e, zone, fonts, wrapWidth);
    return out;
}

const std::vector<KivaChatDisplayLine>& layoutChatMessages(const KivaChatState& chat, KivaChatViewState& v,
                                                           KivaChatTab tab, const KivaUiZoneDefinition& zone,
                                                           const KivaUiFontSet* fonts, KivaChatLayout& layout) {
    const std::vector<KivaChatDisplayLine>& lines = linesFitted(chat, v, tab, zone, fonts, layout);
    // The request is used up here and turns following back on, so the view also stays at the end
    // for lines that arrive later.
    if (v.scrollToBottomRequest) {
        v.stickToBottom = true;
        v.scrollToBottomRequest = false;
    }
    if (chat.revision != v.seenRevision) v.seenRevision = chat.revision;
    // The order matters: the largest offset depends on the content height set here, so following
    // the end comes after it. The clamp then catches a view that does not follow and whose old
    // offset lies past the end of a list that got shorter.
    configureScrollBar(v.messageScroll, false, layout.scrollBarRect, totalHeight(lines.size(), layout),
                       layout.messageRect.height);
    if (v.stickToBottom) v.messageScroll.offset = scrollBarMaxOffset(v.messageScroll);
    clampScrollBar(v.messageScroll);
    return lines;
}

const std::vector<KivaChatDisplayLine>& layoutChatLinesOnly(const KivaChatState& chat, KivaChatViewState& v,
                                                            KivaChatTab tab, const KivaUiZoneDefinition& zone,
                                                            const KivaUiFontSet* fonts, const KivaChatLayout& layout) {
    // Works on a copy to spare the caller's layout. The text width is reset because a layout
    // already narrowed by layoutChatMessages would make the first wrap use the width beside the
    // bar and empty the full-width cache. The view's caches are still refilled when stale.
    KivaChatLayout copy = layout;
    copy.messageTextRect = copy.messageRect;
    return linesFitted(chat, v, tab, zone, fonts, copy);
}

// Lines "ab" and "c" give the text "ab", line feed, "c", line feed, with starts 0 and 3. Wrapped
// pieces of one entry are therefore also separated by line feeds.
KivaChatJoinedLines joinDisplayLines(const std::vector<KivaChatDisplayLine>& lines) {
    KivaChatJoinedLines joined;
    joined.starts.reserve(lines.size());
    for (const KivaChatDisplayLine& line : lines) {
        joined.starts.push_back(joined.text.size());
        joined.text += line.text;
        joined.text += '\n';
    }
    return joined;
}

// A row includes its top edge but not its bottom one. With the list at 100, offset 32 and rows of
// 16, y 100 falls in row 2. A point above the first row gives `count`, just like one below the
// last, so the caller has to tell them apart.
int chatLineIndexAtY(float y, const KivaChatLayout& layout, std::size_t count, float offset) {
    for (std::size_t i = 0; i < count; ++i) {
        const float top = layout.messageRect.top - offset + static_cast<float>(i) * layout.lineHeight;
        if (y >= top && y < top + layout.lineHeight) return static_cast<int>(i);
    }
    return static_cast<int>(count);
}

std::size_t chatTextIndexAtPoint(float x, float y, const KivaChatLayout& layout,
                                 const std::vector<KivaChatDisplayLine>& lines, const KivaChatJoinedLines& joined,
                                 float offset, unsigned size, const sf::Font* font) {
    // Checked first because chatLineIndexAtY would report a point above the text as being past its
    // end.
    if (y < layout.messageRect.top - offset) return 0;
    const int index = chatLineIndexAtY(y, layout, lines.size(), offset);
    if (index >= static_cast<int>(lines.size())) return joined.text.size();
    const std::string& text = lines[static_cast<std::size_t>(index)].text;
    const float room = x - layout.messageTextRect.left;
    // Steps by whole characters and stops before the one whose right edge lies beyond x. With
    // characters 10 wide, a room of 25 stops at 2 in "abc"; if that line starts at 7, the result
    // is 9. A point left of the line gives its start.
    std::size_t reached = 0;
    while (reached < text.size()) {
        const std::size_t next =
            std::min(text.size(), reached + utf8LeadLength(static_cast<unsigned char>(text[reached])));
        if (measureTextWidth(std::string_view(text).substr(0, next), size, font) > room) break;
        reached = next;
    }
    return joined.starts[static_cast<std::size_t>(index)] + reached;
}

// The ends may come in either order, as in a drag upwards, and are clamped to the text. Start 9
// and end 4 in a text of 6 bytes give bytes 4 and 5.
std::string selectedChatText(const KivaChatViewState& v) {
    if (v.selectionStart == v.selectionEnd) return {};
    const auto size = static_cast<std::int32_t>(v.selectableText.size());
    const std::int32_t from = std::clamp(std::min(v.selectionStart, v.selectionEnd), 0, size);
    const std::int32_t to = std::clamp(std::max(v.selectionStart, v.selectionEnd), 0, size);
    return v.selectableText.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
}

// Equal ends mean "no selection" to selectedChatText and the highlight, so both go to 0 along with
// the text they index.
void clearMessageSelection(KivaChatViewState& v) {
    v.selectableText.clear();
    v.selecting = false;
    v.selectionStart = 0;
    v.selectionEnd = 0;
    closePopupMenu(v.contextMenu);
}

// The view counts as at the end within 4 pixels of it, or when nothing can scroll: with a maximum
// of 300, offset 296 follows and 295 does not. After a scroll upwards this has to run before the
// next layoutChatMessages, which would otherwise pull the view back down.
bool updateStickToBottom(KivaChatViewState& v) {
    v.stickToBottom =
        !scrollBarCanScroll(v.messageScroll) || v.messageScroll.offset >= scrollBarMaxOffset(v.messageScroll) - 4.f;
    return v.stickToBottom;
}

void drawChatSelectionHighlight(sf::RenderTarget& target, const KivaChatLayout& layout,
                                const std::vector<KivaChatDisplayLine>& lines, const KivaChatJoinedLines& joined,
                                const KivaChatViewState& v, float offset, unsigned size, const sf::Font* font) {
    if (v.selectionStart == v.selectionEnd) return;
    const auto selFrom = static_cast<std::size_t>(std::max(0, std::min(v.selectionStart, v.selectionEnd)));
    const auto selTo = static_cast<std::size_t>(std::max(0, std::max(v.selectionStart, v.selectionEnd)));
    for (std::size_t i = 0; i < lines.size() && i < joined.starts.size(); ++i) {
        const std::size_t start = joined.starts[i];
        const std::string& text = lines[i].text;
        // Cuts the selection to this row without its line feed. For "ab" and "cd" with starts 0
        // and 3, a selection from 1 to 4 marks "b" and "c". Rows outside it, and empty ones, end
        // up with from >= to.
        const std::size_t from = std::max(selFrom, start);
        const std::size_t to = std::min(start + text.size(), selTo);
        if (from >= to) continue;
        const float rowY = layout.messageRect.top - offset + static_cast<float>(i) * layout.lineHeight;
        const std::string_view sv(text);
        const float x0 = layout.messageTextRect.left + measureTextWidth(sv.substr(0, from - start), size, font);
        const float x1 = layout.messageTextRect.left + measureTextWidth(sv.substr(0, to - start), size, font);
        drawRect(target, {x0, rowY, std::max(x1 - x0, 1.f), layout.lineHeight}, sf::Color(80, 120, 200, 90),
                 sf::Color::Transparent);
    }
}

void drawChatMessageLines(sf::RenderTarget& target, const sf::FloatRect& clip, const KivaChatLayout& layout,
                          const std::vector<KivaChatDisplayLine>& lines, float offset, const KivaDrawTextFn& drawText,
                          const std::function<void()>& drawHighlight) {
    drawWidgetClipped(target, clip, [&] {
        // Drawn before the text so that the translucent marking lies beneath the letters.
        if (drawHighlight) drawHighlight();
        const sf::FloatRect& m = layout.messageRect;
        // Lines above the list are not visited: a long history costs no more than a short one.
        const float above = layout.lineHeight > 0.f ? std::floor(offset / layout.lineHeight) - 1.f : 0.f;
        // One row more than the offset calls for is kept as a margin for rounding. Offset 100 with
        // rows of 16 gives 6 - 1 = 5; row 5 ends above the list and is skipped below, row 6 is the
        // first drawn. The count caps the value before the cast, so an offset far past the end
        // visits no rows.
        const std::size_t first =
            above > 0.f ? static_cast<std::size_t>(std::min(above, static_cast<float>(lines.size()))) : 0;
        for (std::size_t i = first; i < lines.size(); ++i) {
            const float top = m.top - offset + static_cast<float>(i) * layout.lineHeight;
            if (top + layout.lineHeight <= m.top) continue;
            if (top > m.top + m.height) break;
            const KivaChatDisplayLine& line = lines[i];
            if (!drawText || line.text.empty()) continue;
            const sf::Color colour = line.colorSet ? sf::Color(line.r, line.g, line.b, 255) : sf::Color::White;
            drawText(line.text, layout.messageTextRect.left, top, static_cast<unsigned>(line.fontSize), colour,
                     line.fontName.empty() ? "default" : line.fontName.c_str());
        }
    });
}

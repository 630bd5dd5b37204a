/*
 * Times hover hints, wraps their text by measured width and draws the box beside the pointer. The
 * hover tracker holds the current text and its start time, and the due test compares that time
 * with the widget clock. Drawing never looks at the tracker, so a caller that wants the delay has
 * to ask for it first. To draw, the text is cut at line breaks, each paragraph is wrapped, the
 * lines size the box, and the box then picks its side of the pointer.
 */
#include "widgets/tooltip.hpp"

#include "base/logical_screen.hpp"
#include "widgets/dialog_frame.hpp"
#include "widgets/rect_draw.hpp"
#include "widgets/styled_text.hpp"
#include "widgets/widget_clock.hpp"

#include <cmath>

namespace {

// Line breaks are not blanks here: wrapTextLines takes them out before words are split, and a
// direct caller of wrapParagraphWords would get them kept inside a word.
bool isWhite(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

// Byte length read from a UTF-8 lead byte, for example 0xD0 & 0xE0 is 0xC0, so 2. Any other byte
// counts as 1, which keeps the splitting loop moving forward.
std::size_t charLength(unsigned char c) {
    if ((c & 0xE0) == 0xC0) return 2;
    if ((c & 0xF0) == 0xE0) return 3;
    if ((c & 0xF8) == 0xF0) return 4;
    return 1;
}

}  // namespace

// Repeating the call with the same text leaves the start time alone, so the wait can run out; a
// new text or a cleared tracker starts it again.
void hoverTooltipText(KivaTooltipHover& h, std::string_view text) {
    if (!h.active || text != h.hoveredText) {
        h.active = true;
        h.hoveredText = std::string(text);
        h.hoverStart = widgetNowNs();
    }
}

void clearTooltipHover(KivaTooltipHover& h) {
    h.active = false;
    h.hoveredText.clear();
}

bool isTooltipDue(const KivaTooltipHover& h, int delayMs) {
    if (!h.active) return false;
    if (delayMs < 1) return true;
    // Nanoseconds are cut down to whole milliseconds: with a delay of 300, 299999999 ns gives 299
    // and is not due, 300000000 ns is.
    return (widgetNowNs() - h.hoverStart) / 1000000 >= delayMs;
}

// Greedy wrap: words join the current line while the measured width fits, and a run of blanks
// between them becomes one space.
std::vector<std::string> wrapParagraphWords(std::string_view p, float maxWidth, unsigned px, const sf::Font* font) {
    std::vector<std::string> out;
    if (p.empty()) return out;
    const float limit = maxWidth + 0.5f;
    std::string current;
    std::size_t i = 0;
    while (i < p.size()) {
        while (i < p.size() && isWhite(p[i])) ++i;
        // Trailing blanks end the loop without adding a word; a paragraph of blanks alone gives no
        // lines.
        if (i >= p.size()) break;
        std::size_t j = i;
        while (j < p.size() && !isWhite(p[j])) ++j;
        const std::string word(p.substr(i, j - i));
        i = j;
        if (!current.empty()) {
            const std::string cand = current + " " + word;
            if (measureTextWidth(cand, px, font) <= limit) {
                current = cand;
                continue;
            }
            out.push_back(current);
            current.clear();
        }
        if (measureTextWidth(word, px, font) <= limit) {
            current = word;
            continue;
        }
        // Break an over-wide word between characters.
        std::string piece;
        std::size_t k = 0;
        while (k < word.size()) {
            // Clamped so that a character cut short at the end of the word takes only the bytes
            // left.
            std::size_t len = std::min(charLength(static_cast<unsigned char>(word[k])), word.size() - k);
            const std::string next = word.substr(k, len);
            // A piece gets at least one character even when that alone exceeds the limit; without
            // the empty test, blank lines would be pushed.
            if (!piece.empty() && measureTextWidth(piece + next, px, font) > limit) {
                out.push_back(piece);
                piece.clear();
            }
            piece += next;
            k += len;
        }
        // The tail stays open, so the next word can still join it on the same line.
        current = piece;
    }
    if (!current.empty()) out.push_back(current);
    return out;
}

std::vector<std::string> wrapTextLines(std::string_view text, float maxWidth, unsigned px, const sf::Font* font) {
    std::vector<std::string> lines;
    std::string paragraph;
    auto flush = [&] {
        if (paragraph.empty()) {
            lines.emplace_back();
        } else {
            auto wrapped = wrapParagraphWords(paragraph, maxWidth, px, font);
            lines.insert(lines.end(), wrapped.begin(), wrapped.end());
        }
        paragraph.clear();
    };
    for (char c : text) {
        // Dropped, so that CRLF and LF texts wrap alike.
        if (c == '\r') continue;
        if (c == '\n') {
            flush();
            continue;
        }
        paragraph += c;
    }
    // The last paragraph has no line break after it, so it is flushed here. Empty text therefore
    // gives one empty line, and "a\n" gives "a" and an empty line.
    flush();
    return lines;
}

void drawTooltip(sf::RenderTarget& target, const KivaDrawTextFn& drawText, float mouseX, float mouseY,
                 const KivaHintStyle& style) {
    if (!drawText || style.text.empty()) return;
    const unsigned px = style.fontPx ? style.fontPx : 11u;
    // Widths of 12 or less fall back to 360.
    const float wrap = style.maxWidth > 12.f ? style.maxWidth : 360.f;
    const std::vector<std::string> lines = wrapTextLines(style.text, wrap, px, style.font);
    if (lines.empty()) return;
    // Size 11 gives 13.75, rounded to 14, so three lines make a box 3 * 14 + 16 = 58 high.
    const float lineH = std::round(static_cast<float>(px) * 1.25f);
    float widest = 0.f;
    for (const auto& l : lines) widest = std::max(widest, measureTextWidth(l, px, style.font));
    // The 16 is a margin of 8 on both sides, matching the text offsets below.
    float boxW = std::min(std::max(widest, 12.f), wrap) + 16.f;
    float boxH = static_cast<float>(lines.size()) * lineH + 16.f;
    // A fixed size replaces only the box; the lines keep the wrapping worked out above.
    if (style.fixedSize) {
        boxW = style.fixedWidth;
        boxH = style.fixedHeight;
    }
    const sf::Vector2u logical = logicalTargetSize(target);
    float x = mouseX + 14.f, y = mouseY + 16.f;
    // Flips to the other side of the pointer when the box would come within 8 of the edge. On a
    // width of 800 with a box of 200 and the pointer at 590, 604 + 200 passes 792, so x becomes
    // 382.
    if (x + boxW > static_cast<float>(logical.x) - 8.f) x = mouseX - boxW - 8.f;
    if (y + boxH > static_cast<float>(logical.y) - 8.f) y = mouseY - boxH - 8.f;
    drawRect(target, {x, y, boxW, boxH}, style.boxColor, sf::Color(120, 140, 180, 255));
    const char* fontName = style.fontName.empty() ? nullptr : style.fontName.c_str();
    float ly = y + 8.f;
    for (const auto& l : lines) {
        if (!l.empty()) {
            drawText(l, x + 8.f, ly, px, style.textColor, fontName);
            if (style.underline) {
                drawRect(target, {x + 8.f, ly + static_cast<float>(px) + 1.f, measureTextWidth(l, px, style.font), 1.f},
                         style.textColor, sf::Color::Transparent);
            }
        }
        // Advances for empty lines too, so blank rows keep their height.
        ly += lineH;
    }
}

void drawTooltipText(sf::RenderTarget& target, const KivaDrawTextFn& drawText, float mouseX, float mouseY,
                     std::string_view text, float maxWidth) {
    KivaHintStyle s;
    s.text = std::string(text);
    s.maxWidth = maxWidth;
    drawTooltip(target, drawText, mouseX, mouseY, s);
}

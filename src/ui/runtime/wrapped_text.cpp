/*
 * Breaks a text into lines that fit a width and draws them as a centred block. Words are gathered
 * greedily: each joins the current line while it fits, otherwise that line is stored and the word
 * starts the next one. drawWrappedTextCentred places the resulting lines one font size apart.
 */
#include "ui/runtime/wrapped_text.hpp"

#include "ui/runtime/draw_context.hpp"
#include "widgets/styled_text.hpp"

#include <algorithm>
#include <cmath>

namespace {

bool isBreak(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The words are views into the given text, which must outlive them. Runs of breaks give no empty
// words, so " a  b " yields "a" and "b".
std::vector<std::string_view> splitWords(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && isBreak(text[i])) ++i;
        const std::size_t start = i;
        while (i < text.size() && !isBreak(text[i])) ++i;
        if (i > start) words.push_back(text.substr(start, i - start));
    }
    return words;
}

}  // namespace

std::vector<std::string> wrapTextMaxLines(std::string_view text, float maxWidth, unsigned fontSize,
                                          const sf::Font* font, int maxLines) {
    if (text.empty()) return {};
    // Nothing can be measured or limited here, so the text is returned unwrapped.
    if (maxWidth <= 0.f || maxLines <= 0 || !font) return {std::string(text)};
    if (maxLines == 1) return {fitTextWithEllipsis(text, maxWidth, fontSize, font)};
    const float space = measureTextWidth(" ", fontSize, font);
    std::vector<std::string> lines;
    std::string current;
    float currentWidth = 0.f;
    for (const std::string_view raw : splitWords(text)) {
        std::string word(raw);
        float wordWidth = measureTextWidth(word, fontSize, font);
        // Shortened before it is placed, and measured again because the running width below has to
        // match the shortened word.
        if (wordWidth > maxWidth) {
            word = fitTextWithEllipsis(word, maxWidth, fontSize, font);
            wordWidth = measureTextWidth(word, fontSize, font);
        }
        if (current.empty()) {
            current = std::move(word);
            currentWidth = wordWidth;
            continue;
        }
        // The small tolerance keeps float rounding in the summed widths from breaking a line that
        // fits exactly.
        if (currentWidth + space + wordWidth <= maxWidth + 0.001f) {
            current += ' ';
            current += word;
            currentWidth += space + wordWidth;
            continue;
        }
        // With maxLines 3 and two lines stored, 2 + 1 reaches the limit: the current line becomes
        // the third and the remaining words are dropped.
        if (static_cast<int>(lines.size()) + 1 >= maxLines) {
            lines.push_back(fitTextWithEllipsis(current, maxWidth, fontSize, font));
            return lines;
        }
        lines.push_back(std::move(current));
        current = std::move(word);
        currentWidth = wordWidth;
    }
    if (!current.empty() && static_cast<int>(lines.size()) < maxLines) lines.push_back(std::move(current));
    return lines;
}

void drawWrappedTextCentred(const KivaUiGameDrawContext& ctx, float x, float boxTop, float boxHeight,
                            std::string_view text, float maxWidth, unsigned fontSize, const sf::Font* font,
                            sf::Color colour, const char* fontName, int maxLines) {
    if (!ctx.drawText) return;
    const float size = static_cast<float>(fontSize);
    const std::vector<std::string> lines = wrapTextMaxLines(text, maxWidth, fontSize, font, maxLines);
    // Reached for an empty text, or for one made only of breaks when the limit is above one. The
    // original text is then drawn as a single line.
    if (lines.empty()) {
        ctx.drawText(text, x, std::round(boxTop + std::max((boxHeight - size) / 2.f, 0.f)), fontSize, colour, fontName);
        return;
    }
    // Two lines of size 12 in a box 40 high start (40 - 24) / 2 = 8 below its top, the second at
    // 20. A block taller than the box starts at the top edge and runs over the bottom.
    const float top = boxTop + std::max((boxHeight - static_cast<float>(lines.size()) * size) / 2.f, 0.f);
    for (std::size_t i = 0; i < lines.size(); ++i)
        ctx.drawText(lines[i], x, std::round(top + static_cast<float>(i) * size), fontSize, colour, fontName);
}

/*
 * Styles are filled by hand or from a zone hint and then handed to the drawing call. The hover
 * tracker is separate: the caller feeds it the hovered text, asks whether the hint is due and only
 * then draws.
 */
#pragma once
// Delayed hover hints: the hint box's look, the hover tracker, word wrapping
// and the box drawn beside the pointer.

#include "widgets/draw_text_fn.hpp"
#include "widgets/ui_color.hpp"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct KivaHintStyle {
    std::string text;
    unsigned fontPx = 11;
    sf::Color textColor{230, 235, 245, 255};
    bool bold = false;
    bool italic = false;
    bool underline = false;
    sf::Color boxColor{20, 24, 34, 245};
    // Goes to the draw callback, with null passed when empty, while the font pointer below is used
    // for measuring. Both should mean the same face, or wrapping and underlines will not match the
    // drawn letters.
    std::string fontName;
    float maxWidth = 360.f;
    // Both fixed measures are read only while fixedSize is set.
    float fixedWidth = 0.f;
    float fixedHeight = 0.f;
    bool fixedSize = false;
    const sf::Font* font = nullptr;
    // Milliseconds, as isTooltipDue expects; drawTooltip itself does not wait.
    int delayMs = 300;
};

struct KivaTooltipHover {
    bool active = false;
    // An own copy, so the view given to hoverTooltipText need not outlive the call.
    std::string hoveredText;
    // In nanoseconds of the widget clock, and meaningful only while active is true.
    std::int64_t hoverStart = 0;
};

void hoverTooltipText(KivaTooltipHover& hover, std::string_view text);
void clearTooltipHover(KivaTooltipHover& hover);
bool isTooltipDue(const KivaTooltipHover& hover, int delayMs);

// A zone hint's look (font_px, text_bold, text_italic, text_underline,
// font_id, bg_color, bg_opacity, text_color); a template so that this folder
// never includes the interface model above it.
template <class Hint>
KivaHintStyle tooltipStyleFromHint(std::string_view hintText, const Hint& hint, const sf::Font* font) {
    KivaHintStyle s;
    s.text = std::string(hintText);
    s.fontPx = hint.font_px > 0 ? static_cast<unsigned>(hint.font_px) : 11u;
    s.bold = hint.text_bold;
    s.italic = hint.text_italic;
    s.underline = hint.text_underline;
    s.fontName = hint.font_id;
    s.font = font;
    s.delayMs = 300;
    const KivaUiColor& bg = hint.bg_color;
    // Clamped before narrowing: 300 becomes 255, where a bare cast would wrap to 44.
    const auto alpha = static_cast<std::uint8_t>(std::clamp(static_cast<int>(hint.bg_opacity), 0, 255));
    // The hint's opacity applies to the default box colour as well; the alpha stored in bg_color
    // is not used.
    s.boxColor = bg.set ? sf::Color(bg.r, bg.g, bg.b, alpha) : sf::Color(20, 24, 34, alpha);
    const KivaUiColor& tc = hint.text_color;
    if (tc.set) s.textColor = sf::Color(tc.r, tc.g, tc.b, 255);
    return s;
}

void drawTooltip(sf::RenderTarget& target, const KivaDrawTextFn& drawText, float mouseX, float mouseY,
                 const KivaHintStyle& style);
void drawTooltipText(sf::RenderTarget& target, const KivaDrawTextFn& drawText, float mouseX, float mouseY,
                     std::string_view text, float maxWidth);
std::vector<std::string> wrapTextLines(std::string_view text, float maxWidth, unsigned fontPx, const sf::Font* font);
std::vector<std::string> wrapParagraphWords(std::string_view paragraph, float maxWidth, unsigned fontPx,
                                            const sf::Font* font);

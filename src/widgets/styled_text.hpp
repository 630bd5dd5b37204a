#pragma once
// Text styles, anchored drawing, and the one width rule of the interface.

#include "widgets/fonts.hpp"
#include "widgets/ui_color.hpp"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Nine-way placement: column = value % 3 (left, centre, right),
// row = value / 3 (top, middle, bottom).
using KivaTextAnchor = int;

struct KivaTextStyle {
    unsigned size = 14;  // 0 reads as 14
    KivaUiColor color;
    std::uint8_t alpha = 255;
    std::uint8_t alphaSet = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    KivaTextAnchor anchor = 4;
    const char* fontId = "default";  // borrowed from the source record
};

KivaTextAnchor anchorFromName(std::string_view name);
const char* anchorName(KivaTextAnchor anchor);
// In the interface language (Russian by default); valid until the language tables are reloaded.
const char* anchorCaption(KivaTextAnchor anchor);
KivaTextAnchor clampAnchor(int value);

// Built from plain values; the record-based builders below forward here.
KivaTextStyle makeTextStyle(int fontPx, const KivaUiColor& color, std::uint8_t alpha, std::uint8_t alphaSet, bool bold,
                            bool italic, bool underline, int align, const std::string& fontId);

// A zone definition's text settings (font_px, text_color, text_bold,
// text_italic, text_underline, align, font_id). A template so that this
// folder never includes the interface model above it.
template <class Zone>
KivaTextStyle textStyleFromZone(const Zone& zone) {
    return makeTextStyle(zone.font_px, zone.text_color, zone.text_color.a, zone.text_color.set ? 1 : 0, zone.text_bold,
                         zone.text_italic, zone.text_underline, zone.align, zone.font_id);
}
// The same from a state style, which holds the same fields.
template <class StateStyle>
KivaTextStyle textStyleFromTextBlock(const StateStyle& style) {
    return textStyleFromZone(style);
}

sf::Vector2f anchorTextPosition(const sf::FloatRect& rect, const sf::FloatRect& textBounds, KivaTextAnchor anchor,
                                float inset);

void drawStyledText(sf::RenderTarget& target, const KivaUiFontSet& fonts, const sf::FloatRect& rect,
                    std::string_view text, const KivaTextStyle& style, float inset);
void drawStyledTextLine(sf::RenderTarget& target, const KivaUiFontSet& fonts, const sf::FloatRect& rect,
                        std::string_view text, const KivaTextStyle& style, float lineTop, float inset);

// Glyph advances with a font, else 0.55 x size per byte below 0x80 and
// 0.62 x size per byte from 0x80.
float measureTextWidth(const char* text, std::size_t length, unsigned size, const sf::Font* font);
float measureTextWidthWithFont(const char* text, std::size_t length, unsigned size, const sf::Font* font);
inline float measureTextWidth(std::string_view text, unsigned size, const sf::Font* font) {
    return measureTextWidth(text.data(), text.size(), size, font);
}

std::string fitTextWithEllipsis(std::string_view text, float maxWidth, unsigned size, const sf::Font* font);

// Drops whole characters from the end of `text` until it and `mark` fit,
// then appends `mark` (the loop of fitTextWithEllipsis without its first
// tests).
std::string shortenWithEllipsis(std::string_view text, float maxWidth, unsigned size, const sf::Font* font,
                                std::string_view mark = "...");

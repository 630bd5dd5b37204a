/*
 * Places, draws and measures single pieces of text from a style, a font set and an anchor. Both
 * draw functions build an sf::Text through the same helper, position it from its local bounds,
 * report it to the drawn-text observer, snap it to device pixels and draw it. The anchor is an
 * index into a three by three grid, which the name table and the position arithmetic both rely on.
 * Measuring and shortening stand apart from drawing and also work without a font, by estimate.
 */
#include "widgets/styled_text.hpp"

#include "base/localisation.hpp"
#include "base/logical_screen.hpp"
#include "base/text_util.hpp"
#include "widgets/drawn_text_observer.hpp"

#include <SFML/Graphics/Text.hpp>

#include <cmath>
#include <utility>

namespace {

struct AnchorRow {
    const char* name;
    const char* caption;
};

// The order is the anchor value: index modulo 3 is the column and index divided by 3 the row.
// Entry 5 is thus right column, middle row; reordering would detach names from positions.
const AnchorRow kAnchors[9] = {
    {"top_left", "сверху слева"},     {"top_center", "сверху по центру"},
    {"top_right", "сверху справа"},   {"middle_left", "слева по центру"},
    {"center", "по центру"},          {"middle_right", "справа по центру"},
    {"bottom_left", "снизу слева"},   {"bottom_center", "снизу по центру"},
    {"bottom_right", "снизу справа"},
};

sf::Color styleColor(const KivaTextStyle& style) {
    if (style.color.set) return sf::Color(style.color.r, style.color.g, style.color.b, 255);
    return sf::Color(230, 235, 240, 255);
}

sf::Uint32 styleBits(const KivaTextStyle& style) {
    sf::Uint32 bits = sf::Text::Regular;
    if (style.bold) bits |= sf::Text::Bold;
    if (style.italic) bits |= sf::Text::Italic;
    if (style.underline) bits |= sf::Text::Underlined;
    return bits;
}

float anchoredX(const sf::FloatRect& r, const sf::FloatRect& b, KivaTextAnchor anchor, float inset) {
    // The second modulo brings negative anchors into 0..2, as C++ gives a negative remainder for
    // them: -1 becomes 2, the right column.
    int col = ((anchor % 3) + 3) % 3;
    float x = col == 0   ? r.left + inset
              : col == 1 ? r.left + (r.width - b.width) * 0.5f
                         : r.left + r.width - b.width - inset;
    // SFML's local bounds needn't start at 0, so their left offset is taken out to make the
    // visible text, not its origin, meet the edge.
    return x - b.left;
}

// Returns false for empty text or when the font lookup yields null, and the callers then draw
// nothing. sf::Text keeps a pointer to the font, so the font must outlive it.
bool buildText(sf::Text& out, const KivaUiFontSet& fonts, std::string_view text, const KivaTextStyle& style) {
    if (text.empty()) return false;
    const sf::Font* font = fontByName(fonts, style.fontId);
    if (!font) return false;
    out.setFont(*font);
    out.setString(decodeUtf8ToSfString(text));
    out.setCharacterSize(style.size == 0 ? 14 : style.size);
    out.setFillColor(styleColor(style));
    out.setStyle(styleBits(style));
    return true;
}

}  // namespace

// An unknown name, like an empty one, gives the centre.
KivaTextAnchor anchorFromName(std::string_view name) {
    for (int i = 0; i < 9; ++i)
        if (name == kAnchors[i].name) return i;
    if (name == "middle_center") return 4;
    return 4;
}

const char* anchorName(KivaTextAnchor anchor) {
    if (anchor < 0 || anchor > 8) return "center";
    return kAnchors[anchor].name;
}

const char* anchorCaption(KivaTextAnchor anchor) {
    // An anchor out of range takes the centre row, in line with anchorName; clampAnchor instead
    // goes to the nearest end, so 12 becomes 8.
    const AnchorRow& row = kAnchors[anchor < 0 || anchor > 8 ? 4 : anchor];
    return tr(std::string("ui.anchor.") + row.name, row.caption).c_str();
}

KivaTextAnchor clampAnchor(int value) { return value < 0 ? 0 : value > 8 ? 8 : value; }

KivaTextStyle makeTextStyle(int fontPx, const KivaUiColor& color, std::uint8_t alpha, std::uint8_t alphaSet, bool bold,
                            bool italic, bool underline, int align, const std::string& fontId) {
    KivaTextStyle s;
    // Zero and negative sizes become 14, which also keeps a negative number from turning into a
    // huge unsigned one.
    s.size = fontPx > 0 ? static_cast<unsigned>(fontPx) : 14;
    s.color = color;
    s.alpha = alpha;
    s.alphaSet = alphaSet;
    s.bold = bold;
    s.italic = italic;
    s.underline = underline;
    s.anchor = align;
    s.fontId = fontId.empty() ? "default" : fontId.c_str();
    return s;
}

// The inset applies to the outer rows and columns, not the centred ones. For a rectangle with top
// 0 and height 40 and bounds with top 4 and height 10, a middle anchor gives 15 - 4 = 11. Anchors
// outside 0..8 use the top row.
sf::Vector2f anchorTextPosition(const sf::FloatRect& r, const sf::FloatRect& b, KivaTextAnchor anchor, float inset) {
    float x = anchoredX(r, b, anchor, inset);
    float y;
    if (anchor >= 3 && anchor <= 5)
        y = r.top + (r.height - b.height) * 0.5f;
    else if (anchor >= 6 && anchor <= 8)
        y = r.top + r.height - b.height - inset;
    else
        y = r.top + inset;
    y -= b.top;
    return {std::round(x), std::round(y)};
}

void drawStyledText(sf::RenderTarget& target, const KivaUiFontSet& fonts, const sf::FloatRect& rect,
                    std::string_view text, const KivaTextStyle& style, float inset) {
    sf::Text t;
    if (!buildText(t, fonts, text, style)) return;
    t.setPosition(anchorTextPosition(rect, t.getLocalBounds(), style.anchor, inset));
    // The observer sees the text after it is positioned but before it is snapped to device pixels.
    noteDrawnText(text, t);
    snapTextToDevicePixels(t, target);
    target.draw(t);
}

// Only the column of the anchor counts here: the vertical place comes from lineTop, where the top
// of the text's bounds lands, and the rectangle's top and height are ignored.
void drawStyledTextLine(sf::RenderTarget& target, const KivaUiFontSet& fonts, const sf::FloatRect& rect,
                        std::string_view text, const KivaTextStyle& style, float lineTop, float inset) {
    sf::Text t;
    if (!buildText(t, fonts, text, style)) return;
    sf::FloatRect b = t.getLocalBounds();
    t.setPosition(std::round(anchoredX(rect, b, style.anchor, inset)), std::round(lineTop - b.top));
    noteDrawnText(text, t);
    snapTextToDevicePixels(t, target);
    target.draw(t);
}

float measureTextWidthWithFont(const char* text, std::size_t length, unsigned size, const sf::Font* font) {
    // The two measuring functions call each other, but this one passes a null font and the other
    // comes back only with a font and non-empty text, so the calls end.
    if (!font || !text || length == 0) return measureTextWidth(text, length, size, nullptr);
    sf::String s = decodeUtf8ToSfString(text, text + length);
    float sum = 0.f;
    // Adds up the advances of regular, non-bold glyphs without kerning, so bold text or kerned
    // pairs may be drawn at a different width.
    for (sf::Uint32 cp : s) sum += font->getGlyph(cp, size, false, 0.f).advance;
    if (sum < 0.f) sum = 0.f;
    return std::round(sum);
}

float measureTextWidth(const char* text, std::size_t length, unsigned size, const sf::Font* font) {
    if (!text || length == 0) return 0.f;
    if (font) return measureTextWidthWithFont(text, length, size, font);
    float w = 0.f;
    const float s = static_cast<float>(size);
    // The estimate goes byte by byte: "ab" at size 10 gives 11, and a two-byte UTF-8 character
    // gives 12.4.
    for (std::size_t i = 0; i < length; ++i) w += static_cast<unsigned char>(text[i]) < 0x80 ? s * 0.55f : s * 0.62f;
    return w;
}

// Drops characters from the end until the text and the mark fit together. The mark is appended in
// every case, even to text that already fits or when the mark alone is wider than maxWidth.
std::string shortenWithEllipsis(std::string_view text, float maxWidth, unsigned size, const sf::Font* font,
                                std::string_view mark) {
    std::string t(text);
    const float e = measureTextWidth(mark, size, font);
    while (!t.empty()) {
        if (measureTextWidth(t, size, font) + e <= maxWidth) break;
        if (t.size() < 2) {
            t.clear();
            break;
        }
        // Steps back over UTF-8 continuation bytes so that a whole character goes: for the bytes
        // 61 D0 B1, cut moves from 2 to 1 and only 61 remains.
        std::size_t cut = t.size() - 1;
        while (cut > 0 && (static_cast<unsigned char>(t[cut]) & 0xC0) == 0x80) --cut;
        t.resize(cut);
    }
    return t.append(mark);
}

std::string fitTextWithEllipsis(std::string_view text, float maxWidth, unsigned size, const sf::Font* font) {
    if (maxWidth <= 0.f) return {};
    // Text that fits must return before shortenWithEllipsis, which would add the mark to it.
    if (measureTextWidth(text, size, font) <= maxWidth) return std::string(text);
    return shortenWithEllipsis(text, maxWidth, size, font);
}

/*
 * Settles how zone text looks and where it goes: style, font, size, colour, the rectangle of an
 * entity value, and line wrapping. The font and size getters try the value part's setting, then
 * the zone's, then a fixed default. zoneTextRect builds on entityValueLineTop to find the value
 * beside or below its name. wrapTextParagraphs cuts text at newlines and passes the pieces to
 * wrapTextToWidth, which measures glyph by glyph. The functions keep no state between calls.
 */
#include "ui/runtime/zone_text.hpp"

#include <SFML/Graphics/Text.hpp>

#include <algorithm>
#include <cmath>

#include "base/localisation.hpp"
#include "base/text_util.hpp"
#include "ui/model/entity_keys.hpp"
#include "world/item_field_catalog.hpp"
#include "world/item_values.hpp"

// Starts from the zone's style and fills in a light grey if no colour is set. Rarity comes last
// and so replaces either colour, but only for an item whose StdIdx is above 0.
KivaTextStyle zoneTextStyleWithRarity(const KivaUiZoneDefinition& zone, const KivaItemInstance* item) {
    KivaTextStyle style = textStyleFromZone(zone);
    if (!zone.text_color.set) {
        style.color = KivaUiColor{220, 220, 230, true, 255};
        style.alpha = 255;
        style.alphaSet = 1;
    }
    if (zone.color_from_rarity && item && item->StdIdx > 0) {
        const sf::Color own(zone.text_color.r, zone.text_color.g, zone.text_color.b);
        // The set flag goes along with the zone's colour because its channels mean nothing when it
        // is unset.
        const sf::Color c = rarityTextColor(item->Rarity, zone.text_color.set, own);
        style.color = KivaUiColor{c.r, c.g, c.b, true, 255};
        style.alpha = 255;
        style.alphaSet = 1;
    }
    return style;
}

// Gives full alpha in both cases; the style's own alpha is not applied here.
sf::Color textStyleColor(const KivaTextStyle& style) {
    if (style.color.set) return sf::Color(style.color.r, style.color.g, style.color.b, 255);
    return sf::Color(220, 220, 230, 255);
}

std::string zoneFontId(const KivaUiZoneDefinition& zone) {
    if (!zone.entity_value_value.font_id.empty()) return zone.entity_value_value.font_id;
    if (!zone.font_id.empty()) return zone.font_id;
    return "default";
}

unsigned zoneFontSize(const KivaUiZoneDefinition& zone) {
    // Sizes of 0 or less count as unset, which also keeps a negative one from turning into a huge
    // unsigned number.
    if (zone.entity_value_value.font_px > 0) return static_cast<unsigned>(zone.entity_value_value.font_px);
    if (zone.font_px > 0) return static_cast<unsigned>(zone.font_px);
    return 14;
}

// Looks at the value part's colour only; the zone's general text_color plays no part.
sf::Color zoneTextColor(const KivaUiZoneDefinition& zone) {
    const KivaUiColor& c = zone.entity_value_value.text_color;
    if (c.set) return sf::Color(c.r, c.g, c.b, 255);
    return sf::Color(240, 235, 220, 255);
}

// Align values 3 to 5 mean the middle row, 6 to 8 the bottom row and the rest the top. With top
// 100, height 40, line height 14 and pad 4 the results are 113, 122 and 104; the middle row
// ignores the pad.
float entityValueLineTop(const sf::FloatRect& rect, const KivaUiZoneDefinition& zone, float lineHeight, float pad) {
    switch (zone.align) {
        case 3:
        case 4:
        case 5:
            return rect.top + (rect.height - lineHeight) / 2.f;
        case 6:
        case 7:
        case 8:
            return rect.top + rect.height - pad - lineHeight;
        default:
            return rect.top + pad;
    }
}

namespace {
float blockSize(const KivaUiTextStyle& block, float base) {
    return block.font_px > 0 ? static_cast<float>(block.font_px) : base;
}
}  // namespace

sf::FloatRect zoneTextRect(const KivaUiZoneDefinition& zone, const sf::FloatRect& rect, const sf::Font* font,
                           std::string_view text) {
    if (zone.entity_value_multiline)
        return {rect.left + 4.f, rect.top + 4.f, std::max(rect.width - 8.f, 8.f), std::max(rect.height - 8.f, 8.f)};
    const float base = zone.font_px > 0 ? static_cast<float>(zone.font_px) : 14.f;
    const float nameSize = blockSize(zone.entity_value_name, base);
    const float sepSize = blockSize(zone.entity_value_sep, base);
    const float valueSize = blockSize(zone.entity_value_value, base);
    // The tallest of the three parts sets the line height, and a smaller value is centred within
    // it.
    const float lineHeight = std::max({nameSize, sepSize, valueSize});
    const float lineTop = entityValueLineTop(rect, zone, lineHeight, 4.f);
    float x = rect.left + 4.f;
    float width = std::max(rect.width - 8.f, 8.f);
    float valueTop = lineTop + (lineHeight - valueSize) / 2.f;
    if (zone.entity_value_layout == 1) {
        // Layout 1 puts the value on a second line, 2 pixels below the first. With a line top of
        // 104 and all sizes 14 it starts at 120.
        valueTop = lineTop + lineHeight + 2.f + (lineHeight - valueSize) / 2.f;
    } else if (zone.entity_value_layout == 2) {
        // Layout 2 sets the value after a name column of at least 16 pixels and gives it its own
        // column width.
        x += std::max(zone.entity_value_name_col_width, 16.f);
        width = std::max(zone.entity_value_value_col_width, 8.f);
    }
    // Reaches down to the zone's bottom edge, but is never less than the value's size plus 4.
    const float height = std::max(rect.height - (valueTop - rect.top), valueSize + 4.f);
    float left = 0.f, top = 0.f;
    if (font && !text.empty()) {
        sf::Text probe(decodeUtf8ToSfString(text), *font, static_cast<unsigned>(valueSize));
        // SFML's local bounds start at the glyphs' offset from the text origin, not at zero, so
        // that offset is subtracted from the position below.
        const sf::FloatRect b = probe.getLocalBounds();
        left = b.left;
        top = b.top;
    }
    return {std::round(x - left - 4.f + zone.entity_value_edit_offset_x),
            std::round(valueTop - top - 3.f + zone.entity_value_edit_offset_y), width, height};
}

namespace {
// Length of the UTF-8 sequence at text[pos], never past the end; a stray or
// broken byte counts as one.
std::size_t wholeSequenceLength(std::string_view text, std::size_t pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    std::size_t n = 1;
    if (lead >= 0xF0 && lead < 0xF8)
        n = 4;
    else if (lead >= 0xE0)
        n = lead < 0xF0 ? 3 : 1;
    else if (lead >= 0xC0)
        n = 2;
    // A sequence cut off by the end of the text counts as one byte. The result is at least 1, so a
    // caller stepping by it moves forward.
    if (pos + n > text.size()) return 1;
    for (std::size_t i = 1; i < n; ++i)
        if ((static_cast<unsigned char>(text[pos + i]) & 0xC0) != 0x80) return 1;
    return n;
}

// Adds up the regular-weight advances without kerning, so the sum can differ slightly from the
// drawn width.
float advanceOf(const sf::Font& font, unsigned size, std::string_view piece) {
    float width = 0.f;
    const sf::String decoded = decodeUtf8ToSfString(piece);
    for (std::size_t i = 0; i < decoded.getSize(); ++i) width += font.getGlyph(decoded[i], size, false).advance;
    return width;
}
}  // namespace

void wrapTextToWidth(const sf::Font* font, unsigned characterSize, std::string_view text, float maxWidth,
                     std::vector<std::string>& lines) {
    lines.clear();
    if (text.empty()) {
        lines.emplace_back();
        return;
    }
    // Without a font, or with 8 pixels or less, nothing is measured and the text becomes one
    // entry, newlines included.
    if (!font || maxWidth <= 8.f) {
        lines.emplace_back(text);
        return;
    }
    std::size_t lineStart = 0;
    std::size_t pos = 0;
    std::size_t breakPos = std::string_view::npos;
    float width = 0.f;  // of text[lineStart, pos)
    while (pos < text.size()) {
        if (text[pos] == '\n') {
            lines.emplace_back(text.substr(lineStart, pos - lineStart));
            pos += 1;
            lineStart = pos;
            breakPos = std::string_view::npos;
            width = 0.f;
            continue;
        }
        const std::size_t len = wholeSequenceLength(text, pos);
        const float w = advanceOf(*font, characterSize, text.substr(pos, len));
        // The second condition lets a line hold one character even if that alone is too wide;
        // without it the loop would never advance.
        if (width + w > maxWidth && pos > lineStart) {
            // Breaks after the last space if there is one. With 10-pixel characters and a limit of
            // 45, "ab cde" overflows at "d": "ab " is stored, "c" is carried over as width 10, and
            // the next line ends up as "cde".
            if (breakPos != std::string_view::npos && breakPos > lineStart) {
                lines.emplace_back(text.substr(lineStart, breakPos - lineStart));
                lineStart = breakPos;
                while (lineStart < text.size() && text[lineStart] == ' ') ++lineStart;
                // Skipping spaces can take lineStart past pos when the overflowing character is
                // itself a space; pos must follow, or the length below would underflow.
                pos = std::max(pos, lineStart);
                // The characters between the break and the current one start the new line.
                width = advanceOf(*font, characterSize, text.substr(lineStart, pos - lineStart));
            } else {
                lines.emplace_back(text.substr(lineStart, pos - lineStart));
                lineStart = pos;
                width = 0.f;
            }
            breakPos = std::string_view::npos;
            continue;  // measure the current character again on the new line
        }
        width += w;
        if (text[pos] == ' ') breakPos = pos + 1;
        pos += len;
    }
    // Text ending in a newline gets no empty last line here.
    if (lineStart < text.size()) lines.emplace_back(text.substr(lineStart));
    if (lines.empty()) lines.emplace_back();
}

// Unlike wrapTextToWidth, it splits at newlines even without a font, and a trailing newline does
// add an empty last line. The part vector can be reused because wrapTextToWidth clears it on
// entry.
void wrapTextParagraphs(const sf::Font* font, unsigned characterSize, std::string_view text, float maxWidth,
                        std::vector<std::string>& lines) {
    lines.clear();
    if (text.empty()) {
        lines.emplace_back();
        return;
    }
    std::vector<std::string> part;
    std::size_t start = 0;
    while (true) {
        const std::size_t nl = text.find('\n', start);
        const bool last = nl == std::string_view::npos;
        const std::string_view paragraph = text.substr(start, last ? std::string_view::npos : nl - start);
        wrapTextToWidth(font, characterSize, paragraph, maxWidth, part);
        lines.insert(lines.end(), part.begin(), part.end());
        if (last) break;
        // An empty paragraph before a newline yields two empty lines: "a\n\nb" gives "a", "", "",
        // "b".
        if (paragraph.empty()) lines.emplace_back();
        start = nl + 1;
    }
}

// Returns nothing only for an empty key. The instance field list is searched first, so its label
// wins if both lists have the key.
std::optional<std::string> entityKeyDisplayName(std::string_view key) {
    if (key.empty()) return std::nullopt;
    // Item keys carry the designer's labels of the item field lists, localised there.
    for (const auto* fields : {&itemInstanceFieldCatalog(), &itemFieldCatalog()})
        for (const KivaItemFieldInfo& field : *fields)
            if (field.key == key) return field.label;
    // A key known nowhere still gets a name, since the key itself is the last fallback handed to
    // tr.
    std::string fallback(key);
    if (const KivaEntityKeyInfo* info = findEntityKeyInfo(key); info && info->display_name)
        fallback = info->display_name;
    return tr("entity." + std::string(key), fallback);
}

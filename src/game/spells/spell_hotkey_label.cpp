/*
 * Draws the hotkey text of a spell panel in that panel's font, size and colour. Plain text is
 * handed to the frame's overlayTextDrawer, while bold, italic or underlined text is built as an
 * sf::Text and drawn straight to the window. Empty text, missing fonts or a missing drawing target
 * draw nothing.
 */
#include "base/logical_screen.hpp"
#include "base/text_util.hpp"
#include "game/spells/spell_hud_model.hpp"
#include "game/spells/spell_panel_draw.hpp"

#include "ui/runtime/game_frame.hpp"
#include "widgets/fonts.hpp"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Text.hpp>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// A font without a width for these glyphs draws nothing readable.
bool drawsHotkeyGlyphs(const sf::Font& font, unsigned size) {
    return font.getGlyph(U'A', size, false).advance > 0.f && font.getGlyph(U'+', size, false).advance > 0.f;
}

// 10 when unset, never below 11.
unsigned spellHotkeyLabelSize(int hotkeyFontPx) {
    // Unset (0) becomes 10 and is then raised to 11, while 14 stays 14. The maximum is taken on
    // the signed value, so a negative size cannot wrap to a huge unsigned one.
    return static_cast<unsigned>(std::max(hotkeyFontPx == 0 ? 10 : hotkeyFontPx, 11));
}

}  // namespace

void drawSpellHotkeyLabel(const KivaUiGameFrameInputs& in, const KivaSpellPanel& panel, std::string_view text, float x,
                          float y) {
    if (text.empty() || !in.fonts) return;
    const unsigned size = spellHotkeyLabelSize(panel.hotkeyFontPx);
    const sf::Color colour(panel.hotkeyColour[0], panel.hotkeyColour[1], panel.hotkeyColour[2], 255);
    const std::string fontId = panel.hotkeyFontId.empty() ? "default" : panel.hotkeyFontId;
    const sf::Font* font = fontByNameStr(*in.fonts, fontId);
    // The default font steps in both for an unknown name and for a font that fails the glyph test.
    if (!font || !drawsHotkeyGlyphs(*font, size)) font = fontByNameStr(*in.fonts, "default");
    if (!font) return;
    if (panel.hotkeyBold || panel.hotkeyItalic || panel.hotkeyUnderline) {
        if (!in.window) return;
        sf::Text label(decodeUtf8ToSfString(text), *font, size);
        label.setFillColor(colour);
        // The style is a set of bits, so the three flags combine freely.
        sf::Uint32 style = sf::Text::Regular;
        if (panel.hotkeyBold) style |= sf::Text::Bold;
        if (panel.hotkeyItalic) style |= sf::Text::Italic;
        if (panel.hotkeyUnderline) style |= sf::Text::Underlined;
        label.setStyle(style);
        label.setPosition(std::round(x), std::round(y));
        snapTextToDevicePixels(label, *in.window);
        in.window->draw(label);
        return;
    }
    if (in.overlayTextDrawer) in.overlayTextDrawer(text, x, y, size, colour, fontId.c_str());
}

/*
 * Draws one run of UTF-8 text at a given position, through an SFML font or through a callback. The
 * two entry points differ in which way they prefer when both are given, and drawWithFont serves
 * the font path of both.
 */
#include "widgets/widget_text.hpp"

#include "base/logical_screen.hpp"
#include "base/text_util.hpp"
#include "widgets/drawn_text_observer.hpp"

#include <SFML/Graphics/Text.hpp>

namespace {
void drawWithFont(sf::RenderTarget& target, const sf::Font& font, std::string_view text, float x, float y,
                  unsigned size, sf::Color color) {
    sf::Text t(decodeUtf8ToSfString(text), font, size);
    t.setFillColor(color);
    t.setPosition(x, y);
    // Noted before the snapping step, so the observer is handed the text at the position asked
    // for.
    noteDrawnText(text, t);
    snapTextToDevicePixels(t, target);
    target.draw(t);
}
}  // namespace

void drawTextRun(sf::RenderTarget& target, const sf::Font* font, const KivaDrawTextFn& drawText, std::string_view text,
                 float x, float y, unsigned size, sf::Color color) {
    if (text.empty()) return;
    if (font)
        drawWithFont(target, *font, text, x, y, size, color);
    else if (drawText)
        drawText(text, x, y, size, color, nullptr);
}

void drawCallbackText(sf::RenderTarget& target, const KivaDrawTextFn& drawText, const sf::Font* font,
                      std::string_view text, float x, float y, unsigned size, sf::Color color) {
    if (text.empty()) return;
    if (drawText)
        drawText(text, x, y, size, color, nullptr);
    else if (font)
        drawWithFont(target, *font, text, x, y, size, color);
}

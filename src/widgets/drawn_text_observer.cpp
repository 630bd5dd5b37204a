/*
 * Holds one process-wide observer and reports drawn text to it, with bounds moved to the text's
 * position; with none set, both report functions return early.
 */
#include "widgets/drawn_text_observer.hpp"

#include "base/text_util.hpp"

#include <SFML/Graphics/Text.hpp>

#include <utility>

namespace {

KivaDrawnTextObserver& drawnTextObserver() {
    static KivaDrawnTextObserver observer;
    return observer;
}

}  // namespace

void setDrawnTextObserver(KivaDrawnTextObserver observer) { drawnTextObserver() = std::move(observer); }

void noteDrawnText(std::string_view text, const sf::Text& drawn) {
    const KivaDrawnTextObserver& observer = drawnTextObserver();
    if (!observer) return;
    // Local bounds leave out the position and need not start at 0, so both are added below.
    const sf::FloatRect local = drawn.getLocalBounds();
    const sf::Vector2f at = drawn.getPosition();
    observer(text, sf::FloatRect(at.x + local.left, at.y + local.top, local.width, local.height));
}

void noteDrawnText(std::string_view text, const sf::Font& font, unsigned size, sf::Vector2f position) {
    // Tested here too, which saves decoding and building a text nobody hears.
    if (!drawnTextObserver()) return;
    sf::Text t(decodeUtf8ToSfString(text), font, size);
    t.setPosition(position);
    noteDrawnText(text, t);
}

/*
 * Paints the toggle from back to front: the box, the ring, then the mark for the current state. It
 * keeps no state of its own, and only the box follows the rectangle's size.
 */
#include "app/password_toggle.hpp"
#include "widgets/rect_draw.hpp"

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

void drawShowPasswordToggle(sf::RenderTarget& target, const sf::FloatRect& rect, bool shown) {
    const sf::Color ink(210, 215, 228, 255);
    drawOutlinedRect(target, rect, shown ? sf::Color(72, 82, 98, 240) : sf::Color(48, 52, 62, 230),
                     shown ? sf::Color(130, 155, 195, 255) : sf::Color(88, 94, 108, 255), 1.f);

    const sf::Vector2f centre(rect.left + rect.width / 2.f, rect.top + rect.height / 2.f);
    sf::CircleShape eye(10.f, 30);
    // The origin is the radius, so the position sets the middle: a 30 by 20 box at (100, 40)
    // centres the ring on (115, 50).
    eye.setOrigin(10.f, 10.f);
    eye.setPosition(centre);
    eye.setFillColor(sf::Color::Transparent);
    eye.setOutlineThickness(1.5f);
    eye.setOutlineColor(ink);
    target.draw(eye);

    if (shown) {
        sf::CircleShape dot(3.5f, 30);
        dot.setOrigin(3.5f, 3.5f);
        dot.setPosition(centre);
        dot.setFillColor(ink);
        target.draw(dot);
    } else {
        sf::RectangleShape bar({16.f, 2.f});
        // Half the bar's size, so it turns about its middle and not its corner.
        bar.setOrigin(8.f, 1.f);
        bar.setPosition(centre);
        bar.setRotation(45.f);
        bar.setFillColor(ink);
        target.draw(bar);
    }
}

/*
 * Picks the pointer position for an event. Coordinates of mouse events are passed on unconverted,
 * so they must already be logical; other kinds read the mouse at call time, not when the event
 * arose.
 */
#include "base/event_pointer.hpp"

#include "base/logical_screen.hpp"
#include "platform/input_event.hpp"

#include <SFML/Window/Mouse.hpp>

sf::Vector2f eventPointerPosition(const KivaInputEvent& event, const sf::Window* window) {
    if (event.kind == KivaInputKind::MouseMoved || event.kind == KivaInputKind::MouseButtonPressed ||
        event.kind == KivaInputKind::MouseButtonReleased || event.kind == KivaInputKind::MouseWheel)
        return {static_cast<float>(event.x), static_cast<float>(event.y)};
    const sf::Vector2i p = window ? logicalMousePosition(*window) : sf::Mouse::getPosition();
    return {static_cast<float>(p.x), static_cast<float>(p.y)};
}

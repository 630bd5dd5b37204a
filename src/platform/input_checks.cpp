/*
 * Plain tests on a translated event that check its kind before the field going with it, since key
 * and button keep their default of -1 in events of other kinds.
 */
#include "platform/input_checks.hpp"

#include "platform/input_event.hpp"

#include <SFML/Window/Mouse.hpp>

bool isLeftPress(const KivaInputEvent& event) {
    return event.kind == KivaInputKind::MouseButtonPressed && event.button == sf::Mouse::Left;
}

bool isLeftRelease(const KivaInputEvent& event) {
    return event.kind == KivaInputKind::MouseButtonReleased && event.button == sf::Mouse::Left;
}

bool isKeyPress(const KivaInputEvent& event, int key) {
    return event.kind == KivaInputKind::KeyPressed && event.key == key;
}

bool isKeyOrText(const KivaInputEvent& event) {
    return event.kind == KivaInputKind::KeyPressed || event.kind == KivaInputKind::TextEntered;
}

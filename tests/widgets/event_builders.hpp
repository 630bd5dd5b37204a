/*
 * Builds the input events that widget tests feed to handlers, and swaps the widgets' clock and key
 * state for values a test controls. Each builder sets the kind and the fields that kind needs,
 * leaving the rest at their defaults. FakeTime installs its hooks when constructed and clears them
 * when destroyed, so it must outlive the widget calls that depend on it.
 */
#pragma once
// Input events for driving widgets in tests, and a controllable clock.

#include "platform/input_event.hpp"
#include "widgets/widget_clock.hpp"

#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

#include <cstdint>
#include <set>

namespace tavri::test {

inline KivaInputEvent keyPress(sf::Keyboard::Key code, bool shift = false, bool ctrl = false) {
    KivaInputEvent e;
    e.kind = KivaInputKind::KeyPressed;
    e.key = code;
    e.shift = shift;
    e.control = ctrl;
    return e;
}

inline KivaInputEvent textEntered(std::uint32_t cp) {
    KivaInputEvent e;
    e.kind = KivaInputKind::TextEntered;
    e.unicode = cp;
    return e;
}

inline KivaInputEvent mousePress(float x, float y, sf::Mouse::Button b = sf::Mouse::Left) {
    KivaInputEvent e;
    e.kind = KivaInputKind::MouseButtonPressed;
    e.button = b;
    // The cast drops the fraction, so 10.9 becomes 10.
    e.x = static_cast<int>(x);
    e.y = static_cast<int>(y);
    return e;
}

inline KivaInputEvent mouseRelease(float x, float y, sf::Mouse::Button b = sf::Mouse::Left) {
    KivaInputEvent e = mousePress(x, y, b);
    e.kind = KivaInputKind::MouseButtonReleased;
    return e;
}

inline KivaInputEvent mouseMove(float x, float y) {
    KivaInputEvent e;
    e.kind = KivaInputKind::MouseMoved;
    e.x = static_cast<int>(x);
    e.y = static_cast<int>(y);
    return e;
}

inline KivaInputEvent wheel(float delta, float x = 0.f, float y = 0.f) {
    KivaInputEvent e;
    e.kind = KivaInputKind::MouseWheel;
    e.wheelDelta = delta;
    e.x = static_cast<int>(x);
    e.y = static_cast<int>(y);
    return e;
}

// Replaces the widget clock and key state for the life of the object.
struct FakeTime {
    std::int64_t now = 1000000000000LL;
    std::set<int> held;
    FakeTime() {
        // Both hooks capture this, so a copied or moved FakeTime would leave them reading the
        // first object.
        setWidgetClockSource([this] { return now; });
        setWidgetKeyStateSource([this](int k) { return held.count(k) != 0; });
    }
    ~FakeTime() {
        setWidgetClockSource({});
        setWidgetKeyStateSource({});
    }
    // The clock counts nanoseconds: 90 ms adds 90,000,000 to now.
    void advanceMs(std::int64_t ms) { now += ms * 1000000LL; }
};

}  // namespace tavri::test

#pragma once
// Window events for driving widgets in tests, and a controllable clock.

#include "widgets/widget_clock.hpp"

#include <SFML/Window/Event.hpp>

#include <cstdint>
#include <set>

namespace wtest {

inline sf::Event keyPress(sf::Keyboard::Key code, bool shift = false, bool ctrl = false) {
    sf::Event e{};
    e.type = sf::Event::KeyPressed;
    e.key.code = code;
    e.key.shift = shift;
    e.key.control = ctrl;
    return e;
}

inline sf::Event textEntered(std::uint32_t cp) {
    sf::Event e{};
    e.type = sf::Event::TextEntered;
    e.text.unicode = cp;
    return e;
}

inline sf::Event mousePress(float x, float y, sf::Mouse::Button b = sf::Mouse::Left) {
    sf::Event e{};
    e.type = sf::Event::MouseButtonPressed;
    e.mouseButton.button = b;
    e.mouseButton.x = static_cast<int>(x);
    e.mouseButton.y = static_cast<int>(y);
    return e;
}

inline sf::Event mouseRelease(float x, float y, sf::Mouse::Button b = sf::Mouse::Left) {
    sf::Event e = mousePress(x, y, b);
    e.type = sf::Event::MouseButtonReleased;
    return e;
}

inline sf::Event mouseMove(float x, float y) {
    sf::Event e{};
    e.type = sf::Event::MouseMoved;
    e.mouseMove.x = static_cast<int>(x);
    e.mouseMove.y = static_cast<int>(y);
    return e;
}

inline sf::Event wheel(float delta, float x = 0.f, float y = 0.f) {
    sf::Event e{};
    e.type = sf::Event::MouseWheelScrolled;
    e.mouseWheelScroll.wheel = sf::Mouse::VerticalWheel;
    e.mouseWheelScroll.delta = delta;
    e.mouseWheelScroll.x = static_cast<int>(x);
    e.mouseWheelScroll.y = static_cast<int>(y);
    return e;
}

// Replaces the widget clock and key state for the life of the object.
struct FakeTime {
    std::int64_t now = 1000000000000LL;
    std::set<int> held;
    FakeTime() {
        setWidgetClockSource([this] { return now; });
        setWidgetKeyStateSource([this](int k) { return held.count(k) != 0; });
    }
    ~FakeTime() {
        setWidgetClockSource({});
        setWidgetKeyStateSource({});
    }
    void advanceMs(std::int64_t ms) { now += ms * 1000000LL; }
};

}  // namespace wtest

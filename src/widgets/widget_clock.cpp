#include "widgets/widget_clock.hpp"

#include <chrono>

namespace {
std::function<std::int64_t()>& clockSource() {
    static std::function<std::int64_t()> source;
    return source;
}
}  // namespace

std::int64_t widgetNowNs() {
    if (clockSource()) return clockSource()();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void setWidgetClockSource(std::function<std::int64_t()> source) { clockSource() = std::move(source); }

#include <SFML/Window/Keyboard.hpp>

namespace {
std::function<bool(int)>& keySource() {
    static std::function<bool(int)> source;
    return source;
}
}  // namespace

bool widgetKeyHeld(int key) {
    if (keySource()) return keySource()(key);
    if (key < 0 || key >= sf::Keyboard::KeyCount) return false;
    return sf::Keyboard::isKeyPressed(static_cast<sf::Keyboard::Key>(key));
}

void setWidgetKeyStateSource(std::function<bool(int)> source) { keySource() = std::move(source); }

#include <SFML/Window/Mouse.hpp>

namespace {
std::function<bool(int)>& mouseSource() {
    static std::function<bool(int)> source;
    return source;
}
}  // namespace

bool widgetMouseButtonHeld(int button) {
    if (mouseSource()) return mouseSource()(button);
    if (button < 0 || button >= sf::Mouse::ButtonCount) return false;
    return sf::Mouse::isButtonPressed(static_cast<sf::Mouse::Button>(button));
}

void setWidgetMouseStateSource(std::function<bool(int)> source) { mouseSource() = std::move(source); }

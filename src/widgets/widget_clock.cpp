/*
 * Supplies the current time and the held state of keys and mouse buttons, each through a
 * replaceable function kept in a function-local static. A query calls the installed function when
 * there is one and otherwise asks the steady clock or SFML. The setters only swap these shared
 * functions, so a change takes effect from the next query on.
 */
#include "widgets/widget_clock.hpp"

#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

#include <chrono>

namespace {

std::function<std::int64_t()>& clockSource() {
    static std::function<std::int64_t()> source;
    return source;
}

// One replaceable "held" source for each device.
enum class Device { keyboard, mouse };

std::function<bool(int)>& heldSource(Device device) {
    static std::function<bool(int)> sources[2];
    return sources[static_cast<int>(device)];
}

bool deviceHeld(Device device, int code) {
    // A replacement gets the code as it is. The range tests below guard the casts to SFML's enums,
    // so -1 counts as not held.
    if (const auto& source = heldSource(device)) return source(code);
    if (device == Device::keyboard)
        return code >= 0 && code < sf::Keyboard::KeyCount &&
               sf::Keyboard::isKeyPressed(static_cast<sf::Keyboard::Key>(code));
    return code >= 0 && code < sf::Mouse::ButtonCount &&
           sf::Mouse::isButtonPressed(static_cast<sf::Mouse::Button>(code));
}

}  // namespace

std::int64_t widgetNowNs() {
    if (clockSource()) return clockSource()();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void setWidgetClockSource(std::function<std::int64_t()> source) { clockSource() = std::move(source); }

bool widgetKeyHeld(int key) { return deviceHeld(Device::keyboard, key); }

void setWidgetKeyStateSource(std::function<bool(int)> source) { heldSource(Device::keyboard) = std::move(source); }

bool widgetMouseButtonHeld(int button) { return deviceHeld(Device::mouse, button); }

void setWidgetMouseStateSource(std::function<bool(int)> source) { heldSource(Device::mouse) = std::move(source); }

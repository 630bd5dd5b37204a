#pragma once
// One input-event record for the whole client, translated once from the
// SFML 2.5 event union. The vertical wheel comes from MouseWheelScrolled
// only: SFML 2.5 also sends the deprecated MouseWheelMoved for the same
// step, which is dropped so a wheel step is never handled twice.

#include <cstdint>

namespace sf {
class Event;
class Window;
}  // namespace sf

enum class KivaInputKind : std::uint8_t {
    Closed,
    Resized,
    LostFocus,
    GainedFocus,
    TextEntered,
    KeyPressed,
    KeyReleased,
    MouseWheel,
    MouseButtonPressed,
    MouseButtonReleased,
    MouseMoved,
    MouseEntered,
    MouseLeft,
};

struct KivaInputEvent {
    KivaInputKind kind = KivaInputKind::Closed;
    int key = -1;  // sf::Keyboard::Key code (A=0 .. Z=25, Num0=26, F1=85, LControl=37 ...)
    bool alt = false;
    bool control = false;
    bool shift = false;
    bool system = false;
    std::uint32_t unicode = 0;  // TextEntered
    int button = -1;            // sf::Mouse::Button
    int x = 0;                  // pointer position (mouse events)
    int y = 0;
    float wheelDelta = 0.f;  // vertical wheel, positive away from the user
    unsigned width = 0;      // Resized
    unsigned height = 0;
};

// False for events the client does not use (the horizontal wheel, the
// deprecated wheel event, joystick, touch and sensor events).
bool translateSfmlEvent(const sf::Event& event, KivaInputEvent& out);

// Whether a focused text field takes the key, so the game must not act on it.
bool isTextEditingKey(const KivaInputEvent& key);

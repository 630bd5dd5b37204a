/*
 * Flattens an SFML event into the client's record and decides which keys a focused text field
 * keeps for itself. The translation reads only the union member that belongs to the event's type
 * and leaves the other fields at their defaults. The key test looks at the code and modifiers of
 * such a record but not at its kind, so the caller must pass a key event.
 */
#include "platform/input_event.hpp"

#include <SFML/Window/Event.hpp>
#include <SFML/Window/Keyboard.hpp>

bool translateSfmlEvent(const sf::Event& e, KivaInputEvent& out) {
    // Filled apart from out, so a false return leaves the caller's record untouched.
    KivaInputEvent r;
    switch (e.type) {
        case sf::Event::Closed:
            r.kind = KivaInputKind::Closed;
            break;
        case sf::Event::Resized:
            r.kind = KivaInputKind::Resized;
            r.width = e.size.width;
            r.height = e.size.height;
            break;
        case sf::Event::LostFocus:
            r.kind = KivaInputKind::LostFocus;
            break;
        case sf::Event::GainedFocus:
            r.kind = KivaInputKind::GainedFocus;
            break;
        case sf::Event::TextEntered:
            r.kind = KivaInputKind::TextEntered;
            r.unicode = e.text.unicode;
            break;
        case sf::Event::KeyPressed:
        case sf::Event::KeyReleased:
            r.kind = e.type == sf::Event::KeyPressed ? KivaInputKind::KeyPressed : KivaInputKind::KeyReleased;
            r.key = static_cast<int>(e.key.code);
            r.alt = e.key.alt;
            r.control = e.key.control;
            r.shift = e.key.shift;
            r.system = e.key.system;
            break;
        case sf::Event::MouseWheelScrolled:
            if (e.mouseWheelScroll.wheel != sf::Mouse::VerticalWheel) return false;
            r.kind = KivaInputKind::MouseWheel;
            r.wheelDelta = e.mouseWheelScroll.delta;
            r.x = e.mouseWheelScroll.x;
            r.y = e.mouseWheelScroll.y;
            break;
        case sf::Event::MouseButtonPressed:
        case sf::Event::MouseButtonReleased:
            r.kind = e.type == sf::Event::MouseButtonPressed ? KivaInputKind::MouseButtonPressed
                                                             : KivaInputKind::MouseButtonReleased;
            r.button = static_cast<int>(e.mouseButton.button);
            r.x = e.mouseButton.x;
            r.y = e.mouseButton.y;
            break;
        case sf::Event::MouseMoved:
            r.kind = KivaInputKind::MouseMoved;
            r.x = e.mouseMove.x;
            r.y = e.mouseMove.y;
            break;
        case sf::Event::MouseEntered:
            r.kind = KivaInputKind::MouseEntered;
            break;
        case sf::Event::MouseLeft:
            r.kind = KivaInputKind::MouseLeft;
            break;
        default:
            return false;  // MouseWheelMoved among them
    }
    out = r;
    return true;
}

bool isTextEditingKey(const KivaInputEvent& key) {
    const int code = key.key;
    if (code == sf::Keyboard::Enter && key.alt) return false;  // toggles the window mode
    // Shift with any other key counts as editing, whatever else is held, so Shift+Tab and Shift+F1
    // are taken too.
    if (key.shift) return true;
    // Enter to Down is one unbroken run of the SFML enum. Less the exclusions it leaves Enter,
    // Backspace, End, Home, Delete and the arrows, which count with control or alt held as well.
    if (code >= sf::Keyboard::Enter && code <= sf::Keyboard::Down) {
        const bool excluded = code == sf::Keyboard::Tab || code == sf::Keyboard::PageUp ||
                              code == sf::Keyboard::PageDown || code == sf::Keyboard::Insert ||
                              (code >= sf::Keyboard::Add && code <= sf::Keyboard::Divide);
        if (!excluded) return true;
    }
    // Only these four letters count with control, so Control+Z returns false here and never
    // reaches the typing ranges.
    if (key.control)
        return code == sf::Keyboard::A || code == sf::Keyboard::C || code == sf::Keyboard::V || code == sf::Keyboard::X;
    // Keys that type a character. The keypad operators excluded above come back here, so keypad
    // plus counts alone but not with control or alt.
    if (!key.alt) {
        return (code >= sf::Keyboard::A && code <= sf::Keyboard::Num9) ||
               (code >= sf::Keyboard::LBracket && code <= sf::Keyboard::Space) ||
               (code >= sf::Keyboard::Add && code <= sf::Keyboard::Divide) ||
               (code >= sf::Keyboard::Numpad0 && code <= sf::Keyboard::Numpad9);
    }
    return false;
}

#pragma once
// The click binding cards' colours as the tests look for them on screen, and
// a binding that runs one client command.

#include "ui/model/click_binding.hpp"

#include <SFML/Graphics/Color.hpp>

#include <string>

namespace tavri::test {

inline const sf::Color kEditedOutline{120, 150, 200};
inline const sf::Color kCardOutline{95, 105, 135};
inline const sf::Color kArrow{50, 60, 78};
inline const sf::Color kArrowOff{40, 44, 52};

inline KivaUiClickBinding command(const std::string& cmd) {
    KivaUiClickBinding b;
    b.act.client_cmd = cmd;
    return b;
}

}  // namespace tavri::test

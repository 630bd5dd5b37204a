#pragma once
// The text-drawing function handed to widgets, popups and drawers: UTF-8
// text, x, y, character size, colour and font id (null: the default font).

#include <SFML/Graphics/Color.hpp>

#include <functional>
#include <string_view>

using KivaDrawTextFn =
    std::function<void(std::string_view text, float x, float y, unsigned size, sf::Color color, const char* fontName)>;

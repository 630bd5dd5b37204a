#pragma once
// What a drawing test has put into a real window, read back as an image.

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Texture.hpp>

namespace tavri::test {

inline sf::Image grabWindow(sf::RenderWindow& window) {
    sf::Texture t;
    t.create(window.getSize().x, window.getSize().y);
    t.update(window);
    return t.copyToImage();
}

}  // namespace tavri::test

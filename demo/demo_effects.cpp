// Demo effect images: the 32 water caustic frames of tga/water, the 16 magic
// images of tga/magicimages and the six pointer cursors of tga/menuimg.
#include "demo/demo_draw.hpp"
#include "demo/demo_registry.hpp"

#include <cmath>

namespace {

using namespace tavri::demo;

// The frame spans three cells and is drawn from every water cell's corner,
// so its pattern repeats every cell (20 pixels): the copies lie on one
// another and the light patterns run on across the cells' edges.
sf::Image causticFrame(int frame) {
    sf::Image img;
    img.create(60, 60, sf::Color::Transparent);
    const double phase = frame * 2 * 3.14159265 / 32;
    const double k = 2 * 3.14159265 / 20;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x) {
            const double v = std::sin(x * k + phase) + std::sin(y * k - phase) + std::sin((x + 2 * y) * k + phase);
            if (v > 1.6)
                img.setPixel(x, y, sf::Color(220, 240, 255, static_cast<sf::Uint8>(std::min(255.0, (v - 1.6) * 400))));
        }
    return img;
}

// A glowing charm whose colour and number of rays tell the images apart.
sf::Image magicImage(int n) {
    sf::Image img;
    img.create(32, 32, sf::Color::Transparent);
    const sf::Color c(static_cast<sf::Uint8>(60 + (n * 37) % 196), static_cast<sf::Uint8>(60 + (n * 73) % 196),
                      static_cast<sf::Uint8>(60 + (n * 113) % 196), 230);
    const int rays = 3 + n % 6;
    for (int k = 0; k < rays; ++k) {
        const double a = k * 2 * 3.14159265 / rays + n * 0.2;
        drawLine(img, 16, 16, static_cast<float>(16 + std::cos(a) * 15), static_cast<float>(16 + std::sin(a) * 15),
                 sf::Color(c.r, c.g, c.b, 170), 2);
    }
    fillEllipse(img, 16, 16, 9, 9, c);
    fillEllipse(img, 16, 16, 4, 4, sf::Color(255, 255, 255, 200));
    return img;
}

sf::Image cursorImage(const char* letter, sf::Color color) {
    sf::Image img;
    img.create(32, 32, sf::Color::Transparent);
    for (int y = 0; y < 16; ++y) fillRect(img, 0, y, y / 2 + 1, 1, sf::Color(20, 20, 20));
    for (int y = 1; y < 15; ++y) fillRect(img, 1, y, y / 2 - 1 > 0 ? y / 2 - 1 : 0, 1, color);
    drawLabel(img, 14, 14, letter, color, 3);
    return img;
}

}  // namespace

TAVRI_DEMO_WRITER(effects) {
    const auto tga = root / "tga";
    for (int i = 0; i < 32; ++i)
        if (!saveDemoImage(causticFrame(i), tga / "water" / ("caust" + std::to_string(i) + ".png"), error))
            return false;
    for (int i = 0; i < 16; ++i)
        if (!saveDemoImage(magicImage(i), tga / "magicimages" / (std::to_string(i) + ".png"), error)) return false;
    struct Cursor {
        const char* file;
        const char* letter;
        sf::Color color;
    };
    const Cursor cursors[] = {
        {"Pickup_CURS.tga", "P", sf::Color(240, 200, 40)}, {"Gomap_CURS.tga", "G", sf::Color(200, 60, 220)},
        {"Talk_CURS.tga", "T", sf::Color(80, 200, 255)},   {"Use_CURS.tga", "U", sf::Color(120, 220, 120)},
        {"See_CURS.tga", "S", sf::Color(255, 255, 255)},   {"Attack_CURS.tga", "A", sf::Color(230, 50, 40)},
    };
    for (const auto& c : cursors)
        if (!saveDemoImage(cursorImage(c.letter, c.color), tga / "menuimg" / c.file, error)) return false;
    return true;
}

// The window icon of the demo data root: a small drawn emblem.
#include "demo/demo_registry.hpp"

#include <SFML/Graphics/Image.hpp>

#include <system_error>

TAVRI_DEMO_WRITER(window_icon) {
    const auto folder = root / "tga" / "menuimg" / "interface";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = "cannot create " + folder.string() + ": " + ec.message();
        return false;
    }
    sf::Image icon;
    // The image starts fully transparent, and the loop paints only the disc, so the corners stay
    // see-through.
    icon.create(32, 32, sf::Color(0, 0, 0, 0));
    for (unsigned y = 0; y < 32; ++y)
        for (unsigned x = 0; x < 32; ++x) {
            // The casts come before the subtraction because unsigned x - 16 would wrap for x below
            // 16. Squared distances avoid a root: (16, 16) gives 0, gold; (26, 16) gives 100,
            // blue; (2, 16) gives 196, not below 14 * 14, so it stays clear.
            const int dx = static_cast<int>(x) - 16, dy = static_cast<int>(y) - 16;
            const int d2 = dx * dx + dy * dy;
            if (d2 < 14 * 14) icon.setPixel(x, y, d2 < 8 * 8 ? sf::Color(230, 190, 90) : sf::Color(60, 90, 150));
        }
    const auto path = folder / "tavri2_window.png";
    if (!icon.saveToFile(path.string())) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

// Demo particle atlas: tga/particles/particles.png, 32-pixel cells in two
// columns and three rows, white shapes whose alpha carries the form so the
// preset colours tint them.
#include "demo/demo_draw.hpp"
#include "demo/demo_registry.hpp"

#include <algorithm>
#include <cmath>

namespace {

using namespace tavri::demo;

constexpr int kCell = 32;

// Alpha of a shape at (dx, dy) from the cell centre, 0..1.
float cellAlpha(int col, int row, float dx, float dy) {
    const float r = std::sqrt(dx * dx + dy * dy) / 15.5f;
    const float soft = std::clamp(1.f - r, 0.f, 1.f);
    switch (row * 2 + col) {
        case 0:
            return soft * soft;  // soft glow
        case 1:
            return std::clamp(1.f - r * 2.f, 0.f, 1.f);  // small dot
        case 2: {                                        // four-point star
            const float arms = std::max(std::exp(-std::fabs(dx) * 0.6f), std::exp(-std::fabs(dy) * 0.6f));
            return std::clamp(std::max(soft * soft * soft, arms * soft), 0.f, 1.f);
        }
        case 3:
            return std::clamp(1.f - std::fabs(r - 0.6f) * 5.f, 0.f, 1.f);  // ring
        case 4: {                                                          // flame, pointed upwards
            const float w = std::clamp((dy + 15.f) / 30.f, 0.05f, 1.f);
            const float rf = std::sqrt(dx * dx / (w * w) + dy * dy) / 15.5f;
            return std::clamp(1.f - rf, 0.f, 1.f);
        }
        default: {  // ember: bright core, soft rim
            const float core = std::clamp(1.f - r * 3.f, 0.f, 1.f);
            return std::clamp(core + soft * 0.5f, 0.f, 1.f);
        }
    }
}

sf::Image particleAtlas() {
    sf::Image img;
    img.create(2 * kCell, 3 * kCell, sf::Color::Transparent);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 2; ++col)
            for (int y = 0; y < kCell; ++y)
                for (int x = 0; x < kCell; ++x) {
                    const float a = cellAlpha(col, row, static_cast<float>(x) - 15.5f, static_cast<float>(y) - 15.5f);
                    if (a <= 0.f) continue;
                    img.setPixel(col * kCell + x, row * kCell + y,
                                 sf::Color(255, 255, 255, static_cast<sf::Uint8>(std::lround(a * 255.f))));
                }
    return img;
}

}  // namespace

TAVRI_DEMO_WRITER(particles) {
    return saveDemoImage(particleAtlas(), root / "tga" / "particles" / "particles.png", error);
}

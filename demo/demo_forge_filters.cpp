// The forge window's eleven filter buttons: small drawn pictograms of the
// item kinds they stand for, on transparent ground.
#include "demo/demo_registry.hpp"

#include <SFML/Graphics/Image.hpp>

#include <cstdlib>
#include <functional>
#include <system_error>

namespace {

using Shape = std::function<bool(int x, int y)>;  // on a 24 x 24 grid, centre (12, 12)

// Both corners belong to the box, so inBox(x, y, 6, 4, 17, 9) covers 12 columns and 6 rows.
bool inBox(int x, int y, int x0, int y0, int x1, int y1) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
// Compares squared distances, which keeps the test in integers; the rim counts as inside, so
// radius 2 spans five pixels.
bool inCircle(int x, int y, int cx, int cy, int r) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; }

struct FilterIcon {
    const char* file;
    sf::Color colour;
    Shape shape;
};

// Image rows count downward, which gives the strokes their direction. In the first icon one stroke
// falls from (4, 8) to (10, 14) and the other climbs from (9, 17) to (19, 7), passing (11, 15), so
// they touch diagonally. The gloves' x % 3 test leaves columns 9, 12 and 15 empty, which parts the
// fingers.
const FilterIcon kIcons[] = {
    {"filter_have_mats.png", sf::Color(120, 220, 120),
     [](int x, int y) { return (y - x == 4 && x >= 4 && x <= 10) || (x + y == 26 && x >= 9 && x <= 19); }},
    {"filter_leg.png", sf::Color(170, 150, 110),
     [](int x, int y) { return inBox(x, y, 6, 4, 17, 9) || inBox(x, y, 6, 9, 10, 20) || inBox(x, y, 13, 9, 17, 20); }},
    {"filter_weapon.png", sf::Color(200, 205, 215),
     [](int x, int y) { return (std::abs(x - y) <= 1 && x >= 5 && x <= 17) || (x + y == 28 && x >= 13 && x <= 17); }},
    {"filter_ring.png", sf::Color(230, 200, 90),
     [](int x, int y) { return inCircle(x, y, 12, 13, 7) && !inCircle(x, y, 12, 13, 4); }},
    {"filter_armour.png", sf::Color(150, 160, 180),
     [](int x, int y) { return inBox(x, y, 6, 5, 17, 19) || inBox(x, y, 3, 5, 20, 9); }},
    {"filter_helm.png", sf::Color(170, 175, 190),
     [](int x, int y) { return (inCircle(x, y, 12, 13, 8) && y <= 13) || inBox(x, y, 4, 13, 19, 15); }},
    {"filter_amulet.png", sf::Color(120, 190, 230),
     [](int x, int y) { return inCircle(x, y, 12, 15, 4) || (std::abs(x - 12) == y / 2 && y < 11); }},
    {"filter_gloves.png", sf::Color(190, 140, 90),
     [](int x, int y) { return inBox(x, y, 7, 9, 16, 19) || (inBox(x, y, 7, 4, 16, 9) && (x % 3) != 0); }},
    {"filter_shield.png", sf::Color(110, 140, 200),
     [](int x, int y) { return inBox(x, y, 5, 4, 18, 12) || (y > 12 && y < 21 && std::abs(x - 12) <= 20 - y); }},
    {"filter_boot.png", sf::Color(140, 100, 70),
     [](int x, int y) { return inBox(x, y, 8, 4, 13, 18) || inBox(x, y, 8, 15, 19, 19); }},
    {"filter_other.png", sf::Color(210, 210, 210),
     [](int x, int y) { return inCircle(x, y, 6, 12, 2) || inCircle(x, y, 12, 12, 2) || inCircle(x, y, 18, 12, 2); }},
};

}  // namespace

TAVRI_DEMO_WRITER(forge_filters) {
    const auto folder = root / "tga" / "menuimg" / "interface" / "forge";
    std::error_code ec;
    // SFML does not create missing folders when saving, so the folder must exist first; one that
    // is already there is no error.
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = "cannot create " + folder.string() + ": " + ec.message();
        return false;
    }
    for (const FilterIcon& icon : kIcons) {
        sf::Image image;
        // Alpha 0 everywhere: pixels the shape rejects are not touched afterwards and stay
        // transparent.
        image.create(24, 24, sf::Color(0, 0, 0, 0));
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x)
                if (icon.shape(x, y)) image.setPixel(static_cast<unsigned>(x), static_cast<unsigned>(y), icon.colour);
        const auto path = folder / icon.file;
        // The file extension selects the format, here PNG. The first failure stops the writer and
        // leaves the icons already saved in place.
        if (!image.saveToFile(path.string())) {
            error = "cannot write " + path.string();
            return false;
        }
    }
    return true;
}

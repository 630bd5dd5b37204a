// Demo map art: the map images of tga/mapimg with their size table, the
// image groups of GROUPS.DAT (an animated water group, an oak tree group with
// a shadow-mix label, a labelled three-piece birch, the four-part fir) and TABS.DAT, whose tab 4 names the pine group.
#include "demo/demo_draw.hpp"
#include "demo/demo_map_art.hpp"
#include "demo/demo_registry.hpp"
#include "demo/demo_util.hpp"

#include <cmath>

namespace {

using namespace tavri::demo;

bool isTreeArt(int n) { return (n >= kImgBirchTrunk && n <= kImgBirchShadow) || (n >= kImgFir && n < kImgFir + 4); }

// The big fir, 200 x 200, cut into its quarter `part` (0 to 3, row by row).
sf::Image drawFirPart(int part) {
    sf::Image whole;
    whole.create(200, 200, sf::Color::Transparent);
    fillRect(whole, 94, 170, 12, 30, sf::Color(100, 65, 30));
    for (int k = 0; k < 4; ++k)
        for (int y = 0; y < 50; ++y) {
            const int half = (y * (30 + 18 * k)) / 50;
            fillRect(whole, 100 - half, 10 + k * 40 + y, 2 * half + 1, 1, sf::Color(25, 95 - 8 * k, 55));
        }
    sf::Image img;
    img.create(100, 100, sf::Color::Transparent);
    img.copy(whole, 0, 0, sf::IntRect((part % 2) * 100, (part / 2) * 100, 100, 100));
    return img;
}

sf::Image drawTreeArt(int n, int& w, int& h) {
    sf::Image img;
    if (n >= kImgFir) {
        w = h = 100;
        return drawFirPart(n - kImgFir);
    }
    w = 40;
    h = n == kImgBirchCrown ? 100 : n == kImgBirchTrunk ? 40 : 20;
    img.create(static_cast<unsigned>(w), static_cast<unsigned>(h), sf::Color::Transparent);
    const sf::Color shadow(70, 70, 70, 150);
    if (n == kImgBirchTrunk) {
        fillEllipse(img, 28, 20, 12.f, 14.f, shadow);  // baked shadow, partly across the trunk
        fillRect(img, 16, 0, 8, 40, sf::Color(200, 180, 130));
        for (int y = 3; y < 40; y += 7) fillRect(img, 17, y, 5, 2, sf::Color(60, 45, 30));
        fillRect(img, 18, 16, 4, 6, shadow);
    } else if (n == kImgBirchCrown) {
        fillEllipse(img, 20, 58, 19.f, 40.f, sf::Color(90, 170, 60));
        fillEllipse(img, 14, 45, 8.f, 12.f, sf::Color(120, 190, 80));
    } else {
        fillEllipse(img, 20, 10, 19.f, 9.f, shadow);
    }
    return img;
}

// Flames and lamps: a dark stand with a flame whose height moves with the frame.
sf::Image drawLightImage(int n, int& w, int& h) {
    w = 20;
    h = 20;
    if (n == kImgLamp) h = 40;
    if (n >= kImgBrazier && n <= kImgLantern) w = h = 60;
    sf::Image img;
    img.create(static_cast<unsigned>(w), static_cast<unsigned>(h), sf::Color::Transparent);
    const sf::Color stand(70, 60, 50), flame(255, 190, 60), core(255, 245, 170);
    if (n == kImgDarkMark) {
        fillRect(img, 0, 0, 20, 20, sf::Color(60, 50, 45));
    } else if (n == kImgLamp) {
        fillRect(img, 9, 12, 3, 28, stand);
        fillRect(img, 5, 2, 11, 10, sf::Color(90, 80, 60));
        fillRect(img, 7, 4, 7, 6, core);
    } else if (n == kImgMarkerStone) {
        fillEllipse(img, 10, 10, 8.f, 6.f, sf::Color(120, 110, 100));
        fillEllipse(img, 10, 9, 3.f, 3.f, core);
    } else {
        const int frame = n >= kImgBrazier && n < kImgLantern ? (n - kImgBrazier) % 5 : (n - kImgTorch + 5) % 5;
        const float cx = static_cast<float>(w) / 2.f, base = static_cast<float>(h) * 0.8f;
        const float tall = static_cast<float>(h) * (0.25f + 0.03f * static_cast<float>(frame));
        fillRect(img, static_cast<int>(cx) - 2, static_cast<int>(base), 4, h - static_cast<int>(base), stand);
        fillEllipse(img, cx, base - tall / 2.f, static_cast<float>(w) / 6.f, tall / 2.f, flame);
        fillEllipse(img, cx, base - tall / 3.f, static_cast<float>(w) / 12.f, tall / 4.f, core);
    }
    return img;
}

sf::Image drawMapImage(int n, int& w, int& h) {
    if (isTreeArt(n)) return drawTreeArt(n, w, h);
    if (isDemoLightImage(n)) return drawLightImage(n, w, h);
    w = 20;
    h = 20;
    if (n == kImgOak || n == kImgOak + 1) {
        w = 60;
        h = 80;
    } else if (n == kImgPine) {
        w = 40;
        h = 80;
    } else if (n == kImgSign) {
        h = 40;
    } else if (n == kImgExit) {
        w = 40;
        h = 40;
    }
    sf::Image img;
    img.create(static_cast<unsigned>(w), static_cast<unsigned>(h), sf::Color::Transparent);
    switch (n) {
        case kImgGrass:
        case kImgFlowers:
            fillRect(img, 0, 0, 20, 20, sf::Color(60, 150, 60));
            for (int k = 0; k < 6; ++k) fillRect(img, (k * 7) % 19, (k * 11) % 19, 1, 2, sf::Color(40, 120, 40));
            if (n == kImgFlowers)
                for (int k = 0; k < 3; ++k) fillRect(img, 3 + k * 6, 4 + (k * 5) % 12, 2, 2, sf::Color(240, 220, 60));
            break;
        case kImgRoad:
        case kImgRoadStone:
            fillRect(img, 0, 0, 20, 20, sf::Color(150, 120, 80));
            fillRect(img, 4, 7, 2, 2, sf::Color(120, 95, 60));
            fillRect(img, 13, 14, 2, 2, sf::Color(120, 95, 60));
            break;
        case kImgWall:
            fillRect(img, 0, 0, 20, 20, sf::Color(110, 110, 110));
            for (int y = 0; y < 20; y += 5) fillRect(img, 0, y, 20, 1, sf::Color(70, 70, 70));
            for (int y = 0; y < 20; y += 5) fillRect(img, (y / 5) % 2 ? 5 : 15, y, 1, 5, sf::Color(70, 70, 70));
            break;
        case kImgOak:
        case kImgOak + 1:
            fillRect(img, 26, 50, 8, 30, sf::Color(100, 65, 30));
            fillEllipse(img, 30, 32, n == kImgOak ? 28.f : 24.f, 26.f, sf::Color(30, 110, 40));
            break;
        case kImgPine:
            fillRect(img, 17, 62, 6, 18, sf::Color(100, 65, 30));
            for (int k = 0; k < 3; ++k)
                for (int y = 0; y < 24; ++y)
                    fillRect(img, 20 - y * (6 + 4 * k) / 24, 4 + k * 18 + y, 2 * (y * (6 + 4 * k) / 24) + 1, 1,
                             sf::Color(20, 90, 50));
            break;
        case kImgSign:
            fillRect(img, 9, 16, 3, 24, sf::Color(100, 65, 30));
            fillRect(img, 1, 4, 18, 13, sf::Color(200, 160, 60));
            drawFrame(img, 1, 4, 18, 13, sf::Color(100, 65, 30));
            break;
        case kImgExit:
            fillEllipse(img, 20, 20, 18.f, 18.f, sf::Color(120, 40, 160, 200));
            fillEllipse(img, 20, 20, 10.f, 10.f, sf::Color(230, 160, 255, 220));
            break;
        case kImgCaveFloor:
        case kImgCaveStone:
            fillRect(img, 0, 0, 20, 20, sf::Color(60, 50, 45));
            fillRect(img, 6, 9, 3, 2, sf::Color(80, 70, 60));
            break;
        default: {  // water frames: the wave moves one step a frame
            const int frame = n - kImgWater;
            fillRect(img, 0, 0, 20, 20, sf::Color(40, 90, 200));
            for (int x = 0; x < 20; ++x) {
                const int y = 10 + static_cast<int>(std::lround(3 * std::sin((x + frame * 5) * 3.14159 / 10)));
                fillRect(img, x, y, 1, 2, sf::Color(150, 190, 255));
            }
            break;
        }
    }
    return img;
}

const char* kGroups =
    "; Map image groups of the demo data root\r\n"
    "Groups: 13\r\n"
    "Grass\r\nstatic\r\n0\r\n0\r\n"
    "Road\r\nstatic\r\n1\r\n1\r\n"
    "Water\r\nyesanim:2\r\n2\r\n5\r\n"
    "Wall\r\nstatic\r\n6\r\n6\r\n"
    "Tree oak\r\ngroup 7,0,8,1:8,0,4,1\r\nstatic\r\n7\r\n8\r\n"
    "Signs and exits\r\nstatic\r\n9\r\n10\r\n"
    "Ground\r\nstatic\r\n11\r\n12\r\n"
    "\"Pine\"\r\nstatic\r\n13\r\n13\r\n"
    "Tree birch\r\ngroup 20,0,5,1:21,0,0,2:22,1,5,2\r\nstatic\r\n20\r\n22\r\n"
    "NY ELKA1\r\nstatic\r\n24\r\n24\r\n"
    "NY ELKA2\r\nstatic\r\n25\r\n25\r\n"
    "NY ELKA3\r\nstatic\r\n26\r\n26\r\n"
    "NY ELKA4\r\nstatic\r\n27\r\n27\r\n";

const char* kTabs =
    "; Tabs of the map editor\r\n"
    "Tab 1\r\nGround\r\nGrass\r\nRoad\r\nWall\r\n"
    "Tab 4\r\nTrees\r\n\"Pine\"\r\n";

}  // namespace

TAVRI_DEMO_WRITER(map_art) {
    const auto dir = root / "tga" / "mapimg";
    std::vector<std::uint8_t> sizes;
    for (int n = 0; n < kDemoMapImageCount; ++n) {
        const bool drawn = n < kDemoArtImageCount || n == kImgRoadStone || n == kImgCaveStone || isTreeArt(n) ||
                           isDemoLightImage(n);
        int w = 0, h = 0;
        if (!drawn) {  // an unused number: size 0 in the table, no file
            putU16(sizes, 0);
            putU16(sizes, 0);
            continue;
        }
        const sf::Image img = drawMapImage(n, w, h);
        putU16(sizes, static_cast<std::uint16_t>(w));
        putU16(sizes, static_cast<std::uint16_t>(h));
        if (!saveDemoImage(img, dir / (std::to_string(n) + ".BMP000.png"), error)) return false;
    }
    for (int n = kDemoMapImageCount; n <= kImgLantern; ++n) {
        if (!isDemoLightImage(n)) continue;
        int w = 0, h = 0;
        if (!saveDemoImage(drawMapImage(n, w, h), dir / (std::to_string(n) + ".BMP000.png"), error)) return false;
    }
    return writeDemoFile(dir / "sz_img.tvr", sizes, error) && writeDemoFile(dir / "GROUPS.DAT", kGroups, error) &&
           writeDemoFile(dir / "TABS.DAT", kTabs, error);
}

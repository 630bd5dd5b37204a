// Demo maps: the starting map 50 (grass, a road, a walled border, a lake, a
// wood, a small house, a sign and an exit) and the cave map 51 behind the
// exit, a dark map with a lamp, with signs, exits and whole-map pictures.
#include "demo/demo_draw.hpp"
#include "demo/demo_map_art.hpp"
#include "demo/demo_registry.hpp"
#include "demo/demo_util.hpp"
#include "platform/code_pages.hpp"

#include <array>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace tavri::demo;

struct DemoGrid {
    int w = 0, h = 0;
    std::array<std::vector<std::uint16_t>, 4> layers;
    DemoGrid(int width, int height) : w(width), h(height) {
        for (auto& l : layers) l.assign(static_cast<std::size_t>(w) * h, 0);
    }
    std::uint16_t& at(int layer, int x, int y) { return layers[layer][static_cast<std::size_t>(y) * w + x]; }
    void show(int layer, int x, int y, int image) { at(layer, x, y) = static_cast<std::uint16_t>(image + 1); }
    void block(int x, int y) { at(3, x, y) = 1; }
};

void putText(std::vector<std::uint8_t>& out, const std::string& utf8, std::size_t field) {
    std::string bytes = utf8ToCp1251(utf8.data(), utf8.size());
    bytes.resize(field, '\0');
    out.insert(out.end(), bytes.begin(), bytes.end());
}

std::vector<std::uint8_t> gridBytes(const DemoGrid& g, const std::string& name1, const std::string& name2) {
    std::vector<std::uint8_t> out;
    putU16(out, static_cast<std::uint16_t>(g.w));
    putU16(out, static_cast<std::uint16_t>(g.h));
    for (const auto& layer : g.layers)
        for (auto cell : layer) putU16(out, cell);
    putText(out, name1, 30);
    putText(out, name2, 30);
    putU16(out, 0);
    return out;
}

struct DemoSign {
    std::string ru, en;
    int x, y;
};
struct DemoExit {
    std::string name1, name2;
    int x, y, destMap, destX, destY;
};

std::vector<std::uint8_t> signBytes(const std::vector<DemoSign>& signs) {
    std::vector<std::uint8_t> out;
    putU16(out, static_cast<std::uint16_t>(signs.size()));
    for (const auto& s : signs) {
        putText(out, s.ru, 256);
        putText(out, s.en, 256);
        putU16(out, static_cast<std::uint16_t>(s.x));
        putU16(out, static_cast<std::uint16_t>(s.y));
    }
    return out;
}

std::vector<std::uint8_t> exitBytes(const std::vector<DemoExit>& exits) {
    std::vector<std::uint8_t> out;
    putU16(out, static_cast<std::uint16_t>(exits.size()));
    for (const auto& e : exits) {
        putText(out, e.name1, 20);
        putText(out, e.name2, 20);
        for (int v : {e.x, e.y, e.destMap, e.destX, e.destY, 0, 0, 0}) putU16(out, static_cast<std::uint16_t>(v));
    }
    return out;
}

sf::Color overviewColor(DemoGrid& g, int x, int y) {
    const int top = g.at(1, x, y) ? g.at(1, x, y) - 1 : g.at(0, x, y) - 1;
    if (g.at(2, x, y)) return sf::Color(20, 90, 30);
    switch (top) {
        case kImgRoad:
        case kImgRoadStone:
            return sf::Color(150, 120, 80);
        case kImgWater:
            return sf::Color(40, 90, 200);
        case kImgWall:
            return sf::Color(110, 110, 110);
        case kImgSign:
            return sf::Color(200, 160, 60);
        case kImgExit:
            return sf::Color(200, 60, 200);
        case kImgCaveFloor:
        case kImgCaveStone:
            return sf::Color(60, 50, 45);
        default:
            return sf::Color(60, 150, 60);
    }
}

// The picture file is a BMP without its first two bytes.
bool writeFullPicture(DemoGrid& g, const std::filesystem::path& path, std::string& error) {
    sf::Image img;
    img.create(static_cast<unsigned>(g.w), static_cast<unsigned>(g.h));
    for (int y = 0; y < g.h; ++y)
        for (int x = 0; x < g.w; ++x) img.setPixel(x, y, overviewColor(g, x, y));
    const auto bmp = path.parent_path() / (path.filename().string() + ".bmp");
    if (!saveDemoImage(img, bmp, error)) return false;
    std::string bytes;
    {
        std::ifstream in(bmp, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::error_code ec;
    std::filesystem::remove(bmp, ec);
    if (bytes.size() < 2 || bytes.compare(0, 2, "BM") != 0) {
        error = "picture of " + path.string() + " is not a BMP";
        return false;
    }
    return writeDemoFile(path, std::string_view(bytes).substr(2), error);
}

bool writeMap(const std::filesystem::path& root, int id, DemoGrid& g, const std::string& name1,
              const std::string& name2, const std::vector<DemoSign>& signs, const std::vector<DemoExit>& exits,
              std::string& error) {
    const auto dir = root / "maps";
    const std::string stem = std::to_string(id) + ".map";
    return writeDemoFile(dir / stem, gridBytes(g, name1, name2), error) &&
           writeDemoFile(dir / (stem + ".signs.client"), signBytes(signs), error) &&
           writeDemoFile(dir / (stem + ".exits.client"), exitBytes(exits), error) &&
           writeFullPicture(g, dir / (stem + ".full"), error);
}

// The border stands on layer 1, over the ground.
void wallBorder(DemoGrid& g) {
    for (int x = 0; x < g.w; ++x)
        for (int y : {0, g.h - 1}) {
            g.show(1, x, y, kImgWall);
            g.block(x, y);
        }
    for (int y = 0; y < g.h; ++y)
        for (int x : {0, g.w - 1}) {
            g.show(1, x, y, kImgWall);
            g.block(x, y);
        }
}

}  // namespace

TAVRI_DEMO_WRITER(maps) {
    // Map 50: the player starts on the road crossing at (86, 63).
    DemoGrid g(128, 96);
    for (int y = 0; y < g.h; ++y)
        for (int x = 0; x < g.w; ++x) {
            g.show(0, x, y, kImgGrass);
            if ((x * 7 + y * 13) % 23 == 0) g.show(1, x, y, kImgFlowers);
        }
    for (int x = 10; x <= 120; ++x) g.show(0, x, 63, kImgRoadStone);
    for (int y = 10; y <= 90; ++y) g.show(0, 86, y, kImgRoadStone);
    for (int x = 10; x <= 120; ++x) g.at(1, x, 63) = 0;  // no flowers on the roads
    for (int y = 10; y <= 90; ++y) g.at(1, 86, y) = 0;
    for (int y = 66; y <= 68; ++y)  // a pond by the crossing
        for (int x = 78; x <= 81; ++x) {
            g.show(0, x, y, kImgWater);
            g.at(1, x, y) = 0;
            g.block(x, y);
        }
    for (int y = 21; y <= 39; ++y)  // the lake
        for (int x = 26; x <= 54; ++x) {
            const float dx = (x - 40) / 14.f, dy = (y - 30) / 9.f;
            if (dx * dx + dy * dy <= 1.f) {
                g.show(0, x, y, kImgWater);
                g.block(x, y);
            }
        }
    for (int y = 15; y <= 40; y += 4)  // the wood
        for (int x = 96; x <= 120; x += 4) {
            const bool pine = ((x + y) / 4) % 3 == 0;
            g.show(2, x, y, pine ? kImgPine : (((x / 4) % 2) ? kImgOak : kImgOak + 1));
            g.block(x, y);
        }
    for (int y = 70; y <= 76; ++y)  // a small house, its door facing the road
        for (int x = 60; x <= 68; ++x)
            if ((y == 70 || y == 76 || x == 60 || x == 68) && !(y == 70 && x == 64)) {
                g.show(1, x, y, kImgWall);
                g.block(x, y);
            }
    // North of the crossing, a birch in three pieces and the big fir.
    g.show(2, 90, 54, kImgBirchCrown);
    g.show(1, 90, 59, kImgBirchTrunk);
    g.show(2, 91, 59, kImgBirchShadow);
    g.block(90, 60);
    for (int part = 0; part < 4; ++part) g.show(2, 72 + 5 * (part % 2), 44 + 5 * (part / 2), kImgFir + part);
    g.block(76, 53);
    g.block(77, 53);
    g.show(1, 88, 61, kImgSign);
    g.block(88, 61);
    g.show(1, 120, 63, kImgExit);
    wallBorder(g);
    const std::vector<DemoSign> signs = {{"Добро пожаловать в долину! На восток - пещера.",
                                          "Welcome to the valley! The cave lies to the east.", 88, 61}};
    const std::vector<DemoExit> exits = {{"В пещеру", "To the cave", 120, 63, kDemoCaveMap, 3, 12}};
    if (!writeMap(root, kDemoStartMap, g, "Зелёная долина", "Green Valley", signs, exits, error)) return false;

    // Map 51: a small cave with the way back.
    DemoGrid c(32, 24);
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) c.show(0, x, y, kImgCaveStone);
    for (int y = 5; y <= 9; ++y) {
        c.show(1, 20, y, kImgWall);
        c.block(20, y);
    }
    c.show(1, 2, 12, kImgExit);
    c.show(1, 8, 9, kImgLamp);  // a lamp a few steps in from the way back
    c.block(8, 9);
    wallBorder(c);
    c.show(0, 0, 0, kImgDarkMark);  // the mark of a dark map, under the border
    const std::vector<DemoExit> back = {{"В долину", "To the valley", 2, 12, kDemoStartMap, 119, 63}};
    return writeMap(root, kDemoCaveMap, c, "Пещера", "Cave", {}, back, error);
}

// Demo maps: the starting map 50 (meadows, roads, stony ground, a walled border, a lake, a
// wood, a small house, a sign and an exit) and the cave map 51 behind the
// exit, a dark map with a lamp, with signs, exits and whole-map pictures.
#include "demo/demo_draw.hpp"
#include "demo/demo_map_art.hpp"
#include "demo/demo_registry.hpp"
#include "demo/demo_terrain.hpp"
#include "demo/demo_util.hpp"
#include "platform/code_pages.hpp"

#include <array>
#include <cstdlib>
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
    if (top >= kImgWater && top < kImgWater + 4) return sf::Color(40, 90, 200);
    switch (top) {
        case kImgWall:
            return sf::Color(110, 110, 110);
        case kImgSign:
            return sf::Color(200, 160, 60);
        case kImgExit:
            return sf::Color(200, 60, 200);
        default:
            return groundOverviewColour(g.at(0, x, y) - 1);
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

enum class Ground { grass, earth, stone, water };

// Ground kinds first, then the tiles: grass varies in patches, and a grass
// cell beside earth or stone takes the edge tile of the sides it touches.
struct GroundPlan {
    int w, h;
    std::vector<Ground> kind;
    GroundPlan(int width, int height) : w(width), h(height), kind(static_cast<std::size_t>(width) * height) {}
    Ground& at(int x, int y) { return kind[static_cast<std::size_t>(y) * w + x]; }
    Ground get(int x, int y) const {
        if (x < 0 || y < 0 || x >= w || y >= h) return Ground::grass;
        return kind[static_cast<std::size_t>(y) * w + x];
    }
};

int edgeMask(const GroundPlan& p, int x, int y, Ground other) {
    const auto is = [&](int dx, int dy) {
        const Ground k = p.get(x + dx, y + dy);
        return k == other || (other == Ground::earth && k == Ground::water);  // a sandy shore
    };
    return (is(0, -1) ? 1 : 0) | (is(1, 0) ? 2 : 0) | (is(0, 1) ? 4 : 0) | (is(-1, 0) ? 8 : 0);
}

void layGround(DemoGrid& g, const GroundPlan& p, int seed) {
    for (int y = 0; y < g.h; ++y)
        for (int x = 0; x < g.w; ++x) {
            const int pick = noiseAt(x, y, seed);
            switch (p.get(x, y)) {
                case Ground::water:
                    g.show(0, x, y, kImgWater);
                    g.block(x, y);
                    break;
                case Ground::earth:
                    g.show(0, x, y, kImgEarth + pick % 4);
                    break;
                case Ground::stone:
                    g.show(0, x, y, kImgStone + pick % 4);
                    break;
                case Ground::grass: {
                    const int earth = edgeMask(p, x, y, Ground::earth), stone = edgeMask(p, x, y, Ground::stone);
                    if (earth)
                        g.show(0, x, y, kImgEarthEdge + earth - 1);
                    else if (stone)
                        g.show(0, x, y, kImgStoneEdge + stone - 1);
                    else {
                        // Mostly a random plain tile, with clover and flowers in patches.
                        const float patch = smoothNoise(static_cast<float>(x), static_cast<float>(y), 6.f, seed);
                        const int variant = patch > 0.72f && pick > 120 ? 3 : pick % 3;
                        g.show(0, x, y, variant == 0 ? kImgGrass : kImgGrassVariant + variant - 1);
                    }
                    break;
                }
            }
        }
}

bool inBlob(int x, int y, float cx, float cy, float rx, float ry, int seed) {
    const float dx = (x - cx) / rx, dy = (y - cy) / ry;
    return dx * dx + dy * dy <= 0.75f + 0.5f * smoothNoise(static_cast<float>(x), static_cast<float>(y), 3.f, seed);
}

}  // namespace

TAVRI_DEMO_WRITER(maps) {
    // Map 50: the player starts on the road crossing at (86, 63).
    DemoGrid g(128, 96);
    GroundPlan plan(g.w, g.h);
    for (int x = 10; x <= 120; ++x) plan.at(x, 63) = Ground::earth;
    for (int y = 10; y <= 90; ++y) plan.at(86, y) = Ground::earth;
    for (int y = 69; y <= 78; ++y)  // the yard of the house
        for (int x = 58; x <= 70; ++x)
            if (inBlob(x, y, 64, 73, 7, 5, 8)) plan.at(x, y) = Ground::earth;
    for (int y = 66; y <= 68; ++y)  // a pond by the crossing
        for (int x = 78; x <= 81; ++x) plan.at(x, y) = Ground::water;
    for (int y = 21; y <= 39; ++y)  // the lake
        for (int x = 26; x <= 54; ++x) {
            const float dx = (x - 40) / 14.f, dy = (y - 30) / 9.f;
            if (dx * dx + dy * dy <= 1.f) plan.at(x, y) = Ground::water;
        }
    const float rocky[3][4] = {{104, 76, 7, 5}, {20, 80, 6, 6}, {62, 14, 8, 4}};  // stony ground
    for (const auto& r : rocky)
        for (int y = 1; y < g.h - 1; ++y)
            for (int x = 1; x < g.w - 1; ++x)
                if (plan.at(x, y) == Ground::grass && inBlob(x, y, r[0], r[1], r[2], r[3], 9))
                    plan.at(x, y) = Ground::stone;
    layGround(g, plan, 50);
    // Cells kept clear of scattered detail: the roads, the start, the house
    // and the exit with the cells around it.
    const auto busy = [&](int x, int y) {
        return plan.get(x, y) != Ground::grass || (x >= 84 && x <= 92 && y >= 59 && y <= 66) ||
               (x >= 57 && x <= 71 && y >= 69 && y <= 79) || (x >= 118 && y >= 61 && y <= 65) ||
               (x >= 70 && x <= 82 && y >= 43 && y <= 54);
    };
    for (int y = 1; y < g.h - 1; ++y)
        for (int x = 1; x < g.w - 1; ++x) {
            if (busy(x, y)) continue;
            const int n = noiseAt(x, y, 77);
            if (n < 6)
                g.show(1, x, y, kImgFlowers);
            else if (n < 9)
                g.show(1, x, y, kImgTuft + (n & 1));
            else if (n == 9 && !busy(x + 1, y + 1))
                g.show(1, x, y, kImgBush + (x & 1));
            else if (n == 10)
                g.show(1, x, y, kImgMushrooms);
        }
    for (const auto& r : rocky) {  // boulders on the stony ground
        g.show(1, static_cast<int>(r[0]), static_cast<int>(r[1]), kImgRock);
        g.block(static_cast<int>(r[0]), static_cast<int>(r[1]));
        g.show(1, static_cast<int>(r[0]) - 2, static_cast<int>(r[1]) + 1, kImgRock + 1);
    }
    // The wood: trees of four kinds at uneven spacing, their trunks on the
    // blocked cell (the pictures reach up and to the sides from there).
    // One oak stands at a known place, its picture's corner on (104, 19).
    const int oakX = 105, oakY = 22;
    for (int y = 16; y <= 42; y += 3)
        for (int x = 94; x <= 121; x += 3) {
            const int jx = x + noiseAt(x, y, 5) % 3 - 1, jy = y + noiseAt(x, y, 6) % 3 - 1;
            if (std::abs(jx - oakX) <= 2 && jy >= oakY - 3 && jy <= oakY + 4) continue;
            const int kind = noiseAt(x, y, 7) % 7;
            if (kind == 6) {
                g.show(1, jx, jy, kImgStump);
                continue;
            }
            if (kind >= 4) {  // a pine: 40 x 80, trunk in its left-hand column
                g.show(2, jx - 1, jy - 3, kImgPine);
            } else {  // an oak: 60 x 80, trunk in the middle column
                g.show(2, jx - 1, jy - 3, kind < 2 ? kImgOak : kImgOak + 1);
            }
            g.block(jx, jy);
        }
    g.show(2, oakX - 1, oakY - 3, kImgOak);
    g.block(oakX, oakY);
    for (int k = 0; k < 14; ++k) {  // single trees over the meadows
        const int x = 8 + noiseAt(k, 0, 12) % 110, y = 8 + noiseAt(k, 1, 12) % 80;
        bool clear = !(x >= 90 && y <= 45);
        for (int dy = -4; dy <= 1; ++dy)
            for (int dx = -2; dx <= 2; ++dx) clear = clear && !busy(x + dx, y + dy);
        if (!clear) continue;
        g.show(2, x - 1, y - 3, k % 3 == 0 ? kImgPine : kImgOak + (k & 1));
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
    g.show(2, 91, 60, kImgBirchShadow);  // on the ground east of the trunk's foot
    g.block(90, 60);
    for (int part = 0; part < 4; ++part) g.show(2, 72 + 5 * (part % 2), 44 + 5 * (part / 2), kImgFir + part);
    g.block(76, 53);
    g.block(77, 53);
    g.show(1, 88, 61, kImgSign);
    g.block(88, 61);
    g.show(1, 89, 62, kImgDummy);  // stands on (90, 64), where the training dummy is
    g.show(1, 120, 63, kImgExit);
    wallBorder(g);
    const std::vector<DemoSign> signs = {{"Добро пожаловать в долину! На восток - пещера.",
                                          "Welcome to the valley! The cave lies to the east.", 88, 61}};
    const std::vector<DemoExit> exits = {{"В пещеру", "To the cave", 120, 63, kDemoCaveMap, 3, 12}};
    if (!writeMap(root, kDemoStartMap, g, "Зелёная долина", "Green Valley", signs, exits, error)) return false;

    // Map 51: a small cave with the way back.
    DemoGrid c(32, 24);
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            c.show(0, x, y, kImgCaveFloorStone + noiseAt(x, y, 51) % 4);
            const int n = noiseAt(x, y, 52);
            if (n < 8 && (x < 1 || x > 4 || y < 10 || y > 14)) c.show(1, x, y, kImgTuft + 1);  // loose stones
        }
    for (int y = 5; y <= 9; ++y) {
        c.show(1, 20, y, kImgWall);
        c.block(20, y);
    }
    c.show(1, 26, 16, kImgRock);
    c.block(26, 16);
    c.show(1, 2, 12, kImgExit);
    c.show(1, 8, 9, kImgLamp);  // a lamp a few steps in from the way back
    c.block(8, 9);
    wallBorder(c);
    c.show(0, 0, 0, kImgDarkMark);  // the mark of a dark map, under the border
    const std::vector<DemoExit> back = {{"В долину", "To the valley", 2, 12, kDemoStartMap, 119, 63}};
    return writeMap(root, kDemoCaveMap, c, "Пещера", "Cave", {}, back, error);
}

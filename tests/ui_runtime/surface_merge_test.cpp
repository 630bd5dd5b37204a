#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "ui/runtime/surfaces/surface_merge.hpp"

namespace {

// The merged quads painted into a grid: each cell's colour and how many quads
// covered it.
struct Painted {
    std::map<std::pair<int, int>, std::pair<sf::Color, int>> cells;
    int quads = 0;
    void paint(const sf::VertexArray& quads, bool wantOpaque) {
        for (std::size_t i = 0; i + 3 < quads.getVertexCount(); i += 4) {
            ++this->quads;
            const sf::Vector2f a = quads[i].position, c = quads[i + 2].position;
            EXPECT_EQ(quads[i].color.a == 255, wantOpaque);
            for (int y = static_cast<int>(a.y); y < static_cast<int>(c.y); ++y)
                for (int x = static_cast<int>(a.x); x < static_cast<int>(c.x); ++x) {
                    auto& cell = cells[{x, y}];
                    cell.first = quads[i].color;
                    ++cell.second;
                }
        }
    }
};

Painted merged(const std::vector<KivaUiPlainPart>& parts) {
    sf::VertexArray translucent(sf::Quads), opaque(sf::Quads);
    mergePlainParts(parts, translucent, opaque);
    Painted p;
    p.paint(translucent, false);
    p.paint(opaque, true);
    return p;
}

}  // namespace

TEST(SurfaceMerge, ComposingFollowsTheRenderersBlend) {
    // Over an opaque colour the result is what blending gives on the screen:
    // 50 + 100 * 127 / 255 rounded.
    EXPECT_EQ(composePlain(sf::Color(100, 100, 100, 255), sf::Color(50, 0, 0, 128)), sf::Color(100, 50, 50, 255));
    // Opaque over anything replaces it; over nothing a colour stays itself.
    EXPECT_EQ(composePlain(sf::Color(1, 2, 3, 40), sf::Color(9, 8, 7, 255)), sf::Color(9, 8, 7, 255));
    EXPECT_EQ(composePlain(sf::Color(0, 0, 0, 0), sf::Color(20, 30, 40, 220)), sf::Color(20, 30, 40, 220));
    // Two translucent layers give the layer both make: alpha 220 + 235 * 35 / 255.
    EXPECT_EQ(composePlain(sf::Color(30, 34, 44, 235), sf::Color(60, 70, 90, 220)).a, 252);
    // Channels never pass 255.
    EXPECT_EQ(composePlain(sf::Color(255, 255, 255, 255), sf::Color(250, 250, 250, 250)).r, 255);
}

TEST(SurfaceMerge, OverlapsAreMergedIntoDisjointRectanglesOfTheirComposite) {
    const sf::Color low(40, 10, 10, 200), high(0, 60, 0, 120), solid(5, 6, 7, 255), glass(30, 0, 30, 100);
    const std::vector<KivaUiPlainPart> parts = {
        {{0, 0, 10, 10}, low},
        {{5, 5, 10, 10}, high},  // overlaps the low one's corner
        {{20, 0, 4, 4}, solid},  // alone, opaque
        {{21, 1, 2, 6}, glass},  // on the opaque one, and below it
        {{0, 10, 5, 0}, low},    // empty: nothing
        {{30, 0, 3, 3}, sf::Color::Transparent},
    };
    const Painted p = merged(parts);
    for (const auto& [at, cell] : p.cells) EXPECT_EQ(cell.second, 1) << at.first << "," << at.second;
    std::size_t expected = 0;
    for (const auto& part : parts)
        if (part.color.a != 0) expected += static_cast<std::size_t>(part.rect.width * part.rect.height);
    // 100 + 100 - 25 overlap, 16 + 12 - 6 overlap.
    EXPECT_EQ(p.cells.size(), 175u + 22u);
    EXPECT_LT(p.cells.size(), expected);
    const auto at = [&](int x, int y) { return p.cells.at({x, y}).first; };
    EXPECT_EQ(at(1, 1), low);
    EXPECT_EQ(at(12, 12), high);
    EXPECT_EQ(at(7, 7), composePlain(low, high));
    EXPECT_EQ(at(20, 0), solid);
    EXPECT_EQ(at(21, 2), composePlain(solid, glass));
    EXPECT_EQ(at(21, 2).a, 255);
    EXPECT_EQ(at(22, 5), glass);
    EXPECT_EQ(p.cells.count({30, 0}), 0u);
    // Bands alike from row to row stay one rectangle: the low part's rows
    // above the overlap are one quad, not five.
    EXPECT_LE(p.quads, 10);
}

TEST(SurfaceMerge, NothingToMergeDrawsNothing) {
    EXPECT_TRUE(merged({}).cells.empty());
    EXPECT_TRUE(merged({{{3, 3, 0, 5}, sf::Color(1, 1, 1, 255)}}).cells.empty());
}

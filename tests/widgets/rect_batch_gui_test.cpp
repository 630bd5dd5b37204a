// Rectangles gathered into one draw give the pixels that drawing each one
// gives: fills and outlines at fractional positions, overlapping with alpha,
// and negative sizes.
#include "gui_fixture.hpp"
#include "widgets/rect_batch.hpp"
#include "widgets/rect_draw.hpp"

#include <SFML/Graphics/RectangleShape.hpp>

#include <vector>

namespace {

using tavri::test::GuiTest;

struct Box {
    sf::FloatRect rect;
    sf::Color fill, outline;
};

}  // namespace

TEST_F(GuiTest, ABatchOfRectanglesDrawsWhatEachDrawsAlone) {
    std::vector<Box> boxes;
    // A table-like stack: rows whose alpha outlines meet, lines across them.
    for (int i = 0; i < 8; ++i)
        boxes.push_back({{12.4f, 10.f + 23.f * static_cast<float>(i), 301.7f, 22.f},
                         i % 2 ? sf::Color(36, 42, 52, 250) : sf::Color(28, 32, 40),
                         i == 3 ? sf::Color(90, 100, 120, 255) : sf::Color(90, 100, 120, 80)});
    for (float x : {55.5f, 130.25f, 211.75f, 299.5f})
        boxes.push_back({{x, 11.f, 1.f, 180.f}, sf::Color(60, 68, 82, 200), sf::Color::Transparent});
    boxes.push_back({{400.3f, 40.6f, 77.7f, 33.3f}, sf::Color(200, 40, 40, 128), sf::Color(240, 240, 0, 128)});
    boxes.push_back({{420.f, 50.f, 60.f, 60.f}, sf::Color::Transparent, sf::Color(0, 200, 255)});
    boxes.push_back({{500.f, 200.f, -40.5f, -20.25f}, sf::Color(0, 180, 90), sf::Color::Transparent});

    for (const Box& b : boxes) drawRect(rt, b.rect, b.fill, b.outline);
    capture("rects_one_by_one");
    const sf::Image alone = img;

    rt.clear(sf::Color::Black);
    KivaRectBatch batch;
    for (const Box& b : boxes) addBatchRect(batch, b.rect, b.fill, b.outline);
    drawRectBatch(rt, batch);
    EXPECT_EQ(batch.vertices.getVertexCount(), 0u);
    capture("rects_batched");

    int differing = 0;
    for (unsigned y = 0; y < 480; ++y)
        for (unsigned x = 0; x < 640; ++x)
            if (alone.getPixel(x, y) != img.getPixel(x, y)) ++differing;
    EXPECT_EQ(differing, 0);
    EXPECT_NE(at(100, 20), sf::Color::Black);  // something was drawn
}

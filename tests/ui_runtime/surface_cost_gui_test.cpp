/*
 * Runs several window layouts through the real draw path and checks, for each one, which way the
 * surface cache chose to draw it and that the choice doesn't alter the picture. Each case builds a
 * one-window profile, loads and opens it in a new fixture, then draws it with the cache on. The
 * entry's counters reveal the choice, and a last frame with the cache off gives the reference
 * pixels. The cases share one render window, so each frame clears it first.
 */
#include <gtest/gtest.h>

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Texture.hpp>

#include "runtime_fixture.hpp"
#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/open_windows.hpp"
#include "ui/runtime/surfaces/surface_cache.hpp"

using namespace tavri::test;

namespace {

// Created on the first call and reused by later cases; 1400 x 760 leaves room for the largest
// case, 1380 x 740 at the origin.
sf::RenderWindow& costWindow() {
    static sf::RenderWindow window(sf::VideoMode(1400, 760), "surface cost test", sf::Style::None);
    return window;
}

// The texture must match the window's size before update() can copy the current frame into it.
sf::Image shown(sf::RenderWindow& window) {
    sf::Texture t;
    t.create(window.getSize().x, window.getSize().y);
    t.update(window);
    return t.copyToImage();
}

struct Case {
    const char* what;
    float w, h;
    bool gameArea, filled;
    int zones;  // 40 x 20 buttons along the top
    bool asImage;
};

// A window is kept as an image only where blitting it fills fewer pixels
// than drawing it: large and mostly empty windows are drawn straight.
TEST(SurfaceCostGui, OnlyWindowsCheaperToBlitThanToDrawAreKeptAsImages) {
    // By fill alone, the 300 x 300 case draws 90000 background plus 30 x 800 button pixels, more
    // than a 90000-pixel blit; the empty 800 x 600 one draws just 1600 button pixels against
    // 480000.
    const Case cases[] = {
        {"game area with four zones", 1380, 740, true, false, 4, false},
        {"game area with no zone", 1380, 740, true, false, 0, false},
        {"large empty window with two zones", 800, 600, false, false, 2, false},
        {"filled window full of zones", 300, 300, false, true, 30, true},
        {"small window with one zone", 100, 60, false, false, 1, true},
        {"filled large window", 800, 600, false, true, 2, true},
    };
    for (const Case& c : cases) {
        // A new runtime per case keeps entries and counts from carrying over.
        Fixture f;
        KivaUiProfile p;
        auto w = window("w", c.w, c.h);
        if (c.gameArea) w.type = KivaUiWindowType::game_area;
        if (c.filled) w.bg_color = KivaUiColor{10, 20, 30, true, 255};
        for (int z = 0; z < c.zones; ++z) {
            // Six buttons to a row, 45 pixels apart: z = 7 lands at (55, 55).
            auto b = zone("z" + std::to_string(z), static_cast<float>(10 + (z % 6) * 45),
                          static_cast<float>(10 + (z / 6) * 45), 40, 20, KivaUiZoneKind::button);
            b.bg_color = KivaUiColor{60, 70, 90, true, 255};
            w.zones.push_back(b);
        }
        p.windows = {w};
        f.load(p);
        ASSERT_TRUE(f.open("w")) << c.what;
        f.put("w", 0, 0, c.w, c.h);
        KivaUiGameDrawContext ctx;
        ctx.window = &costWindow();
        ctx.runtime = f.rt.get();
        const auto frame = [&] {
            costWindow().clear(sf::Color::Black);
            drawOpenSurfaces(ctx, 0);
        };
        frame();
        frame();
        const sf::Image cachedOn = shown(costWindow());
        // Directly drawn windows have an entry too; this also guards the begin() dereference
        // below.
        ASSERT_EQ(f.rt->surfaceCache.size(), 1u) << c.what;
        const KivaUiSurfaceCacheEntry& entry = *f.rt->surfaceCache.begin()->second;
        EXPECT_EQ(entry.renderCount > 0, c.asImage) << c.what;
        EXPECT_EQ(entry.directCount > 0, !c.asImage) << c.what;
        // Either way the screen shows what drawing without the cache shows.
        ctx.surfaceCacheEnabled = false;
        frame();
        const sf::Image cacheOff = shown(costWindow());
        // Four bytes per pixel, compared exactly, so a blending difference of one step fails.
        EXPECT_TRUE(std::equal(cachedOn.getPixelsPtr(),
                               cachedOn.getPixelsPtr() + cachedOn.getSize().x * cachedOn.getSize().y * 4,
                               cacheOff.getPixelsPtr()))
            << c.what;
    }
}

}  // namespace

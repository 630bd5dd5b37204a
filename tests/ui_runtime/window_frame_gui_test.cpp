/*
 * Draws window frames into an offscreen texture and checks single pixels, then asks the pointer
 * hit test which of two stacked windows owns a point. In both tests the profile is loaded first,
 * then the windows are opened, then put at exact rects. The order of opening matters, since the
 * window opened last has the focus and lies on top.
 */
#include <gtest/gtest.h>

#include <SFML/Graphics/RenderTexture.hpp>

#include "runtime_fixture.hpp"
#include "ui/runtime/open_surface.hpp"

using namespace tavri::test;

namespace {
// display() must come before the read, since it brings the texture up to date with what was drawn.
sf::Color pixel(sf::RenderTexture& t, unsigned x, unsigned y) {
    t.display();
    return t.getTexture().copyToImage().getPixel(x, y);
}
}  // namespace

TEST(UiRuntimeFrameGui, FocusedFrameIsHighlightedAndFillUsesTheOpacity) {
    Fixture f;
    KivaUiProfile p;
    auto a = window("a", 40, 30);
    a.bg_color = KivaUiColor{200, 0, 0, true, 255};
    a.transparent = true;
    a.opacity = 255;
    p.windows.push_back(a);
    p.windows.push_back(window("b", 40, 30));
    f.load(p);
    ASSERT_TRUE(f.open("a"));
    ASSERT_TRUE(f.open("b"));
    f.put("a", 0, 0, 40, 30);
    // The gap from x 40 to 50 keeps the two outlines apart.
    f.put("b", 50, 0, 40, 30);
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(100, 40));
    target.clear(sf::Color::Black);
    drawAllWindowFrames(*f.rt, target, {});
    // b has the focus: a 2-pixel light outline; a: 1 pixel of the plain outline and its fill.
    EXPECT_EQ(pixel(target, 51, 10), sf::Color(140, 170, 220));
    EXPECT_EQ(pixel(target, 0, 10), sf::Color(90, 100, 120));
    EXPECT_EQ(pixel(target, 1, 10), sf::Color(200, 0, 0));
    EXPECT_EQ(pixel(target, 70, 15), sf::Color::Black);  // b has no fill
}

#include <SFML/Graphics/Image.hpp>

#include <filesystem>

#include "ui/runtime/hit_test.hpp"
#include "widgets/graphic_line.hpp"
#include "world/texture_store.hpp"

TEST(UiRuntimeHolesGui, AlphaEightLetsThePointThroughAlphaNineDoesNot) {
    Fixture f;
    const auto dir = f.dir.path() / "tga" / "menuimg";
    std::filesystem::create_directories(dir);
    sf::Image image;
    // Columns 0 and 1 keep alpha 8, and the loop below raises columns 2 and 3 to 9.
    image.create(4, 4, sf::Color(255, 255, 255, 8));
    for (unsigned y = 0; y < 4; ++y)
        for (unsigned x = 2; x < 4; ++x) image.setPixel(x, y, sf::Color(255, 255, 255, 9));
    ASSERT_TRUE(image.saveToFile((dir / "holes.png").string()));
    KivaTextureStore store;
    initTextureStore(store, f.dir.path());
    f.rt->textureStore = &store;
    KivaGraphicSpec spec;
    // The path is relative to the root given to the store, so it must match the folder made above.
    spec.path = "tga/menuimg/holes.png";
    // Fitting 4x4 into 40x40 scales by 10, so x = 5 reads column 0 and x = 35 reads column 3.
    spec.placement = 11;  // fit
    KivaUiProfile p;
    auto below = window("below", 40, 40);
    p.windows.push_back(below);
    auto holes = window("holes", 40, 40);
    holes.graphic = formatGraphicSpec(spec);
    holes.holes_window = true;
    holes.zones.push_back(zone("z", 0, 0, 40, 40));  // interactive, but without a graphic
    p.windows.push_back(holes);
    f.load(p);
    ASSERT_TRUE(f.open("below"));
    ASSERT_TRUE(f.open("holes"));
    f.put("below", 0, 0, 40, 40);
    f.put("holes", 0, 0, 40, 40);
    const KivaUiPointerEnv env;
    EXPECT_EQ(hitTestPointer(*f.rt, 5, 20, env).window->system_name, "below");   // alpha 8
    EXPECT_EQ(hitTestPointer(*f.rt, 35, 20, env).window->system_name, "holes");  // alpha 9
    // The resize band of a resizable window is solid whatever the graphic.
    f.rt->profile.windows[1].resizable = true;
    // x = 2 lies over the alpha 8 half, so without the band this point would reach the window
    // below.
    EXPECT_EQ(hitTestPointer(*f.rt, 2, 20, env).window->system_name, "holes");
}

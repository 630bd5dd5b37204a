#include <gtest/gtest.h>

#include <SFML/Graphics/RenderTexture.hpp>

#include "runtime_fixture.hpp"
#include "ui/runtime/open_surface.hpp"

using namespace uirt;

namespace {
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

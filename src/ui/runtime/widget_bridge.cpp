#include "ui/runtime/widget_bridge.hpp"

// Minimal until the widget toolkit's cursors and graphic specs are built.
int bridgeResizeHandleAt(const sf::FloatRect&, sf::Vector2f, float) { return 0; }

// Minimal until the widget toolkit's resize handles are built.
sf::FloatRect bridgeApplyRectResize(const sf::FloatRect& start, int, float, float, const KivaUiResizeLimits&) {
  return start;
}

// Minimal until the widget toolkit's resize handles are built.
sf::FloatRect bridgeApplyRectResizeKeepAspect(const sf::FloatRect& start, int, float, float, float,
                                              const KivaUiResizeLimits&) {
  return start;
}

// Minimal until the widget toolkit's cursors are built.
bool bridgeSetResizeCursor(sf::RenderWindow*, int type) { return type != 0; }

// Minimal until the widget toolkit's cursors are built.
void bridgeInvalidateCursor() {}

// Minimal until the widget toolkit's graphic specs are built.
std::optional<sf::FloatRect> bridgeGraphicBounds(const std::string&, const sf::FloatRect&, std::optional<sf::Vector2f>,
                                                 std::optional<sf::Vector2f>) {
  return std::nullopt;
}

// Minimal until the widget toolkit's graphic specs are built.
bool bridgeParseGraphicSpec(const std::string&, KivaUiGraphicSpecView& out) {
  out = KivaUiGraphicSpecView{};
  return false;
}

// Minimal until the widget toolkit's graphic specs are built.
bool bridgeGraphicDesignScale(const std::string&, const sf::FloatRect&, std::optional<sf::Vector2f>, sf::Vector2f& scale) {
  scale = {1.f, 1.f};
  return false;
}

// Minimal until the widget toolkit's graphic specs are built.
float bridgeNineSliceSourceCoord(float, float, float, float first, float) { return first > 0.f ? 0.f : 0.f; }

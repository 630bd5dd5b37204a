#pragma once
// The widget toolkit's resize handles, cursors and graphic specs as the
// runtime uses them. Minimal until the widget toolkit's cursors and graphic
// specs are built: no resize edges, no cursor changes, no opaque texels.

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/System/Vector2.hpp>

#include <optional>
#include <string>

struct KivaUiResizeLimits {
  float minWidth = 0.f, minHeight = 0.f, maxWidth = 0.f, maxHeight = 0.f;
  float boundsWidth = 0.f, boundsHeight = 0.f;
  bool keepInside = false;
};

int bridgeResizeHandleAt(const sf::FloatRect& rect, sf::Vector2f point, float tolerance);
sf::FloatRect bridgeApplyRectResize(const sf::FloatRect& start, int handle, float dx, float dy,
                                    const KivaUiResizeLimits& limits);
sf::FloatRect bridgeApplyRectResizeKeepAspect(const sf::FloatRect& start, int handle, float dx, float dy,
                                              float aspect, const KivaUiResizeLimits& limits);
bool bridgeSetResizeCursor(sf::RenderWindow* window, int type);
void bridgeInvalidateCursor();
// The placed rectangle of a graphic in a rectangle, or nothing.
std::optional<sf::FloatRect> bridgeGraphicBounds(const std::string& spec, const sf::FloatRect& rect,
                                                 std::optional<sf::Vector2f> designSize,
                                                 std::optional<sf::Vector2f> referenceSize);

struct KivaUiGraphicSpecView {
  std::string path;
  int cropX = 0, cropY = 0, cropW = 0, cropH = 0;
  int placement = 1;
  int offsetX = 0, offsetY = 0;
  int tileMode = 0;
  int scale = 100;
  int insetLeft = 0, insetTop = 0, insetRight = 0, insetBottom = 0;
};

// False when the text gives no graphic.
bool bridgeParseGraphicSpec(const std::string& text, KivaUiGraphicSpecView& out);
// True with the scale pair when a graphic that scales with its window applies.
bool bridgeGraphicDesignScale(const std::string& text, const sf::FloatRect& rect, std::optional<sf::Vector2f> designSize,
                              sf::Vector2f& scale);
float bridgeNineSliceSourceCoord(float d, float length, float sourceLength, float first, float second);

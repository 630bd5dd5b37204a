#pragma once
// The client is laid out and drawn on a logical (design) screen, 1600x900 at
// start; the window's view always spans it, so a larger or smaller client
// area shows the same picture stretched. Window pixels are converted to
// logical coordinates on arrival, and sizes are asked with
// logicalTargetSize, never from the target itself. Main thread only.

#include <SFML/System/Vector2.hpp>

#include <cstdint>

namespace sf {
class RenderTarget;
class RenderWindow;
class Window;
class View;
class Text;
}  // namespace sf
struct KivaInputEvent;

sf::Vector2u getLogicalSize();
void setLogicalSize(unsigned w, unsigned h);  // ignored unless both are non-zero

void registerMainTarget(sf::RenderTarget& target, sf::Window& window);
void unregisterMainTarget();  // on the way out, before the window goes
void registerOffscreenTarget(sf::RenderTarget& target, unsigned w, unsigned h);
void clearOffscreenTarget();

bool isClientScaled();
float getClientScaleFactor();
sf::Vector2u logicalTargetSize(const sf::RenderTarget& target);
sf::Vector2u logicalWindowSize(const sf::Window& window);
sf::Vector2i scaleRealToLogical(int x, int y, unsigned realW, unsigned realH, unsigned logicalW, unsigned logicalH);
sf::Vector2i mapPointToLogical(int x, int y);
sf::Vector2i logicalMousePosition(const sf::Window& window);
void mapEventToLogical(KivaInputEvent& event);
sf::Vector2f mapPixelToLogicalCoords(const sf::RenderTarget& target, sf::Vector2i pixel, const sf::View& view);
void snapTextToDevicePixels(sf::Text& text, const sf::RenderTarget& target);
void applyWindowClientSize(sf::RenderWindow& window, unsigned w, unsigned h);
// The fitting step of applyWindowClientSize: the requested client size
// shrunk, keeping its aspect ratio, to the room the work area leaves.
sf::Vector2u fitClientSizeToWorkArea(unsigned w, unsigned h, int workWidth, int workHeight, int frameLeft, int frameTop,
                                     int frameRight, int frameBottom);
void resetViewToLogicalSize(sf::RenderWindow& window);

struct KivaMaxClientSize {
    int w = 0;
    int h = 0;
    bool valid = false;
};
KivaMaxClientSize maxClientSizeOnMonitor(const sf::Window& window);
sf::Vector2i getDesktopSize();

bool getClientScaleSmooth();
void setClientScaleSmooth(bool on);
bool getClientScaleTextCrisp();
void setClientScaleTextCrisp(bool on);

#pragma once
// Which edge or corner of a rectangle the pointer is on, resizing from it
// within limits (optionally keeping the aspect ratio), and the one process-
// wide cache of system cursors that shows it.

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Window/Cursor.hpp>
#include <SFML/Window/Window.hpp>

#include <array>
#include <memory>

// 0 none, 1 left, 2 right, 3 top, 4 bottom, 5 top-left, 6 top-right,
// 7 bottom-left, 8 bottom-right; also the cursor type of the cache.
using KivaResizeHandle = int;

struct KivaCursorCache {
    int currentType = 0;
    bool invalidated = false;
    std::array<std::unique_ptr<sf::Cursor>, 9> cursors;  // the arrow, then handles 1..8
};

struct KivaResizeLimits {
    float minWidth = 0.f, minHeight = 0.f;
    float maxWidth = 0.f, maxHeight = 0.f;
    float boundsWidth = 0.f, boundsHeight = 0.f;  // 0 or less: no bound
    bool keepInside = false;
};

KivaCursorCache& cursorCacheInstance();
void createSystemCursors(KivaCursorCache& cache);
bool setMouseCursorType(KivaCursorCache& cache, sf::Window& window, int type);
void invalidateMouseCursor(KivaCursorCache& cache);
KivaResizeHandle resizeHandleAt(const sf::FloatRect& rect, float px, float py, float tolerance);
sf::FloatRect applyRectResize(const sf::FloatRect& start, KivaResizeHandle handle, float dx, float dy,
                              const KivaResizeLimits& limits);
sf::FloatRect applyRectResizeKeepingAspect(const sf::FloatRect& start, KivaResizeHandle handle, float dx, float dy,
                                           float aspect, const KivaResizeLimits& limits);
void clampRectToBounds(sf::FloatRect& rect, const KivaResizeLimits& limits);
void clampRectPosition(sf::FloatRect& rect, const KivaResizeLimits& limits);

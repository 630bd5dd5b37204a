/*
 * Uses the edge number under the pointer, 1 to 8, directly as the cursor type, once the shared
 * cache is filled and invalidated.
 */
#include "app/cursor_helpers.hpp"

#include "platform/window_chrome.hpp"
#include "widgets/resize_handles.hpp"

bool updateResizeCursor(sf::Window& window) {
    const int edge = resizeEdgeUnderCursor(window);
    if (edge < 1 || edge > 8) return false;
    KivaCursorCache& cache = cursorCacheInstance();
    createSystemCursors(cache);
    invalidateMouseCursor(cache);
    return setMouseCursorType(cache, window, edge);
}

/*
 * Opposite edges and opposite corners share one two-headed cursor, so types 5 and 8 give the same
 * shape, and a number outside 1 to 8 gives the arrow.
 */
#include "platform/system_cursor.hpp"

sf::Cursor::Type systemCursorTypeFor(int cursorType) {
    switch (cursorType) {
        case 1:
        case 2:
            return sf::Cursor::SizeHorizontal;
        case 3:
        case 4:
            return sf::Cursor::SizeVertical;
        case 5:
        case 8:
            return sf::Cursor::SizeTopLeftBottomRight;
        case 6:
        case 7:
            return sf::Cursor::SizeBottomLeftTopRight;
        default:
            return sf::Cursor::Arrow;
    }
}

std::unique_ptr<sf::Cursor> loadSystemCursor(int cursorType) {
    auto cursor = std::make_unique<sf::Cursor>();
    if (cursor->loadFromSystem(systemCursorTypeFor(cursorType))) return cursor;
    // The same object serves for the second try.
    if (cursor->loadFromSystem(sf::Cursor::Arrow)) return cursor;
    return nullptr;
}

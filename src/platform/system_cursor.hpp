#pragma once
// System cursors for the nine cursor types of the interface (0 arrow,
// 1 left, 2 right, 3 top, 4 bottom, 5 top-left, 6 top-right, 7 bottom-left,
// 8 bottom-right). SFML 2.5 on Linux has no diagonal resize cursors; those
// types fall back to the arrow.

#include <SFML/Window/Cursor.hpp>

#include <memory>

sf::Cursor::Type systemCursorTypeFor(int cursorType);
// A loaded cursor for the type (the arrow when the system lacks it); null
// only when not even the arrow loads. Keep it alive while the window uses it.
std::unique_ptr<sf::Cursor> loadSystemCursor(int cursorType);

#pragma once
// Where a player presses a row of an open list box.

#include "widgets/list_box.hpp"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

namespace tavri::test {

// A point on row `row` of an open list, found with the list's own hit test.
inline bool pointOnListRow(KivaListBox& box, int row, sf::Vector2i& out) {
    const sf::FloatRect r = listBoxRect(box);
    for (float y = r.top; y < r.top + r.height; y += 1.f) {
        const KivaListBoxHit hit = hitTestListBox(box, r.left + 20.f, y + 0.5f);
        if (hit.code == 4 && hit.row == row) {
            out = {static_cast<int>(r.left + 20.f), static_cast<int>(y + 3.f)};
            return true;
        }
    }
    return false;
}

}  // namespace tavri::test

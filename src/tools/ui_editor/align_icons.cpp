#include "tools/ui_editor/align_icons.hpp"

namespace {

constexpr const char* kFiles[kAlignToolCount] = {
    "align_left.png",      "align_right.png", "align_top.png",    "align_bottom.png", "align_h_centers.png",
    "align_v_centers.png", "match_width.png", "match_height.png", "distribute_v.png", "distribute_h.png",
    "pack_v.png",          "pack_h.png",      "space_v.png",      "space_h.png"};

// The second button of each pair draws the first one mirrored over the diagonal.
std::vector<sf::IntRect> transposed(std::vector<sf::IntRect> bars) {
    for (sf::IntRect& r : bars) r = {r.top, r.left, r.height, r.width};
    return bars;
}

std::vector<sf::IntRect> firstOfPair(int id) {
    switch (id) {
        case 1:  // a left edge, two zones against it
            return {{2, 2, 2, 16}, {5, 4, 12, 4}, {5, 12, 7, 4}};
        case 2:
            return {{16, 2, 2, 16}, {3, 4, 12, 4}, {8, 12, 7, 4}};
        case 5:  // a dashed middle line through two centred zones
            return {{9, 1, 2, 2}, {3, 4, 14, 4}, {9, 9, 2, 2}, {6, 12, 8, 4}, {9, 17, 2, 2}};
        case 7:  // two equal widths and a span between its stops
            return {{4, 3, 12, 4}, {2, 9, 16, 2}, {2, 8, 1, 4}, {17, 8, 1, 4}, {4, 13, 12, 4}};
        case 9:  // three zones with even gaps
            return {{4, 1, 12, 3}, {4, 8, 12, 4}, {4, 16, 12, 3}};
        case 11:  // three zones packed together over a floor
            return {{5, 2, 10, 4}, {5, 7, 10, 4}, {5, 12, 10, 4}, {3, 17, 14, 1}};
        case 13:  // two zones and the measured gap between them
            return {{5, 2, 10, 4}, {9, 7, 2, 6}, {7, 7, 6, 1}, {7, 12, 6, 1}, {5, 14, 10, 4}};
        default:
            return {};
    }
}

}  // namespace

const char* alignToolIconFile(int id) { return id >= 1 && id <= kAlignToolCount ? kFiles[id - 1] : ""; }

std::vector<sf::IntRect> alignToolGlyph(int id) {
    switch (id) {
        case 3:
        case 4:
        case 6:
        case 8:
        case 10:
        case 12:
        case 14:
            return transposed(firstOfPair(id == 3 || id == 4 ? id - 2 : id - 1));
        default:
            return firstOfPair(id);
    }
}

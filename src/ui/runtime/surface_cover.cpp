#include "ui/runtime/surface_cover.hpp"

#include <algorithm>

namespace {
struct Open {
    int x0 = 0, x1 = 0, y0 = 0;
};

void keepIfLarge(std::vector<sf::IntRect>& out, const Open& r, int yEnd) {
    if (r.x1 - r.x0 >= kOpaqueRectMinSide && yEnd - r.y0 >= kOpaqueRectMinSide)
        out.emplace_back(r.x0, r.y0, r.x1 - r.x0, yEnd - r.y0);
}
}  // namespace

std::vector<sf::IntRect> opaqueRects(const sf::Image& image) {
    std::vector<sf::IntRect> out;
    const int w = static_cast<int>(image.getSize().x), h = static_cast<int>(image.getSize().y);
    const sf::Uint8* px = image.getPixelsPtr();
    if (!px || w <= 0 || h <= 0) return out;
    // Runs of full alpha on each row; a run with the same ends as one on the
    // row above lengthens that rectangle downwards.
    std::vector<Open> open, next;
    for (int y = 0; y < h; ++y) {
        next.clear();
        const sf::Uint8* row = px + static_cast<std::size_t>(y) * static_cast<std::size_t>(w) * 4;
        std::size_t o = 0;
        for (int x = 0; x < w;) {
            if (row[x * 4 + 3] != 255) {
                ++x;
                continue;
            }
            const int x0 = x;
            while (x < w && row[x * 4 + 3] == 255) ++x;
            if (x - x0 < kOpaqueRectMinSide) continue;
            while (o < open.size() && open[o].x0 < x0) keepIfLarge(out, open[o++], y);
            if (o < open.size() && open[o].x0 == x0 && open[o].x1 == x)
                next.push_back(open[o++]);
            else
                next.push_back({x0, x, y});
        }
        while (o < open.size()) keepIfLarge(out, open[o++], y);
        open.swap(next);
    }
    for (const Open& r : open) keepIfLarge(out, r, h);
    if (out.size() > kOpaqueRectsKept) {
        std::partial_sort(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(kOpaqueRectsKept), out.end(),
                          [](const sf::IntRect& a, const sf::IntRect& b) {
                              return a.width * a.height > b.width * b.height;
                          });
        out.resize(kOpaqueRectsKept);
    }
    return out;
}

bool subtractRect(std::vector<sf::IntRect>& pieces, const sf::IntRect& cut) {
    std::vector<sf::IntRect> result;
    result.reserve(pieces.size() + 4);
    for (const sf::IntRect& p : pieces) {
        sf::IntRect in;
        if (!p.intersects(cut, in)) {
            result.push_back(p);
            continue;
        }
        const int pr = p.left + p.width, pb = p.top + p.height;
        const int ir = in.left + in.width, ib = in.top + in.height;
        // Full-width bands above and below, then what is left and right of the cut.
        if (in.top > p.top) result.emplace_back(p.left, p.top, p.width, in.top - p.top);
        if (ib < pb) result.emplace_back(p.left, ib, p.width, pb - ib);
        if (in.left > p.left) result.emplace_back(p.left, in.top, in.left - p.left, in.height);
        if (ir < pr) result.emplace_back(ir, in.top, pr - ir, in.height);
    }
    if (result.size() > kBlitPiecesMax) return false;
    pieces.swap(result);
    return true;
}

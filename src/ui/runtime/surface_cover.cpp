#include "ui/runtime/surface_cover.hpp"

#include <algorithm>
#include <cstring>

namespace {
struct Open {
    int x0 = 0, x1 = 0, y0 = 0;
    sf::Color color;
};

// Runs of pixels alike under `same` on each row (`same` compares a pixel
// with the run's first); a run with the same ends and the same `key` of its
// first pixel as one on the row above lengthens that rectangle downwards.
// `keep` takes each rectangle at least the least side on both sides, with
// its key.
template <typename Same, typename Key, typename Keep>
void findRects(const sf::Image& image, Same same, Key key, Keep keep) {
    const int w = static_cast<int>(image.getSize().x), h = static_cast<int>(image.getSize().y);
    const sf::Uint8* px = image.getPixelsPtr();
    if (!px || w <= 0 || h <= 0) return;
    const auto close = [&](const Open& r, int yEnd) {
        if (r.x1 - r.x0 >= kOpaqueRectMinSide && yEnd - r.y0 >= kOpaqueRectMinSide)
            keep(sf::IntRect(r.x0, r.y0, r.x1 - r.x0, yEnd - r.y0), r.color);
    };
    std::vector<Open> open, next;
    for (int y = 0; y < h; ++y) {
        next.clear();
        const sf::Uint8* row = px + static_cast<std::size_t>(y) * static_cast<std::size_t>(w) * 4;
        std::size_t o = 0;
        for (int x = 0; x < w;) {
            const sf::Uint8* first = row + x * 4;
            const int x0 = x;
            while (x < w && same(row + x * 4, first)) ++x;
            if (x == x0) {
                ++x;
                continue;
            }
            if (x - x0 < kOpaqueRectMinSide) continue;
            const sf::Color c = key(first);
            while (o < open.size() && open[o].x0 < x0) close(open[o++], y);
            if (o < open.size() && open[o].x0 == x0 && open[o].x1 == x && open[o].color == c)
                next.push_back(open[o++]);
            else
                next.push_back({x0, x, y, c});
        }
        while (o < open.size()) close(open[o++], y);
        open.swap(next);
    }
    for (const Open& r : open) close(r, h);
}

template <typename T, typename Area>
void keepLargest(std::vector<T>& out, Area area) {
    if (out.size() <= kOpaqueRectsKept) return;
    std::partial_sort(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(kOpaqueRectsKept), out.end(),
                      [&](const T& a, const T& b) { return area(a) > area(b); });
    out.resize(kOpaqueRectsKept);
}

long rectArea(const sf::IntRect& r) { return static_cast<long>(r.width) * r.height; }
}  // namespace

std::vector<sf::IntRect> opaqueRects(const sf::Image& image) {
    std::vector<sf::IntRect> out;
    // Opaque pixels of any colours make one run.
    findRects(
        image, [](const sf::Uint8* p, const sf::Uint8*) { return p[3] == 255; },
        [](const sf::Uint8*) { return sf::Color::Black; }, [&](const sf::IntRect& r, sf::Color) { out.push_back(r); });
    keepLargest(out, rectArea);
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

namespace {
// Pixel runs of one colour on each row, grown downwards while the row below
// holds the same run: every pixel ends in exactly one rectangle.
template <typename Close>
void runRects(const sf::Image& image, Close close) {
    const int w = static_cast<int>(image.getSize().x), h = static_cast<int>(image.getSize().y);
    const sf::Uint8* px = image.getPixelsPtr();
    if (!px || w <= 0 || h <= 0) return;
    std::vector<Open> open, next;
    for (int y = 0; y < h; ++y) {
        next.clear();
        const sf::Uint8* row = px + static_cast<std::size_t>(y) * static_cast<std::size_t>(w) * 4;
        std::size_t o = 0;
        for (int x = 0; x < w;) {
            const sf::Uint8* first = row + x * 4;
            const int x0 = x;
            while (x < w && std::memcmp(row + x * 4, first, 4) == 0) ++x;
            const sf::Color c(first[0], first[1], first[2], first[3]);
            while (o < open.size() && open[o].x0 < x0) close(open[o++], y);
            if (o < open.size() && open[o].x0 == x0 && open[o].x1 == x && open[o].color == c)
                next.push_back(open[o++]);
            else
                next.push_back({x0, x, y, c});
        }
        while (o < open.size()) close(open[o++], y);
        open.swap(next);
    }
    for (const Open& r : open) close(r, h);
}

// Whether a one-colour rectangle is worth a quad of its own: a quad costs the
// renderer setup, a texel several times a plain pixel; long thin lines (zone
// outlines, gaps) pay, the specks inside text do not.
bool worthPlain(int w, int h) { return std::max(w, h) >= kOpaqueRectMinSide; }

// The rows' leftovers between the plain rectangles, grown downwards while
// the row below leaves the same run.
void texturedLeft(int w, int h, const std::vector<KivaUiImagePart>& plain, std::vector<KivaUiImagePart>& out) {
    std::vector<std::vector<std::pair<int, int>>> rows(static_cast<std::size_t>(h));
    for (const KivaUiImagePart& p : plain)
        for (int y = p.rect.top; y < p.rect.top + p.rect.height; ++y)
            rows[static_cast<std::size_t>(y)].emplace_back(p.rect.left, p.rect.left + p.rect.width);
    std::vector<Open> open, next;
    const auto close = [&](const Open& r, int yEnd) {
        out.push_back({sf::IntRect(r.x0, r.y0, r.x1 - r.x0, yEnd - r.y0), sf::Color::Transparent, false});
    };
    std::vector<std::pair<int, int>> gaps;
    for (int y = 0; y < h; ++y) {
        auto& taken = rows[static_cast<std::size_t>(y)];
        std::sort(taken.begin(), taken.end());
        gaps.clear();
        int x = 0;
        for (const auto& [a, b] : taken) {
            if (a > x) gaps.emplace_back(x, a);
            x = std::max(x, b);
        }
        if (x < w) gaps.emplace_back(x, w);
        next.clear();
        std::size_t o = 0;
        for (const auto& [x0, x1] : gaps) {
            while (o < open.size() && open[o].x0 < x0) close(open[o++], y);
            if (o < open.size() && open[o].x0 == x0 && open[o].x1 == x1)
                next.push_back(open[o++]);
            else
                next.push_back({x0, x1, y, sf::Color::Transparent});
        }
        while (o < open.size()) close(open[o++], y);
        open.swap(next);
    }
    for (const Open& r : open) close(r, h);
}
}  // namespace

std::vector<KivaUiImagePart> imageParts(const sf::Image& image) {
    const int w = static_cast<int>(image.getSize().x), h = static_cast<int>(image.getSize().y);
    std::vector<KivaUiImagePart> plain;
    runRects(image, [&](const Open& r, int yEnd) {
        if (worthPlain(r.x1 - r.x0, yEnd - r.y0))
            plain.push_back({sf::IntRect(r.x0, r.y0, r.x1 - r.x0, yEnd - r.y0), r.color, true});
    });
    std::vector<KivaUiImagePart> parts;
    if (w <= 0 || h <= 0) return parts;
    texturedLeft(w, h, plain, parts);
    if (plain.size() + parts.size() > kImagePartsMax) {
        std::erase_if(
            plain, [](const KivaUiImagePart& p) { return std::min(p.rect.width, p.rect.height) < kOpaqueRectMinSide; });
        keepLargest(plain, [](const KivaUiImagePart& p) { return rectArea(p.rect); });
        parts.clear();
        texturedLeft(w, h, plain, parts);
    }
    parts.insert(parts.end(), plain.begin(), plain.end());
    return parts;
}

#include "ui/runtime/surfaces/surface_cover.hpp"

#include <algorithm>
#include <cstring>

namespace {
struct Open {
    int x0 = 0, x1 = 0, y0 = 0;
    sf::Color color;
};

// Grows each row's runs downwards while the row below holds a run with the
// same ends and key; `close` takes each rectangle when it ends.
template <typename Close>
class RowRects {
public:
    explicit RowRects(Close close) : close_(close) {}
    void beginRow(int y) {
        y_ = y;
        o_ = 0;
        next_.clear();
    }
    // Runs come left to right.
    void add(int x0, int x1, sf::Color key) {
        while (o_ < open_.size() && open_[o_].x0 < x0) close_(open_[o_++], y_);
        if (o_ < open_.size() && open_[o_].x0 == x0 && open_[o_].x1 == x1 && open_[o_].color == key)
            next_.push_back(open_[o_++]);
        else
            next_.push_back({x0, x1, y_, key});
    }
    void endRow() {
        while (o_ < open_.size()) close_(open_[o_++], y_);
        open_.swap(next_);
    }
    void finish(int h) {
        for (const Open& r : open_) close_(r, h);
        open_.clear();
    }

private:
    Close close_;
    std::vector<Open> open_, next_;
    std::size_t o_ = 0;
    int y_ = 0;
};

// Runs of pixels alike under `same` on each row (`same` compares a pixel
// with the run's first), at least `minRun` long, grown downwards while the
// row below holds a run with the same ends and the same `key` of its first
// pixel; `close` takes each rectangle (an Open and its end row).
template <typename Same, typename Key, typename Close>
void scanRuns(const sf::Image& image, int minRun, Same same, Key key, Close close) {
    const int w = static_cast<int>(image.getSize().x), h = static_cast<int>(image.getSize().y);
    const sf::Uint8* px = image.getPixelsPtr();
    if (!px || w <= 0 || h <= 0) return;
    RowRects<Close> rects(close);
    for (int y = 0; y < h; ++y) {
        rects.beginRow(y);
        const sf::Uint8* row = px + static_cast<std::size_t>(y) * static_cast<std::size_t>(w) * 4;
        for (int x = 0; x < w;) {
            const sf::Uint8* first = row + x * 4;
            const int x0 = x;
            while (x < w && same(row + x * 4, first)) ++x;
            if (x == x0) {
                ++x;
                continue;
            }
            if (x - x0 >= minRun) rects.add(x0, x, key(first));
        }
        rects.endRow();
    }
    rects.finish(h);
}

// Rectangles of runs alike under `same`, at least the least side on both
// sides; `keep` takes each with its key.
template <typename Same, typename Key, typename Keep>
void findRects(const sf::Image& image, Same same, Key key, Keep keep) {
    scanRuns(image, kOpaqueRectMinSide, same, key, [&](const Open& r, int yEnd) {
        if (r.x1 - r.x0 >= kOpaqueRectMinSide && yEnd - r.y0 >= kOpaqueRectMinSide)
            keep(sf::IntRect(r.x0, r.y0, r.x1 - r.x0, yEnd - r.y0), r.color);
    });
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
    const auto close = [&](const Open& r, int yEnd) {
        out.push_back({sf::IntRect(r.x0, r.y0, r.x1 - r.x0, yEnd - r.y0), sf::Color::Transparent, false});
    };
    RowRects<decltype(close)> rects(close);
    for (int y = 0; y < h; ++y) {
        auto& taken = rows[static_cast<std::size_t>(y)];
        std::sort(taken.begin(), taken.end());
        rects.beginRow(y);
        int x = 0;
        for (const auto& [a, b] : taken) {
            if (a > x) rects.add(x, a, sf::Color::Transparent);
            x = std::max(x, b);
        }
        if (x < w) rects.add(x, w, sf::Color::Transparent);
        rects.endRow();
    }
    rects.finish(h);
}
}  // namespace

std::vector<KivaUiImagePart> imageParts(const sf::Image& image) {
    const int w = static_cast<int>(image.getSize().x), h = static_cast<int>(image.getSize().y);
    std::vector<KivaUiImagePart> plain;
    const auto exact = [](const sf::Uint8* p, const sf::Uint8* first) { return std::memcmp(p, first, 4) == 0; };
    const auto colour = [](const sf::Uint8* p) { return sf::Color(p[0], p[1], p[2], p[3]); };
    scanRuns(image, 1, exact, colour, [&](const Open& r, int yEnd) {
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
    // An image with only a few leftover pixels (a bar's rounded end, a lone
    // speck; not text) has them as plain runs of their pixels while the parts
    // stay within the limit, so that the plain parts of overlapping images
    // merge without a texel read between them.
    long texturedArea = 0;
    for (const KivaUiImagePart& t : parts) texturedArea += rectArea(t.rect);
    if (texturedArea > kSmallTexturedArea) {
        parts.insert(parts.end(), plain.begin(), plain.end());
        return parts;
    }
    const sf::Uint8* pixels = image.getPixelsPtr();
    std::size_t total = plain.size() + parts.size();
    std::vector<KivaUiImagePart> textured, runs;
    for (const KivaUiImagePart& t : parts) {
        runs.clear();
        {
            for (int y = t.rect.top; y < t.rect.top + t.rect.height; ++y)
                for (int x = t.rect.left; x < t.rect.left + t.rect.width;) {
                    const sf::Uint8* first = pixels + (static_cast<std::size_t>(y) * w + x) * 4;
                    const int x0 = x;
                    while (x < t.rect.left + t.rect.width &&
                           std::memcmp(pixels + (static_cast<std::size_t>(y) * w + x) * 4, first, 4) == 0)
                        ++x;
                    runs.push_back({sf::IntRect(x0, y, x - x0, 1), colour(first), true});
                }
        }
        if (runs.empty() || total - 1 + runs.size() > kImagePartsMax) {
            textured.push_back(t);
            continue;
        }
        total += runs.size() - 1;
        plain.insert(plain.end(), runs.begin(), runs.end());
    }
    textured.insert(textured.end(), plain.begin(), plain.end());
    return textured;
}

/*
 * Sweeps a stack of one-colour rectangles from top to bottom and turns it into quads that do not
 * overlap. The parts' top and bottom edges cut the area into bands; inside a band a sweep from
 * left to right tracks which parts cover the current span and folds their colours, bottom to top,
 * into one. Spans that come back in the next band with the same ends and colour grow into one
 * taller quad. A part's index in the input is its place in the stack. Quads are appended by alpha
 * to one of two arrays, which are not cleared here.
 */
#include "ui/runtime/surfaces/surface_merge.hpp"

#include <algorithm>
#include <cstddef>

namespace {
// x * y / 255, rounded to nearest: how the renderer scales a channel.
int scale255(int x, int y) {
    // Rounds without a division: 100 * 100 gives t = 10128, then (10128 + 39) >> 8 = 39, and 10000
    // / 255 is 39.2.
    const int t = x * y + 0x80;
    return (t + (t >> 8)) >> 8;
}

// Premultiplied channels cannot add up to more than 255; the cap stops a channel larger than its
// alpha from wrapping round in the cast.
sf::Uint8 channel(int over, int under, int keep) {
    return static_cast<sf::Uint8>(std::min(255, over + scale255(under, keep)));
}

void appendQuad(sf::VertexArray& quads, int x0, int y0, int x1, int y1, sf::Color color) {
    const float l = static_cast<float>(x0), t = static_cast<float>(y0);
    const float r = static_cast<float>(x1), b = static_cast<float>(y1);
    quads.append(sf::Vertex({l, t}, color));
    quads.append(sf::Vertex({r, t}, color));
    quads.append(sf::Vertex({r, b}, color));
    quads.append(sf::Vertex({l, b}, color));
}

// A rectangle of one colour still growing downwards band by band.
struct Growing {
    int x0 = 0, x1 = 0, top = 0;
    sf::Color color;
};

struct Edge {
    int x = 0;
    std::size_t part = 0;
    bool opens = false;
};
}  // namespace

// A red of 50 at alpha 128 over an opaque red of 200 keeps 127 / 255 of the lower one: 50 + 100 =
// 150, and the alpha comes to 128 + 127 = 255.
sf::Color composePlain(sf::Color under, sf::Color over) {
    if (over.a == 255) return over;
    const int keep = 255 - over.a;
    return sf::Color(channel(over.r, under.r, keep), channel(over.g, under.g, keep), channel(over.b, under.b, keep),
                     channel(over.a, under.a, keep));
}

void mergePlainParts(const std::vector<KivaUiPlainPart>& parts, sf::VertexArray& translucent, sf::VertexArray& opaque) {
    std::vector<int> ys;
    std::vector<std::size_t> byTop;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const sf::IntRect& r = parts[i].rect;
        // Empty and fully clear parts would add band edges and split quads without changing a
        // pixel.
        if (r.width <= 0 || r.height <= 0 || parts[i].color.a == 0) continue;
        ys.push_back(r.top);
        ys.push_back(r.top + r.height);
        byTop.push_back(i);
    }
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    std::stable_sort(byTop.begin(), byTop.end(),
                     [&](std::size_t a, std::size_t b) { return parts[a].rect.top < parts[b].rect.top; });
    const auto emit = [&](const Growing& g, int bottom) {
        appendQuad(g.color.a == 255 ? opaque : translucent, g.x0, g.top, g.x1, bottom, g.color);
    };
    std::vector<std::size_t> active;
    std::vector<Edge> edges;
    std::vector<std::size_t> cover;  // parts over the current span, bottom to top
    std::vector<Growing> growing, next, spans;
    std::size_t added = 0;
    for (std::size_t band = 0; band + 1 < ys.size(); ++band) {
        const int y0 = ys[band];
        while (added < byTop.size() && parts[byTop[added]].rect.top <= y0) active.push_back(byTop[added++]);
        // With finished parts gone, those left in `active` span the band's whole height, as no
        // part starts or ends between two neighbouring edges.
        active.erase(std::remove_if(active.begin(), active.end(),
                                    [&](std::size_t i) { return parts[i].rect.top + parts[i].rect.height <= y0; }),
                     active.end());
        // The band's spans of one composite colour, left to right.
        edges.clear();
        for (std::size_t i : active) {
            edges.push_back({parts[i].rect.left, i, true});
            edges.push_back({parts[i].rect.left + parts[i].rect.width, i, false});
        }
        // Edges at one x need no order among themselves, since the loop below takes them all
        // before it measures a span.
        std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.x < b.x; });
        spans.clear();
        cover.clear();
        for (std::size_t e = 0; e < edges.size();) {
            const int x = edges[e].x;
            for (; e < edges.size() && edges[e].x == x; ++e) {
                if (edges[e].opens)
                    cover.insert(std::upper_bound(cover.begin(), cover.end(), edges[e].part), edges[e].part);
                else
                    cover.erase(std::find(cover.begin(), cover.end(), edges[e].part));
            }
            // A gap between parts gives no span, so the ground there stays untouched.
            if (cover.empty() || e == edges.size()) continue;
            sf::Color c(0, 0, 0, 0);
            for (std::size_t i : cover) c = composePlain(c, parts[i].color);
            const int end = edges[e].x;
            // Neighbouring spans of equal colour join, so a part's edge that makes no visible
            // difference does not split the quad.
            if (!spans.empty() && spans.back().x1 == x && spans.back().color == c)
                spans.back().x1 = end;
            else
                spans.push_back({x, end, y0, c});
        }
        // Spans equal to a rectangle that reached this band keep growing it.
        next.clear();
        std::size_t g = 0;
        for (const Growing& s : spans) {
            while (g < growing.size() && growing[g].x0 < s.x0) emit(growing[g++], y0);
            // Both lists run left to right without overlaps, so one pass pairs them. A rectangle
            // with the same start but another end or colour is closed by a later step, at y0,
            // where its successor begins.
            if (g < growing.size() && growing[g].x0 == s.x0 && growing[g].x1 == s.x1 && growing[g].color == s.color) {
                next.push_back(growing[g++]);
            } else {
                next.push_back(s);
            }
        }
        for (; g < growing.size(); ++g) emit(growing[g], y0);
        growing.swap(next);
    }
    // What still grows after the last band ends at the lowest edge; without parts there is no such
    // edge to read.
    if (!ys.empty())
        for (const Growing& g : growing) emit(g, ys.back());
}

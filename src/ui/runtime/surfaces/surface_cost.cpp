/*
 * Estimates in pixels what drawing a window straight to the screen costs, and compares it with
 * blitting a finished image of it. The direct estimate adds up overlapping layers, so a pixel
 * covered twice counts twice, plus a charge for draw calls. The memo overload keeps the yes or no
 * answer until its key changes, so zone rectangles are not laid out on each query.
 */
#include "ui/runtime/surfaces/surface_cost.hpp"

#include "ui/model/zone_geometry.hpp"
#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/open_surface.hpp"
#include "ui/runtime/window_stack.hpp"

#include <algorithm>
#include <cmath>

namespace {
double overlapArea(const sf::FloatRect& a, const sf::FloatRect& b) {
    const float w = std::min(a.left + a.width, b.left + b.width) - std::max(a.left, b.left);
    const float h = std::min(a.top + a.height, b.top + b.height) - std::max(a.top, b.top);
    // Both extents are tested because two negative ones, say -10 and -5, would multiply to an
    // overlap of 50.
    return w > 0.f && h > 0.f ? static_cast<double>(w) * static_cast<double>(h) : 0.0;
}
}  // namespace

double directDrawPixels(const KivaUiGameDrawContext& ctx, const KivaUiOpenSurface& surface) {
    if (!surface.window) return 0.0;
    const KivaUiWindowDefinition& w = *surface.window;
    const sf::FloatRect& r = surface.rect;
    const double area = static_cast<double>(std::max(r.width, 0.f)) * static_cast<double>(std::max(r.height, 0.f));
    double pixels = 0.0;
    if (w.type != KivaUiWindowType::game_area && w.bg_color.set && w.opacity != 0) pixels += area;
    if (!w.graphic.empty()) pixels += area;
    const std::vector<sf::FloatRect> rects = computeWindowZoneRects(drawContextContentSizes(ctx), r, w);
    // Zones are clipped to the window: one spanning 150 to 250 in a window 200 wide counts 50
    // across. Archived zones keep their index but cost nothing.
    for (std::size_t i = 0; i < w.zones.size() && i < rects.size(); ++i)
        if (!w.zones[i].archived) pixels += overlapArea(rects[i], r) + kDrawCallsPerZone * kDrawCallPixels;
    return pixels;
}

bool surfaceCheaperAsImage(const KivaUiGameDrawContext& ctx, const KivaUiOpenSurface& surface) {
    const double blit = static_cast<double>(std::max(surface.rect.width, 0.f)) *
                        static_cast<double>(std::max(surface.rect.height, 0.f));
    // The blit is itself one draw call, so a tie in pixels alone is not enough.
    return directDrawPixels(ctx, surface) >= blit + kDrawCallPixels;
}

bool surfaceCheaperAsImage(KivaUiSurfaceCostMemo& memo, const KivaUiGameDrawContext& ctx,
                           const KivaUiOpenSurface& surface, std::uint64_t revision) {
    std::uint64_t key = revision * 1000003u;
    // Sizes are rounded, so changes below a pixel can keep the answer; position is left out.
    key = key * 31u + static_cast<std::uint64_t>(std::lround(surface.rect.width));
    key = key * 31u + static_cast<std::uint64_t>(std::lround(surface.rect.height));
    key = key * 31u + reinterpret_cast<std::uintptr_t>(surface.window);
    key = key * 31u + (surface.window ? surface.window->zones.size() : 0u);
    if (!memo.known || memo.key != key) {
        memo.asImage = surfaceCheaperAsImage(ctx, surface);
        memo.key = key;
        memo.known = true;
    }
    return memo.asImage;
}

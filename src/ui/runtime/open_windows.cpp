/*
 * Draws the open windows of one layer from bottom to top, each with its frame, graphic and zones.
 * drawOpenSurfaces gathers and sorts the open instances, prunes the image cache, prepares the
 * images of the wanted layer and then puts them on the screen. drawWindowContent paints a single
 * window and leaves its zones to drawWindowZones. They share one draw context, so the pointer
 * position and key prefix changed on the way are put back afterwards.
 */
#include "ui/runtime/open_windows.hpp"

#include <algorithm>
#include <unordered_set>

#include "base/settings.hpp"
#include "ui/model/zone_geometry.hpp"
#include "ui/model/zone_presets.hpp"
#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/open_surface.hpp"
#include "ui/runtime/surfaces/surface_cache.hpp"
#include "ui/runtime/window_stack.hpp"
#include "ui/runtime/zone_draw_basics.hpp"
#include "ui/runtime/zone_renderer.hpp"
#include "widgets/graphic_draw.hpp"

namespace {
// Layers 1 to 3 do not overlap: a modal window belongs to layer 3 even when it is an interface
// default.
bool inLayer(const KivaUiWindowDefinition& w, int layer) {
    switch (layer) {
        case 1:
            return w.interface_default && !w.modal;
        case 2:
            return !w.interface_default && !w.modal;
        case 3:
            return w.modal;
        default:
            return true;
    }
}
}  // namespace

void drawOpenSurfaces(KivaUiGameDrawContext& ctx, int layer, const KivaUiSurfaceOverlay& overlay) {
    if (!ctx.runtime || !ctx.window) return;
    KivaUiRuntime& rt = *ctx.runtime;
    refreshHoverForOpenSurfaces(rt, ctx);
    std::vector<KivaUiOpenSurface> surfaces;
    collectOpenSurfaces(rt, surfaces);
    sortOpenSurfaces(surfaces);
    // Keys are gathered from the surfaces of all layers, not just the one being drawn. Otherwise
    // the pass for layer 1 would prune the images of layers 2 and 3.
    std::unordered_set<std::string> live;
    for (const auto& s : surfaces)
        if (s.window) live.insert(surfaceKey(rt, s));
    pruneSurfaceCache(rt.surfaceCache, live);
    // Every image is brought up to date before any is drawn, so that each
    // blit knows which of the images above it hide parts of it.
    std::vector<KivaUiSurfaceDraw> draws;
    for (const auto& s : surfaces)
        if (s.window && inLayer(*s.window, layer)) draws.push_back(prepareSurfaceDraw(rt.surfaceCache, ctx, s, rt));
    // The host is looked for among this layer's draws, and copies of the window do not count. With
    // no overlay function, or with the host in another layer, nothing matches and the overlay is
    // not drawn in this call.
    const auto host = std::find_if(draws.begin(), draws.end(), [&overlay](const KivaUiSurfaceDraw& d) {
        return overlay.draw && d.surface->copyIndex < 0 && d.surface->windowIndex == overlay.windowIndex;
    });
    if (host == draws.end()) {
        drawPreparedSurfaces(draws, ctx);
        return;
    }
    // The windows above the host cover what is drawn over it.
    drawPreparedSurfaces({draws.begin(), host + 1}, ctx);
    overlay.draw();
    drawPreparedSurfaces({host + 1, draws.end()}, ctx);
}

void drawWindowContent(KivaUiGameDrawContext& ctx, const KivaUiOpenSurface& surface) {
    if (!surface.window || !ctx.runtime) return;
    sf::RenderTarget* target = drawContextTarget(ctx);
    if (!target) return;
    const bool shiftPointer = ctx.drawingIntoCache && ctx.pointerKnown;
    const float savedX = ctx.pointerX, savedY = ctx.pointerY;
    // A cached image has its origin at the window's top left corner, so the pointer is moved into
    // the same space: x 350 over a window at x 300 becomes 50.
    if (shiftPointer) {
        ctx.pointerX -= surface.rect.left;
        ctx.pointerY -= surface.rect.top;
    }
    const sf::FloatRect frame =
        ctx.drawingIntoCache ? sf::FloatRect(0.f, 0.f, surface.rect.width, surface.rect.height) : surface.rect;
    drawWindowFrame(*ctx.runtime, *target, ctx.drawText, surface, ctx.drawingIntoCache);
    const KivaUiWindowDefinition& w = *surface.window;
    if (ctx.textureStore && areUiGraphicsEnabled() && !w.graphic.empty()) {
        // Laid out as the hit test reads it: scaled from the design size when
        // the window asks for that, offsets measured against the design size.
        std::optional<sf::Vector2f> reference;
        if (w.width > 0.f && w.height > 0.f) reference = sf::Vector2f(w.width, w.height);
        drawGraphic(*target, w.graphic, frame, ctx.textureStore, frame, 0.f,
                    static_cast<std::uint8_t>(std::clamp(windowGraphicOpacity(w, 255), 0, 255)),
                    windowGraphicDesignSize(w), reference);
    }
    drawWindowZones(ctx, surface);
    if (shiftPointer) {
        ctx.pointerX = savedX;
        ctx.pointerY = savedY;
    }
}

void drawWindowZones(KivaUiGameDrawContext& ctx, const KivaUiOpenSurface& surface) {
    if (!surface.window || !ctx.runtime) return;
    const KivaUiWindowDefinition& w = *surface.window;
    const KivaUiZoneConditionContext conditions = drawConditionContext(ctx, w, surface.item);
    // Rects are matched to zones by index, so skipped zones still count. They are computed in
    // screen coordinates and shifted below when the target is a cached image.
    const std::vector<sf::FloatRect> rects = computeWindowZoneRects(ctx.runtime->contentSizes, surface.rect, w);
    for (std::size_t i = 0; i < w.zones.size(); ++i) {
        const KivaUiZoneDefinition& zone = w.zones[i];
        if (zone.archived || !isZoneVisible(zone, conditions)) continue;
        const std::string savedPrefix = ctx.surfacePrefix;
        ctx.surfacePrefix = surfaceZoneKey(*ctx.runtime, surface, "");
        const std::string zoneKey = surfaceZoneKey(*ctx.runtime, surface, zone.system_name);
        sf::FloatRect r =
            i < rects.size() ? rects[i] : computeZoneRect(ctx.runtime->contentSizes, surface.rect, zone, &w);
        if (ctx.drawingIntoCache) {
            r.left -= surface.rect.left;
            r.top -= surface.rect.top;
        }
        drawZone(ctx, w, zone, r, surface.item, zoneKey);
        ctx.surfacePrefix = savedPrefix;
    }
}

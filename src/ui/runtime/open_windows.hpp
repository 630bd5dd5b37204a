#pragma once
// The open windows of the running interface, one layer at a time from the
// bottom, each through the surface render cache.

#include <functional>

struct KivaUiGameDrawContext;
struct KivaUiOpenSurface;

// Something drawn over one open window (its index in the runtime), under the
// windows above it.
struct KivaUiSurfaceOverlay {
    int windowIndex = -1;
    std::function<void()> draw;
};

// Layer 1 interface-default windows, 2 normal windows, 3 modal windows; any
// other value draws every open window.
void drawOpenSurfaces(KivaUiGameDrawContext& ctx, int layer, const KivaUiSurfaceOverlay& overlay = {});
void drawWindowContent(KivaUiGameDrawContext& ctx, const KivaUiOpenSurface& surface);
void drawWindowZones(KivaUiGameDrawContext& ctx, const KivaUiOpenSurface& surface);

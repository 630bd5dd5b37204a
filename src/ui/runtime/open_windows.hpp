#pragma once
// The open windows of the running interface, one layer at a time from the
// bottom, each through the surface render cache.

struct KivaUiGameDrawContext;
struct KivaUiOpenSurface;

// Layer 1 interface-default windows, 2 normal windows, 3 modal windows; any
// other value draws every open window.
void drawOpenSurfaces(KivaUiGameDrawContext& ctx, int layer);
void drawWindowContent(KivaUiGameDrawContext& ctx, const KivaUiOpenSurface& surface);
void drawWindowZones(KivaUiGameDrawContext& ctx, const KivaUiOpenSurface& surface);

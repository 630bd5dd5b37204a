#pragma once
// Whether a window is cheaper kept as an image than drawn straight: the
// image is blitted whole, with blending, every frame, so a large window that
// is mostly empty (the game area with a few zones) costs more as an image
// than its few zones drawn each frame.

#include <cstdint>

#include <SFML/Graphics/Rect.hpp>

struct KivaUiGameDrawContext;
struct KivaUiOpenSurface;

// What one draw call costs beside the pixels it fills, in pixels filled
// (the software renderer's set-up for a call against its blending rate),
// and the calls a zone makes (fill, outline, text).
constexpr double kDrawCallPixels = 16384.0;
constexpr double kDrawCallsPerZone = 3.0;

// Pixels filled when the window is drawn straight: its fill and picture,
// each zone's rectangle inside it plus its draw calls' worth.
double directDrawPixels(const KivaUiGameDrawContext& ctx, const KivaUiOpenSurface& surface);
// True when blitting the window's image fills fewer pixels than drawing it.
bool surfaceCheaperAsImage(const KivaUiGameDrawContext& ctx, const KivaUiOpenSurface& surface);

// The decision kept while the window's size, zones and revision stay.
struct KivaUiSurfaceCostMemo {
    std::uint64_t key = 0;
    bool known = false;
    bool asImage = true;
};
bool surfaceCheaperAsImage(KivaUiSurfaceCostMemo& memo, const KivaUiGameDrawContext& ctx,
                           const KivaUiOpenSurface& surface, std::uint64_t revision);

/*
 * Resizes open windows and window copies to enclose their fit-content zones, then publishes the
 * measured sizes in one batch. fitContentWindows walks both lists and passes one shared vector
 * through fitWindow, which appends a size per measured zone. The published entries hold pointers
 * to the zones, so they rely on the window definitions staying in place.
 */
#include "ui/runtime/hud_fit.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "ui/runtime/runtime.hpp"
#include "ui/runtime/runtime_util.hpp"

namespace {
// Measures the window's fit-content HUD zones; false when it has none.
bool fitWindow(const KivaUiRuntime& rt, const KivaUiWindowDefinition& def, sf::FloatRect& rect,
               std::vector<KivaUiHudContentSize>& sizes) {
    float right = 0.f, bottom = 0.f;
    bool any = false;
    for (const auto& z : def.zones) {
        if (z.archived || !z.fit_content) continue;
        const KivaUiZoneKindSizeFn& measure = zoneKindRow(rt.zoneKinds, z.kind).contentSize;
        if (!measure) continue;
        const sf::Vector2f size = measure(rt, z);
        sizes.push_back(KivaUiHudContentSize{&z, size.x, size.y});
        right = std::max(right, z.x + size.x);
        bottom = std::max(bottom, z.y + size.y);
        any = true;
    }
    // Only width and height change, taken from the farthest zone edges: zones ending at 60 and 85
    // give 85. With nothing measured the rect stays as it was.
    if (any) {
        rect.width = right;
        rect.height = bottom;
    }
    return any;
}
}  // namespace

void fitContentWindows(KivaUiRuntime& rt) {
    std::vector<KivaUiHudContentSize> sizes;
    for (auto& w : rt.windows)
        if (w.open && w.definition && !w.editorShown) fitWindow(rt, *w.definition, w.rect, sizes);
    for (auto& c : rt.windowCopies) {
        if (c.windowIndex < 0 || c.windowIndex >= static_cast<int>(rt.windows.size()) || c.editorShown) continue;
        const auto* def = rt.windows[static_cast<std::size_t>(c.windowIndex)].definition;
        if (def) fitWindow(rt, *def, c.rect, sizes);
    }
    publishHudContentSizes(rt.contentSizes, std::move(sizes));
}

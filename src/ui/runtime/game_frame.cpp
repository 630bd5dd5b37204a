/*
 * Draws the in-game interface for one frame by calling the window passes, the game's own drawers,
 * the popups and the tooltips in turn. Each call paints over the earlier ones, so the order of
 * statements in drawGameInterface is the stacking order. The pointer is hit-tested once at the
 * start and the answer is left in the draw context that the window passes receive. A missing input
 * skips the layer that needs it; only a missing draw context stops the whole frame.
 */
#include "ui/runtime/game_frame.hpp"

#include <string>

#include "base/localisation.hpp"
#include "base/logical_screen.hpp"
#include "base/settings.hpp"
#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/hud_fit.hpp"
#include "ui/runtime/open_surface.hpp"
#include "ui/runtime/open_windows.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/zone_text.hpp"
#include "ui/runtime/zone_text_edit.hpp"

namespace {
// The hint of the zone under the pointer; a feature's own tooltip keeps the
// hover while featureHover is set.
void zoneTooltips(KivaUiGameFrameInputs& in, const KivaUiGameDrawContext& ctx, bool featureHover) {
    // Suppression leaves the tracker untouched even when the interface is busy; a busy interface
    // on its own clears it, so no hover outlives the change.
    const bool suppressed = in.tooltipSuppressed();
    if (ctx.interfaceBusy && !suppressed) clearTooltipHover(*in.tooltipTracker);
    if (ctx.interfaceBusy || suppressed || !in.window) return;
    const sf::Vector2i lp = logicalMousePosition(*in.window);
    const sf::Vector2f p(static_cast<float>(lp.x), static_cast<float>(lp.y));
    const KivaUiPointerEnv env = in.pointerEnvProvider();
    const KivaUiHitTarget hit = hitTestPointerAt(*in.runtime, p.x, p.y, env);
    // A table's own tooltip goes before the zone's hint. With no rectangle or an empty tip the
    // code falls through to the ordinary hint.
    if (hit.window && hit.zone && hit.zone->kind == KivaUiZoneKind::table_content && in.drawers.tableMatchTooltip) {
        if (auto r = findZoneRect(*in.runtime, hit.window->system_name, hit.zone->system_name)) {
            std::string hoverKey;
            const std::string tip = in.drawers.tableMatchTooltip(*hit.window, *hit.zone, *r, p, hoverKey);
            if (!tip.empty()) {
                // The hover is registered before asking whether the tooltip is due, and by the key
                // the drawer filled in, not by the text shown.
                hoverTooltipText(*in.tooltipTracker, hoverKey);
                if (isTooltipDue(*in.tooltipTracker, 300)) {
                    KivaHintStyle style;
                    style.text = tip;
                    style.font = in.defaultFont;
                    drawTooltip(*in.window, in.overlayTextDrawer, p.x, p.y, style);
                }
                // Return even while the delay still runs, or the hint below would replace this
                // hover in the tracker.
                return;
            }
        }
    }
    const KivaUiZoneDefinition* zone = hintZoneAtPointer(*in.runtime, p.x, p.y, env);
    if (!zone) {
        if (!featureHover) clearTooltipHover(*in.tooltipTracker);
        return;
    }
    // The ru and en fields are tried first and localizedText gets the whole record only if they
    // give nothing. A text that is still empty ends the hover instead of drawing an empty box.
    std::string text = pickLanguageText(zone->hint.text.ru, zone->hint.text.en);
    if (text.empty()) text = localizedText(zone->hint.text);
    if (text.empty()) {
        clearTooltipHover(*in.tooltipTracker);
        return;
    }
    hoverTooltipText(*in.tooltipTracker, "zone:" + zone->system_name);
    const sf::Font* font =
        in.fonts && !zone->hint.font_id.empty() ? fontByNameStr(*in.fonts, zone->hint.font_id) : in.defaultFont;
    const KivaHintStyle style = tooltipStyleFromHint(text, zone->hint, font ? font : in.defaultFont);
    if (isTooltipDue(*in.tooltipTracker, style.delayMs)) drawTooltip(*in.window, in.overlayTextDrawer, p.x, p.y, style);
}
// The zone text edit, or the red box of the value it refused.
void drawZoneEdit(const KivaUiGameFrameInputs& in, KivaUiZoneTextEdit& edit) {
    // The edit knows its zone only by names, so the rectangle, font and colour are looked up
    // afresh at each draw. If the zone is not in the window's own list, the default font and the
    // field's present colour stay.
    const auto r = findZoneRect(*in.runtime, edit.windowName, edit.zoneName);
    if (!r) return;
    const sf::Font* font = in.defaultFont;
    if (in.fonts)
        if (const KivaUiWindowDefinition* w = findWindowDefinition(*in.runtime, edit.windowName))
            for (const auto& z : w->zones)
                if (z.system_name == edit.zoneName) {
                    if (const sf::Font* f = fontByNameStr(*in.fonts, zoneFontId(z))) font = f;
                    edit.field.textColor = zoneTextColor(z);
                    break;
                }
    drawZoneTextEdit(edit, *in.window, in.overlayTextDrawer, *r, font);
}

// The edit goes with the window it edits: a window opened over that one covers it.
KivaUiSurfaceOverlay zoneEditOverlay(const KivaUiGameFrameInputs& in) {
    KivaUiSurfaceOverlay overlay;
    KivaUiZoneTextEdit* edit = in.zoneTextEdit;
    // An overlay returned without a draw function means there is nothing to add. A refused value
    // keeps the overlay alive through edit->error after the edit stops being active.
    if (!in.runtime || !in.window || !edit || !(edit->active || edit->error)) return overlay;
    if (!findZoneByName(*in.runtime, edit->windowName, edit->zoneName, nullptr, &overlay.windowIndex)) return overlay;
    // The lambda refers to the caller's inputs and the edit without copying them, so the overlay
    // must not be kept past the frame.
    overlay.draw = [&in, edit] { drawZoneEdit(in, *edit); };
    return overlay;
}

void drawGameLayers(const KivaUiGameFrameInputs& in, KivaUiGameLayerStage stage) {
    for (const KivaUiGameLayerDrawer& layer : in.drawers.layers)
        if (layer.stage == stage && layer.draw) layer.draw(in);
}
}  // namespace

void drawGameInterface(KivaUiGameFrameInputs& in) {
    if (!in.drawContext) return;
    KivaUiGameDrawContext& ctx = *in.drawContext;
    // Sizes are fitted first so that the hit test and the drawing below work from the same
    // rectangles.
    if (in.runtime) fitContentWindows(*in.runtime);
    // The pointer fields are saved because they are changed for this frame only; the last lines
    // put them back for the owner of the context.
    const float savedX = ctx.pointerX, savedY = ctx.pointerY;
    const bool savedKnown = ctx.pointerKnown;
    if (ctx.interfaceBusy) ctx.pointerKnown = false;
    // Cleared before the test so that a busy frame, or one with no known pointer, cannot reuse the
    // target of an earlier frame.
    ctx.hitTargetValid = false;
    if (in.runtime && ctx.pointerKnown) {
        const KivaUiPointerEnv env = in.pointerEnvProvider ? in.pointerEnvProvider() : ctx.pointerEnv;
        ctx.hitTarget = hitTestPointerAt(*in.runtime, ctx.pointerX, ctx.pointerY, env);
        ctx.hitTargetValid = true;
    }
    // One overlay goes to all three passes, since the edited window may belong to any of them.
    const KivaUiSurfaceOverlay edit = zoneEditOverlay(in);
    drawOpenSurfaces(ctx, 1, edit);
    drawGameLayers(in, KivaUiGameLayerStage::aboveDefaultWindows);
    if (in.buffPanelView && in.buffPanelState && in.buffPanelData && in.itemCatalog && in.itemGraphics &&
        in.textureStore && in.tooltipTracker && in.drawers.drawBuffPanel && in.window) {
        // A busy interface still shows the buff panel, but with a pointer far outside the screen
        // so that nothing in it counts as hovered.
        sf::Vector2f pointer(-100000.f, -100000.f);
        if (!ctx.interfaceBusy) {
            const sf::Vector2i lp = logicalMousePosition(*in.window);
            pointer = sf::Vector2f(static_cast<float>(lp.x), static_cast<float>(lp.y));
        }
        in.drawers.drawBuffPanel(in, getBuffPanelOpacity(), getBuffPanelIconOpacity(), getBuffPanelShowTimerText(),
                                 pointer);
    }
    drawOpenSurfaces(ctx, 2, edit);
    drawOpenSurfaces(ctx, 3, edit);
    // The map and magic eye records only decide whether this step runs; the drawers are handed the
    // zone, its rectangle, the timeout and, for the minimap, the player position.
    if (in.mapState && in.runtime && in.magicEyeState) {
        const float timeout = static_cast<float>(getMagicEyeTimeoutSec());
        forEachVisibleZone(*in.runtime, [&](const KivaUiWindowDefinition&, const KivaUiZoneDefinition& z,
                                            const sf::FloatRect& r, const KivaItemInstance*) {
            if (z.kind == KivaUiZoneKind::minimap && in.drawers.drawMinimapZone)
                in.drawers.drawMinimapZone(z, r, in.playerPosition, timeout);
            else if (z.kind == KivaUiZoneKind::full_map && in.drawers.drawFullMapZone)
                in.drawers.drawFullMapZone(z, r, timeout);
        });
    }
    if (in.popups && in.window) drawTransientEntries(*in.popups, *in.window, in.overlayTextDrawer);
    drawGameLayers(in, KivaUiGameLayerStage::abovePopups);
    bool featureHover = false;
    if (!ctx.interfaceBusy && in.drawers.drawFeatureTooltips && in.runtime && in.tooltipTracker && in.window) {
        const sf::Vector2i lp = logicalMousePosition(*in.window);
        featureHover =
            in.drawers.drawFeatureTooltips(in, sf::Vector2f(static_cast<float>(lp.x), static_cast<float>(lp.y)));
    }
    // zoneTooltips uses these four without checking them, so the test has to stay here; it checks
    // the window itself.
    if (in.runtime && in.tooltipTracker && in.pointerEnvProvider && in.tooltipSuppressed)
        zoneTooltips(in, ctx, featureHover);
    ctx.pointerX = savedX;
    ctx.pointerY = savedY;
    ctx.pointerKnown = savedKnown;
}

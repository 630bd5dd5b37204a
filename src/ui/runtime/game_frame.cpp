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
constexpr std::pair<const char*, const char*> kForgeFilters[] = {
    {"game.forge.filter.have_mats", "Есть материалы"},
    {"game.forge.filter.leg", "Поножи"},
    {"game.forge.filter.weapon", "Оружие"},
    {"game.forge.filter.ring", "Кольцо"},
    {"game.forge.filter.armour", "Доспех"},
    {"game.forge.filter.helm", "Шлем"},
    {"game.forge.filter.amulet", "Амулет"},
    {"game.forge.filter.gloves", "Перчатки"},
    {"game.forge.filter.shield", "Щит"},
    {"game.forge.filter.boot", "Сапоги"},
    {"game.forge.filter.other", "Другое"},
};

bool forgeOpen(const KivaUiGameFrameInputs& in) { return in.forgeState && in.forgeState[0] != 0; }

// Step 10: the forge filter tooltip. True when a recipe list lies under the pointer.
void forgeTooltip(KivaUiGameFrameInputs& in, const KivaUiGameDrawContext& ctx, sf::Vector2f p) {
    bool found = false;
    int filter = -1;
    forEachVisibleZone(*in.runtime, [&](const KivaUiWindowDefinition& w, const KivaUiZoneDefinition& z,
                                        const sf::FloatRect& r, const KivaItemInstance*) {
        if (found || w.type != KivaUiWindowType::forge || z.kind != KivaUiZoneKind::forge_recipe_list) return;
        if (!r.contains(p.x, p.y)) return;
        found = true;
        filter = forgeFilterIndexAt(r, p.x, p.y);
    });
    if (!found) return;
    if (filter < 0) {
        clearTooltipHover(*in.tooltipTracker);
        return;
    }
    hoverTooltipText(*in.tooltipTracker, "forge:" + std::to_string(filter));
    if (!isTooltipDue(*in.tooltipTracker, 300) || !in.window) return;
    KivaHintStyle style;
    style.text = tr(kForgeFilters[filter].first, kForgeFilters[filter].second);
    style.font = in.defaultFont;
    drawTooltip(*in.window, in.overlayTextDrawer, p.x, p.y, style);
    (void)ctx;
}

void zoneTooltips(KivaUiGameFrameInputs& in, const KivaUiGameDrawContext& ctx) {
    const bool suppressed = in.tooltipSuppressed();
    if (ctx.interfaceBusy && !suppressed) clearTooltipHover(*in.tooltipTracker);
    if (ctx.interfaceBusy || suppressed || !in.window) return;
    const sf::Vector2i lp = logicalMousePosition(*in.window);
    const sf::Vector2f p(static_cast<float>(lp.x), static_cast<float>(lp.y));
    const KivaUiPointerEnv env = in.pointerEnvProvider();
    const KivaUiHitTarget hit = hitTestPointerAt(*in.runtime, p.x, p.y, env);
    if (hit.window && hit.zone && hit.zone->kind == KivaUiZoneKind::table_content && in.drawers.tableMatchTooltip) {
        if (auto r = findZoneRect(*in.runtime, hit.window->system_name, hit.zone->system_name)) {
            std::string hoverKey;
            const std::string tip = in.drawers.tableMatchTooltip(*hit.window, *hit.zone, *r, p, hoverKey);
            if (!tip.empty()) {
                hoverTooltipText(*in.tooltipTracker, hoverKey);
                if (isTooltipDue(*in.tooltipTracker, 300)) {
                    KivaHintStyle style;
                    style.text = tip;
                    style.font = in.defaultFont;
                    drawTooltip(*in.window, in.overlayTextDrawer, p.x, p.y, style);
                }
                return;
            }
        }
    }
    const KivaUiZoneDefinition* zone = hintZoneAtPointer(*in.runtime, p.x, p.y, env);
    if (!zone) {
        if (!forgeOpen(in)) clearTooltipHover(*in.tooltipTracker);
        return;
    }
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
}  // namespace

int forgeFilterIndexAt(const sf::FloatRect& list, float x, float y) {
    if (!list.contains(x, y)) return -1;
    const float dy = y - list.top;
    if (dy < 24.f || dy >= 52.f) return -1;
    const float dx = x - list.left;
    if (dx < 0.f) return -1;
    const int index = static_cast<int>(dx / 24.f);
    return index < 11 ? index : -1;
}

void drawGameInterface(KivaUiGameFrameInputs& in) {
    if (!in.drawContext) return;
    KivaUiGameDrawContext& ctx = *in.drawContext;
    if (in.runtime) fitAutoActionHudWindows(*in.runtime);
    const float savedX = ctx.pointerX, savedY = ctx.pointerY;
    const bool savedKnown = ctx.pointerKnown;
    if (ctx.interfaceBusy) ctx.pointerKnown = false;
    ctx.hitTargetValid = false;
    if (in.runtime && ctx.pointerKnown) {
        const KivaUiPointerEnv env = in.pointerEnvProvider ? in.pointerEnvProvider() : ctx.pointerEnv;
        ctx.hitTarget = hitTestPointerAt(*in.runtime, ctx.pointerX, ctx.pointerY, env);
        ctx.hitTargetValid = true;
    }
    drawOpenSurfaces(ctx, 1);
    if (in.spellPanels && in.runtime && in.itemCatalog && in.itemGraphics && in.textureStore && in.fonts &&
        in.drawers.drawSpellPanels)
        in.drawers.drawSpellPanels(in);
    if (in.buffPanelView && in.buffPanelState && in.buffPanelData && in.itemCatalog && in.itemGraphics &&
        in.textureStore && in.tooltipTracker && in.drawers.drawBuffPanel && in.window) {
        sf::Vector2f pointer(-100000.f, -100000.f);
        if (!ctx.interfaceBusy) {
            const sf::Vector2i lp = logicalMousePosition(*in.window);
            pointer = sf::Vector2f(static_cast<float>(lp.x), static_cast<float>(lp.y));
        }
        in.drawers.drawBuffPanel(in, getBuffPanelOpacity(), getBuffPanelIconOpacity(), getBuffPanelShowTimerText(),
                                 pointer);
    }
    drawOpenSurfaces(ctx, 2);
    drawOpenSurfaces(ctx, 3);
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
    if (in.spellRuntime && in.spellOverlayInputs && in.drawers.drawSpellRuntimeOverlays && in.window) {
        in.spellOverlayInputs();
        in.drawers.drawSpellRuntimeOverlays(in, logicalTargetSize(*in.window));
    }
    if (!ctx.interfaceBusy && forgeOpen(in) && in.runtime && in.tooltipTracker && in.window) {
        const sf::Vector2i lp = logicalMousePosition(*in.window);
        forgeTooltip(in, ctx, sf::Vector2f(static_cast<float>(lp.x), static_cast<float>(lp.y)));
    }
    if (in.runtime && in.tooltipTracker && in.pointerEnvProvider && in.tooltipSuppressed) zoneTooltips(in, ctx);
    if (KivaUiZoneTextEdit* edit = in.zoneTextEdit; in.runtime && in.window && edit && (edit->active || edit->error)) {
        if (auto r = findZoneRect(*in.runtime, edit->windowName, edit->zoneName)) {
            const sf::Font* font = in.defaultFont;
            if (in.fonts)
                if (const KivaUiWindowDefinition* w = findWindowDefinition(*in.runtime, edit->windowName))
                    for (const auto& z : w->zones)
                        if (z.system_name == edit->zoneName) {
                            if (const sf::Font* f = fontByNameStr(*in.fonts, zoneFontId(z))) font = f;
                            edit->field.textColor = zoneTextColor(z);
                            break;
                        }
            drawZoneTextEdit(*edit, *in.window, in.overlayTextDrawer, *r, font);
        }
    }
    ctx.pointerX = savedX;
    ctx.pointerY = savedY;
    ctx.pointerKnown = savedKnown;
}

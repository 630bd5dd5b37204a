/*
 * Shows the name of the forge filter button under the pointer. fillForgeTooltip installs a drawer
 * in the frame's inputs; while the forge is open it looks for a visible recipe list zone under the
 * pointer, turns the point into a button number and draws the name once the hover has lasted. With
 * the forge closed the drawer returns false and draws nothing.
 */
#include "game/features/forge_tooltip.hpp"

#include <string>
#include <utility>

#include "base/localisation.hpp"
#include "game/features/forge_state.hpp"
#include "ui/runtime/game_frame.hpp"
#include "ui/runtime/open_surface.hpp"
#include "ui/runtime/runtime.hpp"
#include "widgets/tooltip.hpp"

namespace {
// Indexed by button number, so the order must follow the drawn buttons: 0 is the materials filter,
// 1 to 9 are the category bits, 10 is the other filter.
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

// The filter tooltip while a recipe list lies under the pointer.
void forgeTooltip(const KivaUiGameFrameInputs& in, sf::Vector2f p) {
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
}
}  // namespace

int forgeFilterIndexAt(const sf::FloatRect& list, float x, float y) {
    if (!list.contains(x, y)) return -1;
    const float dy = y - list.top;
    // The buttons are drawn from 26 to 50 below the list's top; this band takes in two more pixels
    // on either side.
    if (dy < 24.f || dy >= 52.f) return -1;
    const float dx = x - list.left;
    if (dx < 0.f) return -1;
    // With the list at 100, x = 175 gives 75 / 24 = 3, the ring button.
    const int index = static_cast<int>(dx / 24.f);
    return index < 11 ? index : -1;
}

void fillForgeTooltip(const KivaForgeState& forge, KivaUiGameFrameInputs& in) {
    // The forge is captured by reference, so it must outlive the installed drawer.
    in.drawers.drawFeatureTooltips = [&forge](const KivaUiGameFrameInputs& frame, sf::Vector2f pointer) {
        if (!forge.open) return false;
        forgeTooltip(frame, pointer);
        return true;
    };
}

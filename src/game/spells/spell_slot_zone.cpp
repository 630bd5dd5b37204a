/*
 * Draws one spell slot zone of a window and hooks that drawing into the runtime's zone kind table.
 * The registered row carries a draw callback which forwards to the slot drawing with the game
 * captured by reference. A slot is painted back to front: background and border, then the icon or
 * the label, then the hotkey on top.
 */
#include "game/spells/spell_slot_zone.hpp"

#include "game/core/zone_kind_rows.hpp"
#include "game/game.hpp"
#include "game/spells/spell_cast.hpp"
#include "game/spells/spell_catalog.hpp"
#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/zone_draw_basics.hpp"
#include "ui/runtime/zone_renderer.hpp"
#include "widgets/colour_alpha.hpp"
#include "widgets/rect_draw.hpp"

#include <string>
#include <utility>

namespace {

// The item index of the spell's icon, 0 for none.
int spellIconOf(const KivaGame& game, int spellId) {
    // A spell id the catalog doesn't hold gives 0, which the caller treats as no icon and answers
    // with the label.
    const KivaSpellCatalogEntry* entry = findCatalogSpellById(game.spellCatalog, spellId);
    return entry ? entry->icon : 0;
}

void drawSpellSlot(const KivaGame& game, const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                   const KivaUiZoneDefinition& zone, const sf::FloatRect& rect) {
    sf::RenderTarget* target = drawContextTarget(ctx);
    if (!target) return;
    const sf::Color bg =
        zone.bg_color.set ? withAlpha(zone.bg_color, zoneFillAlpha(window, true)) : sf::Color::Transparent;
    const sf::Color border = zoneBorderVisible(ctx, window, zone) ? sf::Color(120, 90, 120) : sf::Color::Transparent;
    // A slot with neither fill nor border skips the rectangle altogether.
    if (bg.a || border.a) drawRect(*target, rect, bg, border);
    // The editor's preview shows no game state: the label, no hotkey.
    const bool inGame = !ctx.previewMode;
    const int icon = inGame && zone.spell_catalog >= 0 ? spellIconOf(game, zone.spell_catalog) : 0;
    // The label is the fallback: it shows when graphics are off for the zone, when no icon was
    // found, or when the context has no item graphics.
    if (zone.spell_show_graphic && icon > 0 && ctx.itemGraphics) {
        drawItemIcon(ctx, rect, icon, 1);
    } else if (!zone.label.empty() && ctx.drawText) {
        ctx.drawText(zone.label, rect.left + 4.f, rect.top + 4.f, zone.font_px ? zone.font_px : 12,
                     sf::Color(230, 230, 240, 255), zone.font_id.empty() ? "default" : zone.font_id.c_str());
    }
    if (!ctx.drawText || !inGame) return;
    const std::string hotkey = spellSlotZoneHotkey(zone);
    if (!hotkey.empty())
        ctx.drawText(hotkey, rect.left + 2.f, rect.top + rect.height - 14.f, 10, sf::Color(220, 220, 230, 255),
                     "default");
}

}  // namespace

void fillSpellSlotZoneRow(KivaGame& game, KivaUiRuntime& runtime) {
    KivaUiZoneKindRow row;
    // The callback keeps only a reference, so the game must live as long as the runtime can still
    // draw this row.
    row.draw = [&game](const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                       const KivaUiZoneDefinition& zone, const sf::FloatRect& rect, const KivaItemInstance*,
                       const std::string&) { drawSpellSlot(game, ctx, window, zone, rect); };
    fillGameZoneKindRow(runtime, KivaUiZoneKind::spell_slot, "spells", std::move(row));
}

/*
 * Paints the spell panels and float icons as a layer of the game frame. The registered layer calls
 * the draw routine, which first brings each panel's cell list up to its grid, then draws the
 * visible panels in list order and the float icons last, so icons cover panels. Edit mode changes
 * the outlines, and an open settings page makes the active panel stand out. Sprites come through
 * callbacks of the draw context, and a missing one costs only the picture, not the box.
 */
#include "game/spells/spell_panel_draw.hpp"

#include "base/settings.hpp"
#include "game/game.hpp"
#include "game/spells/spell_hud_model.hpp"
#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/game_frame.hpp"
#include "ui/runtime/open_surface.hpp"
#include "ui/runtime/runtime.hpp"
#include "widgets/rect_draw.hpp"
#include "world/item_graphics.hpp"

#include <algorithm>

namespace {

const sf::Color kEditOutline(255, 220, 80, 220);

// The thickness is passed negated, which by SFML's convention puts the outline inside the
// rectangle, so a box does not grow past its cell. A fully transparent outline gets thickness 0.
void drawBox(sf::RenderTarget& target, const sf::FloatRect& r, sf::Color fill, sf::Color outline, float thickness) {
    drawOutlinedRect(target, r, fill, outline, outline.a > 0 ? -thickness : 0.f);
}

// The item's sprite inset by 2 px, tinted white at the given alpha.
void drawSpellIcon(const KivaUiGameFrameInputs& in, sf::RenderTarget& target, const sf::FloatRect& square, int item,
                   std::uint8_t alpha) {
    const KivaUiGameDrawContext* ctx = in.drawContext;
    // An item of 0 or less means no icon. The lookups are optional callbacks, so each is tested
    // before it is called.
    if (item <= 0 || !ctx || !ctx->itemSpriteIndexFor || !ctx->itemTextureFor || !in.itemGraphics) return;
    const int sprite = ctx->itemSpriteIndexFor(item);
    const sf::Texture* texture = sprite >= 0 ? ctx->itemTextureFor(sprite) : nullptr;
    if (!texture) return;
    // A 32 pixel square leaves 28 for the sprite; one of 4 pixels or less leaves nothing and is
    // skipped.
    const sf::FloatRect inner(square.left + 2.f, square.top + 2.f, square.width - 4.f, square.height - 4.f);
    if (inner.width <= 0.f || inner.height <= 0.f) return;
    const sf::IntRect source = itemGraphicRect(*in.itemGraphics, sprite, 1);
    (void)drawItemSprite(target, *texture, source, inner, sf::Color(255, 255, 255, alpha), getItemSpriteFitContent(),
                         sprite, 1);
}

// Walks the visible zones and looks for one of the settings kind, so a page that is hidden does
// not count as open.
bool settingsZoneOpen(const KivaUiRuntime& runtime) {
    bool open = false;
    forEachVisibleZone(runtime, [&open](const KivaUiWindowDefinition&, const KivaUiZoneDefinition& zone,
                                        const sf::FloatRect&, const KivaItemInstance*) {
        if (zone.kind == KivaUiZoneKind::spell_panel_settings) open = true;
    });
    return open;
}

// Paints from back to front: background, settings frame, then for each cell its box, icon and
// hotkey. One alpha derived from the panel's opacity applies to the background, normal borders,
// cell boxes and icons, while the edit outline and settings frame keep their own colours to remain
// visible on a faint panel.
void drawPanel(const KivaUiGameFrameInputs& in, sf::RenderTarget& target, const KivaSpellPanel& panel, bool floatEdit,
               bool settingsBar) {
    const auto alpha = static_cast<std::uint8_t>(spellPanelAlpha(panel.opacity));
    const sf::FloatRect rect = spellPanelRect(panel);
    const sf::Color background(panel.background[0], panel.background[1], panel.background[2], alpha);
    if (floatEdit)
        drawBox(target, rect, background, kEditOutline, 2.f);
    else
        drawBox(target, rect, background,
                panel.panelBorder ? sf::Color(panel.border[0], panel.border[1], panel.border[2], alpha)
                                  : sf::Color::Transparent,
                1.f);
    // The frame lies 3 pixels outside on each side, so a panel of 200 by 40 gets one of 206 by 46
    // and its own border stays visible.
    if (settingsBar)
        drawBox(target, {rect.left - 3.f, rect.top - 3.f, rect.width + 6.f, rect.height + 6.f}, sf::Color::Transparent,
                sf::Color(100, 180, 255), 2.f);
    const int cells = std::max(panel.rows, 0) * std::max(panel.cols, 0);
    // Bounded by both the grid and the stored cells: a 2 by 5 panel holding 12 cells draws 10, and
    // the other two stay stored but unseen.
    for (int i = 0; i < cells && i < static_cast<int>(panel.cells.size()); ++i) {
        const KivaSpellCell& cell = panel.cells[static_cast<std::size_t>(i)];
        // A cell with words but no item still counts as filled and gets its box, just without an
        // icon.
        const bool empty = cell.words.empty() && cell.item <= 0;
        if (empty && !panel.showEmpty) continue;
        const sf::FloatRect square = spellCellRect(panel, i);
        drawBox(target, square, empty ? sf::Color(40, 42, 50, alpha) : sf::Color(70, 60, 90, alpha),
                panel.cellBorder ? sf::Color(100, 100, 120, alpha) : sf::Color::Transparent, 1.f);
        drawSpellIcon(in, target, square, cell.item, alpha);
        // The label sits in the lower left corner: in a square 32 high with a 10 pixel font it
        // starts 20 pixels below the top.
        if (panel.showHotkeys && !cell.hotkey.empty())
            drawSpellHotkeyLabel(in, panel, cell.hotkey, square.left + 2.f,
                                 square.top + square.height - static_cast<float>(panel.hotkeyFontPx) - 2.f);
    }
}

void drawFloatIcons(const KivaUiGameFrameInputs& in, sf::RenderTarget& target, const KivaSpellHud& hud) {
    const auto side = static_cast<float>(floatIconSize(hud));
    // Float icons have no label style of their own and borrow that of the active panel. An index
    // outside the list, such as -1, leaves them without labels.
    const bool hasSettingsBar = hud.active >= 0 && hud.active < static_cast<int>(hud.panels.size());
    for (const KivaSpellFloatIcon& icon : hud.floatIcons) {
        const sf::FloatRect square(icon.x, icon.y, side, side);
        drawBox(target, square, sf::Color(90, 70, 120, 230), hud.floatEdit ? kEditOutline : sf::Color::Transparent,
                2.f);
        drawSpellIcon(in, target, square, icon.item, 230);
        if (!hasSettingsBar || icon.hotkey.empty()) continue;
        const KivaSpellPanel& bar = hud.panels[static_cast<std::size_t>(hud.active)];
        if (bar.showHotkeys)
            drawSpellHotkeyLabel(in, bar, icon.hotkey, icon.x + 2.f,
                                 icon.y + side - static_cast<float>(bar.hotkeyFontPx) - 2.f);
    }
}

}  // namespace

// Limits opacity to 0.05 through 1, so a panel never vanishes completely. The product is
// truncated: 0.5 gives 127, and anything at or below the minimum gives 12.
int spellPanelAlpha(float opacity) {
    // Written as a negated comparison because every comparison with NaN is false, which sends NaN
    // to the minimum as well.
    if (!(opacity >= 0.05f)) opacity = 0.05f;  // NaN too
    return static_cast<int>(std::min(opacity, 1.f) * 255.f);
}

// The layer keeps a reference to the game, which must outlive the frame inputs.
void fillSpellPanelDrawer(KivaGame& game, KivaUiGameFrameInputs& in) {
    in.drawers.layers.push_back({KivaUiGameLayerStage::aboveDefaultWindows,
                                 [&game](const KivaUiGameFrameInputs& inputs) { drawSpellPanels(game, inputs); }});
}

void drawSpellPanels(KivaGame& game, const KivaUiGameFrameInputs& in) {
    if (!in.window || !in.runtime || !in.itemCatalog || !in.itemGraphics || !in.textureStore || !in.fonts) return;
    KivaSpellHud& hud = game.spellPanels;
    // Cell lists may be shorter than their grid, so they are grown before any panel is drawn; this
    // is why the HUD is taken as mutable here.
    for (KivaSpellPanel& panel : hud.panels) growPanelCells(panel);
    const bool settingsOpen = settingsZoneOpen(*in.runtime);
    for (std::size_t i = 0; i < hud.panels.size(); ++i) {
        const KivaSpellPanel& panel = hud.panels[i];
        if (!panel.visible) continue;
        // The highlight needs both an open settings page and the active index, so at most one
        // panel carries it.
        drawPanel(in, *in.window, panel, hud.floatEdit, settingsOpen && static_cast<int>(i) == hud.active);
    }
    drawFloatIcons(in, *in.window, hud);
}

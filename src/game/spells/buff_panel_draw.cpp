/*
 * Draws the buff grid and works out its geometry. Cell k shows entry k of the buff list, and the
 * same cell rectangles serve drawing, hovering and the input code's hit tests. drawBuffPanel
 * paints the frame, then each cell's icon and timer, and last the hint under the pointer.
 * fillBuffPanelDrawer connects this to the interface's frame, gathering the drawing context anew
 * on each call.
 */
#include "game/spells/buff_panel_draw.hpp"

#include "base/colour_table.hpp"
#include "base/localisation.hpp"
#include "base/settings.hpp"
#include "game/game.hpp"
#include "game/spells/spell_panel_draw.hpp"
#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/game_frame.hpp"
#include "widgets/colour_alpha.hpp"
#include "widgets/rect_draw.hpp"
#include "widgets/tooltip.hpp"
#include "world/item_catalog.hpp"
#include "world/item_graphics.hpp"

#include <algorithm>
#include <cstdint>

namespace {

// Icons are at least 8 pixels wide, so a zero or negative option cannot collapse the cells.
float iconSide(const KivaBuffPanelOptions& o) { return static_cast<float>(std::max(o.iconPx, 8)); }
// Distance between the starts of neighbouring cells; a negative gap counts as 0, so cells never
// overlap.
float cellStep(const KivaBuffPanelOptions& o) { return iconSide(o) + static_cast<float>(std::max(o.gapPx, 0)); }
// The grid never holds more than 32 x 32 cells, whatever the options say.
int gridCols(const KivaBuffPanelOptions& o) { return std::clamp(o.cols, 1, 32); }
int cellCount(const KivaBuffPanelOptions& o) { return gridCols(o) * std::clamp(o.rows, 1, 32); }

// Cells past the end of the list and entries without an item both count as empty, since the list
// may be shorter than the grid.
const KivaBuffEntry* entryAt(const std::vector<KivaBuffEntry>& buffs, int cell) {
    if (cell < 0 || static_cast<std::size_t>(cell) >= buffs.size()) return nullptr;
    const KivaBuffEntry& e = buffs[static_cast<std::size_t>(cell)];
    return e.itemId > 0 ? &e : nullptr;
}

void drawIcon(sf::RenderTarget& target, const KivaBuffPanelDrawContext& ctx, const sf::FloatRect& cell, float side,
              int itemId, std::uint8_t alpha) {
    // Needs the catalog, the graphics and both lookups. If one is missing, or the item or its
    // texture is unknown, the icon is skipped while the timer is still drawn.
    if (!ctx.catalog || !ctx.graphics || !ctx.spriteFor || !ctx.textureFor) return;
    if (!itemCatalogGet(*ctx.catalog, itemId)) return;
    const int sprite = ctx.spriteFor(itemId);
    const sf::Texture* texture = sprite >= 0 ? ctx.textureFor(sprite) : nullptr;
    if (!texture || side <= 2.f) return;
    // Leaves a one-pixel border on each side: a 32-pixel cell gets a 30-pixel icon.
    const sf::FloatRect square(cell.left + 1.f, cell.top + 1.f, side - 2.f, side - 2.f);
    (void)drawItemSprite(target, *texture, itemGraphicRect(*ctx.graphics, sprite, 1), square,
                         sf::Color(255, 255, 255, alpha), getItemSpriteFitContent(), sprite, 1);
}

void drawTimer(sf::RenderTarget& target, const KivaBuffPanelOptions& o, const KivaBuffPanelDrawContext& ctx,
               const sf::FloatRect& cell, const KivaBuffEntry& e, std::uint8_t alpha) {
    // Without a total there is no share to show and the division below would be by zero, so
    // neither bar nor text is drawn.
    if (e.total <= 0) return;
    const float side = iconSide(o);
    if (o.showTimer) {
        // A strip 4 pixels high that ends one pixel above the cell's bottom: in a 32-pixel cell it
        // covers 27 to 31.
        const sf::FloatRect back(cell.left + 1.f, cell.top + side - 5.f, side - 2.f, 4.f);
        drawRect(target, back, withAlpha(kivaColour("buff.bar_back"), alpha), sf::Color::Transparent);
        // With 30 of 120 seconds left the bar fills a quarter of the strip. The clamp keeps it
        // inside when remaining exceeds total.
        const float share = std::clamp(static_cast<float>(e.remaining) / static_cast<float>(e.total), 0.f, 1.f);
        if (share > 0.f)
            drawRect(target, {back.left, back.top, back.width * share, back.height},
                     withAlpha(kivaColour("buff.bar"), alpha), sf::Color::Transparent);
    }
    if (o.showTimerText && ctx.drawText) {
        // A third of the icon size within 8 to 14: icons of 32 pixels give 10, of 18 give 8, of 60
        // give 14.
        const auto size = static_cast<unsigned>(std::clamp(o.iconPx / 3, 8, 14));
        ctx.drawText(buffTimerText(e.remaining), cell.left + 2.f, cell.top + 2.f, size,
                     withAlpha(kivaColour("buff.timer_text"), alpha), "default");
    }
}

// Falls back to the number, as in "#120", when the catalog has no such item or its name is empty.
// The time line depends on showTimer, not on showTimerText.
std::string hintText(const KivaBuffPanelOptions& o, const KivaItemCatalog& catalog, const KivaBuffEntry& e) {
    std::string text;
    if (const KivaItemCatalogEntry* item = itemCatalogGet(catalog, e.itemId))
        text = pickLanguageText(item->rName, item->eName);
    if (text.empty()) text = "#" + std::to_string(e.itemId);
    if (o.showTimer && e.total > 0) text += "\n" + buffTimerText(e.remaining);
    return text;
}

}  // namespace

// Minutes are rounded down, so 119 seconds still reads "1m". Negative times read as zero seconds.
std::string buffTimerText(int seconds) {
    if (seconds < 60) return std::to_string(std::max(seconds, 0)) + tr("game.buff_panel.timer_sec", "s");
    return std::to_string(seconds / 60) + tr("game.buff_panel.timer_min", "m");
}

// Cells run left to right, then down. With 4 columns, 32-pixel icons, a gap of 2 and padding 4,
// cell 5 is column 1 of row 1 and starts 4 + 34 = 38 pixels right of and below the panel's corner.
sf::FloatRect buffPanelCellRect(const KivaBuffPanelOptions& o, int cell) {
    const int cols = gridCols(o);
    const float p = static_cast<float>(std::max(o.padding, 0));
    const float step = cellStep(o);
    return {o.x + p + static_cast<float>(cell % cols) * step, o.y + p + static_cast<float>(cell / cols) * step,
            iconSide(o), iconSide(o)};
}

// Points in the padding or in a gap between icons belong to no cell and give -1.
int buffPanelCellAt(const KivaBuffPanelOptions& o, float x, float y) {
    const int cells = cellCount(o);
    for (int k = 0; k < cells; ++k)
        if (buffPanelCellRect(o, k).contains(x, y)) return k;
    return -1;
}

void drawBuffPanel(sf::RenderTarget& target, const KivaBuffPanelOptions& o, const KivaBuffPanelDrawContext& ctx) {
    if (!o.visible || !ctx.buffs) return;
    const std::vector<KivaBuffEntry>& buffs = *ctx.buffs;
    const bool anyBuff = std::any_of(buffs.begin(), buffs.end(), [](const KivaBuffEntry& e) { return e.itemId > 0; });
    // A panel without buffs stays hidden in play but is drawn while editing, so that it can still
    // be seen and placed.
    if (!anyBuff && !o.edit) return;
    const auto panelAlpha = static_cast<std::uint8_t>(spellPanelAlpha(o.opacity));
    const auto iconAlpha = static_cast<std::uint8_t>(spellPanelAlpha(o.iconOpacity));

    const sf::FloatRect rect = buffPanelRect(o);
    const sf::Color fill(o.backgroundColor[0], o.backgroundColor[1], o.backgroundColor[2], panelAlpha);
    if (o.edit)
        drawOutlinedRect(target, rect, fill, kivaColour("buff.edit_outline"), -2.f);
    else
        drawOutlinedRect(target, rect, fill,
                         sf::Color(o.borderColor[0], o.borderColor[1], o.borderColor[2], panelAlpha), -1.f);

    const int cells = cellCount(o);
    const float side = iconSide(o);
    for (int k = 0; k < cells; ++k) {
        const sf::FloatRect cell = buffPanelCellRect(o, k);
        const KivaBuffEntry* e = entryAt(buffs, k);
        if (!e) {
            // Empty cells are outlined only in edit mode, where they show the size of the grid.
            if (o.edit)
                drawOutlinedRect(target, cell, withAlpha(kivaColour("buff.empty_cell"), panelAlpha),
                                 withAlpha(kivaColour("buff.empty_cell_outline"), panelAlpha), -1.f);
            continue;
        }
        drawIcon(target, ctx, cell, side, e->itemId, iconAlpha);
        drawTimer(target, o, ctx, cell, *e, iconAlpha);
    }

    const int hovered = buffPanelCellAt(o, ctx.pointer.x, ctx.pointer.y);
    if (o.showHints && hovered >= 0 && ctx.catalog && ctx.drawText && ctx.tooltip) {
        const KivaBuffEntry* e = entryAt(buffs, hovered);
        if (!e) return;  // an empty cell leaves the hover as it was
        // The hover is keyed by cell, not by item or text, so the countdown in the hint does not
        // change the key each second.
        hoverTooltipText(*ctx.tooltip, "buff:" + std::to_string(hovered));
        KivaHintStyle style;
        style.text = hintText(o, *ctx.catalog, *e);
        style.textColor = kivaColour("hint.text");
        style.boxColor = withAlpha(kivaColour("hint.background"), 245);
        style.font = ctx.font;
        if (isTooltipDue(*ctx.tooltip, style.delayMs))
            drawTooltip(target, ctx.drawText, ctx.pointer.x, ctx.pointer.y, style);
        return;
    }
    // Other parts share this tooltip tracker, so only a hover that carries this panel's own
    // "buff:" prefix is cleared.
    if (ctx.tooltip && ctx.tooltip->hoveredText.starts_with("buff:")) clearTooltipHover(*ctx.tooltip);
}

void fillBuffPanelDrawer(KivaGame& game, KivaUiGameFrameInputs& in) {
    in.buffPanelView = &game.buffOptions;
    in.buffPanelState = &game.buffState;
    in.buffPanelData = &game.buffs;
    // Holds the game by reference, so the game must outlive the drawer. Frame resources are read
    // from the frame passed in, not kept from this call.
    in.drawers.drawBuffPanel = [&game](const KivaUiGameFrameInputs& frame, float, float, bool, sf::Vector2f pointer) {
        if (!frame.window) return;
        KivaBuffPanelDrawContext ctx;
        ctx.buffs = &game.buffs;
        ctx.catalog = frame.itemCatalog;
        ctx.graphics = frame.itemGraphics;
        if (const KivaUiGameDrawContext* draw = frame.drawContext) {
            ctx.spriteFor = draw->itemSpriteIndexFor;
            ctx.textureFor = draw->itemTextureFor;
        }
        ctx.drawText = frame.overlayTextDrawer;
        ctx.font = frame.defaultFont;
        ctx.pointer = pointer;
        ctx.tooltip = frame.tooltipTracker;
        drawBuffPanel(*frame.window, game.buffOptions, ctx);
    };
}

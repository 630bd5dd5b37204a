/*
 * Draws cells given by a bare item id, and the numbers over a cell. drawItemIdCell sorts the id by
 * range into an ordinary icon, a plain number or a sprite with a count, while drawItemCellNumbers
 * writes up to two lines in the corner. installItemIdCells hands both to the draw hooks.
 */
#include "game/commands/item_id_cell.hpp"

#include "game/commands/item_cells.hpp"
#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/zone_draw_basics.hpp"
#include "world/item_catalog.hpp"

#include <cmath>
#include <string>

namespace {

// Each range starts where the one before it ends, so the tests in drawItemIdCell must keep their
// ascending order.
constexpr int kMoneyFirst = 1000;
constexpr int kSprite13First = 2000;
constexpr int kSprite16First = 2100;
constexpr int kSpecialLast = 2199;

void drawCountedSprite(const KivaUiGameDrawContext& ctx, const sf::FloatRect& cell, int sprite, int count,
                       int spriteKind) {
    drawItemSpriteInRect(ctx, cell, sprite, spriteKind, 6.f);
    drawItemCountLabel(ctx, cell, count, sf::Color(0, 255, 0, 255));
}

}  // namespace

void drawItemIdCell(const KivaUiGameDrawContext& ctx, const sf::FloatRect& cell, int id, int spriteKind) {
    if (id <= 0) return;
    if (id < kMoneyFirst || id > kSpecialLast) {
        drawItemIcon(ctx, cell, id, spriteKind);
        return;
    }
    // The id itself is the text: 1050 is drawn as "1050".
    if (id < kSprite13First) {
        if (ctx.drawText)
            ctx.drawText(std::to_string(id), std::round(cell.left + 4.f), std::round(cell.top + 0.35f * cell.height),
                         12, sf::Color(240, 230, 180, 255), "");
        return;
    }
    // The count is the distance from the start of the range: 2005 gives sprite 13 with 5, and 2130
    // gives sprite 16 with 30. At 2000 or 2100 the count is 0 and the sprite stands without a
    // label.
    if (id < kSprite16First)
        drawCountedSprite(ctx, cell, 13, id - kSprite13First, spriteKind);
    else
        drawCountedSprite(ctx, cell, 16, id - kSprite16First, spriteKind);
}

void drawItemCellNumbers(const KivaUiGameDrawContext& ctx, const sf::FloatRect& cell, int catalogIndex, int count) {
    if (!ctx.drawText) return;
    const float x = std::round(cell.left + 3.f);
    float y = std::round(cell.top + 2.f);
    if (count > 0) {
        ctx.drawText(std::to_string(count), x, y, 10, sf::Color::White, "");
        // The price moves down only when a count was drawn; without one it takes the top line.
        y += 11.f;
    }
    if (catalogIndex < 1 || catalogIndex > 999 || !ctx.itemCatalog) return;
    const KivaItemCatalogEntry* entry = itemCatalogGet(*ctx.itemCatalog, catalogIndex);
    if (!entry || entry->fields[kItemRealCost] == 0) return;
    ctx.drawText(std::to_string(entry->fields[kItemRealCost]), x, y, 10, sf::Color(255, 100, 100, 255), "");
}

void installItemIdCells(KivaUiGameDrawHooks& hooks) {
    hooks.drawSpecialItemId = drawItemIdCell;
    hooks.drawItemCellNumbers = drawItemCellNumbers;
}

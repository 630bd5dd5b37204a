/*
 * Draws the count label and rarity dot that lie over an item cell. installItemCells hands
 * drawItemCellMarks to the draw hooks, and that function decides which marks an item gets. A label
 * takes one of three routes: into the grid's label batch, straight onto the current render target,
 * or through the context's drawText when there is no target or font. Marks that cannot join the
 * batch must not be drawn before the batch is flushed, or the gathered content would later cover
 * them.
 */
#include "game/commands/item_cells.hpp"

#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/zone_draw_basics.hpp"
#include "widgets/label_batch.hpp"
#include "widgets/fonts.hpp"
#include "world/character_items.hpp"
#include "world/item_instance.hpp"
#include "world/item_values.hpp"

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/Text.hpp>

#include <cmath>
#include <string>

void drawItemCountLabel(const KivaUiGameDrawContext& ctx, const sf::FloatRect& cell, std::int64_t count,
                        sf::Color colour) {
    // An unset drawText turns the label off altogether, even on the batched route that does not
    // call it.
    if (count < 1 || !ctx.drawText) return;
    const std::string text = std::to_string(count);
    // Right-aligns the text by reckoning 6 pixels per digit and 4 for the margin: a cell at 100,
    // 40 wide, with count 25 starts its label at 100 + 40 - 4 - 12 = 124.
    const float x = std::round(cell.left + cell.width - 4.f - 6.f * static_cast<float>(text.size()));
    const float y = std::round(cell.top + cell.height - 14.f);
    // A window drawn into its cached image gets the label there, not on the
    // screen underneath.
    sf::RenderTarget* target = drawContextTarget(ctx);
    const sf::Font* font = ctx.fonts ? fontByName(*ctx.fonts, "default") : nullptr;
    KivaLabelBatch* batch = ctx.itemBatch;
    // The batch holds one font, size and weight, so a label joins it only when all three match.
    if (target && font && batch && batch->font == font && batch->size == kItemCountSize && !batch->bold) {
        addLabelText(*batch, sf::String(text), {x, y}, {}, colour);
        return;
    }
    if (batch) flushLabelBatch(*batch);  // what the grid gathered lies under the label
    if (target && font) {
        sf::Text label(text, *font, kItemCountSize);
        label.setFillColor(colour);
        label.setPosition(x, y);
        target->draw(label);
        return;
    }
    ctx.drawText(text, x, y, kItemCountSize, colour, "default");
}

void drawItemCellMarks(const KivaUiGameDrawContext& ctx, const sf::FloatRect& cell, const KivaItemInstance& item,
                       bool rarityDot) {
    if (isMoneyStack(item) || isStack(item)) drawItemCountLabel(ctx, cell, item.Count, sf::Color(240, 230, 180));
    if (!rarityDot || !ctx.window || !rarityIsHighlighted(item.Rarity)) return;
    sf::RenderTarget* target = drawContextTarget(ctx);
    if (!target) return;
    sf::CircleShape dot(3.f, 30);
    dot.setPosition(cell.left + 2.f, cell.top + cell.height - 8.f);
    dot.setFillColor(rarityColor(item.Rarity));
    if (ctx.itemBatch)
        addBatchShapeFill(*ctx.itemBatch, dot);
    else
        target->draw(dot);
}

void installItemCells(KivaUiGameDrawHooks& hooks) { hooks.drawItemCellMarks = drawItemCellMarks; }

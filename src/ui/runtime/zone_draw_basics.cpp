/*
 * Paints the basic pieces of interface zones: a fill with its outline, a text, an item picture and
 * whole grids of item cells. The item painters are layered and leave early when the context lacks
 * what they need. While a grid draws, a scope object points the context's itemBatch at a batch of
 * its own; cell rectangles and sprites gather there, and the scope flushes them at its end. Code
 * that paints straight to the target inside a grid must flush that batch first.
 */
#include "ui/runtime/zone_draw_basics.hpp"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>

#include <algorithm>
#include <cmath>

#include "base/localisation.hpp"
#include "base/settings.hpp"
#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/zone_renderer.hpp"
#include "widgets/dialog_frame.hpp"
#include "widgets/fonts.hpp"
#include "widgets/graphic_line.hpp"
#include "widgets/label_batch.hpp"
#include "widgets/rect_draw.hpp"
#include "world/item_graphics.hpp"
#include "world/item_values.hpp"
#include "world/texture_store.hpp"

void drawZoneFrame(const KivaUiGameDrawContext& ctx, const sf::FloatRect& rect, const KivaUiZoneDefinition& zone,
                   const KivaUiWindowDefinition& window, sf::Color border) {
    sf::RenderTarget* target = drawContextTarget(ctx);
    if (!target) return;
    const sf::Color fill = zoneBackgroundColor(ctx, zone, rect, window, std::nullopt);
    // The caller's alpha is ignored: a visible outline is fully opaque and a hidden one fully
    // transparent.
    border.a = 255;
    const sf::Color outline = zoneBorderVisible(ctx, window, zone) ? border : sf::Color::Transparent;
    if (fill.a == 0 && outline.a == 0) return;
    drawRect(*target, rect, fill, outline);
}

// Styled text into the target comes first. Without a font set or a target the drawText callback
// takes over, starting 6 pixels in from the corner and replacing unset style values with size 14,
// a pale grey and the default font.
void drawZoneText(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition&, const KivaUiZoneDefinition&,
                  const sf::FloatRect& rect, std::string_view text, const KivaTextStyle& style) {
    if (ctx.labelsHidden || text.empty() || !ctx.window) return;
    sf::RenderTarget* target = drawContextTarget(ctx);
    if (ctx.fonts && target) {
        drawStyledText(*target, *ctx.fonts, rect, text, style, 4.f);
        return;
    }
    if (!ctx.drawText) return;
    const sf::Color c =
        style.color.set ? sf::Color(style.color.r, style.color.g, style.color.b, 255) : sf::Color(230, 235, 240, 255);
    ctx.drawText(text, rect.left + 6.f, rect.top + 6.f, style.size ? style.size : 14u, c,
                 style.fontId ? style.fontId : "default");
}

namespace {

// A graphic counts as drawn only when its file loads: a missing file leaves
// the zone bare, so its label and border must stay.
bool graphicLoads(const KivaUiGameDrawContext& ctx, std::string_view specText) {
    if (specText.empty() || !ctx.textureStore) return false;
    KivaGraphicSpec spec;
    (void)parseGraphicSpec(specText, spec);
    // The parser's answer is ignored and the path alone decides, so a text that yields no path
    // counts as no graphic.
    if (spec.path.empty()) return false;
    return textureForPath(*ctx.textureStore, spec.path) != nullptr;
}

}  // namespace

bool zoneGraphicDrawn(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                      const KivaUiZoneDefinition& zone) {
    if (ctx.runtime && !areUiGraphicsEnabled()) return false;
    if (graphicLoads(ctx, window.graphic)) return true;
    return graphicLoads(ctx, zoneGraphicSpec(ctx, window, zone));
}

bool isToggleLabelShown(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                        const KivaUiZoneDefinition& zone) {
    if (ctx.labelsHidden) return false;
    if (ctx.runtime && zone.label_without_graphic) return !zoneGraphicDrawn(ctx, window, zone);
    return true;
}

void drawButtonFace(const KivaUiGameDrawContext& ctx, const KivaUiStateStyle& style, const KivaUiZoneDefinition& zone,
                    const KivaUiWindowDefinition& window, const sf::FloatRect& rect) {
    sf::RenderTarget* target = drawContextTarget(ctx);
    if (!target) return;
    const std::optional<KivaUiColor> override =
        style.bg_color.set ? std::optional<KivaUiColor>(style.bg_color) : std::nullopt;
    const sf::Color fill = zoneBackgroundColor(ctx, zone, rect, window, override);
    const sf::Color outline = zoneBorderVisible(ctx, window, zone) ? sf::Color(120, 130, 150) : sf::Color::Transparent;
    if (fill.a || outline.a) drawRect(*target, rect, fill, outline);
    if (!isToggleLabelShown(ctx, window, zone)) return;
    const std::string& localized = localizedText(style.label_texts);
    // Without a localized text the style's plain label is used; if that is empty too, drawZoneText
    // draws nothing.
    const std::string& text = localized.empty() ? style.label : localized;
    drawZoneText(ctx, window, zone, rect, text, textStyleFromTextBlock(style));
}

void drawItemSpriteInRect(const KivaUiGameDrawContext& ctx, const sf::FloatRect& cell, int sprite, int rectKind,
                          float inset, sf::Color tint) {
    sf::RenderTarget* target = drawContextTarget(ctx);
    if (!target || !ctx.itemTextureFor || !ctx.window || sprite < 0) return;
    const sf::Texture* texture = ctx.itemTextureFor(sprite);
    if (!texture) return;
    // The square sits at the cell's top left corner and is not centred: a 40 by 50 cell with an
    // inset of 6 gives a side of 40 - 12 = 28, placed 6 right and 6 down. An inset of 20 leaves 0
    // and draws nothing.
    const float side = std::min(cell.width, cell.height) - 2.f * inset;
    if (side <= 0.f) return;
    const sf::FloatRect square(cell.left + inset, cell.top + inset, side, side);
    const int kind = std::clamp(rectKind, 0, 2);
    std::optional<sf::Sprite> placed;
    if (ctx.itemGraphics && ctx.itemGraphics->loaded)
        placed = placeItemSprite(*texture, itemGraphicRect(*ctx.itemGraphics, sprite, kind), square, tint,
                                 getItemSpriteFitContent(), sprite, kind);
    if (!placed) {
        // No rectangle for this sprite: the whole sheet, stretched to the square.
        const sf::Vector2u size = texture->getSize();
        // The scale below divides by this size, so an empty texture must leave first. For a side
        // of 28, a sheet 56 wide and 112 high is scaled by 0.5 and 0.25, losing its proportions.
        if (size.x == 0 || size.y == 0) return;
        placed.emplace(*texture);
        placed->setPosition(square.left, square.top);
        placed->setScale(side / static_cast<float>(size.x), side / static_cast<float>(size.y));
        placed->setColor(tint);
    }
    if (ctx.itemBatch)
        addBatchSprite(*ctx.itemBatch, *placed, sf::BlendAlpha);
    else
        target->draw(*placed);
}

// Index 0 means sprite 0 without a lookup, which drawItemCell relies on for money. Other indexes
// go through itemSpriteIndexFor; a missing callback or a negative answer draws no icon.
void drawItemIcon(const KivaUiGameDrawContext& ctx, const sf::FloatRect& cell, int itemIndex, int rectKind, float inset,
                  sf::Color tint) {
    if (!ctx.itemTextureFor || !ctx.window) return;
    int sprite = 0;
    if (itemIndex != 0) {
        if (!ctx.itemSpriteIndexFor) return;
        sprite = ctx.itemSpriteIndexFor(itemIndex);
        if (sprite < 0) return;
    }
    drawItemSpriteInRect(ctx, cell, sprite, rectKind, inset, tint);
}

// Ids from 1000 to 2199 are left to the game's drawSpecialItemId hook and draw nothing when it is
// not set. Unlike in drawItemIcon, an id of 0 draws nothing.
void drawItemIdIcon(const KivaUiGameDrawContext& ctx, const sf::FloatRect& rect, int id, int spriteKind) {
    if (id <= 0) return;
    if (id >= 1000 && id <= 2199) {
        if (ctx.game.drawSpecialItemId) ctx.game.drawSpecialItemId(ctx, rect, id, spriteKind);
        return;
    }
    drawItemIcon(ctx, rect, id, spriteKind);
}

void drawItemCell(const KivaUiGameDrawContext& ctx, const sf::FloatRect& cell, const KivaItemInstance& item,
                  int rectKind, bool rarityDot) {
    if (!itemSlotOccupied(item)) return;
    // A money stack uses index 0 whatever its StdIdx holds, so the negative test stops only other
    // items, and their marks with them.
    const int index = isMoneyStack(item) ? 0 : item.StdIdx;
    if (index < 0) return;
    drawItemIcon(ctx, cell, index, rectKind);
    // The count label and the rarity dot are the game's.
    if (ctx.game.drawItemCellMarks) ctx.game.drawItemCellMarks(ctx, cell, item, rarityDot);
}

namespace {

// A rectangle with a one-pixel outline outside it: gathered while a grid
// draws, drawn at once otherwise.
void drawCellRect(const KivaUiGameDrawContext& ctx, sf::RenderTarget& target, const sf::FloatRect& rect, sf::Color fill,
                  sf::Color outline) {
    if (!ctx.itemBatch) {
        drawRect(target, rect, fill, outline);
        return;
    }
    addLabelBox(*ctx.itemBatch, rect, fill, outline.a != 0 ? 1.f : 0.f, outline);
}

// Before something is drawn past the batch: what was gathered goes first.
void flushGridBatch(const KivaUiGameDrawContext& ctx) {
    // Gathered pieces reach the target only at a flush, so without this they would later cover
    // what is drawn directly.
    if (ctx.itemBatch) flushLabelBatch(*ctx.itemBatch);
}

// A grid's pieces gathered for as long as it draws, then drawn by texture.
class GridBatchScope {
public:
    // Scopes can nest: what an outer batch gathered is flushed first so that it stays beneath this
    // grid, and the outer pointer is kept for the destructor. The context is const, yet its
    // itemBatch is switched here.
    GridBatchScope(const KivaUiGameDrawContext& ctx, sf::RenderTarget& target) : ctx_(ctx), outer_(ctx.itemBatch) {
        flushGridBatch(ctx);
        batch_.target = &target;
        batch_.font = ctx.fonts ? fontByName(*ctx.fonts, "default") : nullptr;
        batch_.size = kItemCountSize;
        batch_.bold = false;
        ctx.itemBatch = &batch_;
    }
    // Runs on leaving the grid function, so the gathered pieces get drawn and the context does not
    // keep a pointer to a batch that is gone.
    ~GridBatchScope() {
        flushLabelBatch(batch_);
        ctx_.itemBatch = outer_;
    }
    GridBatchScope(const GridBatchScope&) = delete;
    GridBatchScope& operator=(const GridBatchScope&) = delete;

private:
    const KivaUiGameDrawContext& ctx_;
    KivaLabelBatch* outer_;
    KivaLabelBatch batch_;
};

}  // namespace

// Call it after the cell's icon. Black at alpha 120 of 255 takes away a little under half the
// brightness, and a second call would darken further.
void drawSlotDimOverlay(const KivaUiGameDrawContext& ctx, const sf::FloatRect& cell) {
    if (sf::RenderTarget* target = drawContextTarget(ctx))
        drawCellRect(ctx, *target, cell, sf::Color(0, 0, 0, 120), sf::Color::Transparent);
}

namespace {

// The cell walk shared by both grids: row by row, left to right.
template <class Fill>
void forEachGridCell(const sf::FloatRect& rect, int columns, int rows, int first, Fill&& fill) {
    // Guards the divisions below; a grid without columns or rows visits no cell.
    if (columns < 1 || rows <= 0) return;
    const float cw = rect.width / static_cast<float>(columns);
    const float ch = rect.height / static_cast<float>(rows);
    // Slots run on across the rows: in a 100 by 60 rectangle with 5 columns, 3 rows and first 10,
    // the cell at row 1, column 2 is 20 by 20, lies 40 right and 20 down, and has slot 10 + 5 + 2
    // = 17.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            fill(sf::FloatRect(rect.left + cw * static_cast<float>(c), rect.top + ch * static_cast<float>(r), cw, ch),
                 first + r * columns + c);
}

void drawGridCellFrame(const KivaUiGameDrawContext& ctx, sf::RenderTarget& target, const sf::FloatRect& cell,
                       const KivaUiZoneDefinition& zone, const KivaUiWindowDefinition& window) {
    sf::Color fill = sf::Color::Transparent;
    // The alpha is clamped before it is narrowed to eight bits; 256 would otherwise wrap to 0 and
    // the fill would vanish.
    if (zone.bg_color.set)
        fill = sf::Color(zone.bg_color.r, zone.bg_color.g, zone.bg_color.b,
                         static_cast<sf::Uint8>(std::clamp(zoneFillAlpha(window, true), 0, 255)));
    const bool outlined = ctx.previewMode || zoneBorderVisible(ctx, window, zone);
    const sf::Color outline = outlined ? sf::Color(120, 100, 80) : sf::Color::Transparent;
    if (fill.a || outline.a) drawCellRect(ctx, target, cell, fill, outline);
}

void drawGridHighlight(const KivaUiGameDrawContext& ctx, sf::RenderTarget& target, const sf::FloatRect& cell,
                       int slot) {
    // A negative markedBagSlot means no mark. Both grids call this before the icon, so the tint
    // lies behind the item.
    if (ctx.markedBagSlot >= 0 && slot == ctx.markedBagSlot)
        drawCellRect(ctx, target, cell, sf::Color(255, 220, 80, 55), sf::Color(255, 230, 90));
}

// The bench item lying on this bag slot, 0 when none.
int benchItemOnSlot(const KivaUiGameDrawContext& ctx, int slot) {
    if (!ctx.benchBagSlots || !ctx.itemCreation) return 0;
    // Entry k of both lists describes the same bench place. With bag slots 4, 9, 4 and items 0,
    // 120, 77, slot 4 passes over place 0, whose item is 0, and gives 77.
    for (std::size_t k = 0; k < 3; ++k)
        if ((*ctx.benchBagSlots)[k] == slot && (*ctx.itemCreation)[k] > 0) return (*ctx.itemCreation)[k];
    return 0;
}

bool slotOnShowcase(const KivaUiGameDrawContext& ctx, int slot) {
    return slot >= 0 && ctx.game.bagSlotOnShowcase && ctx.game.bagSlotOnShowcase(slot);
}

int gridSpriteKind(const KivaUiGameDrawContext& ctx) { return ctx.largeItemSprites ? 0 : 1; }

}  // namespace

// Bench and showcase marks belong to the player's own bag: only grids of it
// (those with the highlight) show them, so a ground pile's slot 3 is never
// dimmed for the bag's slot 3.
namespace {

// A good of a shop: its icon, the one the list selected framed in gold.
void drawShopGoodsItem(const KivaUiGameDrawContext& ctx, const sf::FloatRect& cell, int index) {
    drawItemIcon(ctx, cell, index, gridSpriteKind(ctx));
    // The frame is inset by one pixel because its outline lies outside the rectangle: in a cell
    // from 0 to 40 the rectangle spans 1 to 39 and the outline stays within the cell.
    sf::RenderTarget* target = drawContextTarget(ctx);
    if (target && ctx.npcShop && ctx.npcShop->buyIndex == index)
        drawCellRect(ctx, *target, {cell.left + 1.f, cell.top + 1.f, cell.width - 2.f, cell.height - 2.f},
                     sf::Color::Transparent, sf::Color(255, 220, 90));
}

// The good's price in gold along the cell's bottom, on a dark band so it
// reads over any icon.
void drawShopPriceLabel(const KivaUiGameDrawContext& ctx, const sf::FloatRect& cell, int price) {
    sf::RenderTarget* target = drawContextTarget(ctx);
    const sf::Font* font = ctx.fonts ? defaultUiFont(*ctx.fonts) : nullptr;
    if (!target || price < 1 || (!font && !ctx.drawText)) return;
    const std::string text = std::to_string(price) + "gp";
    // In a cell 40 high the band runs from 26 to 39, which leaves the bottom pixel free for the
    // frame of a selected good.
    drawCellRect(ctx, *target, {cell.left + 1.f, cell.top + cell.height - 14.f, cell.width - 2.f, 13.f},
                 sf::Color(0, 0, 0, 170), sf::Color::Transparent);
    const sf::Color gold(255, 215, 90);
    if (!font) {
        // drawText does not go through the batch, so the band just gathered must reach the target
        // first or it would cover the price.
        flushGridBatch(ctx);
        ctx.drawText(text, std::round(cell.left + 3.f), std::round(cell.top + cell.height - 14.f), kItemCountSize, gold,
                     "default");
        return;
    }
    // Into the target the grid draws on, which may be a window's image.
    sf::Text label(text, *font, kItemCountSize);
    label.setFillColor(gold);
    // Subtracting the bounds' top removes the gap SFML leaves above the letters. With a cell top
    // of 0, a height of 40 and a gap of 3, the text is placed at 24 and its letters start at 27,
    // one pixel into the band.
    const float top = cell.top + cell.height - 14.f - label.getLocalBounds().top + 1.f;
    label.setPosition(std::round(cell.left + 3.f), std::round(top));
    // A batch carries a single font, so the price joins it only when the fonts match; otherwise it
    // is flushed and the text drawn on its own.
    if (ctx.itemBatch && ctx.itemBatch->font == font) {
        addLabelText(*ctx.itemBatch, label.getString(), label.getPosition(), {}, gold);
        return;
    }
    flushGridBatch(ctx);
    target->draw(label);
}

}  // namespace

// indexOf gives a slot's catalog index, and 0 or less means an empty cell. Each cell goes from
// frame to highlight, icon, dimming and numbers, so that the later pieces are meant to lie on top.
void drawItemIndexGrid(const KivaUiGameDrawContext& ctx, const sf::FloatRect& rect, const KivaUiZoneDefinition& zone,
                       const KivaUiWindowDefinition& window, int columns, int rows, int first,
                       const std::function<int(int)>& indexOf, bool slotNumbers, bool shop, bool highlight) {
    sf::RenderTarget* target = drawContextTarget(ctx);
    if (!target || !ctx.window || !indexOf) return;
    const bool benchZone = zone.kind == KivaUiZoneKind::item_creation_bench;
    // Highlight, bench and showcase marks compare bag slots, so a shop grid leaves them out even
    // when highlight is passed as true.
    const bool ownMarks = !shop && highlight;
    const GridBatchScope batch(ctx, *target);
    forEachGridCell(rect, columns, rows, first, [&](const sf::FloatRect& cell, int slot) {
        drawGridCellFrame(ctx, *target, cell, zone, window);
        if (ownMarks) drawGridHighlight(ctx, *target, cell, slot);
        const int index = indexOf(slot);
        const int bench = ownMarks && !benchZone ? benchItemOnSlot(ctx, slot) : 0;
        if (index > 0 && shop) {
            drawShopGoodsItem(ctx, cell, index);
            // Prices are read by slot, not by item index, and only for slots 0 to 29; a good
            // beyond them gets its icon without a price.
            if (slot >= 0 && slot < 30 && ctx.npcShop)
                drawShopPriceLabel(ctx, cell, ctx.npcShop->prices[static_cast<std::size_t>(slot)]);
        } else if (index > 0) {
            drawItemIcon(ctx, cell, index, gridSpriteKind(ctx));
            if (ownMarks && !benchZone && slotOnShowcase(ctx, slot)) drawSlotDimOverlay(ctx, cell);
        } else if (bench > 0) {
            // The slot is empty but a bench place points at it, so that item's icon is shown here,
            // dimmed.
            drawItemIcon(ctx, cell, bench, gridSpriteKind(ctx));
            drawSlotDimOverlay(ctx, cell);
        }
        if (shop && index > 0 && ctx.game.drawItemCellNumbers) {
            flushGridBatch(ctx);
            ctx.game.drawItemCellNumbers(ctx, cell, index, 0);
        }
        if (slotNumbers && ctx.drawText) {
            flushGridBatch(ctx);
            ctx.drawText(std::to_string(slot), std::round(cell.left + 3.f), std::round(cell.top + 2.f), 10,
                         sf::Color(220, 200, 140), "default");
        }
    });
}

// itemOf may give null for a slot, and only then does a bench item's icon take the cell. As in the
// index grid, the batch scope must outlive the walk.
void drawItemInstanceGrid(const KivaUiGameDrawContext& ctx, const sf::FloatRect& rect, const KivaUiZoneDefinition& zone,
                          const KivaUiWindowDefinition& window, int columns, int rows, int first,
                          const std::function<const KivaItemInstance*(int)>& itemOf, bool highlight) {
    sf::RenderTarget* target = drawContextTarget(ctx);
    if (!target || !ctx.window || !itemOf) return;
    const GridBatchScope batch(ctx, *target);
    forEachGridCell(rect, columns, rows, first, [&](const sf::FloatRect& cell, int slot) {
        drawGridCellFrame(ctx, *target, cell, zone, window);
        if (highlight) drawGridHighlight(ctx, *target, cell, slot);
        const int bench = highlight ? benchItemOnSlot(ctx, slot) : 0;
        const KivaItemInstance* item = itemOf(slot);
        if (item) {
            drawItemCell(ctx, cell, *item, gridSpriteKind(ctx), true);
            // This count test and the next exclude each other, so a cell is dimmed once at most.
            if (bench > 0 && item->Count <= 0) drawSlotDimOverlay(ctx, cell);
            if (highlight && item->Count > 0 && slotOnShowcase(ctx, slot)) drawSlotDimOverlay(ctx, cell);
        } else if (bench > 0) {
            drawItemIcon(ctx, cell, bench, gridSpriteKind(ctx));
            drawSlotDimOverlay(ctx, cell);
        }
    });
}

#include "ui/runtime/zone_draw_basics.hpp"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Sprite.hpp>

#include <algorithm>
#include <cmath>

#include "base/localisation.hpp"
#include "base/settings.hpp"
#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/zone_renderer.hpp"
#include "widgets/dialog_frame.hpp"
#include "widgets/graphic_line.hpp"
#include "world/item_graphics.hpp"
#include "world/item_values.hpp"
#include "world/texture_store.hpp"

void drawZoneFrame(const KivaUiGameDrawContext& ctx, const sf::FloatRect& rect, const KivaUiZoneDefinition& zone,
                   const KivaUiWindowDefinition& window, sf::Color border) {
    sf::RenderTarget* target = drawContextTarget(ctx);
    if (!target) return;
    const sf::Color fill = zoneBackgroundColor(ctx, zone, rect, window, std::nullopt);
    border.a = 255;
    const sf::Color outline = zoneBorderVisible(ctx, window, zone) ? border : sf::Color::Transparent;
    if (fill.a == 0 && outline.a == 0) return;
    drawRect(*target, rect, fill, outline);
}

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

bool zoneShowsGraphic(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                      const KivaUiZoneDefinition& zone) {
    if (ctx.runtime && !areUiGraphicsEnabled()) return false;
    if (!window.graphic.empty()) return true;
    return !zoneGraphicSpec(ctx, window, zone).empty();
}

bool zoneLabelVisible(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                      const KivaUiZoneDefinition& zone) {
    if (ctx.labelsHidden) return false;
    if (ctx.runtime && zone.label_without_graphic) return !zoneShowsGraphic(ctx, window, zone);
    return true;
}

void drawButtonZone(const KivaUiGameDrawContext& ctx, const KivaUiStateStyle& style, const KivaUiZoneDefinition& zone,
                    const KivaUiWindowDefinition& window, const sf::FloatRect& rect, bool) {
    sf::RenderTarget* target = drawContextTarget(ctx);
    if (!target) return;
    const std::optional<KivaUiColor> override =
        style.bg_color.set ? std::optional<KivaUiColor>(style.bg_color) : std::nullopt;
    const sf::Color fill = zoneBackgroundColor(ctx, zone, rect, window, override);
    const sf::Color outline = zoneBorderVisible(ctx, window, zone) ? sf::Color(120, 130, 150) : sf::Color::Transparent;
    if (fill.a || outline.a) drawRect(*target, rect, fill, outline);
    if (!zoneLabelVisible(ctx, window, zone)) return;
    const std::string& localized = localizedText(style.label_texts);
    const std::string& text = localized.empty() ? style.label : localized;
    drawZoneText(ctx, window, zone, rect, text, textStyleFromTextBlock(style));
}

namespace {
const sf::Texture* itemSprite(const KivaUiGameDrawContext& ctx, int itemIndex, int& sprite) {
    if (!ctx.itemTextureFor || !ctx.window) return nullptr;
    sprite = 0;
    if (itemIndex != 0) {
        if (!ctx.itemSpriteIndexFor) return nullptr;
        sprite = ctx.itemSpriteIndexFor(itemIndex);
        if (sprite < 0) return nullptr;
    }
    return ctx.itemTextureFor(sprite);
}
}  // namespace

void drawItemIcon(const KivaUiGameDrawContext& ctx, const sf::FloatRect& rect, int itemIndex, int spriteKind) {
    sf::RenderTarget* target = drawContextTarget(ctx);
    int sprite = 0;
    const sf::Texture* texture = itemSprite(ctx, itemIndex, sprite);
    if (!target || !texture) return;
    sf::IntRect source(0, 0, static_cast<int>(texture->getSize().x), static_cast<int>(texture->getSize().y));
    if (ctx.itemGraphics) {
        const sf::IntRect r = itemGraphicRect(*ctx.itemGraphics, sprite, std::clamp(spriteKind, 0, 2));
        if (r.width > 0 && r.height > 0) source = r;
    }
    const sf::FloatRect inner(rect.left + 2.f, rect.top + 2.f, std::max(rect.width - 4.f, 1.f),
                              std::max(rect.height - 4.f, 1.f));
    drawItemSprite(*target, *texture, source, inner, sf::Color::White, true, sprite, std::clamp(spriteKind, 0, 2));
}

void drawItemIdIcon(const KivaUiGameDrawContext& ctx, const sf::FloatRect& rect, int id, int spriteKind) {
    if (id <= 0) return;
    if (id >= 1000 && id <= 2199) {
        if (ctx.game.drawSpecialItemId) ctx.game.drawSpecialItemId(rect, id, spriteKind);
        return;
    }
    drawItemIcon(ctx, rect, id, spriteKind);
}

void drawItemCell(const KivaUiGameDrawContext& ctx, const sf::FloatRect& rect, const KivaItemInstance& item,
                  int spriteKind, bool rarityMark) {
    if (!itemSlotOccupied(item)) return;
    drawItemIcon(ctx, rect, item.StdIdx, spriteKind);
    if (ctx.game.drawItemCellMarks) ctx.game.drawItemCellMarks(rect, item, rarityMark);
}

void drawShowcaseMarker(const KivaUiGameDrawContext& ctx, const sf::FloatRect& rect) {
    if (sf::RenderTarget* target = drawContextTarget(ctx))
        drawRect(*target, rect, sf::Color(0, 0, 0, 120), sf::Color::Transparent);
}

namespace {
template <class Fill>
void forEachGridCell(const sf::FloatRect& rect, int columns, int rows, int first, Fill&& fill) {
    if (columns <= 0 || rows <= 0) return;
    const float cw = rect.width / static_cast<float>(columns);
    const float ch = rect.height / static_cast<float>(rows);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            fill(sf::FloatRect(rect.left + cw * static_cast<float>(c), rect.top + ch * static_cast<float>(r), cw, ch),
                 first + r * columns + c);
}
}  // namespace

void drawItemIndexGrid(const KivaUiGameDrawContext& ctx, const sf::FloatRect& rect, const KivaUiZoneDefinition& zone,
                       const KivaUiWindowDefinition&, int columns, int rows, int first,
                       const std::function<int(int)>& cell, bool, bool, bool highlight) {
    sf::RenderTarget* target = drawContextTarget(ctx);
    if (!target || !cell) return;
    forEachGridCell(rect, columns, rows, first, [&](const sf::FloatRect& r, int slot) {
        drawRect(*target, r, sf::Color::Transparent, sf::Color(70, 64, 52, 255));
        const int index = cell(slot);
        if (index > 0) drawItemIcon(ctx, r, index, zone.sprite_kind);
        if (highlight && slot == ctx.markedBagSlot)
            drawRect(*target, r, sf::Color::Transparent, sf::Color(230, 200, 90));
    });
}

void drawItemInstanceGrid(const KivaUiGameDrawContext& ctx, const sf::FloatRect& rect, const KivaUiZoneDefinition& zone,
                          const KivaUiWindowDefinition&, int columns, int rows, int first,
                          const std::function<const KivaItemInstance*(int)>& cell, bool highlight) {
    sf::RenderTarget* target = drawContextTarget(ctx);
    if (!target || !cell) return;
    forEachGridCell(rect, columns, rows, first, [&](const sf::FloatRect& r, int slot) {
        drawRect(*target, r, sf::Color::Transparent, sf::Color(70, 64, 52, 255));
        if (const KivaItemInstance* item = cell(slot)) drawItemCell(ctx, r, *item, zone.sprite_kind, true);
        if (highlight && slot == ctx.markedBagSlot)
            drawRect(*target, r, sf::Color::Transparent, sf::Color(230, 200, 90));
    });
}

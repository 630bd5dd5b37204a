// The autoloot rules zone: a filter field over the rows of the items that
// have a rarity rule, each with its icon, number, name and rarity label.
#include "game/commands/autoloot_table_zone.hpp"

#include "base/localisation.hpp"
#include "game/commands/zone_item_providers.hpp"
#include "game/core/zone_kind_rows.hpp"
#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/scroll_state.hpp"
#include "ui/runtime/zone_draw_basics.hpp"
#include "ui/runtime/zone_font.hpp"
#include "ui/runtime/zone_renderer.hpp"
#include "widgets/rect_draw.hpp"
#include "widgets/scroll_bar.hpp"
#include "widgets/text_field_view.hpp"
#include "widgets/widget_clip.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace {

// The layout that drawAutolootItemTableZone works out once per draw and hands to
// drawAutolootTableRows, so the row painter measures nothing about the zone itself.
struct TableRows {
    std::vector<KivaUiAutolootTableRow> rows;
    sf::FloatRect list;
    float rowHeight = 18.f;
    // Distance from one row's top to the next, gap included: row i starts i * step below the
    // first.
    float step = 20.f;
    // Smaller than the list's width while a scroll bar takes its strip.
    float rowWidth = 0.f;
    // Pixels scrolled down; subtracted from the list's top to place row 0.
    float offset = 0.f;
    // Index into rows, or -1 when the pointer is over none.
    int hovered = -1;
};

std::vector<KivaUiAutolootTableRow> editorSampleRows() {
    return {{101, 3, tr("ui.editor.autoloot.preview_item", "Железный меч")},
            {205, 7, tr("ui.editor.autoloot.preview_item2", "Кольцо")}};
}

void drawAutolootTableRows(const KivaUiGameDrawContext& ctx, const KivaUiZoneDefinition& zone, const TableRows& t,
                           sf::Color colour) {
    sf::RenderTarget* target = drawContextTarget(ctx);
    const unsigned size = zoneFontPx(zone, 14);
    const sf::Font* font = ctx.fonts ? fontByName(*ctx.fonts, zoneFontName(zone)) : nullptr;
    // Rounded once for the whole list, so all rows shift together while scrolling. A list top of
    // 100 and an offset of 30.4 give 70, and with a step of 20 row 2 then starts at 110.
    const float first = std::round(t.list.top - t.offset);
    for (std::size_t i = 0; i < t.rows.size(); ++i) {
        const KivaUiAutolootTableRow& row = t.rows[i];
        const float top = first + static_cast<float>(i) * t.step;
        // Skips rows wholly above or below the list; a row cut by an edge is still drawn and
        // relies on the caller's clip.
        if (top + t.rowHeight < t.list.top || top > t.list.top + t.list.height) continue;
        const float x = t.list.left;
        if (t.hovered == static_cast<int>(i) && zone.answer_hover_bg.set)
            drawRect(*target, {x, top, t.rowWidth, t.rowHeight},
                     sf::Color(zone.answer_hover_bg.r, zone.answer_hover_bg.g, zone.answer_hover_bg.b, 110), {});
        // The icon box is a square inset by 2 pixels, 14 wide in an 18 pixel row. The floor at 0
        // keeps a very low row from giving a negative size.
        const float side = std::max(0.f, t.rowHeight - 4.f);
        const sf::FloatRect box(x + 2.f, top + 2.f, side, side);
        drawRect(*target, box, sf::Color(40, 48, 60, 200), sf::Color(90, 100, 120));
        // An item number below 1, a missing lookup or a sprite below 1 leaves the box empty.
        if (row.itemIndex >= 1 && ctx.itemSpriteIndexFor)
            if (const int sprite = ctx.itemSpriteIndexFor(row.itemIndex); sprite >= 1)
                drawItemSpriteInRect(ctx, box, sprite, 1, 2.f);
        if (!ctx.drawText) continue;
        const float numberX = box.left + box.width + 6.f;
        ctx.drawText(std::to_string(row.itemIndex), numberX, top + 2.f, size, colour, zoneFontName(zone));
        // Keeps the index inside the 11 default labels whatever rarity the rule carries.
        const int rarity = std::clamp(row.rarity, 0, 10);
        const std::string label = tr("entity.rarity_loot." + std::to_string(rarity), kAutolootRarityLabels[rarity]);
        // Without a font nothing can be measured, so the width is estimated: 56 pixels at size 14.
        const float labelWidth = font ? measureTextWidth(label, size, font) : 4.f * static_cast<float>(size);
        const float labelX = x + t.rowWidth - 8.f - labelWidth;
        ctx.drawText(label, labelX, top + 2.f, size, colour, zoneFontName(zone));
        const float nameX = numberX + 48.f;
        // The name gets what lies between the number column and the right-aligned label. In a 300
        // pixel row 18 high starting at x 0, the number is at 22 and the name at 70; a 56 pixel
        // label starts at 236, leaving 162.
        const float room = labelX - 4.f - nameX;
        const std::string name = font && room > 0.f ? fitTextWithEllipsis(row.name, room, size, font) : row.name;
        ctx.drawText(name, nameX, top + 2.f, size, colour, zoneFontName(zone));
    }
}

}  // namespace

const char* const kAutolootRarityLabels[11] = {"Подбирать все", "Плохая",     "Обычная",    "Хорошая",
                                               "Редкая",        "Уникальная", "Эпическая",  "Легендарная",
                                               "Реликвия",      "Мифическая", "Не собирать"};

// Works from top to bottom: frame, filter box, then the list under it. The scroll bar is synced
// before the rows are placed, because their width and offset depend on it.
void drawAutolootItemTableZone(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                               const KivaUiZoneDefinition& zone, const sf::FloatRect& rect) {
    drawZoneFrame(ctx, rect, zone, window, sf::Color(100, 110, 130));
    sf::RenderTarget* target = drawContextTarget(ctx);
    if (!target) return;
    TableRows t;
    // A zone without its own row height gets the font's size plus 4, so 18 for a 14 pixel font.
    t.rowHeight = zone.list_row_height >= 1 ? static_cast<float>(zone.list_row_height)
                                            : static_cast<float>(zoneFontPx(zone, 14)) + 4.f;
    const float filterHeight = t.rowHeight + 4.f;
    const sf::FloatRect filterBox(rect.left, rect.top, rect.width, filterHeight);
    drawRect(*target, filterBox, sf::Color(18, 22, 29, 220), sf::Color(70, 82, 105));
    // The key joins window and zone names, so the same zone name in two windows keeps separate
    // filter text and scrolling. Without the lookup there is no filter, no offset and no bar.
    KivaUiListZoneScrollState* state =
        ctx.listScrollStateFor ? &ctx.listScrollStateFor(window.system_name + "/" + zone.system_name) : nullptr;
    std::string filter;
    if (state) {
        filter = state->filterField.text;
        const sf::Font* font = ctx.fonts ? fontByName(*ctx.fonts, zoneFontName(zone)) : nullptr;
        drawTextField(state->filterField, *target, filterBox, state->filterEditing, zoneFontPx(zone, 14), font,
                      ctx.drawText, 0.f, false, tr("game.autoloot.table_filter", "Фильтр…"), sf::Color(140, 150, 165));
    }
    t.rows = filterAutolootRows(ctx, filter);
    // Only a preview is filled with samples; with a live runtime an empty result stays an empty
    // list.
    if (t.rows.empty() && (!ctx.runtime || ctx.previewMode)) t.rows = editorSampleRows();
    const float gap = static_cast<float>(std::max(zone.answer_item_gap, 0));
    t.step = t.rowHeight + gap;
    // The last row has no gap after it: three rows with a step of 20 and a gap of 2 are 58 high,
    // not 60.
    const float content = t.rows.empty() ? 0.f : static_cast<float>(t.rows.size()) * t.step - gap;
    const float top = rect.top + filterHeight;
    t.list = {rect.left, top, rect.width, std::max(0.f, rect.top + rect.height - top)};
    t.rowWidth = rect.width;
    KivaScrollBar* bar = nullptr;
    if (state) {
        // A bar takes 10 pixels from the rows, which moves the rarity labels left so that it does
        // not cover them.
        bar = syncListVerticalBar(*state, t.list, content, zone.text_scroll, 10.f);
        if (bar) t.rowWidth = std::max(8.f, rect.width - 10.f);
        t.offset = state->verticalRange.offset;
    }
    // Takes the same offset as the painter, so the highlighted row is the one seen under the
    // pointer after scrolling.
    if (isZoneUnderPointer(ctx, window, zone, rect))
        t.hovered = autolootRowAtPointer(zone, rect, {ctx.pointerX, ctx.pointerY}, t.offset,
                                         static_cast<int>(t.rows.size()), true);
    const sf::Color colour = zone.text_color.set ? sf::Color(zone.text_color.r, zone.text_color.g, zone.text_color.b)
                                                 : sf::Color(230, 235, 240);
    // The bar is drawn after the clipped rows and outside their clip.
    if (t.list.height > 0.f) drawWidgetClipped(*target, t.list, [&] { drawAutolootTableRows(ctx, zone, t, colour); });
    if (bar) drawScrollBar(*bar, *target);
}

void installAutolootTableZone(KivaUiRuntime& runtime) {
    KivaUiZoneKindRow row;
    row.draw = [](const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                  const KivaUiZoneDefinition& zone, const sf::FloatRect& rect, const KivaItemInstance*,
                  const std::string&) { drawAutolootItemTableZone(ctx, window, zone, rect); };
    fillGameZoneKindRow(runtime, KivaUiZoneKind::autoloot_item_table, "commands", std::move(row));
}

/*
 * Draws two scrolling lists inside a zone: the eleven rarity choices and a list of strings. Both
 * zone functions take the same path: prepareListRows draws the frame, syncs the scroll bar and
 * fills a KivaRarityRowsLayout, the pointer is turned into a hovered row, the rows are drawn under
 * a clip, and the bar comes last, after the clip has ended. The row functions work from that
 * layout alone and keep no state; the scroll offset lives in the list state the context hands out
 * for the window and zone.
 */
#include "ui/runtime/rarity_list_draw.hpp"

#include "base/localisation.hpp"
#include "base/logical_screen.hpp"
#include "platform/clip.hpp"
#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/tables/list_row_hits.hpp"
#include "ui/runtime/scroll_state.hpp"
#include "ui/runtime/zone_draw_basics.hpp"
#include "ui/runtime/zone_renderer.hpp"
#include "widgets/rect_draw.hpp"
#include "widgets/scroll_bar.hpp"
#include "world/figures.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>

namespace {

// Both handed to the bar set-up and taken off the row width, so that rows end where the bar
// begins.
constexpr float kBarWidth = 10.f;

// Ignores the `set` flag, so callers test it first. The alpha is a parameter because one profile
// colour serves both as a translucent band and as opaque text.
sf::Color colourOf(const KivaUiColor& c, std::uint8_t alpha) { return {c.r, c.g, c.b, alpha}; }

// The band behind an unmarked row: the hovered one (pressed or not), then
// the idle colour; none without colours.
std::optional<sf::Color> otherRowBand(const KivaUiGameDrawContext& ctx, const KivaUiZoneDefinition& zone,
                                      bool hovered) {
    // An unset colour falls through to the next line: a pressed row with only a hover colour gets
    // that one at alpha 110.
    if (hovered && ctx.pointerPressed && zone.answer_pressed_bg.set) return colourOf(zone.answer_pressed_bg, 160);
    if (hovered && zone.answer_hover_bg.set) return colourOf(zone.answer_hover_bg, 110);
    if (zone.answer_idle_bg.set) return colourOf(zone.answer_idle_bg, 90);
    return std::nullopt;
}

// The chosen rarity strongest, else as any other row.
std::optional<sf::Color> rowBand(const KivaUiGameDrawContext& ctx, const KivaUiZoneDefinition& zone, bool chosen,
                                 bool hovered) {
    // With neither colour set, a chosen row falls through and looks like any other.
    if (chosen && zone.forge_selected_color.set) return colourOf(zone.forge_selected_color, 160);
    if (chosen && zone.answer_pressed_bg.set) return colourOf(zone.answer_pressed_bg, 160);
    return otherRowBand(ctx, zone, hovered);
}

// The edit callback wins over the table. Without it the row is looked up by item index, where an
// index below 1 means no item; no match gives 0. Clamping keeps the result on an existing row, so
// 12 becomes 10.
int chosenRarity(const KivaUiGameDrawContext& ctx) {
    if (ctx.autolootEditRarity) return std::clamp(ctx.autolootEditRarity(), 0, 10);
    if (ctx.autolootEditItem >= 1 && ctx.autolootRows)
        for (const KivaUiAutolootTableRow& row : ctx.autolootRows())
            if (row.itemIndex == ctx.autolootEditItem) return std::clamp(row.rarity, 0, 10);
    return 0;
}

}  // namespace

// The array is indexed by rarity, so its order matters: 4 gives the key "entity.rarity_loot.4" and
// the built-in "Редкая".
std::string rarityLootLabel(int rarity) {
    static constexpr std::array<const char*, kRarityLootRows> kDefaults{
        "Подбирать все", "Плохая",      "Обычная",  "Хорошая",    "Редкая",     "Уникальная",
        "Эпическая",     "Легендарная", "Реликвия", "Мифическая", "Не собирать"};
    const int r = std::clamp(rarity, 0, 10);
    return tr("entity.rarity_loot." + std::to_string(r), kDefaults[static_cast<std::size_t>(r)]);
}

void drawRarityLootRows(const KivaUiGameDrawContext& ctx, const KivaUiZoneDefinition& zone,
                        const KivaRarityRowsLayout& rows) {
    sf::RenderTarget* target = drawContextTarget(ctx);
    if (!target) return;
    // Rounded once for the whole list, so that the rows shift together while scrolling. With top
    // 100, offset 37.4 and pitch 20 the base is 63 and row 3 starts at 123.
    const float base = std::round(rows.top - rows.offset);
    for (int i = 0; i < kRarityLootRows; ++i) {
        const float top = base + static_cast<float>(i) * rows.pitch;
        // Skips only rows wholly outside the view; one that is partly inside is drawn and left to
        // the caller's clip. For a view from 100 and rows 18 high, a row at 81 is skipped and one
        // at 83 is drawn.
        if (top + rows.rowHeight < rows.viewTop || top > rows.viewTop + rows.viewHeight) continue;
        const bool chosen = i == rows.chosen;
        if (const auto band = rowBand(ctx, zone, chosen, i == rows.hovered))
            drawRect(*target, {rows.left, top, rows.width, rows.rowHeight}, *band, sf::Color::Transparent);
        const sf::Color text =
            chosen && zone.forge_selected_color.set ? colourOf(zone.forge_selected_color, 255) : rows.text;
        if (ctx.drawText)
            ctx.drawText(rarityLootLabel(i), rows.left + 4.f, top + 1.f, rows.size, text, rows.font.c_str());
    }
}

namespace {

// The frame, the scroll set-up and the row geometry shared by both lists;
// false when there is no target.
bool prepareListRows(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                     const KivaUiZoneDefinition& zone, const sf::FloatRect& rect, int rowCount,
                     KivaRarityRowsLayout& rows, KivaScrollBar*& bar) {
    drawZoneFrame(ctx, rect, zone, window, sf::Color(100, 110, 130));
    if (!drawContextTarget(ctx)) return false;
    rows.rowHeight = listRowHeight(zone);
    // A gap below 1 counts as none.
    rows.pitch = rows.rowHeight + (zone.answer_item_gap >= 1 ? static_cast<float>(zone.answer_item_gap) : 0.f);
    // The last row has no gap after it: 11 rows of 18 with gap 2 give 11 * 20 - 2 = 218.
    const float content =
        rowCount > 0 ? static_cast<float>(rowCount) * rows.pitch - (rows.pitch - rows.rowHeight) : 0.f;
    // Scroll set-up: the list state keeps the range and the bar.
    KivaUiListZoneScrollState* state =
        ctx.listScrollStateFor ? &ctx.listScrollStateFor(window.system_name + "/" + zone.system_name) : nullptr;
    // Without a scroll state there is no bar, the offset stays 0 and the rows take the full width.
    bar = nullptr;
    if (state) {
        bar = syncListVerticalBar(*state, rect, content, zone.text_scroll, kBarWidth);
        rows.offset = state->verticalRange.offset;
    }
    rows.left = rect.left;
    rows.top = rect.top;
    // Rows keep a width of at least 8 beside a bar: a zone 15 wide gives 8, not 5.
    rows.width = bar ? std::max(rect.width - kBarWidth, 8.f) : rect.width;
    rows.viewTop = rect.top;
    rows.viewHeight = rect.height;
    rows.size = static_cast<unsigned>(zone.font_px > 0 ? zone.font_px : 14);
    rows.font = zone.font_id.empty() ? "default" : zone.font_id;
    rows.text = zone.text_color.set ? colourOf(zone.text_color, 255) : sf::Color(230, 235, 240, 255);
    return true;
}

// When one of these tests fails the caller leaves `hovered` at -1, which matches no row.
bool pointerOnList(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                   const KivaUiZoneDefinition& zone, const sf::FloatRect& rect) {
    return ctx.pointerKnown && isZoneUnderPointer(ctx, window, zone, rect) && rect.contains(ctx.pointerX, ctx.pointerY);
}

}  // namespace

void drawRarityLootListZone(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                            const KivaUiZoneDefinition& zone, const sf::FloatRect& rect) {
    KivaRarityRowsLayout rows;
    KivaScrollBar* bar = nullptr;
    if (!prepareListRows(ctx, window, zone, rect, kRarityLootRows, rows, bar)) return;
    // prepareListRows returns true only when there is a target, so the pointer can be
    // dereferenced.
    sf::RenderTarget& target = *drawContextTarget(ctx);
    rows.chosen = chosenRarity(ctx);
    if (pointerOnList(ctx, window, zone, rect))
        rows.hovered = rarityLootRowAt(zone, rect, ctx.pointerX, ctx.pointerY, rows.offset);
    // The rows are clipped to the row area.
    {
        // Uses the row width, not the zone width, so that a long label cannot run under the bar.
        KivaClipScope clip(target, {rect.left, rect.top, rows.width, rect.height}, logicalTargetSize(target));
        drawRarityLootRows(ctx, zone, rows);
    }
    if (bar) drawScrollBar(*bar, target);
}

void drawStringListRows(const KivaUiGameDrawContext& ctx, const KivaUiZoneDefinition& zone,
                        const KivaRarityRowsLayout& rows, const std::vector<std::string>& texts,
                        const std::string& current) {
    sf::RenderTarget* target = drawContextTarget(ctx);
    if (!target) return;
    const float base = std::round(rows.top - rows.offset);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const float top = base + static_cast<float>(i) * rows.pitch;
        if (top + rows.rowHeight < rows.viewTop || top > rows.viewTop + rows.viewHeight) continue;
        // An empty value or an empty text marks nothing. The loop does not stop at a match, so
        // each row naming the same character is marked.
        const bool marked = !current.empty() && !texts[i].empty() && sameCharacterName(current, texts[i]);
        std::optional<sf::Color> band;
        // Unlike a chosen rarity, a marked row has a built-in colour to fall back on, and hovering
        // does not change its band.
        if (marked)
            band =
                zone.forge_selected_color.set ? colourOf(zone.forge_selected_color, 160) : sf::Color(90, 120, 170, 160);
        else
            band = otherRowBand(ctx, zone, static_cast<int>(i) == rows.hovered);
        if (band) drawRect(*target, {rows.left, top, rows.width, rows.rowHeight}, *band, sf::Color::Transparent);
        sf::Color text = rows.text;
        if (marked)
            text = zone.forge_selected_color.set ? colourOf(zone.forge_selected_color, 255) : sf::Color(200, 220, 255);
        if (ctx.drawText)
            ctx.drawText(texts[i], rows.left + 4.f, std::round(top + 1.f), rows.size, text, rows.font.c_str());
    }
}

// An empty list still gets its frame; the content height is then 0 and no row is drawn.
void drawStringListZone(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                        const KivaUiZoneDefinition& zone, const sf::FloatRect& rect,
                        const std::vector<std::string>& texts, const std::string& current) {
    KivaRarityRowsLayout rows;
    KivaScrollBar* bar = nullptr;
    if (!prepareListRows(ctx, window, zone, rect, static_cast<int>(texts.size()), rows, bar)) return;
    sf::RenderTarget& target = *drawContextTarget(ctx);
    if (pointerOnList(ctx, window, zone, rect))
        rows.hovered =
            stringListRowAt(zone, rect, ctx.pointerX, ctx.pointerY, rows.offset, static_cast<int>(texts.size()));
    {
        KivaClipScope clip(target, {rect.left, rect.top, rows.width, rect.height}, logicalTargetSize(target));
        drawStringListRows(ctx, zone, rows, texts, current);
    }
    if (bar) drawScrollBar(*bar, target);
}

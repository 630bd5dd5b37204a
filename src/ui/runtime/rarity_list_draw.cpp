#include "ui/runtime/rarity_list_draw.hpp"

#include "base/localisation.hpp"
#include "base/logical_screen.hpp"
#include "platform/clip.hpp"
#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/list_row_hits.hpp"
#include "ui/runtime/scroll_state.hpp"
#include "ui/runtime/zone_draw_basics.hpp"
#include "ui/runtime/zone_renderer.hpp"
#include "widgets/rect_draw.hpp"
#include "widgets/scroll_bar.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>

namespace {

constexpr float kBarWidth = 10.f;

sf::Color colourOf(const KivaUiColor& c, std::uint8_t alpha) { return {c.r, c.g, c.b, alpha}; }

// The band behind a row: the chosen row strongest, then the hovered one
// (pressed or not), then the idle colour; none without colours.
std::optional<sf::Color> rowBand(const KivaUiGameDrawContext& ctx, const KivaUiZoneDefinition& zone, bool chosen,
                                 bool hovered) {
    if (chosen && zone.forge_selected_color.set) return colourOf(zone.forge_selected_color, 160);
    if (chosen && zone.answer_pressed_bg.set) return colourOf(zone.answer_pressed_bg, 160);
    if (hovered && ctx.pointerPressed && zone.answer_pressed_bg.set) return colourOf(zone.answer_pressed_bg, 160);
    if (hovered && zone.answer_hover_bg.set) return colourOf(zone.answer_hover_bg, 110);
    if (zone.answer_idle_bg.set) return colourOf(zone.answer_idle_bg, 90);
    return std::nullopt;
}

int chosenRarity(const KivaUiGameDrawContext& ctx) {
    if (ctx.autolootEditRarity) return std::clamp(ctx.autolootEditRarity(), 0, 10);
    if (ctx.autolootEditItem >= 1 && ctx.autolootRows)
        for (const KivaUiAutolootTableRow& row : ctx.autolootRows())
            if (row.itemIndex == ctx.autolootEditItem) return std::clamp(row.rarity, 0, 10);
    return 0;
}

}  // namespace

std::string rarityLootLabel(int rarity) {
    static constexpr std::array<const char*, kRarityLootRows> kDefaults{
        "Подбирать все", "Плохая",    "Обычная",     "Хорошая",  "Редкая",     "Уникальная",
        "Эпическая",     "Легендарная", "Реликвия", "Мифическая", "Не собирать"};
    const int r = std::clamp(rarity, 0, 10);
    return tr("entity.rarity_loot." + std::to_string(r), kDefaults[static_cast<std::size_t>(r)]);
}

void drawRarityLootRows(const KivaUiGameDrawContext& ctx, const KivaUiZoneDefinition& zone,
                        const KivaRarityRowsLayout& rows) {
    sf::RenderTarget* target = drawContextTarget(ctx);
    if (!target) return;
    const float base = std::round(rows.top - rows.offset);
    for (int i = 0; i < kRarityLootRows; ++i) {
        const float top = base + static_cast<float>(i) * rows.pitch;
        if (top + rows.rowHeight < rows.viewTop || top > rows.viewTop + rows.viewHeight) continue;
        const bool chosen = i == rows.chosen;
        if (const auto band = rowBand(ctx, zone, chosen, i == rows.hovered))
            drawRect(*target, {rows.left, top, rows.width, rows.rowHeight}, *band, sf::Color::Transparent);
        const sf::Color text =
            chosen && zone.forge_selected_color.set ? colourOf(zone.forge_selected_color, 255) : rows.text;
        if (ctx.drawText) ctx.drawText(rarityLootLabel(i), rows.left + 4.f, top + 1.f, rows.size, text, rows.font.c_str());
    }
}

void drawRarityLootListZone(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                            const KivaUiZoneDefinition& zone, const sf::FloatRect& rect) {
    drawZoneFrame(ctx, rect, zone, window, sf::Color(100, 110, 130));
    sf::RenderTarget* target = drawContextTarget(ctx);
    if (!target) return;
    KivaRarityRowsLayout rows;
    rows.rowHeight = listRowHeight(zone);
    rows.pitch = rows.rowHeight + (zone.answer_item_gap >= 1 ? static_cast<float>(zone.answer_item_gap) : 0.f);
    const float content = kRarityLootRows * rows.pitch - (rows.pitch - rows.rowHeight);
    // Scroll set-up: the list state keeps the range and the bar.
    KivaUiListZoneScrollState* state =
        ctx.listScrollStateFor ? &ctx.listScrollStateFor(window.system_name + "/" + zone.system_name) : nullptr;
    bool barShown = false;
    if (state) {
        resizeScrollRange(state->verticalRange, content, rect.height);
        if (zone.text_scroll && content > rect.height + 0.5f) {
            configureScrollBar(state->verticalBar, false,
                               {rect.left + rect.width - kBarWidth, rect.top, kBarWidth, rect.height}, content,
                               rect.height);
            state->verticalBar.offset = state->verticalRange.offset;
            clampScrollBar(state->verticalBar);
            state->verticalRange.offset = state->verticalBar.offset;
            barShown = true;
        } else {
            state->verticalBar = KivaScrollBar{};
        }
        rows.offset = state->verticalRange.offset;
    }
    rows.left = rect.left;
    rows.top = rect.top;
    rows.width = barShown ? std::max(rect.width - kBarWidth, 8.f) : rect.width;
    rows.viewTop = rect.top;
    rows.viewHeight = rect.height;
    rows.chosen = chosenRarity(ctx);
    if (ctx.pointerKnown && isZoneUnderPointer(ctx, window, zone, rect) && rect.contains(ctx.pointerX, ctx.pointerY))
        rows.hovered = rarityLootRowAt(zone, rect, ctx.pointerX, ctx.pointerY, rows.offset);
    rows.size = static_cast<unsigned>(zone.font_px > 0 ? zone.font_px : 14);
    rows.font = zone.font_id.empty() ? "default" : zone.font_id;
    rows.text = zone.text_color.set ? colourOf(zone.text_color, 255) : sf::Color(230, 235, 240, 255);
    // The rows are clipped to the row area.
    {
        KivaClipScope clip(*target, {rect.left, rect.top, rows.width, rect.height}, logicalTargetSize(*target));
        drawRarityLootRows(ctx, zone, rows);
    }
    if (barShown) drawScrollBar(state->verticalBar, *target);
}

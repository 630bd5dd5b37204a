// The answers of a dialogue page, each wrapped over the lines it needs.
#include "game/features/feature_zones.hpp"

#include "game/game.hpp"
#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/npc_talk_layout.hpp"
#include "ui/runtime/zone_font.hpp"
#include "ui/runtime/zone_renderer.hpp"
#include "widgets/colour_alpha.hpp"
#include "widgets/rect_draw.hpp"
#include "widgets/scroll_bar.hpp"
#include "widgets/widget_clip.hpp"

#include <SFML/Graphics/CircleShape.hpp>

#include <algorithm>
#include <cmath>

namespace {

// Holds the layout by reference, so it must not outlive the layout it was built from.
struct AnswerRows {
    const KivaUiNpcAnswerLayout& layout;
    float offset = 0.f;
    float width = 0.f;
    int hovered = -1;
};

void drawAnswerBand(const KivaUiGameDrawContext& ctx, sf::RenderTarget& target, const KivaUiZoneDefinition& zone,
                    const sf::FloatRect& band, bool hovered) {
    sf::Color fill = sf::Color::Transparent;
    // Pressed wins over hovered and hovered over idle, but a state whose colour is not set falls
    // through to the next: a pressed row without a pressed colour gets the hover colour.
    if (hovered && ctx.pointerPressed && zone.answer_pressed_bg.set)
        fill = withAlpha(zone.answer_pressed_bg, 160);
    else if (hovered && zone.answer_hover_bg.set)
        fill = withAlpha(zone.answer_hover_bg, 110);
    else if (zone.answer_idle_bg.set)
        fill = withAlpha(zone.answer_idle_bg, 90);
    if (fill.a) drawRect(target, band, fill, sf::Color::Transparent);
}

void drawNpcTalkAnswerRows(const KivaUiGameDrawContext& ctx, sf::RenderTarget& target, const KivaUiZoneDefinition& zone,
                           const sf::FloatRect& rect, const AnswerRows& rows) {
    const bool bullets = zone.answer_list_style == 1;
    // The text starts 22 from the left edge with bullets and 10 without.
    const float indent = (bullets ? 12.f : 0.f) + 10.f;
    const float lineHeight = rows.layout.lineHeight;
    const sf::Color colour = zone.text_color.set ? withAlpha(zone.text_color, 255) : sf::Color(230, 235, 240);
    KivaTextStyle style = textStyleFromZone(zone);
    style.color = KivaUiColor{colour.r, colour.g, colour.b, true, 255};
    const unsigned size = zone.font_px > 0 ? static_cast<unsigned>(zone.font_px) : 14u;
    const float bottom = rect.top + rect.height;
    for (std::size_t i = 0; i < rows.layout.places.size(); ++i) {
        const KivaUiNpcAnswerPlace& place = rows.layout.places[i];
        if (place.hitHeight <= 0.f) continue;
        // With the zone's top at 200, a row at 60 and an offset of 40, the row lands at 220.
        // Rounding keeps it on whole pixels.
        const float top = std::round(rect.top + place.top - rows.offset);
        // Rows wholly above or below the zone are skipped; those partly inside are left to the
        // caller's clip.
        if (top + place.hitHeight < rect.top || top > bottom) continue;
        drawAnswerBand(ctx, target, zone, {rect.left, top, rows.width, place.hitHeight},
                       rows.hovered == static_cast<int>(i));
        if (bullets) {
            sf::CircleShape dot(2.5f, 30);
            dot.setFillColor(colour);
            // The position is the circle's upper left corner, so subtracting the radius of 2.5
            // centres the dot on the first line, even when the answer wraps over several.
            dot.setPosition(std::round(rect.left + 5.5f), std::round(top + lineHeight * 0.5f - 2.5f));
            target.draw(dot);
        }
        for (std::size_t l = 0; l < place.lines.size(); ++l) {
            const float y = top + static_cast<float>(l) * lineHeight;
            // A line above the zone is passed over because later ones may show; one below it ends
            // the loop, since lines only go down.
            if (y + lineHeight < rect.top) continue;
            if (y > bottom) break;
            if (ctx.fonts)
                drawStyledTextLine(target, *ctx.fonts, {rect.left, rect.top, rows.width, rect.height}, place.lines[l],
                                   style, y, indent);
            else if (ctx.drawText)
                ctx.drawText(place.lines[l], rect.left + indent, y, size, colour, zoneFontName(zone));
        }
    }
}

}  // namespace

void drawNpcTalkAnswersZone(const KivaGame& game, const KivaUiGameDrawContext& ctx,
                            const KivaUiWindowDefinition& window, const KivaUiZoneDefinition& zone,
                            const sf::FloatRect& rect) {
    sf::RenderTarget* target = drawContextTarget(ctx);
    if (!target) return;
    const sf::Color fill = zone.bg_color.set ? withAlpha(zone.bg_color, 180) : sf::Color::Transparent;
    const sf::Color outline = zone.show_borders ? sf::Color(120, 140, 160) : sf::Color::Transparent;
    if (fill.a || outline.a) drawRect(*target, rect, fill, outline);
    const std::vector<KivaNpcDialogueAnswer>& answers = game.npcTalk.answers;
    // The background and border are already drawn, so an empty page still shows its frame.
    if (answers.empty()) return;
    const sf::Font* font = zoneFont(ctx.fonts, zone);
    KivaUiNpcAnswerLayout layout = layoutNpcTalkAnswers(answers, zone, rect.width, font);
    float width = rect.width;
    float offset = 0.f;
    KivaScrollBar* bar = nullptr;
    if (ctx.npcTalkScrollState) {
        KivaUiNpcTalkAnswersScrollState& state = ctx.npcTalkScrollState(window.system_name + "/" + zone.system_name);
        // The range is first measured at full width to learn whether a bar is needed at all.
        resizeScrollRange(state.range, layout.contentHeight, rect.height);
        if (zone.text_scroll && scrollRangeCanScroll(state.range)) {
            width = std::max(8.f, rect.width - 10.f);
            // The bar takes 10 of the width, 200 becoming 190, and narrower text may wrap over
            // more lines. The range is therefore measured again from the new layout.
            layout = layoutNpcTalkAnswers(answers, zone, width, font);
            resizeScrollRange(state.range, layout.contentHeight, rect.height);
            configureScrollBar(state.bar, false, {rect.left + rect.width - 10.f, rect.top, 10.f, rect.height},
                               layout.contentHeight, rect.height);
            // Clamped before the offset is read, so an offset kept from a longer page cannot leave
            // the rows scrolled past their end.
            clampScrollBar(state.bar);
            offset = state.bar.offset;
            bar = &state.bar;
        } else {
            // Resetting the bar forgets its offset when the answers fit or the zone does not
            // scroll.
            state.bar = KivaScrollBar{};
        }
    }
    int hovered = -1;
    if (isZoneUnderPointer(ctx, window, zone, rect))
        hovered = npcAnswerAtContentY(layout, ctx.pointerY - rect.top + offset);
    drawWidgetClipped(*target, rect, [&] {
        drawNpcTalkAnswerRows(ctx, *target, zone, rect, AnswerRows{layout, offset, width, hovered});
    });
    // Drawn after the rows and outside their clip, so it lies on top of them.
    if (bar) drawScrollBar(*bar, *target);
}

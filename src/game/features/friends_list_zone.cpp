// The friends list zone: one row per friend, online friends in their own style.
#include "game/features/feature_zones.hpp"
#include "game/features/friends_actions.hpp"

#include "game/game.hpp"
#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/scroll_state.hpp"
#include "ui/runtime/tables/list_row_hits.hpp"
#include "ui/runtime/zone_draw_basics.hpp"
#include "ui/runtime/zone_renderer.hpp"
#include "widgets/rect_draw.hpp"
#include "widgets/scroll_bar.hpp"
#include "widgets/widget_clip.hpp"

#include <algorithm>
#include <cmath>

namespace {

// Only red, green and blue come from the zone's colour or the fallback; the opacity is always the
// caller's, so bands stay translucent over the background.
sf::Color bandColour(const KivaUiColor& colour, sf::Color fallback, std::uint8_t alpha) {
    const sf::Color c = colour.set ? sf::Color(colour.r, colour.g, colour.b) : fallback;
    return sf::Color(c.r, c.g, c.b, alpha);
}

KivaTextStyle offlineStyle(const KivaUiZoneDefinition& zone) {
    KivaTextStyle style = textStyleFromZone(zone);
    if (!zone.text_color.set) style.color = KivaUiColor{155, 155, 155, true, 255};
    return style;
}

// The zone style with the online group's settings laid over it.
KivaTextStyle onlineStyle(const KivaUiZoneDefinition& zone) {
    KivaTextStyle style = textStyleFromZone(zone);
    const KivaUiTextStyle& online = zone.friends_online;
    if (!online.font_id.empty()) style.fontId = online.font_id.c_str();
    if (online.font_px > 0) style.size = static_cast<unsigned>(online.font_px);
    style.color = online.text_color.set ? online.text_color : KivaUiColor{50, 255, 50, true, 255};
    style.alpha = 255;
    // The online group can only switch these three on: a zone that is already bold keeps its
    // online names bold too.
    style.bold = style.bold || online.bold;
    style.italic = style.italic || online.italic;
    style.underline = style.underline || online.underline;
    return style;
}

}  // namespace

void drawFriendsListZone(const KivaGame& game, const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                         const KivaUiZoneDefinition& zone, const sf::FloatRect& rect) {
    // Drawn before the count is checked, so an empty list still shows its frame.
    drawZoneFrame(ctx, rect, zone, window, sf::Color(100, 110, 130));
    sf::RenderTarget* target = drawContextTarget(ctx);
    const std::size_t count = friendCount(game.friends);
    if (!target || count == 0) return;
    const KivaFriendsRowGeometry g = friendsRowGeometry(zone);
    const float gap = g.step - g.rowHeight;
    // The last row has no gap below it: 5 friends at the default height 18 and step 20 take 5 * 20
    // - 2 = 98.
    const float content = static_cast<float>(count) * g.step - gap;
    float rowWidth = rect.width;
    float offset = 0.f;
    KivaScrollBar* bar = nullptr;
    // Without a scroll state source the list draws from its top at full width, with no bar.
    if (ctx.listScrollStateFor) {
        // The key joins both names, so equally named zones of different windows scroll apart.
        KivaUiListZoneScrollState& state = ctx.listScrollStateFor(window.system_name + "/" + zone.system_name);
        bar = syncListVerticalBar(state, rect, content, true, 10.f);
        if (bar) {
            // The 10 matches the bar width given above: rows end where the bar begins, but never
            // get narrower than 8.
            rowWidth = std::max(8.f, rect.width - 10.f);
            offset = bar->offset;
        }
    }
    // Stays -1 when the pointer is elsewhere, which equals no row index below.
    int hovered = -1;
    if (ctx.pointerKnown && isZoneUnderPointer(ctx, window, zone, rect))
        hovered = friendsListRowAt(zone, rect, ctx.pointerX, ctx.pointerY, offset, static_cast<int>(count));
    const KivaTextStyle offline = offlineStyle(zone);
    const KivaTextStyle online = onlineStyle(zone);
    const float padX = static_cast<float>(std::max(zone.friends_text_pad_x, 0));
    const float padY = static_cast<float>(std::max(zone.friends_text_pad_y, 0));
    drawWidgetClipped(*target, rect, [&] {
        // Rounded once for the whole list, so text sits on whole pixels while scrolling: top 100
        // with offset 30.4 gives 69.6, drawn from 70.
        const float first = std::round(rect.top - offset);
        for (std::size_t i = 0; i < count; ++i) {
            const float top = first + static_cast<float>(i) * g.step;
            // Skips rows wholly outside the zone. With the zone's top at 100 and rows from 70, row
            // 0 ends at 88 and is skipped; row 1 covers 90 to 108 and is drawn, the clip cutting
            // its upper part.
            if (top + g.rowHeight < rect.top || top > rect.top + rect.height) continue;
            const sf::FloatRect row(rect.left, top, rowWidth, g.rowHeight);
            // The selection is a displayed row, not an index into entries, and it wins over the
            // hover band. Its colour falls back to the hover colour, then to the fixed blue.
            if (game.friends.selectedIndex == static_cast<int>(i)) {
                const KivaUiColor& c =
                    zone.forge_selected_color.set ? zone.forge_selected_color : zone.friends_hover_row_color;
                drawRect(*target, row, bandColour(c, sf::Color(90, 120, 170), 160), sf::Color::Transparent);
            } else if (zone.friends_row_hover && hovered == static_cast<int>(i)) {
                drawRect(*target, row, bandColour(zone.friends_hover_row_color, sf::Color(70, 90, 130), 110),
                         sf::Color::Transparent);
            }
            // Large paddings could turn the text box negative, so each side keeps at least 1.
            const sf::FloatRect text(rect.left + padX, top + padY, std::max(1.f, rowWidth - 2.f * padX),
                                     std::max(1.f, g.rowHeight - 2.f * padY));
            const KivaFriendEntry& entry = friendAt(game.friends, i);
            drawZoneText(ctx, window, zone, text, entry.name, entry.online ? online : offline);
        }
    });
    // Drawn last and outside the row clip, so no row covers it.
    if (bar) drawScrollBar(*bar, *target);
}

/*
 * Draws the chat excerpt of the admin context as a scrolling list inside a zone.
 * drawAdminChatHistoryZone draws the frame, falls back to a text area when there are no rows, and
 * otherwise syncs the scroll bar and passes the offset and remaining width to
 * drawAdminChatHistoryRows inside a clip. Both functions work out the row height from the zone's
 * font size in the same way, and the scroll range fits the drawn rows only while they agree.
 */
#include "game/admin/admin_chat_history_zone.hpp"

#include "game/admin/admin_context.hpp"
#include "game/game.hpp"
#include "ui/runtime/bound_text_area.hpp"
#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/scroll_state.hpp"
#include "ui/runtime/zone_draw_basics.hpp"
#include "ui/runtime/zone_font.hpp"
#include "ui/runtime/zone_renderer.hpp"
#include "widgets/scroll_bar.hpp"
#include "widgets/styled_text.hpp"
#include "widgets/text_field.hpp"
#include "widgets/widget_clip.hpp"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kBarWidth = 10.f;
const sf::Color kRestColour(255, 220, 120);

}  // namespace

void drawAdminChatHistoryRows(const KivaUiGameDrawContext& ctx, const KivaUiZoneDefinition& zone,
                              const sf::FloatRect& rect, const std::vector<KivaAdminChatHistoryRow>& lines,
                              float offset, float lineWidth) {
    sf::RenderTarget* target = drawContextTarget(ctx);
    if (!target) return;
    const unsigned zoneFontSize = zoneFontPx(zone, 12);
    // Each row takes this height, even when the line has its own font size. With a 12 pixel zone
    // font it is 14, so at offset 0 the fourth row starts 2 + 3 * 14 = 44 pixels below the zone's
    // top.
    const float lineHeight = static_cast<float>(zoneFontSize) + 2.f;
    const float bottom = rect.top + rect.height;
    const std::string zoneFont = zone.font_id.empty() ? "default" : zone.font_id;
    float y = rect.top + 2.f - offset;
    for (const KivaAdminChatHistoryRow& line : lines) {
        const float top = y;
        // Moved on before the skips below, so rows above the zone and empty lines still take up
        // their height.
        y += lineHeight;
        if (top + lineHeight < rect.top) continue;
        // Rows only go downwards, so the first one past the bottom ends the loop.
        if (top > bottom) break;
        if (line.text.empty()) continue;
        const float x = rect.left + 4.f;
        const float ly = std::round(top);
        const unsigned size = line.fontSize > 0 ? static_cast<unsigned>(line.fontSize) : zoneFontSize;
        const std::string& font = line.fontId.empty() ? zoneFont : line.fontId;
        const sf::Color colour(line.r, line.g, line.b);
        if (line.split && ctx.drawText) {
            // leadLength counts bytes of the text. One past its end would make substr throw, so
            // such a line is drawn whole in the rest colour, as is one without a lead.
            if (line.leadLength > 0 && line.leadLength <= line.text.size()) {
                const std::string lead = line.text.substr(0, line.leadLength);
                ctx.drawText(lead, x, ly, size, colour, font.c_str());
                const sf::Font* f = ctx.fonts ? fontByNameStr(*ctx.fonts, font) : nullptr;
                const float leadWidth = f ? measureTextWidth(lead, size, f) : 0.f;
                ctx.drawText(std::string_view(line.text).substr(line.leadLength), x + leadWidth, ly, size, kRestColour,
                             font.c_str());
            } else {
                ctx.drawText(line.text, x, ly, size, kRestColour, font.c_str());
            }
            continue;
        }
        if (ctx.fonts) {
            KivaTextStyle style = textStyleFromZone(zone);
            // The line's own colour at full opacity replaces the one from the zone's style.
            style.color = KivaUiColor{line.r, line.g, line.b, true, 255};
            style.alpha = 255;
            style.size = size;
            style.fontId = font.c_str();
            drawStyledTextLine(*target, *ctx.fonts, {x, ly, std::max(0.f, lineWidth - 8.f), lineHeight}, line.text,
                               style, ly, 4.f);
        } else if (ctx.drawText) {
            ctx.drawText(line.text, x, ly, size, colour, font.c_str());
        }
    }
}

void drawAdminChatHistoryZone(const KivaGame& game, const KivaUiGameDrawContext& ctx,
                              const KivaUiWindowDefinition& window, const KivaUiZoneDefinition& zone,
                              const sf::FloatRect& rect, const std::string& boundText) {
    drawZoneFrame(ctx, rect, zone, window, sf::Color(100, 110, 130));
    const KivaAdminContext& admin = game.admin;
    // Without lines the plain history shows as a text area, wrapped to the zone.
    if (admin.chatHistoryLines.empty()) {
        drawBoundTextArea(ctx, zone, rect, nullptr, std::string(), admin.chatHistoryPreview, std::nullopt);
        return;
    }
    sf::RenderTarget* target = drawContextTarget(ctx);
    if (!target) return;
    // Puts the whole excerpt into the text field kept under the bound name. The scroll position
    // below is looked up under the window and zone names instead.
    if (!boundText.empty() && ctx.listScrollStateFor)
        setTextFieldText(ctx.listScrollStateFor(boundText).filterField, admin.chatHistoryPreview);
    const float lineHeight = static_cast<float>(zoneFontPx(zone, 12)) + 2.f;
    const float content = static_cast<float>(admin.chatHistoryLines.size()) * lineHeight;
    float lineWidth = rect.width;
    float offset = 0.f;
    KivaScrollBar* bar = nullptr;
    if (ctx.listScrollStateFor) {
        KivaUiListZoneScrollState& state = ctx.listScrollStateFor(window.system_name + "/" + zone.system_name);
        bar = syncListVerticalBar(state, rect, content, zone.text_scroll, kBarWidth);
        if (bar) lineWidth = std::max(8.f, rect.width - kBarWidth);
        // Read after the sync, which is given the current content height.
        offset = state.verticalBar.offset;
    }
    drawWidgetClipped(*target, rect,
                      [&] { drawAdminChatHistoryRows(ctx, zone, rect, admin.chatHistoryLines, offset, lineWidth); });
    // Drawn after the rows and outside their clipped call, so it lies on top.
    if (bar) drawScrollBar(*bar, *target);
}

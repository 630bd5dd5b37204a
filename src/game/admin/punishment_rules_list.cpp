/*
 * Lays out, draws and hit-tests the list of punishment rules, and builds the text, geometry and
 * scroll bars of a popup that shows the chosen ones. Drawing and hit test both run
 * layoutPunishmentRules with the zone's width, font and rules, so a click finds the row that was
 * drawn there. Rows and rules share one index. A click goes through togglePunishmentRuleAtSource,
 * which finds the row, changes the selection in the admin context and marks the game changed.
 * Layouts are rebuilt on each call and not kept.
 */
#include "game/admin/punishment_rules_list.hpp"

#include "base/logical_screen.hpp"
#include "game/core/feature_context.hpp"
#include "game/core/game_interface.hpp"
#include "game/admin/admin_context.hpp"
#include "game/admin/admin_requests.hpp"
#include "game/admin/punishment_rules.hpp"
#include "game/game.hpp"
#include "platform/clip.hpp"
#include "ui/model/zone_presets.hpp"
#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/open_surface.hpp"
#include "ui/runtime/scroll_state.hpp"
#include "ui/runtime/zone_draw_basics.hpp"
#include "ui/runtime/zone_font.hpp"
#include "ui/runtime/zone_renderer.hpp"
#include "ui/runtime/zone_text.hpp"
#include "ui/runtime/zone_text_block.hpp"
#include "widgets/colour_alpha.hpp"
#include "widgets/rect_draw.hpp"
#include "widgets/scroll_bar.hpp"
#include "widgets/styled_text.hpp"

#include <algorithm>
#include <cmath>

namespace {

// The width of the duration column at the right, and also of the strip in which a click steps the
// duration. Changing it moves the text wrap and the click area together.
constexpr float kLabelWidth = 68.f;
constexpr float kCheckWidth = 34.f;
constexpr float kBarWidth = 10.f;
// Used for measuring the popup's rules and for drawing them; the two must agree, or the scroll
// range won't match the text.
constexpr float kPopupLineHeight = 13.f;

// The height a block of lines takes: each line's gap, and the line height
// for each line that holds text.
float blockHeight(const std::vector<KivaPunishmentRuleLine>& lines, const KivaPunishmentTextMetrics& metrics,
                  float lineHeight) {
    // A title without a gap, a body line with a header gap of 4 and a wrapped line with a gap of
    // 1, at line height 14, give 14 + 18 + 15 = 47.
    float height = 0.f;
    for (const KivaPunishmentRuleLine& line : lines) {
        height += ruleGapHeight(metrics, line.gap);
        if (!line.text.empty()) height += lineHeight;
    }
    return height;
}

// The row area's width: a list that may scroll keeps the bar's strip free.
float rowAreaWidth(const KivaUiZoneDefinition& zone, const sf::FloatRect& rect) {
    // The strip is kept free even when the content fits, because whether it fits depends on the
    // wrapping at this very width.
    return zone.text_scroll ? std::max(rect.width - kBarWidth, 8.f) : rect.width;
}

std::vector<const KivaPunishmentRule*> rulesOfZone(const KivaAdminContext& admin, const KivaUiWindowDefinition& window,
                                                   const KivaUiZoneDefinition& zone, bool& ban) {
    // Handed back to the caller because the labels and the duration steps must use the same kind
    // as the rule list.
    ban = punishmentZoneIsBan(window, zone);
    return ban ? banRules(admin) : silenceRules(admin);
}

// Takes y from the top of the content, with the scroll offset already added. A row owns its top
// edge but not its bottom one, and the gap between two rows belongs to neither: with a height of
// 20 and a gap of 4, y 22 gives -1.
int rowAtContentY(const KivaPunishmentRulesLayout& layout, float y) {
    for (std::size_t i = 0; i < layout.rows.size(); ++i)
        if (y >= layout.rows[i].top && y < layout.rows[i].top + layout.rows[i].height) return static_cast<int>(i);
    return -1;
}

}  // namespace

KivaPunishmentTextMetrics punishmentTextMetrics(const KivaUiZoneDefinition& zone, unsigned size) {
    const KivaUiZoneTextSpacing spacing = zoneTextSpacing(zone, static_cast<int>(size));
    KivaPunishmentTextMetrics m;
    m.lineHeight = static_cast<float>(spacing.lineHeight);
    m.wrapGap = static_cast<float>(spacing.wrapGap);
    m.paragraphGap = static_cast<float>(spacing.paragraphGap);
    m.headerGap = static_cast<float>(spacing.headerGap);
    m.itemGap = static_cast<float>(spacing.itemGap);
    return m;
}

float ruleGapHeight(const KivaPunishmentTextMetrics& metrics, KivaRuleGap gap) {
    switch (gap) {
        case KivaRuleGap::wrap:
            return metrics.wrapGap;
        case KivaRuleGap::paragraph:
            return metrics.paragraphGap;
        case KivaRuleGap::header:
            return metrics.headerGap;
        case KivaRuleGap::item:
            return metrics.itemGap;
        case KivaRuleGap::none:
            break;
    }
    return 0.f;
}

// The first wrapped line carries firstGap, which sets it off from what stands above; the others
// carry the small wrap gap.
void appendWrappedRuleLines(std::vector<KivaPunishmentRuleLine>& lines, const sf::Font* font, unsigned size,
                            float width, const std::string& text, bool title, KivaRuleGap firstGap) {
    std::vector<std::string> wrapped;
    wrapTextToWidth(font, size, text, width, wrapped);
    // Keeps at least one line, so that firstGap is counted even when wrapping yields nothing.
    if (wrapped.empty()) wrapped.emplace_back();
    for (std::size_t i = 0; i < wrapped.size(); ++i)
        lines.push_back({std::move(wrapped[i]), title, i == 0 ? firstGap : KivaRuleGap::wrap});
}

// Turns a title and a body into lines with the gap above each. The title "1.1 Spam" with the body
// lines "A", blank and "B" gives the title with firstGap, "A" with a header gap, an empty line
// with a paragraph gap and "B" with a paragraph gap. The blank line thus adds one more paragraph
// gap but no line height.
std::vector<KivaPunishmentRuleLine> punishmentRuleLines(const sf::Font* font, unsigned size, float width,
                                                        const std::string& title, const std::string& body,
                                                        KivaRuleGap firstGap) {
    std::vector<KivaPunishmentRuleLine> lines;
    if (!title.empty()) appendWrappedRuleLines(lines, font, size, width, title, true, firstGap);
    std::size_t start = 0;
    bool first = true;
    // The "<=" lets an empty body pass once; the test for an empty body below then keeps it from
    // adding a line.
    while (start <= body.size()) {
        const std::size_t end = std::min(body.find('\n', start), body.size());
        const std::string paragraph = body.substr(start, end - start);
        if (!paragraph.empty()) {
            const KivaRuleGap gap =
                first ? (lines.empty() ? KivaRuleGap::none : KivaRuleGap::header) : KivaRuleGap::paragraph;
            appendWrappedRuleLines(lines, font, size, width, paragraph, false, gap);
        } else if (!lines.empty() && !body.empty()) {
            lines.push_back({std::string(), false, KivaRuleGap::paragraph});
        }
        first = false;
        if (end == body.size()) break;
        start = end + 1;
    }
    return lines;
}

// Places the rows one below another from 0, without the scroll offset, which the callers apply.
// The result depends on the width and the font, so drawing and hit test must pass the same ones.
KivaPunishmentRulesLayout layoutPunishmentRules(const KivaUiZoneDefinition& zone, const KivaUiWindowDefinition&,
                                                float width, const sf::Font* font, bool ban,
                                                const std::vector<const KivaPunishmentRule*>& rules,
                                                const KivaAdminContext& admin) {
    KivaPunishmentRulesLayout layout;
    layout.size = zoneFontPx(zone, 12);
    layout.metrics = punishmentTextMetrics(zone, layout.size);
    // The least height of a row: the zone's own value, or the font size plus 4, which is 18 when
    // the zone sets neither.
    const float rowHeight = zone.list_row_height >= 1 ? static_cast<float>(zone.list_row_height)
                                                      : static_cast<float>((zone.font_px > 0 ? zone.font_px : 14) + 4);
    // What is left between the check mark and the duration: a width of 300 leaves 300 - 68 - 34 =
    // 198. The floor of 40 keeps the wrap width positive in a narrow zone.
    layout.textWidth = std::max(40.f, width - kLabelWidth - kCheckWidth);
    const unsigned labelSize = layout.size > 1 ? layout.size - 1 : layout.size;
    float offset = 0.f;
    for (const KivaPunishmentRule* rule : rules) {
        KivaPunishmentRuleRowLayout row;
        std::string title, body;
        punishmentRuleTexts(*rule, title, body);
        row.lines = punishmentRuleLines(font, layout.size, layout.textWidth, title, body, KivaRuleGap::none);
        if (row.lines.empty()) row.lines.emplace_back();
        // An unselected rule shows its allowed range, a selected one its chosen duration, so
        // "1–24h" may turn into "12h".
        std::string label = punishmentRuleRangeLabel(*rule, ban);
        if (const KivaPunishmentSelection* entry = findPunishmentSelection(admin, rule->id))
            label = punishmentDurationLabel(admin, *entry, ban);
        if (!label.empty()) wrapTextToWidth(font, labelSize, label, kLabelWidth, row.labelLines);
        if (row.labelLines.empty()) row.labelLines.emplace_back();
        float height = blockHeight(row.lines, layout.metrics, layout.metrics.lineHeight);
        // The 4 is room of 2 above and 2 below the text, and drawing starts at top + 2. The label
        // lines don't count towards the height, so selecting a rule doesn't shift the rows under
        // it.
        height = std::max(height, layout.metrics.lineHeight) + 4.f;
        row.height = std::max(height, rowHeight);
        row.top = offset;
        offset += row.height + layout.metrics.itemGap;
        layout.rows.push_back(std::move(row));
    }
    // Takes off the gap after the last row: heights of 33 and 20 with a gap of 3 reach an offset
    // of 59, and the content is 56 high.
    layout.contentHeight = rules.empty() ? 0.f : std::max(0.f, offset - layout.metrics.itemGap);
    return layout;
}

// Draws one row at the screen position given in paint. It sets no clip itself;
// drawPunishmentRuleRows sets one around each call.
void drawPunishmentRuleRow(const KivaUiGameDrawContext& ctx, const KivaUiZoneDefinition& zone,
                           const KivaPunishmentRulesLayout& layout, const KivaPunishmentRuleRowPaint& paint) {
    sf::RenderTarget* target = drawContextTarget(ctx);
    if (!target || !paint.row) return;
    const KivaPunishmentRuleRowLayout& row = *paint.row;
    const float x = paint.x, top = paint.top, w = paint.width;
    const float bottom = top + row.height;
    // Selection goes before hover and hover before the idle colour. A hovered row whose zone sets
    // no hover colour gets the idle one, and without that no band at all.
    std::optional<sf::Color> band;
    if (paint.selected)
        band = zone.forge_selected_color.set ? withAlpha(zone.forge_selected_color, 160) : sf::Color(90, 120, 170, 160);
    else if (paint.hovered && zone.answer_hover_bg.set)
        band = withAlpha(zone.answer_hover_bg, 110);
    else if (zone.answer_idle_bg.set)
        band = withAlpha(zone.answer_idle_bg, 70);
    if (band) drawRect(*target, {x, top, w, row.height}, *band, sf::Color::Transparent);
    if (ctx.drawText)
        ctx.drawText(paint.selected ? "[x]" : "[ ]", x + 4.f, top + 2.f, paint.size,
                     paint.selected ? sf::Color(180, 220, 255) : sf::Color(160, 165, 175), paint.font.c_str());
    // The rule's text beside the check mark.
    const sf::Color textColour(225, 230, 240);
    KivaTextStyle style = textStyleFromZone(zone);
    style.color = KivaUiColor{textColour.r, textColour.g, textColour.b, true, 255};
    style.alpha = 255;
    style.size = paint.size;
    style.fontId = paint.font.c_str();
    float y = top + 2.f;
    for (const KivaPunishmentRuleLine& line : row.lines) {
        // The gap is added before the test for empty text, so a blank line still moves the next
        // one down.
        y += ruleGapHeight(layout.metrics, line.gap);
        // Stops at a line that would start less than half a pixel above the row's bottom or below
        // it.
        if (y >= bottom - 0.5f) break;
        if (line.text.empty()) continue;
        const float ly = std::round(y);
        // The styled path can set titles in bold; the plain text callback is used when there is no
        // font set and draws titles like the body.
        if (ctx.fonts) {
            style.bold = line.title;
            drawStyledTextLine(*target, *ctx.fonts, {x + kCheckWidth, ly, layout.textWidth, layout.metrics.lineHeight},
                               line.text, style, ly, 4.f);
        } else if (ctx.drawText) {
            ctx.drawText(line.text, x + kCheckWidth + 4.f, ly, paint.size, textColour, paint.font.c_str());
        }
        y += static_cast<float>(paint.size) + 2.f;
    }
    // The duration column at the row's right edge.
    const unsigned labelSize = paint.size > 1 ? paint.size - 1 : paint.size;
    const sf::Color labelColour(180, 190, 210);
    const sf::Font* font = ctx.fonts ? fontByNameStr(*ctx.fonts, paint.font) : nullptr;
    y = top + 2.f;
    for (const std::string& label : row.labelLines) {
        if (y >= bottom - 0.5f) break;
        if (!label.empty() && ctx.drawText) {
            // With a font the label is right-aligned: one 30 wide in a row at x 10 with a width of
            // 300 starts at 280.
            const float lx = font ? x + w - measureTextWidth(label, labelSize, font) : x + w - 4.f;
            ctx.drawText(label, lx, std::round(y), labelSize, labelColour, paint.font.c_str());
        }
        y += layout.metrics.lineHeight;
    }
}

void drawPunishmentRuleRows(const KivaUiGameDrawContext& ctx, const KivaUiZoneDefinition& zone,
                            const std::vector<const KivaPunishmentRule*>& rules, const KivaAdminContext& admin,
                            const KivaPunishmentRulesLayout& layout, const sf::FloatRect& listArea, float offset,
                            int hovered, float rowWidth) {
    sf::RenderTarget* target = drawContextTarget(ctx);
    if (!target) return;
    // Rounded once for the whole list, so the rows move together by whole pixels while scrolling.
    const float base = std::round(listArea.top - offset);
    const float areaBottom = listArea.top + listArea.height;
    KivaPunishmentRuleRowPaint paint;
    paint.x = listArea.left;
    paint.width = rowWidth;
    paint.size = layout.size;
    paint.font = zoneFontName(zone);
    for (std::size_t i = 0; i < rules.size() && i < layout.rows.size(); ++i) {
        const KivaPunishmentRuleRowLayout& row = layout.rows[i];
        const float top = base + row.top;
        // Cuts the row to its part inside the list: with the list's top at 100, a row from 90 to
        // 120 is clipped to 100 to 120. Rows with nothing in view are skipped.
        const float visibleTop = std::max(top, listArea.top);
        const float visibleBottom = std::min(top + row.height, areaBottom);
        if (visibleBottom - visibleTop <= 0.01f) continue;
        KivaClipScope clip(*target, {listArea.left, visibleTop, rowWidth, visibleBottom - visibleTop},
                           logicalTargetSize(*target));
        // paint is shared by all rows, so each field that differs between rows has to be set again
        // on each pass.
        paint.rule = rules[i];
        paint.row = &row;
        paint.top = top;
        paint.selected = isPunishmentRuleSelected(admin, rules[i]->id);
        paint.hovered = static_cast<int>(i) == hovered;
        drawPunishmentRuleRow(ctx, zone, layout, paint);
    }
}

void drawPunishmentRulesZone(const KivaGame& game, const KivaUiGameDrawContext& ctx,
                             const KivaUiWindowDefinition& window, const KivaUiZoneDefinition& zone,
                             const sf::FloatRect& rect) {
    drawZoneFrame(ctx, rect, zone, window, sf::Color(100, 110, 130));
    sf::RenderTarget* target = drawContextTarget(ctx);
    if (!target) return;
    bool ban = true;
    const auto rules = rulesOfZone(game.admin, window, zone, ban);
    const float width = rowAreaWidth(zone, rect);
    const KivaPunishmentRulesLayout layout =
        layoutPunishmentRules(zone, window, width, zoneFont(ctx.fonts, zone), ban, rules, game.admin);
    float offset = 0.f;
    KivaScrollBar* bar = nullptr;
    // The layout comes first because the bar needs the content height. Without a scroll state the
    // list is drawn from its top and has no bar.
    if (ctx.listScrollStateFor) {
        KivaUiListZoneScrollState& state = ctx.listScrollStateFor(window.system_name + "/" + zone.system_name);
        bar = syncListVerticalBar(state, rect, layout.contentHeight, zone.text_scroll, kBarWidth);
        // Read after the sync, which was given the new content height and works on this same
        // state.
        offset = state.verticalRange.offset;
    }
    int hovered = -1;
    // The bar's strip doesn't count as a row, so the pointer must lie within the row width.
    if (!layout.rows.empty() && isZoneUnderPointer(ctx, window, zone, rect) &&
        rect.contains(ctx.pointerX, ctx.pointerY) && ctx.pointerX <= rect.left + width)
        hovered = rowAtContentY(layout, ctx.pointerY - rect.top + offset);
    {
        KivaClipScope clip(*target, {rect.left, rect.top, width, rect.height}, logicalTargetSize(*target));
        drawPunishmentRuleRows(ctx, zone, rules, game.admin, layout, {rect.left, rect.top, width, rect.height}, offset,
                               hovered, width);
    }
    if (bar) drawScrollBar(*bar, *target);
}

// Gives the index into the zone's rule list, or -1 for the bar's strip, a gap between rows or a
// point outside. The whole list is wrapped again for this, and fonts and offset must be those of
// the drawn list, or the row heights and the hit won't match it.
int punishmentRuleRowAt(const KivaAdminContext& admin, const KivaUiZoneDefinition& zone,
                        const KivaUiWindowDefinition& window, const sf::FloatRect& rect, float x, float y, float offset,
                        const KivaUiFontSet* fonts) {
    if (!rect.contains(x, y)) return -1;
    const float width = rowAreaWidth(zone, rect);
    if (x > rect.left + width) return -1;
    bool ban = true;
    const auto rules = rulesOfZone(admin, window, zone, ban);
    const KivaPunishmentRulesLayout layout =
        layoutPunishmentRules(zone, window, width, zoneFont(fonts, zone), ban, rules, admin);
    return rowAtContentY(layout, y - rect.top + offset);
}

// Tells whether the point lies in the duration column of a row; it changes nothing. For a zone at
// x 0 with a width of 400 and room for the bar, the column runs from 322 up to but not including
// 390.
bool punishmentRuleToggleAt(const KivaAdminContext& admin, const KivaUiZoneDefinition& zone,
                            const KivaUiWindowDefinition& window, const sf::FloatRect& rect, float x, float y,
                            float offset, const KivaUiFontSet* fonts) {
    if (punishmentRuleRowAt(admin, zone, window, rect, x, y, offset, fonts) < 0) return false;
    const float right = rect.left + rowAreaWidth(zone, rect);
    return x >= right - kLabelWidth && x < right;
}

bool togglePunishmentRuleAtSource(KivaFeatureContext& c) {
    KivaGame& game = c.game;
    KivaUiRuntime* rt = &c.runtime;
    const KivaUiCommandSource* source = currentCommandSource(*rt);
    // Without a click point and zone rectangle from a list of this kind there is no row to find.
    // The command still clears the source and counts as handled.
    if (!source || !source->window || !source->zone || !source->hasPoint || !source->hasZoneRect ||
        source->zone->kind != KivaUiZoneKind::punishment_rules_list) {
        clearCommandSource(*rt);
        return true;
    }
    const KivaUiWindowDefinition& window = *source->window;
    const KivaUiZoneDefinition& zone = *source->zone;
    bool ban = true;
    const auto rules = rulesOfZone(game.admin, window, zone, ban);
    // Stays 0 when no scroll state exists for the list yet, which fits a list that hasn't been
    // scrolled.
    float offset = 0.f;
    if (rt->listScrollStates) {
        const auto found = rt->listScrollStates->find(listKey(window, zone));
        if (found != rt->listScrollStates->end()) offset = found->second.verticalRange.offset;
    }
    const sf::Vector2f p = source->point;
    const sf::FloatRect rect = source->zoneRect;
    const int row = punishmentRuleRowAt(game.admin, zone, window, rect, p.x, p.y, offset, rt->fonts);
    const bool onDuration = punishmentRuleToggleAt(game.admin, zone, window, rect, p.x, p.y, offset, rt->fonts);
    // Cleared only after both hit tests, the last users of the window and zone taken from the
    // source.
    clearCommandSource(*rt);
    if (row < 0 || row >= static_cast<int>(rules.size())) return true;
    const std::string id = rules[static_cast<std::size_t>(row)]->id;
    // In the duration column a click on a selected rule steps its duration and doesn't deselect
    // it. On an unselected rule a click there selects it, like a click anywhere else in the row.
    if (onDuration && isPunishmentRuleSelected(game.admin, id))
        stepPunishmentDuration(game.admin, id, ban);
    else
        togglePunishmentRule(game.admin, id);
    markGameChanged(game);
    return true;
}

// Wraps the payload text and the chosen rules to the popup's width, in the order of selection, and
// measures both. The heights serve syncPunishmentPopupScroll, so this has to run before it.
KivaPunishmentPopupContent buildPunishmentPopupContent(const KivaAdminContext& admin, const sf::Font* font,
                                                       const KivaUiZoneDefinition* zone, float width, bool ban) {
    KivaPunishmentPopupContent content;
    wrapTextToWidth(font, 12, buildPunishmentPayload(admin, ban), width, content.textLines);
    // Counts 14 for each line, so three lines take 42, and an empty text still takes the height of
    // one line.
    content.textHeight = content.textLines.empty() ? 14.f : 14.f * static_cast<float>(content.textLines.size());
    bool first = true;
    for (const KivaPunishmentSelection& entry : admin.selectedRules) {
        std::string title, body;
        if (const KivaPunishmentRule* rule = findPunishmentRule(admin, entry.ruleId))
            punishmentRuleTexts(*rule, title, body);
        const std::string label = punishmentDurationLabel(admin, entry, ban);
        if (!label.empty()) title += " \u2014 " + label;
        // The first rule starts flush with the area's top; each later one is set off by the item
        // gap.
        auto lines = punishmentRuleLines(font, 11, width, title, body, first ? KivaRuleGap::none : KivaRuleGap::item);
        content.ruleLines.insert(content.ruleLines.end(), std::make_move_iterator(lines.begin()),
                                 std::make_move_iterator(lines.end()));
        first = false;
    }
    if (zone) content.metrics = punishmentTextMetrics(*zone, 11);
    // Set after the zone's metrics, whose line height would otherwise replace the popup's fixed
    // one. The zone, if given, thus decides just the gaps.
    content.metrics.lineHeight = kPopupLineHeight;
    content.rulesHeight = content.ruleLines.empty() ? kPopupLineHeight
                                                    : blockHeight(content.ruleLines, content.metrics, kPopupLineHeight);
    return content;
}

// Centres a popup of 480 by 360. On a screen of 1280 by 720 its corner is at 400, 180, the names
// area starts at 416, 216 and the rules area at 416, 270. The rules are 360 - 48 - 90 = 222 high,
// which leaves 48 free below them.
KivaPunishmentPopupGeometry punishmentPopupGeometry(float screenWidth, float screenHeight) {
    KivaPunishmentPopupGeometry g;
    g.popup = {screenWidth / 2.f - 240.f, screenHeight / 2.f - 180.f, 480.f, 360.f};
    g.names = {g.popup.left + 16.f, g.popup.top + 36.f, 448.f, 48.f};
    g.rules = {g.popup.left + 16.f, g.popup.top + 90.f, 448.f, std::max(8.f, 360.f - 48.f - 90.f)};
    return g;
}

void syncPunishmentPopupScroll(const KivaPunishmentPopupGeometry& geometry, const KivaPunishmentPopupContent& content,
                               KivaScrollBar& namesBar, KivaScrollBar& rulesBar) {
    const auto sync = [&](KivaScrollBar& bar, const sf::FloatRect& area, float contentHeight) {
        // A bar exists only while the content is higher than its area; rules 300 high in an area
        // of 222 get one. The clamp comes after the configuring, so it works with the new lengths.
        if (contentHeight > area.height) {
            configureScrollBar(bar, false,
                               {area.left + area.width - geometry.barWidth, area.top, geometry.barWidth, area.height},
                               contentHeight, area.height);
            clampScrollBar(bar);
        } else {
            // The reset also drops the old scroll position, so text that fits again doesn't stay
            // shifted.
            bar = KivaScrollBar{};
        }
    };
    sync(namesBar, geometry.names, content.textHeight);
    sync(rulesBar, geometry.rules, content.rulesHeight);
}

// Draws the rule lines shifted up by offset. No clip is set here, so a line partly in view runs
// past the area's edge unless the caller clips.
void drawPunishmentPopupLines(sf::RenderTarget& target, const KivaUiFontSet* fonts, const KivaDrawTextFn& drawText,
                              const KivaPunishmentPopupGeometry& geometry, const KivaPunishmentPopupContent& content,
                              float offset, unsigned size) {
    const sf::Color colour(200, 205, 215);
    KivaTextStyle style;
    style.color = KivaUiColor{colour.r, colour.g, colour.b, true, 255};
    style.size = size;
    style.anchor = anchorFromName("middle_left");
    const sf::FloatRect& area = geometry.rules;
    const float bottom = area.top + area.height;
    float y = area.top - offset;
    for (const KivaPunishmentRuleLine& line : content.ruleLines) {
        y += ruleGapHeight(content.metrics, line.gap);
        if (y > bottom) break;
        if (line.text.empty()) continue;
        // Lines wholly above the area are not drawn but still advance y. With the area's top at
        // 270, an offset of 40 and no gaps, the first three lines end at 243, 256 and 269 and are
        // left out; the fourth, from 269 to 282, is drawn.
        if (y + kPopupLineHeight >= area.top) {
            if (fonts) {
                style.bold = line.title;
                drawStyledTextLine(target, *fonts, {area.left, y, geometry.textWidth, kPopupLineHeight}, line.text,
                                   style, y, 0.f);
            } else if (drawText) {
                drawText(line.text, area.left, y, size, colour, "default");
            }
        }
        y += kPopupLineHeight;
    }
}

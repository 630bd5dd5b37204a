/*
 * Draws one tabs zone: its ground, the tab strip with titles and arrows, and the page of the
 * active tab. drawTabHostZone lays the strip out once and then paints back to front, so the order
 * of its steps decides what covers what. TabLook carries the zone's colours and the pointer state
 * to the shape helpers. The page comes last, either from zones stored in the tab or from a linked
 * window, and tabs zones inside a page are skipped. The measuring font is kept in the runtime for
 * later calls that come without fonts.
 */
#include "ui/runtime/tabs/tab_host_draw.hpp"

#include <SFML/Graphics/Text.hpp>

#include <algorithm>
#include <cmath>
#include <optional>

#include "base/localisation.hpp"
#include "base/logical_screen.hpp"
#include "base/text_util.hpp"
#include "ui/model/zone_geometry.hpp"
#include "ui/model/zone_presets.hpp"
#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/open_surface.hpp"
#include "ui/runtime/tabs/tab_shapes.hpp"
#include "ui/runtime/tabs/tab_strip_layout.hpp"
#include "ui/runtime/zone_renderer.hpp"
#include "widgets/graphic_draw.hpp"
#include "widgets/styled_text.hpp"
#include "widgets/widget_clip.hpp"

namespace {

// Outline of the tabs, and the base that accent lightens for a hovered tab.
const sf::Color kOutline(80, 90, 110);
const sf::Color kZoneBorder(150, 160, 180);
const sf::Color kSeparator(150, 162, 180);
const sf::Color kArrowFill(50, 58, 72);
const sf::Color kArrowOutline(140, 150, 170);
const sf::Color kLightText(230, 235, 240);
const sf::Color kLinkedBorder(140, 150, 170);

sf::Color opaque(const KivaUiColor& c) { return sf::Color(c.r, c.g, c.b, 255); }

sf::FloatRect rectOf(const KivaUiTabRect& t) { return {t.x, t.y, t.w, t.h}; }

// The side of the strip (and of each tab) that faces the content.
KivaUiTabPlacement contentSide(KivaUiTabPlacement placement) {
    switch (placement) {
        case KivaUiTabPlacement::top:
            return KivaUiTabPlacement::bottom;
        case KivaUiTabPlacement::bottom:
            return KivaUiTabPlacement::top;
        case KivaUiTabPlacement::left:
            return KivaUiTabPlacement::right;
        case KivaUiTabPlacement::right:
            return KivaUiTabPlacement::left;
    }
    // Reached only by a value outside the enumeration.
    return KivaUiTabPlacement::bottom;
}

// A band of the given thickness inside `r` along one of its sides.
sf::FloatRect bandAlong(const sf::FloatRect& r, KivaUiTabPlacement side, float thickness) {
    switch (side) {
        case KivaUiTabPlacement::top:
            return {r.left, r.top, r.width, thickness};
        case KivaUiTabPlacement::bottom:
            return {r.left, r.top + r.height - thickness, r.width, thickness};
        case KivaUiTabPlacement::left:
            return {r.left, r.top, thickness, r.height};
        case KivaUiTabPlacement::right:
            return {r.left + r.width - thickness, r.top, thickness, r.height};
    }
    return r;
}

void fillBand(sf::RenderTarget& target, const sf::FloatRect& r, sf::Color colour) {
    // Snapping can reduce a thin band to nothing, hence the size test after it and not before.
    const sf::FloatRect s = snapRect(r);
    if (s.width > 0.f && s.height > 0.f) drawBar(target, s.left, s.top, s.width, s.height, colour);
}

// What one host's drawing needs about its tabs' colours and states.
struct TabLook {
    // Zone and context are held by reference, so a look must not outlive the draw call that made
    // it.
    const KivaUiZoneDefinition& zone;
    const KivaUiGameDrawContext& ctx;
    sf::Color inactiveFill;
    sf::Color activeFill;

    // With an unknown pointer position nothing is hovered, and so nothing is pressed either.
    bool hovered(const sf::FloatRect& r) const { return ctx.pointerKnown && r.contains(ctx.pointerX, ctx.pointerY); }
    bool pressed(const sf::FloatRect& r) const { return hovered(r) && ctx.pointerPressed; }

    // Pressed beats active, active beats hovered. An active tab therefore does not react to
    // hovering, and a press shows only if the zone sets a pressed colour.
    sf::Color stateFill(const sf::FloatRect& r, bool active) const {
        if (pressed(r) && zone.pressed_bg.set) return opaque(zone.pressed_bg);
        if (active) return activeFill;
        if (hovered(r) && zone.hover_bg.set) return opaque(zone.hover_bg);
        return inactiveFill;
    }

    // Same precedence for the border around a tab's graphic, except that a press always shows, in
    // grey if the zone has no pressed colour.
    sf::Color accent(const sf::FloatRect& r, bool active) const {
        if (pressed(r)) return zone.pressed_bg.set ? opaque(zone.pressed_bg) : sf::Color(150, 160, 180);
        if (active) return activeFill;
        if (!hovered(r)) return kOutline;
        if (zone.hover_bg.set) return opaque(zone.hover_bg);
        // Adds 70 and stops at 255, as an unsigned byte would wrap. The outline 80, 90, 110
        // becomes 150, 160, 180, the same grey as the pressed fallback.
        auto lighten = [](sf::Uint8 v) { return static_cast<sf::Uint8>(v >= 185 ? 255 : v + 70); };
        return sf::Color(lighten(kOutline.r), lighten(kOutline.g), lighten(kOutline.b));
    }
};

// Draws segments as joined rows: one ground and one outline for each row, with lines between
// neighbours. A wrapped strip has several rows, which are found here from the tab positions.
void drawSegmentRows(sf::RenderTarget& target, const KivaUiTabStripLayout& layout, const TabLook& look,
                     int activePage) {
    // A copy, because the sort must leave the layout's own order alone.
    std::vector<KivaUiTabRect> tabs = layout.tabs;
    const bool horizontal = layout.horizontal;
    auto across = [&](const KivaUiTabRect& t) { return horizontal ? t.y : t.x; };
    auto along = [&](const KivaUiTabRect& t) { return horizontal ? t.x : t.y; };
    // Orders by row, then by position within the row. Tabs less than 1.5 px apart across the strip
    // count as one row, so rounding does not split it.
    std::stable_sort(tabs.begin(), tabs.end(), [&](const KivaUiTabRect& a, const KivaUiTabRect& b) {
        if (std::fabs(across(a) - across(b)) > 1.5f) return across(a) < across(b);
        return along(a) < along(b);
    });
    std::size_t start = 0;
    while (start < tabs.size()) {
        std::size_t end = start + 1;
        while (end < tabs.size() && std::fabs(across(tabs[end]) - across(tabs[start])) <= 1.5f) ++end;
        const KivaUiTabRect& first = tabs[start];
        const KivaUiTabRect& last = tabs[end - 1];
        // Spans from the first tab to the end of the last: tabs at 10 with width 50 and at 60 with
        // width 70 give a row from 10 to 130. The other dimension is the first tab's.
        const sf::FloatRect row = horizontal ? snapRect({first.x, first.y, last.x + last.w - first.x, first.h})
                                             : snapRect({first.x, first.y, first.w, last.y + last.h - first.y});
        fillBand(target, row, look.inactiveFill);
        for (std::size_t i = start; i < end; ++i) {
            const sf::FloatRect r = rectOf(tabs[i]);
            const bool active = tabs[i].page == activePage;
            // The row ground already shows the inactive colour, so only tabs that differ from it
            // are filled again.
            if (active || (look.pressed(r) && look.zone.pressed_bg.set) || (look.hovered(r) && look.zone.hover_bg.set))
                fillBand(target, r, look.stateFill(r, active));
        }
        // Outline and dividing lines follow the fills, which would otherwise paint over them.
        drawFolderOutline(target, row, kOutline, 1.f, false, KivaUiTabPlacement::top);
        // Starts at the second tab: each line stands on a tab's leading edge, and the first one's
        // is the outline itself.
        for (std::size_t i = start + 1; i < end; ++i) {
            if (horizontal)
                drawBar(target, tabs[i].x, row.top, 1.f, row.height, kOutline);
            else
                drawBar(target, row.left, tabs[i].y, row.width, 1.f, kOutline);
        }
        start = end;
    }
}

// Paints the tab's ground and outline in the zone's style. `touches` tells whether the tab lies
// against the content; only the folder style needs it.
void drawTabShape(sf::RenderTarget& target, const KivaUiTabStripLayout& layout, const KivaUiTabRect& tab, bool active,
                  bool touches, KivaUiTabPlacement placement, const TabLook& look) {
    const KivaUiZoneDefinition& zone = look.zone;
    const sf::FloatRect r = rectOf(tab);
    switch (zone.tab_style) {
        case KivaUiTabStyle::buttons: {
            // Stays empty if no colour applies, and then neither ground nor outline is drawn. Here
            // an unset background does not fall back to the default tab fill as it does in the
            // other styles.
            std::optional<KivaUiColor> chosen;
            if (active && zone.tab_active_bg.set)
                chosen = zone.tab_active_bg;
            else if (zone.bg_color.set)
                chosen = zone.bg_color;
            if (look.pressed(r) && zone.pressed_bg.set)
                chosen = zone.pressed_bg;
            else if (!active && look.hovered(r) && zone.hover_bg.set)
                chosen = zone.hover_bg;
            if (chosen) drawBox(target, r, opaque(*chosen), kOutline);
            break;
        }
        case KivaUiTabStyle::folder: {
            const sf::Color fill = look.stateFill(r, active);
            // An active tab in a row away from the content has nothing to run into and stays a
            // closed box.
            if (!(active && touches)) {
                drawBox(target, r, fill, kOutline);
                break;
            }
            // The active tab runs into the content: 2 pixels longer, open on that side.
            sf::FloatRect grown = r;
            switch (contentSide(placement)) {
                case KivaUiTabPlacement::bottom:
                    grown.height += 2.f;
                    break;
                case KivaUiTabPlacement::top:
                    grown.top -= 2.f;
                    grown.height += 2.f;
                    break;
                case KivaUiTabPlacement::right:
                    grown.width += 2.f;
                    break;
                case KivaUiTabPlacement::left:
                    grown.left -= 2.f;
                    grown.width += 2.f;
                    break;
            }
            // The fill goes without an outline, since a box would close the side facing the
            // content; the open outline follows, 1 px outside it.
            drawBox(target, grown, fill, sf::Color::Transparent);
            const sf::FloatRect frame(grown.left - 1.f, grown.top - 1.f, grown.width + 2.f, grown.height + 2.f);
            drawFolderOutline(target, frame, kOutline, 1.f, true, contentSide(placement));
            break;
        }
        case KivaUiTabStyle::underline:
            // An underline tab has no ground of its own. Its bar is drawn later by
            // drawTabHostZone, after the separator.
            if ((look.pressed(r) && zone.pressed_bg.set) || (!active && look.hovered(r) && zone.hover_bg.set))
                drawBox(target, r, look.stateFill(r, active), sf::Color::Transparent);
            break;
        case KivaUiTabStyle::segments:
            break;  // drawn as rows before the tabs
        case KivaUiTabStyle::pills:
            drawPill(target, r, look.stateFill(r, active), kOutline, layout.horizontal);
            break;
        case KivaUiTabStyle::trapezoid: {
            const float s = trapezoidSlant(r);
            const float top = trapezoidTop(r, active);
            // An active trapezoid reaches 2 px below its rectangle. Down is the content side, as
            // drawTabHostZone treats this style as placed on top.
            const float bottom = r.top + r.height + (active ? 2.f : 0.f);
            const sf::Vector2f quad[4] = {
                {r.left + s, top}, {r.left + r.width - s, top}, {r.left + r.width, bottom}, {r.left, bottom}};
            fillConvexPolygon(target, quad, 4, look.stateFill(r, active));
            if (active) {
                // Starts and ends at the bottom corners and is not closed, so no line separates
                // the active tab from the content.
                const sf::Vector2f open[4] = {
                    {r.left, bottom}, {r.left + s, top}, {r.left + r.width - s, top}, {r.left + r.width, bottom}};
                drawPolyline(target, open, 4, kOutline, false);
            } else {
                const sf::Vector2f closed[4] = {{r.left + s, top},
                                                {r.left + r.width - s, top},
                                                {r.left + r.width, r.top + r.height},
                                                {r.left, r.top + r.height}};
                drawPolyline(target, closed, 4, kOutline, true);
            }
            break;
        }
    }
}

// Shows the state of a tab whose graphic hides its ground, following the outline of each style.
void drawAccentBorder(sf::RenderTarget& target, const KivaUiTabStripLayout& layout, const sf::FloatRect& r, bool active,
                      bool touches, KivaUiTabPlacement placement, KivaUiTabStyle style, sf::Color colour) {
    if (style == KivaUiTabStyle::pills) {
        drawPillOutline(target, r, colour, layout.horizontal);
        return;
    }
    if (style == KivaUiTabStyle::trapezoid) {
        drawTrapezoidOutline(target, r, colour, active);
        return;
    }
    // The active underline tab gets its accent colour through the bar instead.
    if (active && style == KivaUiTabStyle::underline) return;
    if (active && style == KivaUiTabStyle::folder) {
        drawFolderOutline(target, r, colour, 2.f, touches, contentSide(placement));
        return;
    }
    // Left for this plain frame are buttons, segments, and inactive folder and underline tabs.
    drawTwoPixelFrame(target, r, colour);
}

void drawTabTitle(sf::RenderTarget& target, const KivaUiGameDrawContext& ctx, const KivaUiZoneDefinition& zone,
                  const KivaUiTabStripLayout& layout, const KivaUiTabRect& tab, bool active, int language,
                  const std::vector<KivaUiWindowDefinition>* windows, unsigned fontSize, KivaUiTabPlacement placement,
                  const sf::Font* font) {
    // tab.page must be a valid index into the zone's pages; drawTabHostZone checks it before the
    // call.
    const std::string title = tabTitle(zone.tab_pages[static_cast<std::size_t>(tab.page)], tab.page, language, windows);
    sf::FloatRect tr = rectOf(tab);
    const bool rotated = layout.rotated;
    // `along` is the direction the text reads in: the height for rotated titles, otherwise the
    // width.
    float alongLength = rotated ? tr.height : tr.width;
    const float acrossLength = rotated ? tr.width : tr.height;
    // Takes the inset off both ends, but leaves at least 1 px of length.
    auto shrinkAlong = [&](float inset) {
        const float length = std::max(alongLength - 2.f * inset, 1.f);
        if (rotated) {
            tr.top += inset;
            tr.height = length;
        } else {
            tr.left += inset;
            tr.width = length;
        }
        alongLength = length;
    };
    if (zone.tab_style == KivaUiTabStyle::pills && (layout.horizontal || rotated)) {
        // Keeps the title out of the rounded ends. A 120 x 24 pill gets min(58, 12 + 6) = 18 on
        // each side, leaving 84. The first limit serves short tabs: one 20 long gets 8, so 4 px
        // remain.
        shrinkAlong(std::min(std::max(alongLength / 2.f - 2.f, 0.f), std::min(alongLength, acrossLength) / 2.f + 6.f));
    } else if (zone.tab_style == KivaUiTabStyle::trapezoid) {
        // Clears the slanted sides plus 8 px: for 120 x 24 the smallest of 26.4, 10.8 and 12 is
        // 10.8, so the inset is 18.8 on each side.
        shrinkAlong(std::min(std::max(alongLength / 2.f - 2.f, 0.f),
                             std::min({alongLength * 0.22f, acrossLength * 0.45f, 12.f}) + 8.f));
    } else if (zone.tab_style == KivaUiTabStyle::pills) {
        // Upright pills with unrotated titles are rounded at top and bottom, so the inset comes
        // off the height and the text keeps the full width.
        const float inset = std::min(std::max(tr.height / 2.f - 2.f, 0.f), std::min(tr.width, tr.height) / 2.f + 6.f);
        tr.top += inset;
        tr.height = std::max(tr.height - 2.f * inset, 1.f);
    }
    const float textLength = rotated ? tr.height : tr.width;
    // Fitted after the insets, so the ellipsis matches the room really left. The 8 px are margins,
    // and the fit width never goes under 4.
    const std::string shown = fitTextWithEllipsis(title, std::max(textLength - 8.f, 4.f), fontSize, font);

    sf::Color colour = kLightText;
    if (active && zone.tab_active_text.set)
        colour = opaque(zone.tab_active_text);
    else if (zone.text_color.set)
        colour = opaque(zone.text_color);

    // Rotated text needs the font itself. Without one the title falls through to the unrotated
    // ways below.
    if (rotated && ctx.fonts && font) {
        sf::Text text(decodeUtf8ToSfString(shown), *font, fontSize);
        text.setFillColor(colour);
        const sf::FloatRect bounds = text.getLocalBounds();
        // The origin is the centre of the glyph bounds, including their offset from the text
        // position, so the title turns around its visible middle and stays centred in the tab.
        text.setOrigin(bounds.left + bounds.width / 2.f, bounds.top + bounds.height / 2.f);
        text.setPosition(std::round(tr.left + tr.width / 2.f), std::round(tr.top + tr.height / 2.f));
        // Titles on the right read downwards, the others upwards.
        text.setRotation(placement == KivaUiTabPlacement::right ? 90.f : -90.f);
        snapTextToDevicePixels(text, target);
        target.draw(text);
        return;
    }
    if (ctx.fonts) {
        KivaTextStyle style = textStyleFromZone(zone);
        // Size and colour replace the zone's values because the caller's size is already limited
        // and the colour depends on the active state.
        style.size = fontSize;
        style.color = KivaUiColor{colour.r, colour.g, colour.b, true, 255};
        style.alpha = 255;
        style.alphaSet = 1;
        drawStyledText(target, *ctx.fonts, tr, shown, style, 2.f);
        return;
    }
    // Last resort without a font set: fixed offsets and no centring. A null font name stands for a
    // zone that names none.
    if (ctx.drawText)
        ctx.drawText(shown, tr.left + 4.f, tr.top + 3.f, fontSize, colour,
                     zone.font_id.empty() ? nullptr : zone.font_id.c_str());
}

// Draws `draw` clipped to `clip`; an empty clip draws nothing.
void clippedTo(sf::RenderTarget& target, const sf::FloatRect& clip, const std::function<void()>& draw) {
    if (clip.width <= 0.f || clip.height <= 0.f) return;
    drawWidgetClipped(target, clip, draw);
}

void drawInlinePage(sf::RenderTarget& target, const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& host,
                    const KivaUiTabPage& page, const sf::FloatRect& content) {
    // A temporary window the size of the content area, so that computeZoneRect places the page's
    // zones against this area and not against the host window. The zones are still drawn as
    // belonging to the host.
    KivaUiWindowDefinition pageWindow;
    pageWindow.system_name = host.system_name;
    pageWindow.width = content.width;
    pageWindow.height = content.height;
    pageWindow.zones = page.zones;
    clippedTo(target, content, [&] {
        for (const auto& z : page.zones) {
            // Tabs zones are skipped here and in linked pages, so a page cannot open another strip
            // inside itself, nor lead back to its own host.
            if (z.archived || z.kind == KivaUiZoneKind::tabs) continue;
            drawZone(ctx, host, z, computeZoneRect(drawContextContentSizes(ctx), content, z, &pageWindow), nullptr,
                     zoneStateKey(ctx, z));
        }
    });
}

void drawLinkedPage(sf::RenderTarget& target, const KivaUiGameDrawContext& ctx, const KivaUiTabPage& page,
                    const KivaUiWindowDefinition& linked, const sf::FloatRect& content) {
    const sf::FloatRect pageRect = tabPageFitRect(content, &linked, page.fit);
    // A native_full page is drawn without clipping and may reach past the content area; the other
    // fits are cut to it.
    const bool full = page.fit == KivaUiTabPageFit::native_full;
    auto draw = [&] {
        // Hiding the graphic drops the window's background colour as well; borders and zones still
        // appear.
        if (!page.hide_graphic) {
            if (linked.bg_color.set)
                drawBox(target, pageRect,
                        sf::Color(linked.bg_color.r, linked.bg_color.g, linked.bg_color.b,
                                  static_cast<sf::Uint8>(std::clamp(windowOpacity(linked, 235), 0, 255))),
                        sf::Color::Transparent);
            if (!linked.graphic.empty() && ctx.textureStore)
                drawGraphic(target, linked.graphic, pageRect, ctx.textureStore,
                            full ? std::nullopt : std::optional<sf::FloatRect>(content), 0.f,
                            static_cast<std::uint8_t>(std::clamp(windowGraphicOpacity(linked, 255), 0, 255)),
                            windowGraphicDesignSize(linked), std::nullopt);
        }
        // Borders are drawn after the ground and graphic, which would cover them, and 1 px inside
        // the page.
        if (linked.show_borders || ctx.bordersForced)
            drawBox(target, {pageRect.left + 1.f, pageRect.top + 1.f, pageRect.width - 2.f, pageRect.height - 2.f},
                    sf::Color::Transparent, kLinkedBorder);
        for (const auto& z : linked.zones) {
            if (z.archived || z.kind == KivaUiZoneKind::tabs) continue;
            // Lets a page leave out the linked window's own close button.
            if (page.hide_close && isCloseButtonZone(z)) continue;
            drawZone(ctx, linked, z, computeZoneRect(drawContextContentSizes(ctx), pageRect, z, &linked), nullptr,
                     zoneStateKey(ctx, z));
        }
    };
    if (full)
        draw();
    else
        clippedTo(target, content, draw);
}

}  // namespace

// The flag returned with the graphic tells whether it already shows the state; if not, the caller
// adds an accent border. An active tab without its own graphic uses the plain one, even when
// hovered.
KivaUiTabGraphicChoice tabGraphicFor(const KivaUiZoneDefinition& zone, bool active, bool hovered, bool pressed) {
    if (active && !zone.tab_active_graphic.empty()) return {zone.tab_active_graphic, true};
    if (!active && (hovered || pressed) && !zone.tab_hover_graphic.empty()) return {zone.tab_hover_graphic, true};
    return {zone.tab_graphic, false};
}

// Tells the row next to the content from those behind it. In a top strip 50 high with two 25 px
// rows, the first ends at 25 and does not touch, while the second ends at 50 and does.
bool tabTouchesContentEdge(const sf::FloatRect& strip, const KivaUiTabRect& tab, KivaUiTabPlacement placement) {
    switch (placement) {
        case KivaUiTabPlacement::top:
            return std::fabs(tab.y + tab.h - (strip.top + strip.height)) <= 1.5f;
        case KivaUiTabPlacement::bottom:
            return std::fabs(tab.y - strip.top) <= 1.5f;
        case KivaUiTabPlacement::left:
            return std::fabs(tab.x + tab.w - (strip.left + strip.width)) <= 1.5f;
        case KivaUiTabPlacement::right:
            return std::fabs(tab.x - strip.left) <= 1.5f;
    }
    return false;
}

std::string zoneStateKey(const KivaUiGameDrawContext& ctx, const KivaUiZoneDefinition& zone) {
    // Without a surface prefix the key is empty rather than the bare zone name, which could be the
    // same on two surfaces.
    if (ctx.surfacePrefix.empty()) return {};
    return ctx.surfacePrefix + zone.system_name;
}

void drawTabHostZone(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                     const KivaUiZoneDefinition& zone, const sf::FloatRect& rect) {
    sf::RenderTarget* target = drawContextTarget(ctx);
    if (!target) return;
    const int language = ctx.languageOverride ? *ctx.languageOverride : getUiLanguage();
    // Starts from the font remembered by an earlier draw. When fonts are at hand the zone's own
    // font is looked up and remembered, so tabs are measured in the font their titles are drawn
    // in.
    const sf::Font* font = ctx.runtime ? ctx.runtime->tabMeasureFont : nullptr;
    if (ctx.fonts) {
        font = tabHostFont(*ctx.fonts, zone);
        if (ctx.runtime) ctx.runtime->tabMeasureFont = font;
    }
    const std::string key = ctx.tabStateKey.empty() ? tabWindowKey(window.system_name) : ctx.tabStateKey;
    // A named object, because tabStates may refer to it for the rest of the call.
    const KivaUiTabStates noStates;
    const KivaUiTabStates& tabStates = ctx.runtime ? ctx.runtime->tabStates : noStates;
    const std::vector<KivaUiWindowDefinition>* windows =
        ctx.windowDefinitions ? ctx.windowDefinitions : (ctx.runtime ? &ctx.runtime->profile.windows : nullptr);
    const KivaUiTabStripLayout layout = layoutTabStrip(
        zone, rect, tabMeasureWithFont(font), tabStripScroll(tabStates, key, zone.system_name), language, windows);
    const sf::FloatRect zoneRect = snapRect(rect);

    // The zone's ground keeps its alpha, while tab fills made from the same colour are opaque.
    if (zone.bg_color.set)
        drawBox(*target, zoneRect, sf::Color(zone.bg_color.r, zone.bg_color.g, zone.bg_color.b, zone.bg_color.a),
                sf::Color::Transparent);
    if (zone.show_borders || ctx.bordersForced)
        drawBox(*target, {zoneRect.left + 1.f, zoneRect.top + 1.f, zoneRect.width - 2.f, zoneRect.height - 2.f},
                sf::Color::Transparent, kZoneBorder);
    if (!zone.tab_content_graphic.empty() && ctx.textureStore)
        drawGraphic(*target, zone.tab_content_graphic, layout.content, ctx.textureStore, layout.content, 0.f, 255,
                    std::nullopt, std::nullopt);

    const int pageCount = static_cast<int>(zone.tab_pages.size());
    // The remembered tab can lie past the end if the zone now has fewer pages: index 5 of 3 pages
    // becomes 2. With no pages, 0 is only a placeholder and is not used as an index.
    const int active = pageCount > 0 ? std::clamp(getActiveTab(tabStates, key, zone.system_name), 0, pageCount - 1) : 0;
    const unsigned fontSize = static_cast<unsigned>(zone.font_px == 0 ? 14 : std::clamp(zone.font_px, 1, 512));
    // Trapezoids are treated as lying on top whatever the zone says, since their shape widens
    // downwards.
    const KivaUiTabPlacement placement =
        zone.tab_style == KivaUiTabStyle::trapezoid ? KivaUiTabPlacement::top : zone.tab_placement;
    const TabLook look{zone, ctx, zone.bg_color.set ? opaque(zone.bg_color) : sf::Color(40, 46, 58),
                       zone.tab_active_bg.set ? opaque(zone.tab_active_bg) : sf::Color(58, 78, 112)};

    // Segment rows come before the loop so that graphics and titles land on top of them; the loop
    // draws no shape for this style.
    if (zone.tab_style == KivaUiTabStyle::segments) drawSegmentRows(*target, layout, look, active);

    // For each tab the graphic covers the shape, the accent border goes over the graphic and the
    // title over all of them.
    for (const auto& tab : layout.tabs) {
        const sf::FloatRect r = rectOf(tab);
        const bool isActive = tab.page == active;
        const bool touches = tabTouchesContentEdge(layout.strip, tab, placement);
        drawTabShape(*target, layout, tab, isActive, touches, placement, look);
        const auto graphic = tabGraphicFor(zone, isActive, look.hovered(r), look.pressed(r));
        if (!graphic.graphic.empty()) {
            if (ctx.textureStore)
                drawGraphic(*target, graphic.graphic, r, ctx.textureStore, r, 0.f, 255, std::nullopt, std::nullopt);
            // Only a graphic shared by all states needs the border; one made for the active or
            // hovered state shows it by itself.
            if (!graphic.stateSpecific && (isActive || look.hovered(r)))
                drawAccentBorder(*target, layout, r, isActive, touches, placement, zone.tab_style,
                                 look.accent(r, isActive));
        }
        // The range check protects the page lookup in drawTabTitle.
        if (!ctx.labelsHidden && tab.page >= 0 && tab.page < pageCount)
            drawTabTitle(*target, ctx, zone, layout, tab, isActive, language, windows, fontSize, placement, font);
    }

    // Arrows follow the tabs so that they stay visible where a scrolled tab reaches under them.
    if (layout.scrollable && ctx.drawText) {
        drawBox(*target, layout.backArrow, kArrowFill, kArrowOutline);
        drawBox(*target, layout.forwardArrow, kArrowFill, kArrowOutline);
        ctx.drawText("<", layout.backArrow.left + 4.f, layout.backArrow.top + 2.f, 14, kLightText, nullptr);
        ctx.drawText(">", layout.forwardArrow.left + 4.f, layout.forwardArrow.top + 2.f, 14, kLightText, nullptr);
    }

    const sf::FloatRect& strip = layout.strip;
    if (zone.tab_separator && strip.width > 1.f && strip.height > 1.f) {
        float thickness = zone.tab_style == KivaUiTabStyle::underline ? 1.f : 3.f;
        // At most the strip's smaller side, so the line stays inside it, and at least 1 px.
        thickness = std::max(std::min(thickness, std::min(strip.width, strip.height)), 1.f);
        const KivaUiTabPlacement side = contentSide(placement);
        const sf::FloatRect band = snapRect(bandAlong(strip, side, thickness));
        fillBand(*target, band, kSeparator);
        // These styles join the active tab to the page: its stretch of the separator is painted
        // over in the active fill. A tab in a row away from the content keeps the line whole.
        if (zone.tab_style == KivaUiTabStyle::folder || zone.tab_style == KivaUiTabStyle::trapezoid) {
            for (const auto& tab : layout.tabs) {
                if (tab.page != active || !tabTouchesContentEdge(strip, tab, placement)) continue;
                const sf::FloatRect front = layout.horizontal ? sf::FloatRect(tab.x, band.top, tab.w, band.height)
                                                              : sf::FloatRect(band.left, tab.y, band.width, tab.h);
                fillBand(*target, front, look.activeFill);
            }
        }
    }

    // Comes after the separator, which lies on the same side and would cover the bar. An active
    // graphic replaces the bar.
    if (zone.tab_style == KivaUiTabStyle::underline && zone.tab_active_graphic.empty()) {
        for (const auto& tab : layout.tabs) {
            if (tab.page != active) continue;
            const sf::FloatRect r = rectOf(tab);
            const float acrossSize = layout.horizontal ? r.height : r.width;
            const sf::FloatRect bar = bandAlong(r, contentSide(placement), std::min(3.f, acrossSize));
            // With a graphic on the tabs the bar takes over the accent border's task, so it also
            // shows a press.
            fillBand(*target, bar, zone.tab_graphic.empty() ? look.activeFill : look.accent(r, true));
        }
    }

    // Without pages the strip and ground are all there is, and the lookup below would be out of
    // range.
    if (pageCount == 0) return;
    const KivaUiTabPage& page = zone.tab_pages[static_cast<std::size_t>(active)];
    if (page.inline_page) {
        drawInlinePage(*target, ctx, window, page, layout.content);
        return;
    }
    // If no window is found under the page's name, the content area keeps just the ground and
    // content graphic drawn above.
    if (const KivaUiWindowDefinition* linked = findWindowDefinitionIn(windows, page.window))
        drawLinkedPage(*target, ctx, page, *linked, layout.content);
}

/*
 * Computes where the parts of a tab host lie and how large host and window must be for their
 * pages. layoutTabStrip measures the titles, breaks the tabs into lines, derives the strip's
 * thickness from those lines, splits the zone into strip and content, and only then places arrows
 * and tabs. computeTabHostFit runs that layout on trial sizes; growTabHostToFit writes its result
 * into the definitions, while tabContentWindowMinSize only reports it. Nothing is remembered
 * between calls: the scroll offset, the windows and the measuring function are passed in.
 */
#include "ui/runtime/tabs/tab_strip_layout.hpp"

#include "base/localisation.hpp"
#include "widgets/styled_text.hpp"

#include <algorithm>
#include <cmath>

namespace {

// Sizes of one tab relative to the strip: `along` in the direction in which tabs follow each
// other, `across` in the direction of the strip's thickness. In a vertical strip with unrotated
// tabs, `along` is therefore the tab's height.
struct TabEntry {
    int page = 0;
    float along = 0.f;
    float across = 0.f;
};

// The lines hold indices into the entries, and `overflow` tells that some tabs found no line.
struct LineBreak {
    std::vector<std::vector<int>> lines;
    bool overflow = false;
};

// Fills lines greedily from the tab `first` on. With 200 pixels, a gap of 2 and tabs of 80, two
// tabs take 162 and a third would need 244, so it starts a new line, or overflows when only one
// line is allowed. A tab longer than the space still gets a line of its own, because the limit is
// not tested on an empty line.
LineBreak breakIntoLines(const std::vector<TabEntry>& entries, int first, float avail, int maxLines, float gap) {
    LineBreak result;
    maxLines = std::max(maxLines, 1);
    std::vector<int> line;
    float used = 0.f;
    for (int i = std::max(first, 0); i < static_cast<int>(entries.size()); ++i) {
        const float e = std::max(entries[static_cast<std::size_t>(i)].along, 1.f);
        // Half a pixel of tolerance keeps fractional widths from pushing out a tab that
        // practically fits.
        if (!line.empty() && used + gap + e > avail + 0.5f) {
            result.lines.push_back(std::move(line));
            line.clear();
            // Tab i is still waiting for a line at this point, so reaching the limit means that
            // tabs are left over.
            if (static_cast<int>(result.lines.size()) >= maxLines) {
                result.overflow = true;
                return result;
            }
            used = 0.f;
        }
        if (!line.empty()) used += gap;
        used += e;
        line.push_back(i);
    }
    if (!line.empty()) {
        if (static_cast<int>(result.lines.size()) < maxLines)
            result.lines.push_back(std::move(line));
        else
            result.overflow = true;
    }
    return result;
}

// Extra title space for rounded or slanted ends, counted for both ends. At a tab height of 22,
// pills get (11 + 6) * 2 = 34 pixels and trapezoids (9.9 + 8) * 2 = 35.8. Pills in an unrotated
// vertical strip get none.
float shapeAllowance(const KivaUiZoneDefinition& zone, float tabH, bool alongIsWidth) {
    switch (zone.tab_style) {
        case KivaUiTabStyle::pills:
            return alongIsWidth ? (tabH * 0.5f + 6.f) * 2.f : 0.f;
        case KivaUiTabStyle::trapezoid:
            return (std::min(tabH * 0.45f, 12.f) + 8.f) * 2.f;
        default:
            return 0.f;
    }
}

// Trapezoid tabs stand on top whatever the zone says. Layout and size computation both ask here,
// so they agree on the side.
KivaUiTabPlacement effectivePlacement(const KivaUiZoneDefinition& zone) {
    return zone.tab_style == KivaUiTabStyle::trapezoid ? KivaUiTabPlacement::top : zone.tab_placement;
}

}  // namespace

float defaultTabMeasure(std::string_view text, unsigned size) {
    // The length is counted in bytes: 10 bytes at size 14 give 77 pixels.
    return 0.55f * static_cast<float>(size) * static_cast<float>(text.size());
}

KivaUiTabMeasureFn tabMeasureWithFont(const sf::Font* font) {
    // The lambda keeps the bare pointer, so the font must outlive the returned function.
    return [font](std::string_view text, unsigned size) {
        return font ? measureTextWidth(text, size, font) : defaultTabMeasure(text, size);
    };
}

// Rounds the edges rather than the size, so rectangles that share an edge still share it
// afterwards. Left 10.4 and width 20.3 become 10 and 21, and a neighbour starting at 30.7 starts
// at 31. A negative size becomes 0.
sf::FloatRect snapRect(const sf::FloatRect& rect) {
    const float x = std::round(rect.left);
    const float y = std::round(rect.top);
    const float w = std::max(0.f, std::round(rect.left + rect.width) - x);
    const float h = std::max(0.f, std::round(rect.top + rect.height) - y);
    return {x, y, w, h};
}

// The result points into the given vector and is valid only as long as that vector is not changed.
// The first window of that name wins.
const KivaUiWindowDefinition* findWindowDefinitionIn(const std::vector<KivaUiWindowDefinition>* windows,
                                                     std::string_view name) {
    if (!windows || name.empty()) return nullptr;
    for (const auto& window : *windows)
        if (window.system_name == name) return &window;
    return nullptr;
}

bool isCloseButtonZone(const KivaUiZoneDefinition& zone) { return zone.system_name == "btn_close"; }

// Takes the first text that is not empty: the page's own title, then, for linked pages, the linked
// window's localised name, display name and system name, and finally a numbered fallback.
std::string tabTitle(const KivaUiTabPage& page, int pageIndex, int language,
                     const std::vector<KivaUiWindowDefinition>* windows) {
    const std::string& own = localizedTextFor(page.title, language);
    if (!own.empty()) return own;
    if (!page.inline_page) {
        if (const auto* window = findWindowDefinitionIn(windows, page.window)) {
            const std::string& named = localizedTextFor(window->display_name_texts, language);
            if (!named.empty()) return named;
            if (!window->display_name.empty()) return window->display_name;
            if (!window->system_name.empty()) return window->system_name;
        }
    }
    std::string title = tr("ui.editor.tabs.fallback_title", "Вкладка");
    title.push_back(' ');
    // Numbers shown to the user start at 1. Widening before the addition keeps the largest int
    // from overflowing.
    title += std::to_string(static_cast<long long>(pageIndex) + 1);
    return title;
}

KivaUiTabStripLayout layoutTabStrip(const KivaUiZoneDefinition& zone, const sf::FloatRect& rect,
                                    const KivaUiTabMeasureFn& measure, float scroll, int language,
                                    const std::vector<KivaUiWindowDefinition>* windows) {
    KivaUiTabStripLayout out;
    const sf::FloatRect r = snapRect(rect);
    out.content = r;
    out.strip = {r.left, r.top, 0.f, 0.f};
    const KivaUiTabPlacement placement = effectivePlacement(zone);
    out.horizontal = placement == KivaUiTabPlacement::top || placement == KivaUiTabPlacement::bottom;
    out.rotated = zone.tab_rotate && !out.horizontal;
    const auto& pages = zone.tab_pages;
    // Without pages or room, the content is the whole zone, the strip is empty and there are no
    // tabs.
    if (pages.empty() || r.width <= 1.f || r.height <= 1.f) return out;

    const float gap = std::max(zone.tab_gap, 0.f);
    const unsigned fontSize = static_cast<unsigned>(zone.font_px == 0 ? 14 : std::clamp(zone.font_px, 1, 512));
    const int maxLines = std::max(zone.tab_lines, 1);
    const float tabH = std::max(zone.tab_h, 4.f);
    // Rotated tabs in a vertical strip follow each other by their width, just as in a horizontal
    // strip.
    const bool alongIsWidth = out.horizontal || out.rotated;
    const float allowance = shapeAllowance(zone, tabH, alongIsWidth);

    std::vector<TabEntry> entries;
    entries.reserve(pages.size());
    for (std::size_t i = 0; i < pages.size(); ++i) {
        float w = zone.tab_w;
        if (zone.tab_auto_width) {
            const std::string title = tabTitle(pages[i], static_cast<int>(i), language, windows);
            const float measured = measure ? measure(title, fontSize) : defaultTabMeasure(title, fontSize);
            // With automatic width, tab_w is the minimum. A pill title measuring 50 at height 22
            // needs 50 + 12 + 34 = 96, which beats a tab_w of 80.
            w = std::max(measured + 12.f + allowance, zone.tab_w);
        }
        w = std::max(w, 4.f);
        if (alongIsWidth)
            entries.push_back({static_cast<int>(i), w, tabH});
        else
            entries.push_back({static_cast<int>(i), tabH, w});
    }

    float avail = out.horizontal ? r.width : r.height;
    // This first pass starts at tab 0 and leaves no room for arrows. Whether the strip scrolls
    // therefore does not depend on the current offset, and the arrows do not vanish once the last
    // tabs come into view.
    LineBreak lines = breakIntoLines(entries, 0, avail, maxLines, gap);
    int first = 0;
    const float arrow = std::max(zone.tab_h, 8.f);
    if (lines.overflow) {
        const float last = static_cast<float>(std::max<std::size_t>(pages.size(), 1) - 1);
        float s = scroll;
        // Written as a negation so that NaN becomes 0 as well.
        if (!(s >= 0.f)) s = 0.f;
        s = std::min(s, last);
        // The small addition keeps an offset that ended just below a whole number, such as 2.9995,
        // from being taken for the tab before.
        first = static_cast<int>(std::floor(s + 0.001f));
        out.scrollable = true;
        // Both arrows take their room from every line: 200 pixels with arrows of 22 leave 156.
        avail = std::max(avail - 2.f * arrow, 8.f);
    }
    // The lines are broken again from the scrolled tab in the reduced space. Overflow in this pass
    // no longer matters, as `scrollable` is already decided.
    lines = breakIntoLines(entries, first, avail, maxLines, gap);

    float thickness = 0.f;
    for (std::size_t li = 0; li < lines.lines.size(); ++li) {
        float lineThick = 0.f;
        for (int idx : lines.lines[li]) lineThick = std::max(lineThick, entries[static_cast<std::size_t>(idx)].across);
        thickness += lineThick;
        if (li > 0) thickness += gap;
    }
    // Two lines of 22 with a gap of 2 make 46. The strip never gets thicker than the zone, so the
    // content can shrink to nothing but not below.
    thickness = std::clamp(thickness, 0.f, out.horizontal ? r.height : r.width);
    const float t = thickness;

    switch (placement) {
        case KivaUiTabPlacement::top:
            out.strip = {r.left, r.top, r.width, t};
            out.content = {r.left, r.top + t, r.width, std::max(0.f, r.height - t)};
            break;
        case KivaUiTabPlacement::bottom:
            out.strip = {r.left, r.top + r.height - t, r.width, t};
            out.content = {r.left, r.top, r.width, std::max(0.f, r.height - t)};
            break;
        case KivaUiTabPlacement::left:
            out.strip = {r.left, r.top, t, r.height};
            out.content = {r.left + t, r.top, std::max(0.f, r.width - t), r.height};
            break;
        case KivaUiTabPlacement::right:
            out.strip = {r.left + r.width - t, r.top, t, r.height};
            out.content = {r.left, r.top, std::max(0.f, r.width - t), r.height};
            break;
    }
    out.strip = snapRect(out.strip);
    out.content = snapRect(out.content);

    if (out.scrollable) {
        out.backArrow = snapRect({out.strip.left, out.strip.top, arrow, arrow});
        if (out.horizontal)
            out.forwardArrow = snapRect({out.strip.left + out.strip.width - arrow, out.strip.top, arrow, arrow});
        else
            out.forwardArrow = snapRect({out.strip.left, out.strip.top + out.strip.height - arrow, arrow, arrow});
    }

    // In a scrolling strip the tabs begin behind the back arrow.
    const float alongStart = (out.horizontal ? out.strip.left : out.strip.top) + (out.scrollable ? arrow : 0.f);
    float acrossPos = out.horizontal ? out.strip.top : out.strip.left;
    const float acrossEnd = acrossPos + (out.horizontal ? out.strip.height : out.strip.width);
    for (const auto& line : lines.lines) {
        float lineThick = 0.f;
        for (int idx : line) lineThick = std::max(lineThick, entries[static_cast<std::size_t>(idx)].across);
        // Tabs taller than their zone are cut to it rather than drawn past its edge.
        lineThick = std::min(lineThick, acrossEnd - acrossPos);
        // The strip is used up, so this line and those after it are dropped. Not every page has to
        // appear in `tabs`.
        if (lineThick < 1.f) break;
        float alongPos = alongStart;
        for (int idx : line) {
            const auto& e = entries[static_cast<std::size_t>(idx)];
            sf::FloatRect tab = out.horizontal ? sf::FloatRect{alongPos, acrossPos, e.along, lineThick}
                                               : sf::FloatRect{acrossPos, alongPos, lineThick, e.along};
            tab = snapRect(tab);
            // The page index travels with the rectangle, because after scrolling the first visible
            // tab is not page 0.
            out.tabs.push_back({tab.left, tab.top, tab.width, tab.height, e.page});
            // The position advances by the unrounded size, so rounding errors do not add up along
            // the line.
            alongPos += e.along + gap;
        }
        acrossPos += lineThick + gap;
    }
    return out;
}

sf::FloatRect tabPageFitRect(const sf::FloatRect& content, const KivaUiWindowDefinition* window, KivaUiTabPageFit fit) {
    // An unknown window is treated as if it had the content's size. The minimum of 1 keeps the
    // divisions below valid.
    const float W = std::max(window ? window->width : content.width, 1.f);
    const float H = std::max(window ? window->height : content.height, 1.f);
    // Fits the width first and falls back to the height. A window of 400 x 400 in a content of 300
    // x 200 would be 300 high, so it becomes 200 x 200. The result stays at the top left and is
    // not centred.
    auto proportional = [&] {
        float w = content.width;
        float h = w * H / W;
        if (h > content.height) {
            h = content.height;
            w = h * W / H;
        }
        return sf::FloatRect{content.left, content.top, w, h};
    };
    sf::FloatRect out;
    switch (fit) {
        case KivaUiTabPageFit::stretch:
            out = content;
            break;
        case KivaUiTabPageFit::native:
        case KivaUiTabPageFit::native_full:
            out = {content.left, content.top, W, H};
            break;
        case KivaUiTabPageFit::window:
            if (!window)
                out = content;
            else if (window->resize_keep_aspect || window->autoresize_keep_aspect)
                out = proportional();
            else if (window->resizable || window->autoresize)
                out = content;
            else
                out = {content.left, content.top, W, H};
            break;
        default:
            out = proportional();
            break;
    }
    return snapRect(out);
}

KivaUiTabHostFit computeTabHostFit(const KivaUiZoneDefinition& zone, const KivaUiWindowDefinition& window,
                                   const std::vector<KivaUiWindowDefinition>* windows,
                                   const KivaUiTabMeasureFn& measure, int language) {
    KivaUiTabHostFit fit;
    fit.zoneW = zone.w;
    fit.zoneH = zone.h;
    fit.windowW = window.width;
    fit.windowH = window.height;
    float maxW = 0.f, maxH = 0.f;
    for (const auto& page : zone.tab_pages) {
        // Only linked pages shown at full native size make demands on the host; the other fits
        // adapt to the content or may exceed it.
        if (page.inline_page || page.fit != KivaUiTabPageFit::native_full) continue;
        const auto* linked = findWindowDefinitionIn(windows, page.window);
        if (!linked) continue;
        fit.needed = true;
        maxW = std::max(maxW, linked->width);
        maxH = std::max(maxH, linked->height);
    }
    if (!fit.needed) return fit;
    const KivaUiTabPlacement placement = effectivePlacement(zone);
    const bool vertical = placement == KivaUiTabPlacement::left || placement == KivaUiTabPlacement::right;
    float W = 0.f, H = 0.f;
    if (vertical) {
        W = std::max(0.f, zone.w);
        H = std::max(maxH, zone.h);
    } else {
        W = std::max(maxW, zone.w);
        H = zone.h;
    }
    // Size and strip depend on each other: a wider host may need fewer lines, and the strip's
    // thickness adds to the host's size. The passes repeat the layout with the last result. A zone
    // of 300 x 100 with a page of 400 x 200 and one line of 22 becomes 400 x 222 in the first pass
    // and stays there.
    for (int pass = 0; pass < 3; ++pass) {
        const auto layout =
            layoutTabStrip(zone, {0.f, 0.f, std::max(W, 1.f), std::max(H, 1.f)}, measure, 0.f, language, windows);
        if (vertical) {
            W = std::max(layout.strip.width + maxW, zone.w);
            H = std::max(maxH, zone.h);
        } else {
            W = std::max(maxW, zone.w);
            H = std::max(layout.strip.height + maxH, zone.h);
        }
    }
    fit.zoneW = W;
    fit.zoneH = H;
    // The window has to reach the far edge of the zone, so the zone's offset counts: x = 10 and a
    // width of 400 need at least 410.
    fit.windowW = std::max(zone.x + W, window.width);
    fit.windowH = std::max(zone.y + H, window.height);
    return fit;
}

bool growTabHostToFit(KivaUiZoneDefinition& zone, KivaUiWindowDefinition& window,
                      const std::vector<KivaUiWindowDefinition>* windows, const KivaUiTabMeasureFn& measure,
                      int language) {
    if (zone.kind != KivaUiZoneKind::tabs) return false;
    // This is stored even when the function returns false further down because no page needs room.
    if (zone.tab_style == KivaUiTabStyle::trapezoid) zone.tab_placement = KivaUiTabPlacement::top;
    const auto fit = computeTabHostFit(zone, window, windows, measure, language);
    if (!fit.needed) return false;
    // Sizes and minimum sizes only grow here. The result is true whenever a page makes demands,
    // even if everything was large enough already.
    zone.w = std::max(zone.w, fit.zoneW);
    zone.zone_min_w = std::max(zone.zone_min_w, fit.zoneW);
    zone.h = std::max(zone.h, fit.zoneH);
    zone.zone_min_h = std::max(zone.zone_min_h, fit.zoneH);
    window.width = std::max(window.width, fit.windowW);
    window.min_w = std::max(window.min_w, fit.windowW);
    window.height = std::max(window.height, fit.windowH);
    window.min_h = std::max(window.min_h, fit.windowH);
    return true;
}

sf::Vector2f tabContentWindowMinSize(const KivaUiWindowDefinition& window,
                                     const std::vector<KivaUiWindowDefinition>* windows,
                                     const KivaUiTabMeasureFn& measure, int language) {
    sf::Vector2f size{0.f, 0.f};
    for (const auto& zone : window.zones) {
        if (zone.kind != KivaUiZoneKind::tabs || zone.archived) continue;
        const auto fit = computeTabHostFit(zone, window, windows, measure, language);
        if (!fit.needed) continue;
        // Each fit already includes the window's defined size, so a result other than (0, 0) is
        // never smaller than that.
        size.x = std::max(size.x, fit.windowW);
        size.y = std::max(size.y, fit.windowH);
    }
    return size;
}

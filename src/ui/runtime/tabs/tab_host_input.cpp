/*
 * Turns pointer positions, presses and wheel turns over a tab host into changes of its stored
 * active page and strip offset. Both values live in rt.tabStates under a key made from the
 * window's name plus the zone's name, so the functions here share them without holding state of
 * their own. Resolving, hit testing and wheel handling each lay the strip out afresh from that
 * store. A hit from tabHostHitTest is then passed to applyTabHostPress, which scrolls or switches
 * the page, asking a game hook first when a guarded page would be left.
 */
#include "ui/runtime/tabs/tab_host_input.hpp"

#include "base/localisation.hpp"
#include "ui/model/zone_geometry.hpp"
#include "ui/runtime/open_surface.hpp"
#include "ui/runtime/runtime.hpp"

#include <algorithm>

namespace {

// Needs a count of at least 1, since std::clamp is undefined when the upper bound falls below the
// lower; callers rule out empty page lists first. With 3 pages, 5 becomes 2 and -1 becomes 0.
int clampPage(int page, std::size_t count) { return std::clamp(page, 0, static_cast<int>(count) - 1); }

// Wraps an inline page as a window the size of the content area, so its zones go through the same
// geometry code as those of a real window. The zones are copied, so the result does not depend on
// the page's lifetime.
KivaUiWindowDefinition inlinePageWindow(const std::string& hostName, const sf::FloatRect& content,
                                        const KivaUiTabPage& page) {
    KivaUiWindowDefinition window;
    window.system_name = hostName;
    window.width = content.width;
    window.height = content.height;
    window.zones = page.zones;
    return window;
}

// Without the hook no zones count as guarded, and tab switches go through unasked.
bool guardsZones(const KivaUiRuntime& rt, const std::vector<KivaUiZoneDefinition>& zones) {
    return rt.gameHooks.guardsTabPage && rt.gameHooks.guardsTabPage(zones);
}

// A page guards by its own zones, a linked page by its window's; a link to a
// window the profile lacks guards nothing.
bool guardsPage(const KivaUiRuntime& rt, const KivaUiTabPage& page) {
    if (page.inline_page) return guardsZones(rt, page.zones);
    const auto* linked = findWindowDefinitionIn(&rt.profile.windows, page.window);
    return linked && guardsZones(rt, linked->zones);
}

}  // namespace

// On success out.page points into the zone and out.linkedWindow, for a linked page, into windows,
// so both must outlive the context. If the linked window is not found, key, layout and page are
// already filled but valid stays false.
bool resolveTabPage(const KivaUiRuntime& rt, const KivaUiWindowDefinition& hostWindow, const sf::FloatRect& windowRect,
                    const KivaUiZoneDefinition& zone, const std::vector<KivaUiWindowDefinition>& windows,
                    const KivaUiFontSet* fonts, KivaUiTabPageContext& out) {
    out = KivaUiTabPageContext{};
    if (zone.kind != KivaUiZoneKind::tabs || zone.archived || zone.tab_pages.empty()) return false;
    // Must precede the layout, which measures the tabs with rt.tabMeasureFont.
    setTabMeasureFontForZone(rt, fonts, zone);
    out.key = tabWindowKey(hostWindow.system_name);
    const sf::FloatRect zoneRect = computeZoneRect(rt.contentSizes, windowRect, zone, &hostWindow);
    out.layout = layoutTabStrip(zone, zoneRect, tabMeasureWithFont(rt.tabMeasureFont),
                                tabStripScroll(rt.tabStates, out.key, zone.system_name), getUiLanguage(), &windows);
    const int active = clampPage(getActiveTab(rt.tabStates, out.key, zone.system_name), zone.tab_pages.size());
    const KivaUiTabPage& page = zone.tab_pages[static_cast<std::size_t>(active)];
    out.page = &page;
    if (page.inline_page) {
        out.pageWindow = inlinePageWindow(hostWindow.system_name, out.layout.content, page);
        out.pageRect = out.layout.content;
        out.valid = true;
        return true;
    }
    out.linkedWindow = findWindowDefinitionIn(&windows, page.window);
    if (!out.linkedWindow) return false;
    out.pageRect = tabPageFitRect(out.layout.content, out.linkedWindow, page.fit);
    out.valid = true;
    return true;
}

// Tests arrows, then tabs, then the page, so an arrow wins over a tab lying under it. A point in
// the content area that meets no zone keeps kind none, yet still reports the page; outside the
// content, page stays -1.
KivaUiTabHostHit tabHostHitTest(const KivaUiRuntime& rt, const KivaUiZoneDefinition& zone,
                                const sf::FloatRect& zoneRect, float px, float py, const KivaUiTabMeasureFn& measure,
                                float scroll, int language, const std::vector<KivaUiWindowDefinition>* windows,
                                const std::string& windowKey) {
    KivaUiTabHostHit hit;
    const auto layout = layoutTabStrip(zone, zoneRect, measure, scroll, language, windows);
    if (layout.scrollable) {
        if (layout.backArrow.contains(px, py)) {
            hit.kind = KivaUiTabHostPart::scrollBack;
            return hit;
        }
        if (layout.forwardArrow.contains(px, py)) {
            hit.kind = KivaUiTabHostPart::scrollForward;
            return hit;
        }
    }
    for (const auto& tab : layout.tabs) {
        if (sf::FloatRect(tab.x, tab.y, tab.w, tab.h).contains(px, py)) {
            hit.kind = KivaUiTabHostPart::tab;
            hit.page = tab.page;
            return hit;
        }
    }
    if (zone.tab_pages.empty() || !layout.content.contains(px, py)) return hit;
    hit.page = clampPage(getActiveTab(rt.tabStates, windowKey, zone.system_name), zone.tab_pages.size());
    const KivaUiTabPage& page = zone.tab_pages[static_cast<std::size_t>(hit.page)];
    if (page.inline_page) {
        const auto pageWindow = inlinePageWindow({}, layout.content, page);
        hit.pageRect = layout.content;
        // Runs from last to first, so where zones overlap the later one in the list takes the hit.
        for (int i = static_cast<int>(page.zones.size()) - 1; i >= 0; --i) {
            const auto& z = page.zones[static_cast<std::size_t>(i)];
            // A nested tab host is passed over, so the point can still fall on an earlier zone
            // beneath it.
            if (z.archived || z.kind == KivaUiZoneKind::tabs) continue;
            if (computeZoneRect(rt.contentSizes, layout.content, z, &pageWindow).contains(px, py)) {
                hit.kind = KivaUiTabHostPart::pageZone;
                hit.zone = i;
                return hit;
            }
        }
        return hit;
    }
    const auto* linked = findWindowDefinitionIn(windows, page.window);
    if (!linked) return hit;
    hit.pageRect = tabPageFitRect(layout.content, linked, page.fit);
    for (int i = static_cast<int>(linked->zones.size()) - 1; i >= 0; --i) {
        const auto& z = linked->zones[static_cast<std::size_t>(i)];
        if (z.archived || z.kind == KivaUiZoneKind::tabs) continue;
        // A close button the page hides must not catch the pointer either.
        if (page.hide_close && isCloseButtonZone(z)) continue;
        if (computeZoneRect(rt.contentSizes, hit.pageRect, z, linked).contains(px, py)) {
            hit.kind = KivaUiTabHostPart::pageZone;
            hit.zone = i;
            return hit;
        }
    }
    return hit;
}

// Acts only on arrow and tab hits; a pageZone hit changes nothing here.
void applyTabHostPress(KivaUiRuntime& rt, const KivaUiOpenSurface& surface, const KivaUiZoneDefinition& zone,
                       const sf::FloatRect&, const KivaUiTabHostHit& hit) {
    if (!surface.window) return;
    const std::string key = tabWindowKey(surface.window->system_name);
    const int count = static_cast<int>(zone.tab_pages.size());
    if (hit.kind == KivaUiTabHostPart::scrollBack || hit.kind == KivaUiTabHostPart::scrollForward) {
        const float step = hit.kind == KivaUiTabHostPart::scrollBack ? -1.f : 1.f;
        scrollTabStrip(rt.tabStates, key, zone.system_name, step, count);
        return;
    }
    if (hit.kind != KivaUiTabHostPart::tab) return;
    const int next = hit.page;
    const int previous = getActiveTab(rt.tabStates, key, zone.system_name);
    const std::string zoneName = zone.system_name;
    // Key, zone name and page are captured by value, so the hook may keep the callback after this
    // call returns; only rt is held by reference and must outlive it.
    auto store = [&rt, key, zoneName, next] { setActiveTab(rt.tabStates, key, zoneName, next); };
    // Asks only when going from a guarded page to an unguarded one. If the host window's own zones
    // guard, they stay in place whichever tab is shown, so no question is needed. The stored index
    // is not clamped here, so the range checks must come before both indexing operations.
    const bool guarded = !guardsZones(rt, surface.window->zones) && previous != next && previous >= 0 &&
                         previous < count && next >= 0 && next < count &&
                         guardsPage(rt, zone.tab_pages[static_cast<std::size_t>(previous)]) &&
                         !guardsPage(rt, zone.tab_pages[static_cast<std::size_t>(next)]);
    if (guarded && rt.gameHooks.allowLeaveGuardedPage) {
        // On true the switch happens at once. On false the page stays as it is unless the hook
        // itself runs the callback it was given.
        if (rt.gameHooks.allowLeaveGuardedPage(store)) store();
        return;
    }
    store();
}

// A strip too short to scroll still returns true, so the wheel turn counts as handled there.
bool tabHostStripWheel(KivaUiRuntime& rt, const KivaUiWindowDefinition& window, const KivaUiZoneDefinition& zone,
                       const sf::FloatRect& zoneRect, float px, float py, float delta) {
    if (zone.kind != KivaUiZoneKind::tabs || zone.archived || zone.tab_pages.empty()) return false;
    const std::string key = tabWindowKey(window.system_name);
    const int count = static_cast<int>(zone.tab_pages.size());
    const auto& page = zone.tab_pages[static_cast<std::size_t>(
        clampPage(getActiveTab(rt.tabStates, key, zone.system_name), zone.tab_pages.size()))];
    // Only a host whose active page resolves takes the wheel.
    if (!page.inline_page && !findWindowDefinitionIn(&rt.profile.windows, page.window)) return false;
    setTabMeasureFontForZone(rt, rt.fonts, zone);
    const auto layout =
        layoutTabStrip(zone, zoneRect, tabMeasureWithFont(rt.tabMeasureFont),
                       tabStripScroll(rt.tabStates, key, zone.system_name), getUiLanguage(), &rt.profile.windows);
    if (!layout.strip.contains(px, py)) return false;
    if (layout.scrollable) {
        // The sign is flipped so that a positive delta moves the same way as the back arrow: 1
        // becomes a step of -1.
        scrollTabStrip(rt.tabStates, key, zone.system_name, -delta, count);
        // Copies share the offset, so every open instance of the window redraws.
        const std::string prefix = window.system_name + ":";
        // The colon in the prefix keeps longer names apart: "shop:" matches "shop:2" but not
        // "shopkeeper:1". Empty cache entries are skipped.
        for (auto& [surface, entry] : rt.surfaceCache)
            if (entry && surface.compare(0, prefix.size(), prefix) == 0) entry->dirty = true;
    }
    return true;
}

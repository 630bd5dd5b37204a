/*
 * Swaps one inline page of a tab host into the working window, so that the page is edited as if it
 * were a window, and swaps it back on closing. Opening stores the whole window in
 * tabPageSavedWindow and puts the page's zones and content size in its place. Closing starts from
 * that stored copy and replaces the page's zone list alone. In between, tabPageHostZone and
 * tabPagePage are indices into the stored window, not the working one.
 */
#include "tools/ui_editor/tab_page_edit.hpp"

#include "tools/ui_editor/inspector/editor_text_fields.hpp"
#include "tools/ui_editor/inspector/inspector_kind_rows.hpp"
#include "ui/model/zone_geometry.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/tabs/tab_strip_layout.hpp"
#include "widgets/fonts.hpp"

#include <algorithm>

namespace {

constexpr float kMinPageSide = 40.f;

// The pointer looks into w.zones, so it does not outlive a replacement of that list.
const KivaUiZoneDefinition* hostOf(const KivaUiWindowDefinition& w, int index) {
    if (index < 0 || index >= static_cast<int>(w.zones.size())) return nullptr;
    const KivaUiZoneDefinition& z = w.zones[static_cast<std::size_t>(index)];
    return zoneKindIs(z.kind, KivaZoneKindTrait::tabHost) ? &z : nullptr;
}

bool pageValid(const KivaUiZoneDefinition& host, int page) {
    return page >= 0 && page < static_cast<int>(host.tab_pages.size());
}

// skip leaves one index out, so a zone being named does not clash with itself; the default -1
// matches no index.
bool anyZoneNamed(const std::vector<KivaUiZoneDefinition>& zones, const std::string& name, int skip = -1) {
    for (std::size_t i = 0; i < zones.size(); ++i)
        if (static_cast<int>(i) != skip && zones[i].system_name == name) return true;
    return false;
}

// The page's content size inside its host, laid out with the host's font.
sf::Vector2f pageContentSize(const KivaUiWindowSettingsEditor& e, const KivaUiZoneDefinition& host) {
    const sf::Font* font = nullptr;
    if (e.runtime && e.runtime->fonts)
        font = fontByNameStr(*e.runtime->fonts, host.font_id.empty() ? std::string("default") : host.font_id);
    const sf::FloatRect area(0.f, 0.f, std::max(host.w, 1.f), std::max(host.h, 1.f));
    const KivaUiTabStripLayout strip =
        layoutTabStrip(host, area, tabMeasureWithFont(font), 0.f, e.contentLanguage, e.profileWindows);
    return {strip.content.width, strip.content.height};
}

}  // namespace

bool openTabPageEditor(KivaUiWindowSettingsEditor& e, int zone, int page) {
    if (e.tabPageEditing) return false;
    const KivaUiZoneDefinition* host = hostOf(e.workingWindow, zone);
    if (!host || !pageValid(*host, page) || !host->tab_pages[static_cast<std::size_t>(page)].inline_page) return false;
    commitEditorTextField(e);
    const sf::Vector2f size = pageContentSize(e, *host);
    // Copied before the working window changes, since host points into the list that is replaced
    // below.
    std::vector<KivaUiZoneDefinition> zones = host->tab_pages[static_cast<std::size_t>(page)].zones;
    e.tabPageSavedWindow = e.workingWindow;
    e.tabPageEditing = true;
    e.tabPageHostZone = zone;
    e.tabPagePage = page;
    e.workingWindow.zones = std::move(zones);
    // A content area 25 wide and 300 high opens as a window of 40 by 300.
    e.workingWindow.width = std::max(size.x, kMinPageSide);
    e.workingWindow.height = std::max(size.y, kMinPageSide);
    // The window's zone numbers mean nothing in the page's list.
    resetZoneSelection(e);
    return true;
}

// A name must be free among the stored window's zones, the host's other pages and the merged list.
// The stored copy of the open page is passed over, as merged replaces it.
bool pageZoneNameTaken(const KivaUiWindowSettingsEditor& e, const std::vector<KivaUiZoneDefinition>& merged,
                       const std::string& name, int index) {
    const KivaUiWindowDefinition& saved = e.tabPageSavedWindow;
    if (anyZoneNamed(saved.zones, name)) return true;
    if (const KivaUiZoneDefinition* host = hostOf(saved, e.tabPageHostZone)) {
        for (std::size_t p = 0; p < host->tab_pages.size(); ++p)
            if (static_cast<int>(p) != e.tabPagePage && anyZoneNamed(host->tab_pages[p].zones, name)) return true;
    }
    return anyZoneNamed(merged, name, index);
}

// saved holds the stored window from the first step on, so a false result still leaves a whole
// window, only without the page's edits.
bool mergeTabPageInto(const KivaUiWindowSettingsEditor& e, KivaUiWindowDefinition& saved) {
    saved = e.tabPageSavedWindow;
    const KivaUiZoneDefinition* found = hostOf(saved, e.tabPageHostZone);
    if (!found || !pageValid(*found, e.tabPagePage)) return false;
    std::vector<KivaUiZoneDefinition> merged;
    for (const KivaUiZoneDefinition& z : e.workingWindow.zones)
        if (!zoneKindIs(z.kind, KivaZoneKindTrait::tabHost)) merged.push_back(z);  // pages do not hold tab hosts
    for (std::size_t i = 0; i < merged.size(); ++i) {
        KivaUiZoneDefinition& z = merged[i];
        z.tab_host.clear();
        z.tab_index = -1;
        const std::string base = z.system_name;
        // With "a" twice in the list and nowhere else, the first becomes "a_2", since the later
        // "a" already counts, and the second then keeps its name.
        for (int n = 2; pageZoneNameTaken(e, merged, z.system_name, static_cast<int>(i)); ++n)
            z.system_name = base + "_" + std::to_string(n);
    }
    KivaUiZoneDefinition& host = saved.zones[static_cast<std::size_t>(e.tabPageHostZone)];
    host.tab_pages[static_cast<std::size_t>(e.tabPagePage)].zones = std::move(merged);
    return true;
}

void closeTabPageEditing(KivaUiWindowSettingsEditor& e) {
    if (!e.tabPageEditing) return;
    // Must come before the merge, which reads the zones of the working window as they stand.
    commitEditorTextField(e);
    KivaUiWindowDefinition restored;
    mergeTabPageInto(e, restored);
    const int host = e.tabPageHostZone;
    e.workingWindow = std::move(restored);
    e.tabPageEditing = false;
    e.tabPageHostZone = e.tabPagePage = -1;
    if (hostOf(e.workingWindow, host))
        selectSingleZone(e, host);
    else
        resetZoneSelection(e);
}

// For a preview at left 100 and 500 wide the button spans 476 to 592, 8 short of the right edge.
sf::FloatRect tabPageBackButtonRect(const sf::FloatRect& p) {
    return {p.left + p.width - 124.f, p.top + 4.f, 116.f, 22.f};
}

bool pressTabPageBackButton(KivaUiWindowSettingsEditor& e, sf::Vector2f p, const sf::FloatRect& preview) {
    if (!e.tabPageEditing || !tabPageBackButtonRect(preview).contains(p)) return false;
    closeTabPageEditing(e);
    return true;
}

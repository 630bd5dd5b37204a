/*
 * Reads and changes the remembered state of tab hosts in a store owned by the caller, and edits
 * the tab settings of zone definitions. Reading a host that has no entry gives page 0 and scroll 0
 * without adding one, while writing creates the entry. Both sides build their key with storeKey,
 * so they must be given the same window key and zone name.
 */
#include "ui/runtime/tabs/tab_state.hpp"

#include <algorithm>
#include <unordered_map>

namespace {

// The line break keeps the two parts apart: without it "ab" with "c" and "a" with "bc" would share
// one entry.
std::string storeKey(std::string_view windowKey, std::string_view zoneName) {
    std::string key;
    key.reserve(windowKey.size() + 1 + zoneName.size());
    key.append(windowKey);
    key.push_back('\n');
    key.append(zoneName);
    return key;
}

}  // namespace

std::string tabWindowKey(std::string_view windowSystemName) {
    std::string key = "game:";
    key.append(windowSystemName);
    return key;
}

std::int32_t getActiveTab(const KivaUiTabStates& store, std::string_view windowKey, std::string_view zoneName) {
    auto it = store.find(storeKey(windowKey, zoneName));
    return it == store.end() ? 0 : it->second.activePage;
}

void setActiveTab(KivaUiTabStates& store, std::string_view windowKey, std::string_view zoneName, std::int32_t page) {
    // Only the lower bound is enforced, as the number of pages is not known here. A reader has to
    // expect an index past the last page.
    store[storeKey(windowKey, zoneName)].activePage = std::max<std::int32_t>(page, 0);
}

float tabStripScroll(const KivaUiTabStates& store, std::string_view windowKey, std::string_view zoneName) {
    auto it = store.find(storeKey(windowKey, zoneName));
    return it == store.end() ? 0.f : it->second.stripScroll;
}

void scrollTabStrip(KivaUiTabStates& store, std::string_view windowKey, std::string_view zoneName, float delta,
                    int tabCount) {
    auto& state = store[storeKey(windowKey, zoneName)];
    // The offset may go as far as the last tab and no further. With 5 tabs, an offset of 3 and a
    // delta of 4, the result is 4; with no tabs it is 0.
    const float last = static_cast<float>(std::max(0, std::max(tabCount, 0) - 1));
    float next = state.stripScroll + delta;
    if (!(next >= 0.f)) next = 0.f;  // also catches NaN
    state.stripScroll = std::min(next, last);
}

void resetTabHostDefaults(KivaUiZoneDefinition& zone) {
    const KivaUiZoneDefinition fresh;
    zone.font_px = 14;
    zone.align = 4;
    zone.text_color = makeUiColor(230, 235, 240);
    zone.bg_color = makeUiColor(40, 46, 58);
    zone.hover_bg = makeUiColor(70, 90, 130);
    zone.pressed_bg = makeUiColor(36, 42, 52);
    // The colours of the active tab come from a newly built zone, so they follow the model's own
    // defaults.
    zone.tab_active_bg = fresh.tab_active_bg;
    zone.tab_active_text = fresh.tab_active_text;
    zone.tab_w = 80;
    zone.tab_h = 22;
    zone.tab_gap = 2;
    zone.tab_auto_width = true;
    zone.tab_separator = false;
    zone.tab_style = KivaUiTabStyle::buttons;
    zone.tab_placement = KivaUiTabPlacement::top;
    zone.tab_lines = 1;
    zone.tab_rotate = false;
    zone.tab_graphic.clear();
    zone.tab_hover_graphic.clear();
    zone.tab_active_graphic.clear();
    zone.tab_content_graphic.clear();
    // The pages are dropped too, so calling this on a host already in use empties it.
    zone.tab_pages.clear();
    zone.interactive = true;
}

void setTabPageFit(std::vector<KivaUiTabPage>& pages, int pageIndex, int listPosition) {
    if (pageIndex < 0 || pageIndex >= static_cast<int>(pages.size())) return;
    // The position is cast straight to the enum below, so this range has to follow
    // KivaUiTabPageFit when values are added or reordered.
    if (listPosition < 0 || listPosition > 4) return;
    auto& page = pages[static_cast<std::size_t>(pageIndex)];
    if (page.inline_page) return;
    page.fit = static_cast<KivaUiTabPageFit>(listPosition);
}

/*
 * Finds the tables of one source that the open windows currently show, and reads or writes their
 * selected row in the runtime's listScrollStates. The walk covers a window's own zones and the
 * active page of its tab hosts, and tableKeyOf turns owner and zone into the key of the scroll
 * state. Reading settles on a single table, while selectMacroStepRow writes to all that are shown.
 * Row keys carry a prefix, "m:" for macros and "s:" for steps, which must match the keys built for
 * the table rows.
 */
#include "game/macros/macro_table_selection.hpp"

#include "ui/model/zone_key_groups.hpp"
#include "ui/model/zone_kind_traits.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/scroll_state.hpp"
#include "ui/runtime/tabs/tab_state.hpp"
#include "ui/runtime/tables/table_zone_layout.hpp"

#include <algorithm>
#include <functional>
#include <set>

namespace {

bool qualifies(const KivaUiZoneDefinition& zone, int source) {
    return !zone.archived && zoneKindHas(zone.kind, KivaUiZoneKindTrait::sourcedTable) &&
           zone.table_content_source == source;
}

bool isTabHost(const KivaUiZoneDefinition& zone) {
    return !zone.archived && zoneKindHas(zone.kind, KivaUiZoneKindTrait::tabHost) && !zone.tab_pages.empty();
}

// The page a tab host shows, its stored index clamped to the pages it has.
const KivaUiTabPage& activePage(const KivaUiRuntime& rt, const KivaUiWindowDefinition& window,
                                const KivaUiZoneDefinition& host) {
    // Needs at least one page, which isTabHost ensures: with none, the upper bound of the clamp
    // would be -1, below its lower bound. With three pages a stored index of 5 gives page 2.
    const int last = static_cast<int>(host.tab_pages.size()) - 1;
    const int page =
        std::clamp(getActiveTab(rt.tabStates, tabWindowKey(window.system_name), host.system_name), 0, last);
    return host.tab_pages[static_cast<std::size_t>(page)];
}

using ZoneVisitor = std::function<void(const KivaUiWindowDefinition& owner, const KivaUiZoneDefinition& zone)>;

// Every qualifying zone a window shows: its own, and those of each tab
// host's active page, owned by the referred window or by the host's window.
void visitShownTables(const KivaUiRuntime& rt, const KivaUiWindowDefinition& window, int source,
                      const ZoneVisitor& visit) {
    for (const KivaUiZoneDefinition& zone : window.zones) {
        if (qualifies(zone, source)) {
            visit(window, zone);
            continue;
        }
        if (!isTabHost(zone)) continue;
        const KivaUiTabPage& page = activePage(rt, window, zone);
        if (page.inline_page) {
            // Inner zones are tested only as tables, so a tab host placed inside a page is not
            // followed any deeper.
            for (const KivaUiZoneDefinition& inner : page.zones)
                if (qualifies(inner, source)) visit(window, inner);
        } else if (const KivaUiWindowDefinition* shown = findWindowDefinition(rt, page.window)) {
            for (const KivaUiZoneDefinition& inner : shown->zones)
                if (qualifies(inner, source)) visit(*shown, inner);
        }
    }
}

// Goes in profile order, not by which window is on top, so the last table a caller sees is the
// last in the profile.
template <typename Fn>
void forEachOpenWindow(const KivaUiRuntime& rt, Fn&& fn) {
    for (const KivaUiWindowDefinition& window : rt.profile.windows)
        if (!window.archived && isWindowOpen(rt, window.system_name)) fn(window);
}

// Looks up with find, so reading a table that has no scroll state yet does not create one. No map,
// no entry and no selection all give an empty string.
std::string selectedRowOf(const KivaUiRuntime& rt, const std::string& key) {
    if (!rt.listScrollStates) return {};
    const auto found = rt.listScrollStates->find(key);
    return found == rt.listScrollStates->end() ? std::string() : found->second.selectedRowKey;
}

bool hasQualifyingZone(const std::vector<KivaUiZoneDefinition>& zones, int source) {
    return std::any_of(zones.begin(), zones.end(), [source](const auto& z) { return qualifies(z, source); });
}

std::string stepRowKey(std::uint64_t stepId) { return "s:" + std::to_string(stepId); }

}  // namespace

// A true `found` means that one table was singled out, not that a row is selected in it: the
// returned key can still be empty.
std::string findSelectedTableRow(const KivaUiRuntime& rt, int source, bool& found, std::string* tableKey) {
    found = false;
    const std::optional<std::string> focused = focusedWindowName(rt);
    std::set<std::string> visited;
    std::string lastKey, lastRow, focusedKey, focusedRow;
    bool focusedHasTable = false;
    forEachOpenWindow(rt, [&](const KivaUiWindowDefinition& window) {
        const bool isFocused = focused && *focused == window.system_name;
        visitShownTables(rt, window, source,
                         [&](const KivaUiWindowDefinition& owner, const KivaUiZoneDefinition& zone) {
                             std::string key = tableKeyOf(owner, zone);
                             // Two windows can lead to the same table, for example through a
                             // shared page window. Counting it once keeps visited.size() the
                             // number of distinct tables.
                             if (!visited.insert(key).second) return;
                             lastRow = selectedRowOf(rt, key);
                             lastKey = std::move(key);
                             // If the focused window shows several tables of the source, the last
                             // one visited wins.
                             if (isFocused) {
                                 focusedKey = lastKey;
                                 focusedRow = lastRow;
                                 focusedHasTable = true;
                             }
                         });
    });
    // With two tables open and neither in the focused window there is no clear choice, so the
    // result is "not found" and the table key is cleared.
    if (focusedHasTable || visited.size() == 1) {
        found = true;
        if (tableKey) *tableKey = focusedHasTable ? focusedKey : lastKey;
        return focusedHasTable ? focusedRow : lastRow;
    }
    if (tableKey) tableKey->clear();
    return {};
}

// Looks at every tab page, active or not, and does not ask whether the window is open;
// windowShowsMacroStepsTable counts only what the tabs show now.
bool windowHasMacroStepsTable(const KivaUiRuntime& rt, std::string_view windowName) {
    const KivaUiWindowDefinition* window = findWindowDefinition(rt, windowName);
    if (!window) return false;
    if (hasQualifyingZone(window->zones, kMacroStepsSource)) return true;
    for (const KivaUiZoneDefinition& zone : window->zones)
        if (isTabHost(zone))
            for (const KivaUiTabPage& page : zone.tab_pages)
                if (tabPageShowsMacroSteps(rt.profile, page)) return true;
    return false;
}

bool windowShowsMacroStepsTable(const KivaUiRuntime& rt, const KivaUiWindowDefinition& window) {
    bool shows = false;
    visitShownTables(rt, window, kMacroStepsSource, [&](const auto&, const auto&) { shows = true; });
    return shows;
}

void selectMacroStepRow(KivaUiRuntime& rt, std::uint64_t stepId) {
    if (!rt.listScrollStates) return;
    const std::string row = stepId == 0 ? std::string() : stepRowKey(stepId);
    forEachOpenWindow(rt, [&](const KivaUiWindowDefinition& window) {
        visitShownTables(rt, window, kMacroStepsSource, [&](const auto& owner, const auto& zone) {
            KivaUiListZoneScrollState& state = listScrollStateFor(*rt.listScrollStates, tableKeyOf(owner, zone));
            state.selectedRowKey = row;
            // The row is selected without asking the table to scroll to it, unlike
            // highlightPlayedStep.
            state.scrollToSelection = false;
        });
    });
}

void highlightPlayedStep(KivaUiRuntime& rt, std::string& playedTableKey, std::uint64_t stepId, bool on) {
    // Cleared first, so on each early return the caller holds no table key. Switching the
    // highlight off leaves the selected row as it is.
    playedTableKey.clear();
    if (!on || stepId == 0 || !rt.listScrollStates) return;
    bool found = false;
    std::string key;
    (void)findSelectedTableRow(rt, kMacroStepsSource, found, &key);
    if (!found || key.empty()) return;
    KivaUiListZoneScrollState& state = listScrollStateFor(*rt.listScrollStates, key);
    state.selectedRowKey = stepRowKey(stepId);
    state.scrollToSelection = true;
    playedTableKey = std::move(key);
}

std::string selectedMacroId(const KivaUiRuntime& rt) {
    bool found = false;
    const std::string row = findSelectedTableRow(rt, kMacroListSource, found);
    // At least one character must follow the prefix: "m:Farm" gives "Farm", while a bare "m:" or a
    // key of another kind gives an empty id.
    if (row.size() >= 3 && row.compare(0, 2, "m:") == 0) return row.substr(2);
    return {};
}

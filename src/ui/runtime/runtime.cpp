/*
 * Holds the basic operations on the interface runtime: storing its providers and hooks, building
 * the window table from the profile, counting changes, and answering which windows are open, modal
 * or focused. The window table, the name index and the profile's window list share one numbering,
 * so rebuildRuntimeWindows has to follow a change to that list before lookups are used again. A
 * change reported to markUiChanged raises the revision counters and then marks cached surfaces
 * dirty. Some open-window queries go through the collected open surfaces, others read the `open`
 * flag of the runtime window.
 */
#include "ui/runtime/runtime.hpp"

#include <algorithm>

#include "ui/runtime/open_surface.hpp"
#include "ui/runtime/placement.hpp"
#include "ui/runtime/profile_io.hpp"
#include "ui/runtime/runtime_util.hpp"

void setDataRoot(KivaUiRuntime& rt, const std::filesystem::path& root) { rt.dataRoot = root; }
// Only the pointer is kept, so the map must outlive its use by the runtime.
void setZoneScrollMap(KivaUiRuntime& rt, KivaUiAnswerScrollStateMap* map) { rt.zoneScrollMap = map; }
void setListScrollStates(KivaUiRuntime& rt, KivaUiListScrollStateMap* map) { rt.listScrollStates = map; }

void setItemSources(KivaUiRuntime& rt, const KivaItemCatalog* catalog, KivaCharacterItems* items) {
    rt.itemCatalog = catalog;
    rt.characterItems = items;
}
void setWindowOpenedHook(KivaUiRuntime& rt, std::function<void(const KivaUiWindowDefinition&)> hook) {
    rt.windowOpenedHook = std::move(hook);
}
void setFocusChangedHook(KivaUiRuntime& rt, std::function<void()> hook) { rt.focusChangedHook = std::move(hook); }
void setZoneItemProvider(KivaUiRuntime& rt, KivaUiItemProvider provider) { rt.zoneItemProvider = std::move(provider); }
void setCommandDispatcher(KivaUiRuntime& rt, KivaUiCommandFn dispatcher) {
    rt.commandDispatcher = std::move(dispatcher);
}

// Besides storing the providers, this brings the saved state of on/off buttons in line with the
// flags, so the profile must already be loaded for that to have an effect.
void setValueProviders(KivaUiRuntime& rt, const KivaItemCatalog* catalog, std::function<bool(std::string_view)> flags,
                       decltype(KivaUiRuntime::barValueProvider) bars) {
    rt.conditionItemCatalog = catalog;
    rt.flagProvider = std::move(flags);
    rt.barValueProvider = std::move(bars);
    // Calling an empty std::function would throw.
    if (!rt.flagProvider) return;
    bool changed = false;
    for (auto& window : rt.profile.windows) {
        for (auto& zone : window.zones) {
            if (zone.kind != KivaUiZoneKind::button_on_off || !zone.save_state || zone.entity_id.empty()) continue;
            const bool v = rt.flagProvider(zone.entity_id);
            if (v != zone.saved_on) {
                zone.saved_on = v;
                changed = true;
            }
        }
    }
    // Written once after the loop, and not at all when the saved states already agree.
    if (changed) saveInterfaceProfile(rt);
}

// Entries are built afresh, so state kept in the old ones, such as being open, is not carried
// over.
void rebuildRuntimeWindows(KivaUiRuntime& rt) {
    // Everything that points into the old definitions goes.
    rt.windowsGeneration += 1;
    rt.commandSource.reset();
    rt.transferTargetWindow = nullptr;
    rt.windowIndexByName.clear();
    rt.windows.clear();
    rt.windows.reserve(rt.profile.windows.size());
    for (std::size_t i = 0; i < rt.profile.windows.size(); ++i) {
        const auto& def = rt.profile.windows[i];
        KivaUiRuntimeWindow w;
        // Points into the profile's vector: adding or removing a window there can leave it
        // dangling until the next rebuild.
        w.definition = &def;
        w.z = def.order;
        rt.windows.push_back(std::move(w));
        // With duplicate names the last one wins: for indices 2 and 5 the name leads to 5, and
        // window 2 stays in the table but cannot be found by name.
        rt.windowIndexByName[def.system_name] = static_cast<int>(i);
    }
    resetZOrder(rt);
}

// Puts windows back in profile order and sets nextZ above them all: orders 3, 7 and 5 give 8.
// Starting from 0 keeps nextZ at 1 or more, even with no windows or only negative orders.
void resetZOrder(KivaUiRuntime& rt) {
    int highest = 0;
    for (auto& w : rt.windows) {
        w.z = w.definition ? w.definition->order : 0;
        highest = std::max(highest, w.z);
    }
    rt.nextZ = highest + 1;
}

int findWindowIndex(const KivaUiRuntime& rt, std::string_view name) {
    auto it = rt.windowIndexByName.find(std::string(name));
    return it == rt.windowIndexByName.end() ? -1 : it->second;
}

const KivaUiWindowDefinition* findWindowDefinition(const KivaUiRuntime& rt, std::string_view name) {
    const int i = findWindowIndex(rt, name);
    if (i < 0 || i >= static_cast<int>(rt.windows.size())) return nullptr;
    return rt.windows[static_cast<std::size_t>(i)].definition;
}

// Takes the index into the profile itself, which matches the runtime table only while the two are
// in step. Editing fields in place shows through the runtime pointers at once, but a changed
// system_name is not found until the index is rebuilt.
KivaUiWindowDefinition* findWindowDefinitionMutable(KivaUiRuntime& rt, std::string_view name) {
    const int i = findWindowIndex(rt, name);
    if (i < 0 || i >= static_cast<int>(rt.profile.windows.size())) return nullptr;
    return &rt.profile.windows[static_cast<std::size_t>(i)];
}

// A category out of range still raises the total, so the change is not lost to a reader of that.
void bumpRevision(KivaUiRuntime& rt, std::uint8_t category) {
    if (category < rt.revision.categories.size()) rt.revision.categories[category] += 1;
    rt.revision.total += 1;
}

namespace {
// Must name the same categories that revisionsFollowedByDigests adds up.
bool uiChangeFollowedByDigests(std::uint8_t category) {
    return category == kUiChangeStats || category == kUiChangeItems;
}
}  // namespace

std::uint64_t revisionsFollowedByDigests(const KivaUiRevisionCounters& revisions) {
    return revisions.categories[kUiChangeStats] + revisions.categories[kUiChangeItems];
}

// A category other than stats and items, an unknown one included, marks all surfaces dirty.
void markUiChanged(KivaUiRuntime& rt, std::uint8_t category) {
    bumpRevision(rt, category);
    // A window following its digests sees such a change in its signature.
    if (uiChangeFollowedByDigests(category))
        markUndigestedSurfacesDirty(rt.surfaceCache);
    else
        markAllSurfacesDirty(rt.surfaceCache);
}

// An unknown category reads as 0, as if it had never changed.
std::uint64_t revisionCounter(const KivaUiRuntime& rt, std::uint8_t category) {
    return category < rt.revision.categories.size() ? rt.revision.categories[category] : 0;
}

// Null when there is no source. The pointer must not be kept past clearCommandSource or
// rebuildRuntimeWindows, which both reset it.
const KivaUiCommandSource* currentCommandSource(const KivaUiRuntime& rt) {
    return rt.commandSource ? &*rt.commandSource : nullptr;
}

void clearCommandSource(KivaUiRuntime& rt) { rt.commandSource.reset(); }

// The request is used up by the first call, even when a name is empty and the result is false. The
// output strings are left alone only when nothing was pending.
bool takePendingZoneRequest(KivaUiRuntime& rt, std::string& windowName, std::string& zoneName) {
    if (!rt.pendingZoneRequest) return false;
    rt.pendingZoneRequest = false;
    windowName = rt.pendingZoneWindow;
    zoneName = rt.pendingZoneName;
    return !windowName.empty() && !zoneName.empty();
}

// The set holds the exceptions, so a window not in it is not suspended. It goes by name and
// therefore survives a rebuild of the windows.
void setWindowResizable(KivaUiRuntime& rt, const std::string& name, bool allowed) {
    if (allowed)
        rt.resizeSuspendedWindows.erase(name);
    else
        rt.resizeSuspendedWindows.insert(name);
}

void invalidateWindowSurfaces(KivaUiRuntime& rt, std::string_view name) {
    if (name.empty()) return;
    forEachOpenSurface(rt, [&](const KivaUiOpenSurface& s) {
        if (s.window && s.window->system_name == name) markSurfaceDirty(rt.surfaceCache, surfaceKey(rt, s));
    });
}

namespace {
template <typename Pred>
bool anyOpenSurface(const KivaUiRuntime& rt, Pred pred) {
    // Surfaces without a window are passed over before the predicate runs, which is why the
    // callers below use s.window unchecked.
    std::vector<KivaUiOpenSurface> surfaces;
    collectOpenSurfaces(rt, surfaces);
    for (const auto& s : surfaces)
        if (s.window && pred(s)) return true;
    return false;
}

bool windowHasLiveZoneKind(const KivaUiWindowDefinition& w, KivaUiZoneKind kind) {
    for (const auto& z : w.zones)
        if (!z.archived && z.kind == kind) return true;
    return false;
}
}  // namespace

// Compares indices rather than names, so of two windows sharing a name only the indexed one
// counts.
bool isWindowOpen(const KivaUiRuntime& rt, std::string_view name) {
    const int i = findWindowIndex(rt, name);
    if (i < 0 || i >= static_cast<int>(rt.windows.size())) return false;
    return anyOpenSurface(rt, [&](const KivaUiOpenSurface& s) { return s.windowIndex == i; });
}

bool isWindowTypeOpen(const KivaUiRuntime& rt, KivaUiWindowType type) {
    return anyOpenSurface(rt, [&](const KivaUiOpenSurface& s) { return s.window->type == type; });
}

bool isZoneKindOpen(const KivaUiRuntime& rt, KivaUiZoneKind kind) {
    return anyOpenSurface(rt, [&](const KivaUiOpenSurface& s) { return windowHasLiveZoneKind(*s.window, kind); });
}

bool isEquipSlotZoneOpen(const KivaUiRuntime& rt) {
    return anyOpenSurface(
        rt, [&](const KivaUiOpenSurface& s) { return windowHasLiveZoneKind(*s.window, KivaUiZoneKind::equip_slot); });
}

// Stacking is not looked at: a window with equipment slots counts even where another one covers
// the point.
bool isPointOverEquipSlotWindow(const KivaUiRuntime& rt, float x, float y) {
    return anyOpenSurface(rt, [&](const KivaUiOpenSurface& s) {
        return s.rect.contains(x, y) && windowHasLiveZoneKind(*s.window, KivaUiZoneKind::equip_slot);
    });
}

bool isModalWindowOpen(const KivaUiRuntime& rt) {
    return anyOpenSurface(rt, [&](const KivaUiOpenSurface& s) { return s.window->modal; });
}

// A focused modal window wins whatever its z; otherwise the highest z does, or -1 when none is
// open. Because of >= a tie goes to the later index: z values 4, 9, 9 give index 2.
int activeModalWindowIndex(const KivaUiRuntime& rt) {
    const int n = static_cast<int>(rt.windows.size());
    auto usable = [&](int i) {
        const auto& w = rt.windows[static_cast<std::size_t>(i)];
        return w.open && w.definition && !w.definition->archived && w.definition->modal;
    };
    if (rt.focusedWindow >= 0 && rt.focusedWindow < n && usable(rt.focusedWindow)) return rt.focusedWindow;
    int best = -1;
    for (int i = 0; i < n; ++i) {
        if (!usable(i)) continue;
        if (best < 0 || rt.windows[static_cast<std::size_t>(i)].z >= rt.windows[static_cast<std::size_t>(best)].z)
            best = i;
    }
    return best;
}

// Without a modal window the inventory is usable. Under one, it is usable only if that window
// itself has an inventory zone, not archived, whose source is 0.
bool isOwnInventoryUsable(const KivaUiRuntime& rt) {
    const int m = activeModalWindowIndex(rt);
    if (m < 0) return true;
    const auto* def = rt.windows[static_cast<std::size_t>(m)].definition;
    if (!def) return false;
    for (const auto& z : def->zones) {
        const KivaUiZoneKind k = z.kind;
        if (!z.archived && (k == KivaUiZoneKind::inventory_full || k == KivaUiZoneKind::inventory_quick) &&
            z.inventory_source == 0)
            return true;
    }
    return false;
}

// A focused copy takes precedence, with id 0 meaning none. If that copy is gone or its index is
// out of range the answer is empty, with no fallback to focusedWindow.
std::optional<std::string> focusedWindowName(const KivaUiRuntime& rt) {
    if (rt.focusedCopyId != 0) {
        for (const auto& c : rt.windowCopies) {
            if (c.id != rt.focusedCopyId) continue;
            if (c.windowIndex < 0 || c.windowIndex >= static_cast<int>(rt.windows.size())) return std::nullopt;
            const auto* def = rt.windows[static_cast<std::size_t>(c.windowIndex)].definition;
            if (!def) return std::nullopt;
            return def->system_name;
        }
        return std::nullopt;
    }
    if (rt.focusedWindow >= 0 && rt.focusedWindow < static_cast<int>(rt.windows.size())) {
        const auto& w = rt.windows[static_cast<std::size_t>(rt.focusedWindow)];
        // The focus index may still name a window that has been closed, hence the test of `open`.
        if (w.open && w.definition) return w.definition->system_name;
    }
    return std::nullopt;
}

// False can mean either that the callback did not run or that it returned false. The callback gets
// a reference into rt.windows, so it must not use it after rebuilding the windows.
bool withOpenWindow(KivaUiRuntime& rt, int index, const std::function<bool(KivaUiRuntimeWindow&)>& callback) {
    if (index < 0 || index >= static_cast<int>(rt.windows.size()) || !callback) return false;
    auto& w = rt.windows[static_cast<std::size_t>(index)];
    if (!w.open || !w.definition) return false;
    return callback(w);
}

/*
 * Turns the runtime's windows and window copies into a flat list of surfaces, and walks that list
 * in stacking order down to single zones and the zones of tab pages. Surfaces hold plain pointers
 * into the runtime, so they are good only until its windows or copies change. To keep one longer,
 * turn it into a reference, which is checked again when resolved. The string keys built here tie
 * focus, scrolling, list and toggle state to a surface or a window name.
 */
#include "ui/runtime/open_surface.hpp"

#include <algorithm>

#include "ui/runtime/layout_zone_input.hpp"
#include "ui/runtime/profile_io.hpp"
#include "ui/runtime/runtime_util.hpp"
#include "ui/runtime/tabs/tab_host_input.hpp"

namespace {

// Where a copy stands; the caller names its window.
void placeAsCopy(KivaUiOpenSurface& s, const KivaUiWindowCopy& copy, int copyIndex) {
    // The item pointer aims into the copy itself, so the copy passed in must be the runtime's own
    // element and not a temporary.
    s.rect = copy.rect;
    s.z = copy.z;
    s.editorShown = copy.editorShown;
    s.item = copy.item ? &*copy.item : nullptr;
    s.copyIndex = copyIndex;
}

}  // namespace

// The index is not checked here, so callers must pass a valid one. A copyIndex of -1 marks the
// window itself as opposed to a copy.
KivaUiOpenSurface surfaceOfWindow(const KivaUiRuntime& rt, int windowIndex) {
    const auto& w = rt.windows[static_cast<std::size_t>(windowIndex)];
    KivaUiOpenSurface s;
    s.window = w.definition;
    s.rect = w.rect;
    s.z = w.z;
    s.editorShown = w.editorShown;
    s.item = w.item ? &*w.item : nullptr;
    s.windowIndex = windowIndex;
    s.copyIndex = -1;
    return s;
}

void collectOpenSurfaces(const KivaUiRuntime& rt, std::vector<KivaUiOpenSurface>& out) {
    out.clear();
    for (std::size_t i = 0; i < rt.windows.size(); ++i) {
        const auto& w = rt.windows[i];
        if (!w.open || !w.definition || w.definition->archived) continue;
        out.push_back(surfaceOfWindow(rt, static_cast<int>(i)));
    }
    // Copies are listed even when their base window is closed, because only the definition is
    // tested. They come after all base windows, which the stable sort later relies on for ties.
    for (std::size_t c = 0; c < rt.windowCopies.size(); ++c) {
        const auto& copy = rt.windowCopies[c];
        if (copy.windowIndex < 0 || copy.windowIndex >= static_cast<int>(rt.windows.size())) continue;
        const auto* def = rt.windows[static_cast<std::size_t>(copy.windowIndex)].definition;
        if (!def || def->archived) continue;
        KivaUiOpenSurface s;
        s.window = def;
        s.windowIndex = copy.windowIndex;
        placeAsCopy(s, copy, static_cast<int>(c));
        out.push_back(s);
    }
}

KivaUiSurfaceRef surfaceRefOf(const KivaUiRuntime& rt, const KivaUiOpenSurface& s) {
    KivaUiSurfaceRef ref;
    ref.windowIndex = s.windowIndex;
    ref.generation = rt.windowsGeneration;
    ref.window = s.window;
    // For a base window copyId keeps its default, and resolveSurfaceRef reads 0 as the window
    // itself. A copy must therefore have an id other than 0.
    if (s.copyIndex >= 0 && s.copyIndex < static_cast<int>(rt.windowCopies.size()))
        ref.copyId = rt.windowCopies[static_cast<std::size_t>(s.copyIndex)].id;
    return ref;
}

bool resolveSurfaceRef(const KivaUiRuntime& rt, const KivaUiSurfaceRef& ref, KivaUiOpenSurface& out) {
    // Tested first because an index from an earlier window list may now point at a different
    // window. The output is left untouched on every failure.
    if (ref.generation != rt.windowsGeneration) return false;
    if (ref.windowIndex < 0 || ref.windowIndex >= static_cast<int>(rt.windows.size())) return false;
    const auto& w = rt.windows[static_cast<std::size_t>(ref.windowIndex)];
    if (!w.definition || w.definition != ref.window || w.definition->archived) return false;
    if (ref.copyId == 0) {
        if (!w.open) return false;
        out = surfaceOfWindow(rt, ref.windowIndex);
        return true;
    }
    // The copy is searched by id, since its position can shift: when the copy at 0 is removed, the
    // one at 2 moves to 1 but keeps its id.
    for (std::size_t c = 0; c < rt.windowCopies.size(); ++c) {
        const auto& copy = rt.windowCopies[c];
        if (copy.id != ref.copyId) continue;
        // Starts from a fresh surface so that nothing from the caller's earlier use remains.
        out = KivaUiOpenSurface{};
        out.window = w.definition;
        out.windowIndex = ref.windowIndex;
        placeAsCopy(out, copy, static_cast<int>(c));
        return true;
    }
    return false;
}

void sortOpenSurfaces(std::vector<KivaUiOpenSurface>& surfaces) {
    // Lower z comes first and order decides only between equal z: z 1 with order 5 still precedes
    // z 2 with order 0. Full ties keep the order of collection.
    std::stable_sort(surfaces.begin(), surfaces.end(), [](const KivaUiOpenSurface& a, const KivaUiOpenSurface& b) {
        if (a.z != b.z) return a.z < b.z;
        const int oa = a.window ? a.window->order : 0;
        const int ob = b.window ? b.window->order : 0;
        return oa < ob;
    });
}

void forEachOpenSurface(const KivaUiRuntime& rt, const std::function<void(const KivaUiOpenSurface&)>& callback) {
    if (!callback) return;
    // The list is a snapshot, but its pointers lead into the runtime. The callback must not add or
    // remove windows or copies while the walk runs.
    std::vector<KivaUiOpenSurface> surfaces;
    collectOpenSurfaces(rt, surfaces);
    sortOpenSurfaces(surfaces);
    for (const auto& s : surfaces) callback(s);
}

void forEachVisibleZone(const KivaUiRuntime& rt, const KivaUiVisibleZoneFn& callback) {
    if (!callback) return;
    forEachOpenSurface(rt, [&](const KivaUiOpenSurface& s) {
        if (!s.window) return;
        // The context serves only the test on tabs hosts. Zones handed over directly are filtered
        // by archived alone, so a callback that depends on their conditions must test them itself.
        const auto ctx = makeZoneConditionContext(rt, *s.window, s.item);
        for (const auto& zone : s.window->zones) {
            if (zone.archived) continue;
            callback(*s.window, zone, computeZoneRect(rt.contentSizes, s.rect, zone, *s.window), s.item);
            // The host is reported before the zones of its page, and those zones get the item of
            // the surrounding surface.
            if (zone.kind == KivaUiZoneKind::tabs && isZoneVisible(zone, ctx)) {
                forEachTabPageZone(rt, *s.window, s.rect, zone, s.item,
                                   [&](const KivaUiWindowDefinition& owner, const KivaUiZoneDefinition& pageZone,
                                       const sf::FloatRect& r) { callback(owner, pageZone, r, s.item); });
            }
        }
    });
}

void forEachTabPageZone(const KivaUiRuntime& rt, const KivaUiWindowDefinition& window, const sf::FloatRect& windowRect,
                        const KivaUiZoneDefinition& hostZone, const KivaItemInstance* item,
                        const KivaUiPageZoneFn& callback) {
    if (!callback) return;
    KivaUiTabPageContext page;
    if (!resolveTabPage(rt, window, windowRect, hostZone, rt.profile.windows, rt.fonts, page) || !page.page) return;
    // An inline page has its own zones but belongs to the host window; a linked page shows another
    // window's zones and belongs to that window. The owner supplies names and conditions, while
    // layoutWindow is what the rectangles are computed against.
    const bool inlinePage = page.linkedWindow == nullptr;
    const KivaUiWindowDefinition& owner = inlinePage ? window : *page.linkedWindow;
    const KivaUiWindowDefinition& layoutWindow = inlinePage ? page.pageWindow : *page.linkedWindow;
    const auto& zones = inlinePage ? page.page->zones : page.linkedWindow->zones;
    const auto ctx = makeZoneConditionContext(rt, owner, item);
    for (const auto& z : zones) {
        // Tabs inside a page are skipped, so pages go one level deep and a window linked to itself
        // cannot recurse.
        if (z.archived || z.kind == KivaUiZoneKind::tabs) continue;
        if (!inlinePage && page.page->hide_close && z.system_name == "btn_close") continue;
        if (!isZoneVisible(z, ctx)) continue;
        // Zones are placed inside the page's rectangle, not the window's.
        callback(owner, z, computeZoneRect(rt.contentSizes, page.pageRect, z, layoutWindow));
    }
}

// A window named bag at index 3 gives bag:w3, and its copy with id 7 gives bag:p7. The letter
// keeps indices and ids apart, and the id keeps a copy's key the same when its position changes.
std::string surfaceKey(const KivaUiRuntime& rt, const KivaUiOpenSurface& s) {
    std::string key = s.window ? s.window->system_name : std::string("?");
    key += ':';
    if (s.copyIndex < 0) {
        key += 'w';
        key += std::to_string(s.windowIndex);
    } else {
        key += 'p';
        if (s.copyIndex < static_cast<int>(rt.windowCopies.size()))
            key += std::to_string(rt.windowCopies[static_cast<std::size_t>(s.copyIndex)].id);
        else
            key += std::to_string(s.copyIndex);
    }
    return key;
}

std::string surfaceZoneKey(const KivaUiRuntime& rt, const KivaUiOpenSurface& s, std::string_view zoneName) {
    std::string key = surfaceKey(rt, s);
    key += ':';
    key += zoneName;
    return key;
}

// Holds neither index nor copy id, so a window and its copies share one list state, for example
// bag/items.
std::string listKey(const KivaUiWindowDefinition& window, const KivaUiZoneDefinition& zone) {
    return window.system_name + "/" + zone.system_name;
}

bool keyBelongsToSurface(std::string_view key, const KivaUiWindowDefinition* window, bool isCopy, int windowIndex,
                         std::uint64_t copyId) {
    if (key.empty()) return false;
    std::string prefix = window ? window->system_name : std::string("?");
    // The closing colon matters: without it bag:w1 would also match keys of bag:w12. The key must
    // also be longer than the prefix, so a zone name has to follow.
    prefix += isCopy ? ":p" + std::to_string(copyId) : ":w" + std::to_string(windowIndex);
    prefix += ':';
    return key.size() > prefix.size() && key.compare(0, prefix.size(), prefix) == 0;
}

namespace {
bool surfaceOwnsKey(const KivaUiRuntime& rt, const KivaUiOpenSurface& s, std::string_view key) {
    const bool isCopy = s.copyIndex >= 0;
    std::uint64_t id = 0;
    if (isCopy && s.copyIndex < static_cast<int>(rt.windowCopies.size()))
        id = rt.windowCopies[static_cast<std::size_t>(s.copyIndex)].id;
    return keyBelongsToSurface(key, s.window, isCopy, s.windowIndex, id);
}
}  // namespace

bool surfaceHoldsInput(const KivaUiRuntime& rt, const KivaUiOpenSurface& s) {
    if (!s.window) return false;
    // The kind's holdsInput takes no zone or surface. While it answers true, each surface with an
    // unarchived zone of that kind counts as holding input.
    for (const auto& z : s.window->zones)
        if (const auto& holds = zoneKindRow(rt.zoneKinds, z.kind).holdsInput; !z.archived && holds && holds())
            return true;
    if (isInterfaceLayoutBusy(rt)) {
        for (const auto& z : s.window->zones)
            if (!z.archived && z.kind == KivaUiZoneKind::interface_layout) return true;
    }
    if (surfaceOwnsKey(rt, s, rt.scrollDragZoneKey)) return true;
    if (surfaceOwnsKey(rt, s, rt.focusedZoneKey)) return true;
    if (rt.listScrollStates) {
        // List keys are built by listKey with a slash and without a copy id, so an edited filter
        // counts for the window and all its copies alike.
        const std::string prefix = s.window->system_name + "/";
        for (const auto& [key, state] : *rt.listScrollStates)
            if (state.filterEditing && key.compare(0, prefix.size(), prefix) == 0) return true;
    }
    return false;
}

// Looks first in the named window itself if it is open, then in the tab pages of all open windows
// for zones owned by that name. hostOut gets the window that shows the zone, which for a linked
// page can differ from the named one. Copies are not searched, and both outputs stay unchanged
// when nothing is found.
const KivaUiZoneDefinition* findZoneByName(const KivaUiRuntime& rt, std::string_view windowName,
                                           std::string_view zoneName, sf::FloatRect* rectOut, int* hostOut) {
    const int i = findWindowIndex(rt, windowName);
    if (i >= 0 && i < static_cast<int>(rt.windows.size())) {
        const auto& w = rt.windows[static_cast<std::size_t>(i)];
        if (w.open && w.definition) {
            for (const auto& z : w.definition->zones) {
                if (z.archived || z.system_name != zoneName) continue;
                if (rectOut) *rectOut = computeZoneRect(rt.contentSizes, w.rect, z, *w.definition);
                if (hostOut) *hostOut = i;
                return &z;
            }
        }
    }
    for (std::size_t index = 0; index < rt.windows.size(); ++index) {
        const auto& w = rt.windows[index];
        if (!w.open || !w.definition) continue;
        const KivaUiZoneDefinition* found = nullptr;
        for (const auto& host : w.definition->zones) {
            if (host.archived || host.kind != KivaUiZoneKind::tabs) continue;
            forEachTabPageZone(
                rt, *w.definition, w.rect, host, w.item ? &*w.item : nullptr,
                [&](const KivaUiWindowDefinition& owner, const KivaUiZoneDefinition& z, const sf::FloatRect& r) {
                    // The walk cannot be stopped early, so later matches are ignored here;
                    // otherwise they would overwrite the first one's rectangle.
                    if (found || owner.system_name != windowName || z.system_name != zoneName) return;
                    found = &z;
                    if (rectOut) *rectOut = r;
                });
            if (!found) continue;
            if (hostOut) *hostOut = static_cast<int>(index);
            return found;
        }
    }
    return nullptr;
}

std::optional<sf::FloatRect> findZoneRect(const KivaUiRuntime& rt, std::string_view windowName,
                                          std::string_view zoneName) {
    sf::FloatRect r;
    if (!findZoneByName(rt, windowName, zoneName, &r)) return std::nullopt;
    return r;
}

KivaUiZoneConditionContext makeZoneConditionContext(const KivaUiRuntime& rt, const KivaUiWindowDefinition& window,
                                                    const KivaItemInstance* item) {
    KivaUiZoneConditionContext ctx;
    ctx.window = &window;
    ctx.zones = &window.zones;
    // The providers below keep pointers to the runtime and the window, so the context must not
    // outlive either. A provider with no source in the runtime is left unset.
    const KivaUiRuntime* runtime = &rt;
    const KivaUiWindowDefinition* w = &window;
    if (item && rt.gameHooks.itemKeyHolds) {
        // The item is copied into the provider, so that one does not depend on the caller's
        // pointer staying valid.
        const KivaItemInstance shown = *item;
        ctx.item_key_provider = [runtime, shown](std::string_view key) {
            return runtime->gameHooks.itemKeyHolds(key, shown, runtime->conditionItemCatalog);
        };
    }
    if (rt.flagProvider) {
        auto flags = rt.flagProvider;
        ctx.flag_provider = [flags](const std::string& key) { return flags(key); };
    }
    ctx.toggle_state_provider = [runtime, w](const KivaUiZoneDefinition& z) { return isToggleOn(*runtime, *w, z); };
    if (rt.barValueProvider) {
        ctx.value_provider = [runtime, w](const std::string& cur, const std::string& max) {
            return runtime->barValueProvider(cur, max, *w);
        };
    }
    return ctx;
}

const sf::Font* tabHostFont(const KivaUiFontSet& fonts, const KivaUiZoneDefinition& zone) {
    // A zone without a font id uses the font registered as default.
    return fontByNameStr(fonts, zone.font_id.empty() ? std::string("default") : zone.font_id);
}

void setTabMeasureFontForZone(const KivaUiRuntime& rt, const KivaUiFontSet* fonts, const KivaUiZoneDefinition& zone) {
    // Without a font set the font chosen earlier stays in place.
    if (fonts) rt.tabMeasureFont = tabHostFont(*fonts, zone);
}

// Made from names only, so a window and its copies share their toggle states.
std::string toggleStateKey(const KivaUiWindowDefinition& window, const KivaUiZoneDefinition& zone) {
    return window.system_name + ":" + zone.system_name;
}

// The flag's name is the entity id, or the zone's own name when there is none.
bool flagOfBoundToggle(const KivaUiRuntime& rt, const KivaUiZoneDefinition& zone) {
    if (!rt.flagProvider) return false;
    return rt.flagProvider(zone.entity_id.empty() ? std::string_view(zone.system_name)
                                                  : std::string_view(zone.entity_id));
}

// The first source that applies wins: the bound flag, the state set in this run, the saved state,
// then a flag with the zone's own name. With save_state and saved_on set and no entity id, the
// toggle starts on; once setToggleState stores false, it reads off.
bool isToggleOn(const KivaUiRuntime& rt, const KivaUiWindowDefinition& window, const KivaUiZoneDefinition& zone) {
    if (zone.kind != KivaUiZoneKind::button_on_off) return false;
    if (rt.flagProvider && !zone.entity_id.empty()) return flagOfBoundToggle(rt, zone);
    auto it = rt.toggleStates.find(toggleStateKey(window, zone));
    if (it != rt.toggleStates.end()) return it->second;
    if (zone.save_state) return zone.saved_on;
    if (rt.flagProvider) return rt.flagProvider(zone.system_name);
    return false;
}

void setToggleState(KivaUiRuntime& rt, const KivaUiWindowDefinition& window, const KivaUiZoneDefinition& zone,
                    bool on) {
    // Changes neither saved_on nor any flag. A toggle bound to a flag through its entity id goes
    // on showing that flag.
    rt.toggleStates[toggleStateKey(window, zone)] = on;
}

void selectToggleInGroup(KivaUiRuntime& rt, std::string_view windowName, std::string_view group,
                         std::string_view zoneName) {
    // An empty group means ungrouped. Without this return, every ungrouped toggle of the window
    // would be switched as one group.
    if (group.empty()) return;
    auto* def = findWindowDefinitionMutable(rt, windowName);
    if (!def) return;
    // Turns on the named toggle and turns off the rest: choosing b among a, b and c stores off,
    // on, off. A name that is not in the group turns them all off.
    for (const auto& z : def->zones) {
        if (z.archived || z.kind != KivaUiZoneKind::button_on_off || z.button_on_off_group != group) continue;
        rt.toggleStates[toggleStateKey(*def, z)] = z.system_name == zoneName;
    }
    // The saved state follows by the same rule, for toggles that keep one. Archived zones are
    // included here, so they do not hold on to an old choice.
    for (auto& z : def->zones) {
        if (z.kind != KivaUiZoneKind::button_on_off || z.button_on_off_group != group || !z.save_state) continue;
        z.saved_on = z.system_name == zoneName;
    }
}

bool isFocusedZoneKey(const KivaUiRuntime& rt, std::string_view key) {
    // An empty stored key means no zone has the focus, so an empty argument must not count as a
    // match.
    return !rt.focusedZoneKey.empty() && rt.focusedZoneKey == key;
}

// The field is created on first use, so asking for an unknown key adds an entry.
KivaTextField& zoneTextField(KivaUiRuntime& rt, const std::string& key) { return rt.zoneTextFields[key]; }

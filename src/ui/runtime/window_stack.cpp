/*
 * Opens, closes, stacks and focuses windows and their copies, and draws their frames. Stacking
 * order comes from the counter nextZ: whatever is opened or raised takes the next value. Focus is
 * held either by a copy, through a non-zero focusedCopyId, or by a window, through focusedWindow,
 * and setting one clears the other. bringWindowToFront, focusSurface and refreshFocus end in
 * notifyFocusChanged, which drops the input state of surfaces that lost focus and then runs the
 * hook. Hooks, dialogs and the command dispatcher can change the window list, so code that runs
 * after them looks definitions up again by index or name.
 */
#include "ui/runtime/window_stack.hpp"

#include <algorithm>
#include <cmath>

#include "ui/runtime/placement.hpp"
#include "ui/runtime/runtime_util.hpp"
#include "ui/runtime/user_action.hpp"
#include "widgets/rect_draw.hpp"

namespace {
// Gives null both for an index out of range and for a window without a definition, so one test
// covers both.
const KivaUiWindowDefinition* defAt(const KivaUiRuntime& rt, int i) {
    if (i < 0 || i >= static_cast<int>(rt.windows.size())) return nullptr;
    return rt.windows[static_cast<std::size_t>(i)].definition;
}

// Leaves focus and z alone; the caller must refresh focus or raise another window afterwards.
void closeWindowRecord(KivaUiRuntimeWindow& w) {
    w.open = false;
    w.item.reset();
}
}  // namespace

// Erasing shifts the later copies down by one, so any copyIndex collected earlier may point to the
// wrong copy. Focus isn't refreshed here.
bool eraseWindowCopy(KivaUiRuntime& rt, std::uint64_t copyId) {
    auto it = std::find_if(rt.windowCopies.begin(), rt.windowCopies.end(),
                           [&](const KivaUiWindowCopy& c) { return c.id == copyId; });
    if (it == rt.windowCopies.end()) return false;
    rt.windowCopies.erase(it);
    return true;
}

// The definition's reopen value decides what happens when the window is already open: 0 closes one
// instance, 1 leaves things as they are, and 2 adds a copy up to max_copies. With 0 or 1 and
// nothing open, the window itself is opened. True means the request was handled, not that
// something new appeared; false means a missing or archived definition, an item viewer without a
// valid item, or a refused server command.
bool openRuntimeWindow(KivaUiRuntime& rt, int i, std::optional<KivaItemInstance> item, bool editorShown,
                       bool runServerCommand) {
    const auto* def = defAt(rt, i);
    if (!def || def->archived) return false;
    if (def->type == KivaUiWindowType::item_viewer && (!item || item->StdIdx < 1)) return false;
    auto& w = rt.windows[static_cast<std::size_t>(i)];
    // Interface windows skip the reopen rule, the server command and the item; they are just shown
    // and raised.
    if (def->interface_default) {
        w.open = true;
        bringWindowToFront(rt, i);
        return true;
    }

    std::vector<KivaUiOpenSurface> instances;
    {
        std::vector<KivaUiOpenSurface> all;
        collectOpenSurfaces(rt, all);
        for (const auto& s : all)
            if (s.windowIndex == i) instances.push_back(s);
    }
    const int openCount = static_cast<int>(instances.size());
    const int reopen = static_cast<int>(def->reopen);

    if (reopen == 0 && openCount > 0) {
        // Close the focused instance of this window, else the lowest one.
        const KivaUiOpenSurface* victim = nullptr;
        for (const auto& s : instances) {
            // A negative copyIndex stands for the window itself, which has focus only when no copy
            // does.
            const bool focused = s.copyIndex < 0
                                     ? (rt.focusedWindow == i && rt.focusedCopyId == 0)
                                     : (rt.focusedCopyId != 0 &&
                                        rt.windowCopies[static_cast<std::size_t>(s.copyIndex)].id == rt.focusedCopyId);
            if (focused) {
                victim = &s;
                break;
            }
        }
        if (!victim) {
            // The lowest z loses; on equal z the smaller order is taken, and on equal order the
            // later entry.
            for (const auto& s : instances)
                if (!victim || s.z < victim->z || (s.z == victim->z && s.window->order <= victim->window->order))
                    victim = &s;
        }
        // The victim points into the local instances list, so it stays readable after the copy is
        // erased.
        if (victim->copyIndex >= 0)
            rt.windowCopies.erase(rt.windowCopies.begin() + victim->copyIndex);
        else
            closeWindowRecord(w);
        refreshFocus(rt);
        // A press that toggles the window shut is the user's, as setWindowVisible's is.
        if (victim->copyIndex < 0 && isUserAction(rt)) recordUserWindowStep(rt, def->system_name, false);
        return true;
    }
    if (reopen == 1 && openCount > 0) return true;
    if (reopen == 2) {
        // An item already shown by the window or one of its copies gets no second viewer.
        if (def->type == KivaUiWindowType::item_viewer && item) {
            if (w.open && w.item && itemInstancesShowSame(*w.item, *item)) return true;
            for (const auto& c : rt.windowCopies)
                if (c.windowIndex == i && c.item && itemInstancesShowSame(*c.item, *item)) return true;
        }
        // The window itself counts along with its copies: with max_copies 3 and three instances
        // open, nothing is added.
        if (openCount >= def->max_copies) return true;
        KivaUiWindowCopy copy;
        // Ids must not be 0, because a focusedCopyId of 0 means that no copy has focus.
        copy.id = rt.nextCopyId++;
        copy.windowIndex = i;
        copy.z = rt.nextZ++;
        copy.editorShown = editorShown;
        copy.item = item;
        placeCopy(rt, copy, rt.lastPointer);
        rt.windowCopies.push_back(std::move(copy));
        rt.focusedCopyId = rt.windowCopies.back().id;
        rt.focusedWindow = -1;
        notifyFocusChanged(rt);
        return true;
    }

    if (runServerCommand && rt.commandDispatcher && !def->server_command.empty()) {
        // The dispatcher may reload the profile; copy what we need first.
        const std::string command = def->server_command;
        if (!rt.commandDispatcher(command)) return false;
        // The references taken before the command may point into replaced lists, so the definition
        // and, below, the window are fetched again by index. If the definition is gone, the result
        // is false although the command was already sent.
        def = defAt(rt, i);
        if (!def || def->archived) return false;
    }
    auto& win = rt.windows[static_cast<std::size_t>(i)];
    // Only one popup window stays open. Popups closed here aren't recorded as user steps, and
    // copies are left alone.
    if (def->popup) {
        for (std::size_t j = 0; j < rt.windows.size(); ++j) {
            auto& other = rt.windows[j];
            if (static_cast<int>(j) != i && other.open && other.definition && other.definition->popup)
                closeWindowRecord(other);
        }
    }
    win.editorShown = editorShown;
    win.open = true;
    win.z = rt.nextZ++;
    if (item)
        win.item = item;
    else
        win.item.reset();
    placeWindows(rt);
    bringWindowToFront(rt, i);
    notifyFocusChanged(rt);
    if (isUserAction(rt)) recordUserWindowStep(rt, def->system_name, true);
    if (rt.windowOpenedHook) {
        // Focus hooks have run by now, so the definition is looked up once more before it is
        // handed out.
        const auto* opened = defAt(rt, i);
        if (opened) rt.windowOpenedHook(*opened);
    }
    return true;
}

// Returns the name of the window found for the type, or an empty string when there is none. The
// name alone doesn't prove that the window opened, since openRuntimeWindow's result isn't passed
// on.
std::string openWindowOfType(KivaUiRuntime& rt, KivaUiWindowType type, bool runServerCommand,
                             std::optional<KivaItemInstance> item) {
    const auto* def = findWindowByType(rt.profile, type);
    if (!def) return {};
    // Copied because opening can reload the profile and leave def dangling.
    const std::string name = def->system_name;
    // The position in the profile serves as the index into rt.windows, so both lists must keep the
    // same order.
    const int i = static_cast<int>(def - rt.profile.windows.data());
    if (i < 0 || i >= static_cast<int>(rt.windows.size())) return {};
    // An open window is only raised, which keeps the reopen rule from toggling it shut; its item
    // changes only when a new one is given.
    if (isWindowOpen(rt, name)) {
        bringWindowToFront(rt, i);
        if (item) rt.windows[static_cast<std::size_t>(i)].item = item;
        return name;
    }
    openRuntimeWindow(rt, i, std::move(item), false, runServerCommand);
    return name;
}

// Uses the first item viewer that isn't archived. True means that such a viewer exists, even if
// opening it was refused.
bool openItemViewer(KivaUiRuntime& rt, const KivaItemInstance& item, bool runServerCommand) {
    if (item.StdIdx <= 0) return false;
    for (std::size_t i = 0; i < rt.profile.windows.size() && i < rt.windows.size(); ++i) {
        const auto& def = rt.profile.windows[i];
        if (def.archived || def.type != KivaUiWindowType::item_viewer) continue;
        openRuntimeWindow(rt, static_cast<int>(i), item, false, runServerCommand);
        return true;
    }
    return false;
}

// Takes the first match in profile order and returns straight after opening, because a reload
// during the open would make the loop's definition invalid.
bool openWindowWithZoneKind(KivaUiRuntime& rt, KivaUiZoneKind kind, bool runServerCommand) {
    for (std::size_t i = 0; i < rt.profile.windows.size() && i < rt.windows.size(); ++i) {
        const auto& def = rt.profile.windows[i];
        if (def.archived || !windowHasZoneKind(def, kind)) continue;
        openRuntimeWindow(rt, static_cast<int>(i), std::nullopt, false, runServerCommand);
        return true;
    }
    return false;
}

bool openOwnBagWindow(KivaUiRuntime& rt) {
    // The guard has to live across the open call, which asks isUserAction before recording a step.
    KivaUiUserAction guard(rt);
    for (std::size_t i = 0; i < rt.profile.windows.size() && i < rt.windows.size(); ++i) {
        const auto& def = rt.profile.windows[i];
        if (def.archived || def.interface_default) continue;
        for (const auto& z : def.zones) {
            // The zones are checked one by one because the kind alone isn't enough: only an
            // inventory zone with source 0 counts.
            if (z.archived || z.kind != KivaUiZoneKind::inventory_full || z.inventory_source != 0) continue;
            openRuntimeWindow(rt, static_cast<int>(i), std::nullopt, false, false);
            return true;
        }
    }
    return false;
}

// Like openOwnBagWindow, this runs as a user action, but it can also send the window's server
// command.
bool openStatsWindow(KivaUiRuntime& rt, bool runServerCommand) {
    KivaUiUserAction guard(rt);
    for (std::size_t i = 0; i < rt.profile.windows.size() && i < rt.windows.size(); ++i) {
        const auto& def = rt.profile.windows[i];
        if (def.archived || !hasStatsWithoutSetstatPos(def)) continue;
        openRuntimeWindow(rt, static_cast<int>(i), std::nullopt, false, runServerCommand);
        return true;
    }
    return false;
}

// Goes by the window's own open flag, so open copies don't count. It switches through
// setWindowVisible, which applies neither the reopen rule nor the server command.
void toggleWindowByUser(KivaUiRuntime& rt, std::string_view name) {
    KivaUiUserAction guard(rt);
    const int i = findWindowIndex(rt, name);
    if (i < 0 || i >= static_cast<int>(rt.windows.size())) return;
    setWindowVisible(rt, name, !rt.windows[static_cast<std::size_t>(i)].open, false);
}

namespace {
// Steps shared by setWindowVisible and setWindowsWithZoneKindVisible.
void applyWindowVisible(KivaUiRuntime& rt, int i, bool open, bool editorShown) {
    const auto* def = defAt(rt, i);
    if (!def || def->archived) return;
    // Interface windows can be shown but not hidden this way.
    if (!open && def->interface_default) return;
    // A copy of the name survives the question below, which may change the definitions.
    const std::string name = def->system_name;
    // Only closing outside the editor can be vetoed; opening isn't asked about.
    if (!open && !editorShown && !userActionAllowsSwitch(rt, name)) return;
    // The window may have gone while the question was answered, so the index is checked again
    // before it is used.
    if (!defAt(rt, i)) return;
    auto& w = rt.windows[static_cast<std::size_t>(i)];
    // Read before the flag is overwritten, so that showing an already open window raises it
    // without recording a step.
    const bool changed = w.open != open;
    w.open = open;
    w.editorShown = editorShown;
    if (open)
        bringWindowToFront(rt, i);
    else if (rt.focusedWindow == i)
        refreshFocus(rt);
    markAllSurfacesDirty(rt.surfaceCache);
    if (changed && isUserAction(rt)) recordUserWindowStep(rt, name, open);
}
}  // namespace

void setWindowVisible(KivaUiRuntime& rt, std::string_view name, bool open, bool editorShown) {
    applyWindowVisible(rt, findWindowIndex(rt, name), open, editorShown);
}

void setWindowsWithZoneKindVisible(KivaUiRuntime& rt, KivaUiZoneKind kind, bool open) {
    // Names first: a veto dialog or a hook must not leave us walking a stale list.
    std::vector<std::string> names;
    for (const auto& def : rt.profile.windows) {
        if (def.archived || (!open && def.interface_default) || !windowHasZoneKind(def, kind)) continue;
        // Definitions sharing a name are listed once, since the lookup below goes by name and
        // would handle the same window twice.
        if (std::find(names.begin(), names.end(), def.system_name) == names.end()) names.push_back(def.system_name);
    }
    // The index is looked up afresh for each name, because the switch before it may have changed
    // the list.
    for (const auto& name : names) applyWindowVisible(rt, findWindowIndex(rt, name), open, false);
}

// Removes all copies, whether or not their window is a popup, and closes the popup windows without
// asking for a veto.
void closePopupWindows(KivaUiRuntime& rt) {
    // Both focus facts must be read before the lists are cleared. They limit the refresh to the
    // case where the focused surface was closed, so another focused window keeps its focus.
    const bool copyFocused = rt.focusedCopyId != 0;
    const auto* focusedDef = rt.focusedWindow >= 0 ? defAt(rt, rt.focusedWindow) : nullptr;
    const bool popupFocused = focusedDef && focusedDef->popup;
    rt.windowCopies.clear();
    rt.focusedCopyId = 0;
    rt.dragCopyId = 0;
    for (auto& w : rt.windows) {
        if (w.open && w.definition && w.definition->popup) {
            w.open = false;
            w.editorShown = false;
            w.item.reset();
        }
    }
    if (copyFocused || popupFocused) refreshFocus(rt);
}

// Items and focus stay as they are; a caller that needs a valid focus must refresh it.
void closeEditorShownWindows(KivaUiRuntime& rt) {
    for (auto& w : rt.windows) {
        if (!w.editorShown) continue;
        w.open = false;
        w.editorShown = false;
    }
}

// With nextZ at 12 the window gets z 12 and the counter moves to 13. The open flag isn't checked,
// so an opening window has to set it first, or notifyFocusChanged will treat the focus as empty.
void bringWindowToFront(KivaUiRuntime& rt, int i) {
    if (i < 0 || i >= static_cast<int>(rt.windows.size())) return;
    rt.windows[static_cast<std::size_t>(i)].z = rt.nextZ++;
    rt.focusedWindow = i;
    rt.focusedCopyId = 0;
    notifyFocusChanged(rt);
}

void bringSurfaceToFront(KivaUiRuntime& rt, KivaUiOpenSurface& surface) {
    const int z = rt.nextZ++;
    // The copy index is tested first because a copy also carries the index of its window.
    if (surface.copyIndex >= 0) {
        if (surface.copyIndex < static_cast<int>(rt.windowCopies.size()))
            rt.windowCopies[static_cast<std::size_t>(surface.copyIndex)].z = z;
    } else if (surface.windowIndex >= 0 && surface.windowIndex < static_cast<int>(rt.windows.size())) {
        rt.windows[static_cast<std::size_t>(surface.windowIndex)].z = z;
    }
    // The caller's surface gets the new z too, so it agrees with the stored record.
    surface.z = z;
    focusSurface(rt, surface);
}

void focusSurface(KivaUiRuntime& rt, const KivaUiOpenSurface& surface) {
    if (surface.copyIndex >= 0) {
        // A stale copy index leaves the focus unchanged, though the notification still runs.
        if (surface.copyIndex < static_cast<int>(rt.windowCopies.size())) {
            rt.focusedCopyId = rt.windowCopies[static_cast<std::size_t>(surface.copyIndex)].id;
            rt.focusedWindow = -1;
        }
    } else {
        rt.focusedWindow = surface.windowIndex;
        rt.focusedCopyId = 0;
    }
    notifyFocusChanged(rt);
}

// Gives focus to the open surface with the highest z, leaving out interface windows. On equal z
// the later entry wins and copies beat windows: windows at 4 and 7 and a copy at 7 give the copy.
// With nothing left, focusedWindow becomes -1.
void refreshFocus(KivaUiRuntime& rt) {
    int bestWindow = -1;
    int bestZ = 0;
    bool have = false;
    for (std::size_t i = 0; i < rt.windows.size(); ++i) {
        const auto& w = rt.windows[i];
        if (!w.open || !w.definition || w.definition->interface_default) continue;
        if (!have || w.z >= bestZ) {
            bestWindow = static_cast<int>(i);
            bestZ = w.z;
            have = true;
        }
    }
    std::uint64_t bestCopy = 0;
    for (const auto& c : rt.windowCopies) {
        if (!have || c.z >= bestZ) {
            bestCopy = c.id;
            bestZ = c.z;
            have = true;
        }
    }
    if (bestCopy != 0) {
        rt.focusedCopyId = bestCopy;
        rt.focusedWindow = -1;
    } else {
        rt.focusedCopyId = 0;
        rt.focusedWindow = bestWindow;
    }
    notifyFocusChanged(rt);
}

// First resolves the focus to a name, then clears whatever belongs to other surfaces. A closed
// window or a vanished copy gives no name, and then all of it is cleared.
void notifyFocusChanged(KivaUiRuntime& rt) {
    std::optional<std::string> name;
    bool isCopy = false;
    int windowIndex = -1;
    if (rt.focusedCopyId != 0) {
        for (const auto& c : rt.windowCopies) {
            if (c.id != rt.focusedCopyId) continue;
            if (const auto* def = defAt(rt, c.windowIndex)) {
                name = def->system_name;
                isCopy = true;
                windowIndex = c.windowIndex;
            }
            break;
        }
    } else if (rt.focusedWindow >= 0 && rt.focusedWindow < static_cast<int>(rt.windows.size())) {
        const auto& w = rt.windows[static_cast<std::size_t>(rt.focusedWindow)];
        if (w.open && w.definition) {
            name = w.definition->system_name;
            windowIndex = rt.focusedWindow;
        }
    }
    const auto* focusedDef = name ? defAt(rt, windowIndex) : nullptr;
    // Zone keys are matched with the copy id as well, so a window and its copies can be told
    // apart.
    auto keep = [&](const std::string& key) {
        return name && keyBelongsToSurface(key, focusedDef, isCopy, windowIndex, rt.focusedCopyId);
    };
    if (!keep(rt.focusedZoneKey)) rt.focusedZoneKey.clear();
    if (!keep(rt.scrollDragZoneKey)) rt.scrollDragZoneKey.clear();
    // The slash keeps similar names apart: the prefix "bag/" doesn't match "bag2/list". A copy has
    // the same prefix as its window.
    const std::string prefix = name ? *name + "/" : std::string();
    if (rt.listScrollStates) {
        for (auto& [key, state] : *rt.listScrollStates)
            if (!name || key.compare(0, prefix.size(), prefix) != 0) state.filterEditing = false;
    }
    if (!name || rt.focusedTableFilterKey.compare(0, prefix.size(), prefix) != 0) rt.focusedTableFilterKey.clear();
    // Runs last, so the hook sees the cleaned state.
    if (rt.focusChangedHook) rt.focusChangedHook();
}

// Returns the runtime to its starting layout: copies, text fields, toggles and gestures are
// dropped, and only interface windows that aren't archived stay open. The keys are cleared
// directly, and focusChangedHook isn't run.
void resetWindowStates(KivaUiRuntime& rt, bool editorMode) {
    if (!editorMode) {
        // Names are gathered first, because erasing from the map inside its own loop would
        // invalidate the iterator. Only draggable windows without remember_pos lose their place.
        std::vector<std::string> forget;
        for (const auto& [name, pos] : rt.rememberedPositions) {
            const auto* def = findWindowDefinition(rt, name);
            if (def && def->draggable && !def->remember_pos) forget.push_back(name);
        }
        for (const auto& name : forget) {
            rt.rememberedPositions.erase(name);
            rt.rememberedSizes.erase(name);
        }
    }
    rt.windowCopies.clear();
    rt.zoneTextFields.clear();
    rt.scrollDragZoneKey.clear();
    rt.focusedZoneKey.clear();
    rt.answerScrollDragKey.clear();
    rt.listScrollDragKey.clear();
    rt.toggleStates.clear();
    rt.focusedCopyId = 0;
    rt.dragCopyId = 0;
    // No filter stays in edit: its keys would go into a list of the windows left.
    rt.focusedTableFilterKey.clear();
    if (rt.listScrollStates)
        for (auto& [key, state] : *rt.listScrollStates) state.filterEditing = false;
    for (auto& w : rt.windows) {
        w.open = w.definition && w.definition->interface_default && !w.definition->archived;
        w.editorShown = editorMode;
        w.reservedA = 0;
        w.reservedB = 0;
        w.item.reset();
    }
    // The gesture indices are cleared with the focus, so a later move event can't continue a drag
    // or resize from before the reset.
    rt.focusedWindow = -1;
    rt.dragWindow = -1;
    rt.resizeWindow = -1;
    rt.resizeEdges = 0;
    resetZOrder(rt);
    placeWindows(rt);
    for (std::size_t i = 0; i < rt.windows.size(); ++i) {
        const auto& w = rt.windows[i];
        if (w.open && w.definition && !w.definition->interface_default) {
            rt.focusedWindow = static_cast<int>(i);
            break;
        }
    }
}

namespace {
// Copies are compared by id because their index shifts when another copy is erased. While a copy
// has focus, focusedWindow is -1, so its window doesn't count as focused too.
bool surfaceIsFocused(const KivaUiRuntime& rt, const KivaUiOpenSurface& s) {
    if (s.copyIndex >= 0)
        return rt.focusedCopyId != 0 && s.copyIndex < static_cast<int>(rt.windowCopies.size()) &&
               rt.windowCopies[static_cast<std::size_t>(s.copyIndex)].id == rt.focusedCopyId;
    return s.windowIndex == rt.focusedWindow;
}

// The outline a frame draws inside its rectangle: its colour and width; none
// (width 0) when it has no border.
struct FrameOutline {
    sf::Color color;
    float width = 0.f;
};

// The game area gets an outline only when shown by the editor, and highlighting doesn't change it.
// Other windows go from width 1 to 2 when highlighted.
FrameOutline frameOutlineOf(const KivaUiOpenSurface& s, bool highlighted) {
    if (s.window->type == KivaUiWindowType::game_area) {
        if (s.editorShown && s.window->show_borders) return {sf::Color(90, 150, 110, 160), 1.f};
        return {};
    }
    if (!s.window->show_borders) return {};
    if (highlighted) return {sf::Color(140, 170, 220, 255), 2.f};
    return {sf::Color(90, 100, 120, 255), 1.f};
}

void drawFrameOutline(const KivaUiRuntime& rt, sf::RenderTarget& target, const KivaUiOpenSurface& s,
                      const sf::FloatRect& r, bool highlighted, sf::Color fill) {
    const FrameOutline outline = frameOutlineOf(s, highlighted);
    if (s.window->type == KivaUiWindowType::game_area) {
        // The negative width makes the outline grow inward, so the frame stays within the
        // rectangle. The fill is ignored for the game area.
        if (outline.width > 0.f) drawOutlinedRect(target, r, sf::Color::Transparent, outline.color, -outline.width);
        return;
    }
    if (outline.width <= 0.f) {
        // Without a border a background may still be needed; a fully transparent one is skipped.
        if (fill.a != 0) drawOutlinedRect(target, r, fill, sf::Color::Transparent, 0.f);
        return;
    }
    drawOutlinedRect(target, r, fill, outline.color, -outline.width);
}
}  // namespace

void drawWindowFrame(const KivaUiRuntime& rt, sf::RenderTarget& target, const KivaDrawTextFn&,
                     const KivaUiOpenSurface& surface, bool atOrigin) {
    if (!surface.window) return;
    sf::FloatRect r = surface.rect;
    // For a target that holds just this surface: a window at 300, 120 is drawn at 0, 0 with its
    // size unchanged.
    if (atOrigin) r.left = r.top = 0.f;
    sf::Color fill = sf::Color::Transparent;
    if (surface.window->type != KivaUiWindowType::game_area && surface.window->bg_color.set) {
        const auto& c = surface.window->bg_color;
        // The alpha comes from windowOpacity, with 235 passed in, and not from the background
        // colour.
        fill = sf::Color(c.r, c.g, c.b, static_cast<sf::Uint8>(windowOpacity(*surface.window, 235)));
    }
    drawFrameOutline(rt, target, surface, r, isSurfaceHighlighted(rt, surface), fill);
}

// A surface can be highlighted without having focus, as long as it holds the input.
bool isSurfaceHighlighted(const KivaUiRuntime& rt, const KivaUiOpenSurface& surface) {
    return surfaceHoldsInput(rt, surface) || surfaceIsFocused(rt, surface);
}

void drawAllWindowFrames(const KivaUiRuntime& rt, sf::RenderTarget& target, const KivaDrawTextFn& drawText) {
    // Frames are painted in the order of the visit, so later surfaces cover earlier ones.
    forEachOpenSurface(rt, [&](const KivaUiOpenSurface& s) { drawWindowFrame(rt, target, drawText, s, false); });
}

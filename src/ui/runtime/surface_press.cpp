/*
 * Turns a mouse-button press at a point into its effect on one open window.
 * handleSurfaceMousePress runs numbered steps over a shared SurfacePress record: each step either
 * ends the press or leaves its findings for the next. Resize edges come first, then the zone
 * lookup, tab hosts, the press entry registered for the zone's kind, toggles and lastly click
 * bindings. The order matters because a tab page replaces the zone found first, and because a
 * binding may close windows or reload the profile, after which earlier pointers no longer hold.
 * fillSurfacePressRows registers the entries for text areas and titles.
 */
#include "ui/runtime/surface_press.hpp"

#include <algorithm>
#include <optional>

#include "base/localisation.hpp"
#include "ui/runtime/drag_permission.hpp"
#include "ui/runtime/held_press.hpp"
#include "ui/runtime/hit_test.hpp"
#include "ui/runtime/item_transfer.hpp"
#include "ui/runtime/runtime_util.hpp"
#include "ui/runtime/surfaces/surface_cache.hpp"
#include "ui/runtime/tabs/tab_host_input.hpp"
#include "ui/runtime/toggle_buttons.hpp"
#include "ui/runtime/window_drag.hpp"
#include "ui/runtime/window_stack.hpp"
#include "ui/runtime/zone_action.hpp"
#include "ui/runtime/zone_font.hpp"
#include "widgets/text_field_view.hpp"

namespace {

// Raises the window before asking whether it may be dragged, so a refused drag still brings it to
// the front. The drag target is either a copy id or a window index, never both.
void startWindowDrag(KivaUiRuntime& rt, KivaUiOpenSurface& s, float x, float y) {
    resetHeldPress(rt);
    bringSurfaceToFront(rt, s);
    // Both targets are cleared before the early return, so a refused drag cannot leave the
    // previous target in place.
    rt.dragCopyId = 0;
    rt.dragWindow = -1;
    if (s.window && !isWindowDragAllowed(rt, s.window->system_name)) return;  // held by a busy chat
    // A copy is remembered by its id instead of its index in windowCopies; an index outside the
    // list falls back to the plain window index.
    if (s.copyIndex >= 0 && s.copyIndex < static_cast<int>(rt.windowCopies.size()))
        rt.dragCopyId = rt.windowCopies[static_cast<std::size_t>(s.copyIndex)].id;
    else
        rt.dragWindow = s.windowIndex;
    // The pointer's place inside the window: a press at x 130 on a window whose left edge is 100
    // gives 30.
    rt.dragGrabOffset = {x - s.rect.left, y - s.rect.top};
}

// The key of a surface zone key's surface: everything before the last ":".
std::string surfacePartOf(const std::string& key) {
    // Searches from the end, so colons inside the surface's own key survive: "a:b:c" gives "a:b".
    // A key without a colon gives an empty string.
    const auto pos = key.rfind(':');
    return pos == std::string::npos ? std::string() : key.substr(0, pos);
}

// What the steps of one press share. The zone, its owner and key windows and
// its base rectangle change when the press lands on a tab page.
struct SurfacePress {
    // handleSurfaceMousePress fills the members from here to fonts by position, so their order
    // must match its initialiser. The remaining ones keep their defaults until a step sets them.
    KivaUiRuntime& rt;
    KivaUiOpenSurface& surface;
    float x = 0.f;
    float y = 0.f;
    int button = 0;
    bool left = false;
    const KivaUiCommandFn& command;
    sf::RenderWindow* window = nullptr;
    const KivaUiFontSet* fonts = nullptr;
    const KivaUiZoneDefinition* zone = nullptr;
    const KivaUiWindowDefinition* owner = nullptr;      // lays the zone out
    const KivaUiWindowDefinition* keyWindow = nullptr;  // names the zone in keys
    // The rectangle the zone is laid out in: the window's own, or the tab page's once pressTabHost
    // has moved on to a page zone.
    sf::FloatRect base{};
    sf::FloatRect zoneRect{};
    KivaUiZoneKind kind = KivaUiZoneKind::button;
    KivaUiModifiers mods{};
    // The toggle's state before flipToggleButton changed it; the bindings are chosen by this side.
    bool stateBefore = false;
    // 0 left, 1 left double, 2 right, 3 middle. pressMouse casts it straight to KivaUiMouseButton,
    // so the numbers must stay in step with that enum. They differ from button, where 1 is right
    // and 2 is middle.
    int clickKind = 0;
};

void capture(SurfacePress& p) { p.rt.pressCaptured = true; }
void raise(SurfacePress& p) { bringSurfaceToFront(p.rt, p.surface); }
void markPressedSurfaceDirty(SurfacePress& p) { markSurfaceDirty(p.rt.surfaceCache, surfaceKey(p.rt, p.surface)); }

// 1. A left press on a resize edge starts resizing the window.
bool pressResizeEdge(SurfacePress& p) {
    if (!p.left) return false;
    const int edge = windowResizeEdgeAt(p.rt, p.surface, p.x, p.y);
    if (edge == 0) return false;
    capture(p);
    raise(p);
    // Ends any window drag, so that one press does not both move and resize.
    p.rt.dragWindow = -1;
    p.rt.dragCopyId = 0;
    p.rt.resizeWindow = p.surface.windowIndex;
    p.rt.resizeEdges = edge;
    // The starting rectangle and pointer are stored together, as one matching pair from the moment
    // of the press.
    p.rt.resizeStartRect = p.surface.rect;
    p.rt.resizeStartPointer = {p.x, p.y};
    return true;
}

// 2. The point lies on a window that takes presses.
bool pressIsOnSurface(const SurfacePress& p) { return isPointOnSolidSurface(p.surface, p.x, p.y); }

// 3. The zone under the pointer; none cancels a held-button repeat.
bool findPressedZone(SurfacePress& p) {
    p.zone = zoneAtPoint(p.rt, *p.surface.window, p.surface.rect, p.x, p.y, p.surface.item);
    if (!p.zone) {
        resetHeldPress(p.rt);
        return false;
    }
    p.owner = p.surface.window;
    p.keyWindow = p.surface.window;
    p.base = p.surface.rect;
    return true;
}

// 4. A tab host takes presses on its strip; a press on its page goes on with
// the page's zone. True when the host consumed the press.
bool pressTabHost(SurfacePress& p) {
    if (p.zone->kind != KivaUiZoneKind::tabs) return false;
    KivaUiRuntime& rt = p.rt;
    // Must precede the hit test, which measures the tab captions with the runtime's
    // tabMeasureFont.
    setTabMeasureFontForZone(rt, p.fonts, *p.zone);
    const sf::FloatRect hostRect = computeZoneRect(rt.contentSizes, p.surface.rect, *p.zone, *p.surface.window);
    const std::string tabKey = tabWindowKey(p.surface.window->system_name);
    const auto hit = tabHostHitTest(rt, *p.zone, hostRect, p.x, p.y, tabMeasureWithFont(rt.tabMeasureFont),
                                    tabStripScroll(rt.tabStates, tabKey, p.zone->system_name), getUiLanguage(),
                                    &rt.profile.windows, tabKey);
    // Only hits on the host's own parts are handled here. Both none and pageZone go on to the page
    // lookup below.
    if (hit.kind != KivaUiTabHostPart::none && hit.kind != KivaUiTabHostPart::pageZone) {
        capture(p);
        raise(p);
        applyTabHostPress(rt, p.surface, *p.zone, hostRect, hit);
        markPressedSurfaceDirty(p);
        return true;
    }
    KivaUiTabZoneHit pageHit;
    if (!tabPageZoneAtPoint(rt, *p.surface.window, p.surface.rect, *p.zone, p.x, p.y, rt.profile.windows, p.fonts,
                            p.surface.item, pageHit) ||
        !pageHit.zone || !pageHit.window) {
        // No zone of the page lies under the pointer. The host still takes the press and raises
        // its window, but nothing is redrawn because nothing changed.
        capture(p);
        raise(p);
        return true;
    }
    p.zone = pageHit.zone;
    p.base = pageHit.pageRect;
    p.owner = pageHit.inlinePage ? &pageHit.pageWindow : pageHit.linkedWindow;
    p.keyWindow = pageHit.window;
    return false;
}

// 5. A text area that cannot be copied from takes the text focus away.
void dropCopyFocus(SurfacePress& p) {
    // The test looks at the flag and not at the zone's kind, so pressing a button or a label
    // without text_allow_copy drops the focus as well.
    if (!p.zone->text_allow_copy && !p.rt.focusedZoneKey.empty()) p.rt.focusedZoneKey.clear();
}

// 6. The press entry of the zone's kind row.
bool pressZoneKindRow(SurfacePress& p) {
    // A kind without an entry, or an entry that returns false, lets the press go on to the toggle
    // and binding steps.
    const KivaUiZoneKindPressFn& press = zoneKindRow(p.rt.zoneKinds, p.kind).press;
    if (!press) return false;
    KivaUiZonePress zonePress;
    zonePress.runtime = &p.rt;
    zonePress.surface = &p.surface;
    zonePress.zone = p.zone;
    // The entry's owner is the window that names the zone in keys, not the one that lays it out;
    // zoneRect already holds the result of the layout.
    zonePress.owner = p.keyWindow;
    zonePress.zoneRect = p.zoneRect;
    zonePress.x = p.x;
    zonePress.y = p.y;
    zonePress.button = p.button;
    zonePress.mods = p.mods;
    zonePress.window = p.window;
    zonePress.fonts = p.fonts;
    return press(zonePress);
}

// 7. Toggle buttons flip before their bindings run.
void flipToggleButton(SurfacePress& p) {
    KivaUiRuntime& rt = p.rt;
    const KivaUiZoneDefinition& zone = *p.zone;
    // Read before any flip and for every button, since right and middle presses also choose their
    // bindings by side. Only a left press flips.
    p.stateBefore = p.kind == KivaUiZoneKind::button_on_off && isToggleOn(rt, *p.keyWindow, zone);
    if (p.kind != KivaUiZoneKind::button_on_off || !p.left) return;
    const auto& toggles = rt.gameHooks.entityToggles;
    // An entity with a registered toggle is left to that hook, and an empty hook flips nothing. A
    // flag-bound toggle is not flipped here either: syncFlagToggleAfterPress brings it in line
    // once the press was handled. Any other toggle flips its own stored state.
    if (const auto it = toggles.find(zone.entity_id); it != toggles.end()) {
        if (it->second) it->second();
    } else if (!isFlagBoundToggle(rt, zone)) {
        toggleButtonOnOff(rt, *p.keyWindow, zone);
    }
}

// 8. The click kind: right, middle, a left double click or a plain left press.
void takeClickKind(SurfacePress& p) {
    KivaUiRuntime& rt = p.rt;
    if (p.button == 1) {
        p.clickKind = 2;
    } else if (p.button == 2) {
        p.clickKind = 3;
    } else {
        const std::string key = p.keyWindow->system_name + ":" + p.zone->system_name;
        const float dx = p.x - rt.lastPressPoint.x, dy = p.y - rt.lastPressPoint.y;
        // Compared with the previous left press before that record is overwritten. The distance
        // must stay under 6 pixels: a move of 3 and 4 gives 25 and counts, a move of 6 and 0 gives
        // 36 and does not. Right and middle presses leave the record alone, so one of them between
        // two left presses does not prevent a double click.
        const bool dbl = key == rt.lastPressKey && lastPressElapsed(rt) < sf::seconds(0.4f) && dx * dx + dy * dy < 36.f;
        rt.lastPressKey = key;
        restartLastPressClock(rt);
        rt.lastPressPoint = {p.x, p.y};
        p.clickKind = dbl ? 1 : 0;
    }
    rt.lastClickKind = p.clickKind;
    rt.lastClickModifiers = p.mods;
}

KivaUiMouseButton pressMouse(const SurfacePress& p) { return static_cast<KivaUiMouseButton>(p.clickKind); }
KivaUiToggleSide pressSide(const SurfacePress& p) {
    // A toggle that was on runs its "on" bindings, although it may already have flipped to off by
    // now.
    return p.stateBefore ? KivaUiToggleSide::on : KivaUiToggleSide::off;
}

// The zone's bindings that match this click and do something; a double click
// without double-click bindings takes the single-click ones.
std::vector<const KivaUiClickBinding*> matchingBindings(const SurfacePress& p) {
    std::vector<const KivaUiClickBinding*> bindings;
    const auto& list = zoneClickList(*p.zone, pressSide(p));
    std::vector<const KivaUiClickBinding*> matches;
    collectMatchingClickBindings(list, pressMouse(p), p.mods, matches);
    for (const auto* b : matches)
        if (clickActionDoesSomething(b->act)) bindings.push_back(b);
    // Without this fallback the second of two quick clicks would find no binding on a zone that
    // has single-click ones only.
    if (bindings.empty() && pressMouse(p) == KivaUiMouseButton::dbl_left) {
        matches.clear();
        collectMatchingClickBindings(list, KivaUiMouseButton::left, p.mods, matches);
        for (const auto* b : matches)
            if (clickActionDoesSomething(b->act)) bindings.push_back(b);
    }
    return bindings;
}

// The windows a binding may act on: from the top down every other window
// that takes presses, then the pressed one.
std::vector<KivaUiSurfaceRef> bindingTargets(KivaUiRuntime& rt, const KivaUiSurfaceRef& pressedRef) {
    std::vector<KivaUiSurfaceRef> candidates;
    const auto sorted = sortedOpenSurfaces(rt);
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) {
        if (!it->window || it->window->type == KivaUiWindowType::game_area) continue;
        const auto ref = surfaceRefOf(rt, *it);
        // Both parts are compared, so other copies of the pressed window's definition remain
        // candidates.
        if (ref.windowIndex == pressedRef.windowIndex && ref.copyId == pressedRef.copyId) continue;
        candidates.push_back(ref);
    }
    candidates.push_back(pressedRef);
    return candidates;
}

// Transfer bindings go to the top-most window able to take the item; the
// others run on the pressed window. True when one of them handled the press.
bool runBindingsOnTargets(SurfacePress& p, const std::vector<const KivaUiClickBinding*>& bindings,
                          const KivaUiSurfaceRef& pressedRef) {
    KivaUiRuntime& rt = p.rt;
    const std::vector<KivaUiSurfaceRef> candidates = bindingTargets(rt, pressedRef);
    bool handled = false;
    for (std::size_t c = 0; c < candidates.size() && !handled; ++c) {
        // After a rebuild the bindings and the zone belong to definitions that are gone, so the
        // loop must stop before it reads them again.
        if (windowsRebuiltSince(rt, pressedRef)) break;
        KivaUiOpenSurface candidate;
        if (!resolveSurfaceRef(rt, candidates[c], candidate)) continue;
        // bindingTargets puts the pressed window last, so the other windows are offered a transfer
        // first and plain bindings wait for the final round.
        const bool isPressed = c + 1 == candidates.size();
        rt.transferTargetWindow = candidate.window;
        for (const auto* b : bindings) {
            const bool transfer = isTransferBinding(*b, rt);
            // A transfer binding needs a window that accepts it; any other binding is skipped
            // until the pressed window's turn.
            if (transfer ? !transferBindingAccepts(*b, *candidate.window, rt) : !isPressed) continue;
            bringSurfaceToFront(rt, candidate);
            KivaUiClickRun run;
            run.runtime = &rt;
            run.zone = p.zone;
            // Resolved anew for each run, because raising the candidate or an earlier binding may
            // have changed the open windows. If the pressed window is gone, there is no surface to
            // run on.
            if (!resolveSurfaceRef(rt, pressedRef, run.surface)) break;
            run.command = p.command;
            run.point = {p.x, p.y};
            run.baseRect = p.base;
            run.ownerWindow = p.owner;
            run.keyWindow = p.keyWindow;
            if (runClickBinding(run, *b)) {
                handled = true;
                break;
            }
            if (windowsRebuiltSince(rt, pressedRef)) break;
            // A binding that ran without handling the press may still have closed or moved the
            // candidate, so it is looked up again before the next one.
            if (!resolveSurfaceRef(rt, candidates[c], candidate)) break;
            rt.transferTargetWindow = candidate.window;
        }
    }
    // The target is set only while bindings run; clearing it keeps no pointer to a window
    // definition beyond this press.
    rt.transferTargetWindow = nullptr;
    return handled;
}

// After a handled press: the toggle follows its flag, the window redraws, the
// click sound plays and a repeating binding arms the held-button repeat.
void finishHandledPress(SurfacePress& p, const KivaUiSurfaceRef& pressedRef) {
    KivaUiRuntime& rt = p.rt;
    const KivaUiZoneDefinition& zone = *p.zone;
    if (p.kind == KivaUiZoneKind::button_on_off) syncFlagToggleAfterPress(rt, *p.keyWindow, zone);
    KivaUiOpenSurface fresh;
    // The handler may have closed the pressed window, in which case there is no image to mark and
    // the caller's surface keeps its old value.
    const bool stillOpen = resolveSurfaceRef(rt, pressedRef, fresh);
    if (stillOpen) markSurfaceDirty(rt.surfaceCache, surfaceKey(rt, fresh));
    const auto& before = zoneClickBindingFor(zone, pressMouse(p), p.mods, pressSide(p));
    bool sound = before.click_sound;
    // A toggle clicks audibly if the binding of either side asks for sound, whichever side was
    // pressed.
    if (p.kind == KivaUiZoneKind::button_on_off) {
        const auto other = p.stateBefore ? KivaUiToggleSide::off : KivaUiToggleSide::on;
        sound = sound || zoneClickBindingFor(zone, pressMouse(p), p.mods, other).click_sound;
    }
    if (sound && rt.gameHooks.playSound) rt.gameHooks.playSound(5);
    // Copies never arm the repeat: the held press records a window index and a zone name, and no
    // copy id.
    if (before.repeat_hold && pressedRef.copyId == 0) {
        auto& h = rt.heldPress;
        h.active = true;
        h.windowIndex = pressedRef.windowIndex;
        h.zoneName = zone.system_name;
        h.clickKind = p.clickKind;
        h.button = p.button;
        restartHeldPressClock(rt);
        h.repeats = 0;
    }
    // p.surface refers to the caller's object, so the caller continues with the window's current
    // data.
    if (stillOpen) p.surface = fresh;
}

// 9. The zone's click bindings, or its own action when none matches.
bool runPressBindings(SurfacePress& p) {
    KivaUiRuntime& rt = p.rt;
    // A toggle keeps even a press no binding wants, since a left press has already dealt with its
    // state. Other zones return false without capturing.
    if (!zoneTakesPress(*p.zone, pressMouse(p), p.mods, pressSide(p))) {
        if (p.kind != KivaUiZoneKind::button_on_off) return false;
        capture(p);
        raise(p);
        return true;
    }
    capture(p);
    const std::vector<const KivaUiClickBinding*> bindings = matchingBindings(p);
    // Taken before any handler runs, so that the pressed window can be found again afterwards, or
    // found to be gone.
    const KivaUiSurfaceRef pressedRef = surfaceRefOf(rt, p.surface);
    const bool handled = bindings.empty() ? runZoneAction(rt, p.surface, *p.zone, KivaUiClickBinding{}, p.command,
                                                          std::nullopt, sf::Vector2f(p.x, p.y), p.base, p.owner)
                                          : runBindingsOnTargets(p, bindings, pressedRef);
    // A handler that reloaded the profile took every definition with it.
    if (windowsRebuiltSince(rt, pressedRef)) return true;
    if (handled) finishHandledPress(p, pressedRef);
    // The press counts as used even when no binding handled it; handled only decides about the
    // redraw, the sound and the repeat.
    return true;
}

}  // namespace

bool handleSurfaceMousePress(KivaUiRuntime& rt, KivaUiOpenSurface& surface, float x, float y,
                             const KivaInputEvent& event, const KivaUiCommandFn& command, sf::RenderWindow* window,
                             const KivaUiFontSet* fonts) {
    SurfacePress p{rt, surface, x, y, event.button, event.button == sf::Mouse::Left, command, window, fonts};
    if (pressResizeEdge(p)) return true;
    if (!pressIsOnSurface(p) || !findPressedZone(p)) return false;
    if (pressTabHost(p)) return true;
    // Kind and rectangle are read only now, since pressTabHost may have exchanged the zone and its
    // base. The modifiers must also be read before the kind's entry, which receives them.
    p.kind = p.zone->kind;
    p.zoneRect = computeZoneRect(rt.contentSizes, p.base, *p.zone, *p.owner);
    dropCopyFocus(p);
    p.mods = readModifierKeys(rt);
    if (pressZoneKindRow(p)) return true;
    flipToggleButton(p);
    takeClickKind(p);
    return runPressBindings(p);
}

void takeZonePress(KivaUiZonePress& press) {
    press.runtime->pressCaptured = true;
    bringSurfaceToFront(*press.runtime, *press.surface);
}

void redrawPressedWindow(KivaUiZonePress& press) {
    // The mark has an effect only if the cache holds an entry for this window; otherwise nothing
    // happens.
    markSurfaceDirty(press.runtime->surfaceCache, surfaceKey(*press.runtime, *press.surface));
}

// The returned entry owns the moved-in answer. An empty answer, or another button, refuses the
// press before anything is captured or raised.
KivaUiZoneKindPressFn leftPressAnswer(std::function<bool(KivaUiZonePress&)> answer) {
    return [answer = std::move(answer)](KivaUiZonePress& p) {
        if (p.button != 0 || !answer) return false;
        takeZonePress(p);
        // The key is built before the answer runs, because the answer may close or change the
        // surface it is built from.
        const std::string key = surfaceKey(*p.runtime, *p.surface);
        // The press is already captured and the window raised here; returning false lets the
        // toggle and binding steps still run for it.
        if (!answer(p)) return false;
        markSurfaceDirtyByKey(*p.runtime, key);
        return true;
    };
}

namespace {

// A copyable text area takes the text focus and places the caret.
bool pressCopyableTextArea(KivaUiZonePress& p) {
    KivaUiRuntime& rt = *p.runtime;
    const KivaUiZoneDefinition& zone = *p.zone;
    if (p.button != 0 || !zone.text_allow_copy) return false;
    takeZonePress(p);
    const std::string key = surfaceZoneKey(rt, *p.surface, zone.system_name);
    auto& field = zoneTextField(rt, key);
    // The scroll bar is tried first, so grabbing it moves neither the focus nor the caret.
    if (zone.text_scroll && pressTextFieldScrollBar(field, p.x, p.y, p.zoneRect)) {
        rt.scrollDragZoneKey = key;
        return true;
    }
    // The zone takes the focus and a table filter loses it, so typed text has one destination.
    // This happens even without fonts, when the caret cannot be placed.
    rt.focusedZoneKey = key;
    rt.focusedTableFilterKey.clear();
    if (p.fonts) {
        // The point is made relative to the zone, and the size is held to at least 8 so that a
        // collapsed zone never passes a zero or negative one.
        pressTextFieldAt(field, p.x - p.zoneRect.left, p.y - p.zoneRect.top, std::max(p.zoneRect.width, 8.f),
                         std::max(p.zoneRect.height, 8.f), zoneFontPx(zone, 14), zoneFont(p.fonts, zone));
    }
    return true;
}

// Scrolling text keeps every press; a left press may grab its scroll bar.
bool pressScrollingText(KivaUiZonePress& p) {
    if (!p.zone->text_scroll) return false;
    takeZonePress(p);
    // Right and middle presses are swallowed here, so they reach no click binding of a scrolling
    // text.
    if (p.button != 0) return true;
    KivaUiRuntime& rt = *p.runtime;
    const std::string key = surfaceZoneKey(rt, *p.surface, p.zone->system_name);
    auto& field = zoneTextField(rt, key);
    if (pressTextFieldScrollBar(field, p.x, p.y, p.zoneRect)) {
        rt.scrollDragZoneKey = key;
        markSurfaceDirty(rt.surfaceCache, surfacePartOf(key));
    }
    return true;
}

// Titles drag a draggable window with the left button and raise it otherwise.
bool pressTitle(KivaUiZonePress& p) {
    // Captures for every button, and the function always returns true, so the steps after the
    // kind's entry do not run for titles.
    p.runtime->pressCaptured = true;
    if (p.button == 0 && p.surface->window->draggable)
        startWindowDrag(*p.runtime, *p.surface, p.x, p.y);
    else
        bringSurfaceToFront(*p.runtime, *p.surface);
    return true;
}

void fillPress(KivaUiZoneKindTable& table, KivaUiZoneKind kind, KivaUiZoneKindPressFn press) {
    // Only the press entry is set; fillDigest in surface_cache.cpp submits digest entries
    // separately under the same "runtime" name.
    KivaUiZoneKindRow row;
    row.press = std::move(press);
    (void)fillZoneKindRow(table, kind, "runtime", std::move(row));
}

}  // namespace

bool pressDragsWindowBesideCorner(KivaUiZonePress& p) {
    if (!p.surface->window->draggable || p.button != 0) return false;
    const sf::FloatRect& r = p.zoneRect;
    // With the zone at left 100, top 50 and width 200, a press at 283, 60 gives 183 > 182 and 10 <
    // 18 and is in the corner; x 282 is not. A zone narrower than 18 is corner across its whole
    // width.
    const bool inCorner = p.y - r.top < 18.f && p.x - r.left > r.width - 18.f;
    if (inCorner) return false;
    // Set before the drag is tried, so the press stays taken even when startWindowDrag refuses to
    // move the window.
    p.runtime->pressCaptured = true;
    startWindowDrag(*p.runtime, *p.surface, p.x, p.y);
    return true;
}

void fillSurfacePressRows(KivaUiZoneKindTable& table) {
    using K = KivaUiZoneKind;
    // The order matters: a copyable area answers left presses itself and passes other buttons on,
    // which a scrolling one then keeps. If neither flag is set, the press goes on to the bindings.
    fillPress(table, K::text_area,
              [](KivaUiZonePress& p) { return pressCopyableTextArea(p) || pressScrollingText(p); });
    fillPress(table, K::text_area_item_param, pressScrollingText);
    fillPress(table, K::title, pressTitle);
}

/*
 * Routes one input event through the interface in a fixed order and reports whether something used
 * it. When fonts are given, the wheel and the focused text zone get the event first; then come
 * drags under way, Escape, window gestures, and finally a fresh mouse press tested against the
 * open surfaces. A drag is remembered on the runtime as a key or a callback, so later moves and
 * releases find it again without a hit test. Surfaces are kept as references and resolved again
 * around each press handler, because a handler receives the whole runtime and may change the
 * window lists.
 */
#include "ui/runtime/event_dispatch.hpp"

#include <SFML/Window/Mouse.hpp>

#include <chrono>

#include "base/event_pointer.hpp"
#include "base/logical_screen.hpp"
#include "platform/input_checks.hpp"
#include "ui/runtime/focus_wheel.hpp"
#include "ui/runtime/held_press.hpp"
#include "ui/runtime/hit_test.hpp"
#include "ui/runtime/hud_fit.hpp"
#include "ui/runtime/runtime_util.hpp"
#include "ui/runtime/surfaces/surface_cache.hpp"
#include "ui/runtime/surface_press.hpp"
#include "ui/runtime/tables/table_columns_menu.hpp"
#include "ui/runtime/window_drag.hpp"
#include "ui/runtime/window_stack.hpp"
#include "widgets/text_field_view.hpp"

// Any value other than the two restricted passes admits both kinds of window.
bool eventPassAdmits(KivaUiEventPass pass, bool interfaceDefault) {
    if (pass == KivaUiEventPass::InterfaceDefaultOnly) return interfaceDefault;
    if (pass == KivaUiEventPass::NonInterfaceDefaultOnly) return !interfaceDefault;
    return true;
}

// A window keeps its slot and is only marked closed, since copies and the focus name windows by
// index; a copy is erased outright. Focus is recomputed once, after both loops, and only if
// something closed.
void closePopupWindowsOutside(KivaUiRuntime& rt, float x, float y) {
    bool closed = false;
    for (auto& w : rt.windows) {
        if (!w.open || !w.definition || !w.definition->popup || w.rect.contains(x, y)) continue;
        w.open = false;
        w.item.reset();
        closed = true;
    }
    for (auto it = rt.windowCopies.begin(); it != rt.windowCopies.end();) {
        // A copy whose index is out of range has no definition to call it a popup, so it stays.
        const auto* def = it->windowIndex >= 0 && it->windowIndex < static_cast<int>(rt.windows.size())
                              ? rt.windows[static_cast<std::size_t>(it->windowIndex)].definition
                              : nullptr;
        if (def && def->popup && !it->rect.contains(x, y)) {
            // The erase already yields the next copy, so this branch must not advance the iterator
            // as well.
            it = rt.windowCopies.erase(it);
            closed = true;
        } else {
            ++it;
        }
    }
    if (closed) refreshFocus(rt);
}

// Cuts at the last colon, so "a:b:c" gives "a:b". A key with no colon, or whose last colon is its
// first or last character, gives an empty string.
std::string surfaceKeyOfZoneKey(const std::string& key) {
    const auto pos = key.rfind(':');
    if (pos == std::string::npos || pos == 0 || pos + 1 == key.size()) return {};
    return key.substr(0, pos);
}

namespace {
bool isRelease(const KivaInputEvent& e) { return e.kind == KivaInputKind::MouseButtonReleased; }
bool isMove(const KivaInputEvent& e) { return e.kind == KivaInputKind::MouseMoved; }

// Splits a list key at its first "/" into window and zone names.
bool splitListKey(const std::string& key, std::string& window, std::string& zone) {
    // Later slashes stay in the zone name: "a/b/c" splits into "a" and "b/c". If either half would
    // be empty, the split fails and both outputs keep their old values.
    const auto slash = key.find('/');
    if (slash == std::string::npos || slash == 0 || slash + 1 == key.size()) return false;
    window = key.substr(0, slash);
    zone = key.substr(slash + 1);
    return true;
}

// True means the focused window was open and not an interface default, which is enough to use up
// the Escape. A restore_player window also answers true but stays open.
bool closeOrdinaryFocusedWindow(KivaUiRuntime& rt) {
    if (rt.focusedWindow < 0 || rt.focusedWindow >= static_cast<int>(rt.windows.size())) return false;
    auto& w = rt.windows[static_cast<std::size_t>(rt.focusedWindow)];
    if (!w.open || !w.definition || w.definition->interface_default) return false;
    if (w.definition->type != KivaUiWindowType::restore_player) {
        w.open = false;
        w.editorShown = false;
        w.item.reset();
    }
    refreshFocus(rt);
    return true;
}

// Closes one thing at a time while it can: the focused copy, else the focused ordinary window.
// Only when neither applies does it drop all copies and close every open popup.
void handleEscape(KivaUiRuntime& rt) {
    if (rt.focusedCopyId != 0) {
        if (eraseWindowCopy(rt, rt.focusedCopyId)) {
            rt.focusedCopyId = 0;
            refreshFocus(rt);
            return;
        }
        // The focused id no longer names a copy that can be erased, so the focused window gets its
        // turn. Focus is refreshed here as well because closeOrdinaryFocusedWindow skips that when
        // it returns false.
        rt.focusedCopyId = 0;
        closeOrdinaryFocusedWindow(rt);
        refreshFocus(rt);
        return;
    }
    if (closeOrdinaryFocusedWindow(rt)) return;
    const KivaUiWindowDefinition* focusedDef = nullptr;
    if (rt.focusedWindow >= 0 && rt.focusedWindow < static_cast<int>(rt.windows.size()))
        focusedDef = rt.windows[static_cast<std::size_t>(rt.focusedWindow)].definition;
    // The ids go together with the copies, so neither the focus nor a drag still names an erased
    // copy.
    rt.windowCopies.clear();
    rt.focusedCopyId = 0;
    rt.dragCopyId = 0;
    for (auto& w : rt.windows) {
        if (!w.open || !w.definition || !w.definition->popup) continue;
        w.open = false;
        w.editorShown = false;
        w.item.reset();
    }
    if (focusedDef && focusedDef->popup) refreshFocus(rt);
}

// Writes a rectangle a press handler changed back to the instance it names.
void writeBackRect(KivaUiRuntime& rt, const KivaUiSurfaceRef& ref, const sf::FloatRect& before,
                   const KivaUiOpenSurface& after) {
    // Handlers work on a local KivaUiOpenSurface, so a rectangle they change would be lost without
    // this copy back. The reference is resolved again because indices may have shifted during the
    // press; if the instance is gone, the change is dropped.
    if (after.rect == before) return;
    KivaUiOpenSurface fresh;
    if (!resolveSurfaceRef(rt, ref, fresh)) return;
    if (fresh.copyIndex >= 0)
        rt.windowCopies[static_cast<std::size_t>(fresh.copyIndex)].rect = after.rect;
    else
        rt.windows[static_cast<std::size_t>(fresh.windowIndex)].rect = after.rect;
}

// Only moves and left releases matter here. The branches are tried in order and the first live
// drag takes the event, so at most one drag advances per event. A header or resize key whose state
// is missing or no longer flagged falls through to the next branch.
bool handleDrags(KivaUiRuntime& rt, const KivaInputEvent& event, sf::Vector2f p) {
    const bool move = isMove(event), release = isLeftRelease(event);
    if (!move && !release) return false;

    if (!rt.scrollDragZoneKey.empty()) {
        auto& field = rt.zoneTextFields[rt.scrollDragZoneKey];
        // Taken before the release branch clears the key, since the surface is marked dirty for
        // moves and releases alike.
        const std::string surface = surfaceKeyOfZoneKey(rt.scrollDragZoneKey);
        if (move) {
            dragTextFieldScrollBar(field, p.x, p.y);
        } else {
            endTextFieldScrollBarDrag(field);
            rt.scrollDragZoneKey.clear();
            rt.pressCaptured = false;
        }
        markSurfaceDirty(rt.surfaceCache, surface);
        return true;
    }
    if (!rt.answerScrollDragKey.empty() && rt.zoneScrollMap) {
        auto& state = (*rt.zoneScrollMap)[rt.answerScrollDragKey];
        if (move) {
            dragScrollBar(state.bar, p.x, p.y);
        } else {
            endScrollBarDrag(state.bar);
            rt.answerScrollDragKey.clear();
            rt.pressCaptured = false;
        }
        // The pointer moves the bar, so its offset is copied into the range to keep the two in
        // step.
        state.range.offset = state.bar.offset;
        return true;
    }
    if (!rt.headerPressKey.empty() && rt.listScrollStates) {
        auto it = rt.listScrollStates->find(rt.headerPressKey);
        if (it != rt.listScrollStates->end() && it->second.headerPressed) {
            auto& state = it->second;
            // Distance is compared squared: a shift of 3 by 4 gives exactly 25 and still counts as
            // not moved, while 4 by 4 gives 32 and does. From 350 ms on, the press counts as long.
            const float dx = p.x - state.pressX, dy = p.y - state.pressY;
            const float d2 = dx * dx + dy * dy;
            const auto held = std::chrono::steady_clock::now() - state.pressTime;
            const bool isLong = held >= std::chrono::milliseconds(350);
            if (move) {
                // Leaving the 5 pixel circle early cancels the press for good, so holding on past
                // 350 ms afterwards does not start choosing a drop column. A long press that was
                // not cancelled updates dropColumn on each move.
                if (!isLong && d2 > 25.f) {
                    state.headerPressCancelled = true;
                } else if (isLong && !state.headerPressCancelled) {
                    std::string windowName, zoneName;
                    if (splitListKey(rt.headerPressKey, windowName, zoneName)) {
                        sf::FloatRect zoneRect;
                        const auto* zone = findZoneByName(rt, windowName, zoneName, &zoneRect);
                        const auto* def = findWindowDefinition(rt, windowName);
                        if (zone && def && zone->kind == KivaUiZoneKind::table_content &&
                            rt.gameHooks.tableColumnInsertIndexAtPointer)
                            state.dropColumn =
                                rt.gameHooks.tableColumnInsertIndexAtPointer(*def, *zone, zoneRect, p.x, p.y);
                    }
                }
                return true;
            }
            const bool moved = d2 > 25.f;
            // A short press must stay put and a long one must have moved. 100 ms with a 2 pixel
            // shift passes as a click, 500 ms with 20 pixels passes too unless cancelled earlier,
            // and 500 ms with 2 pixels is cancelled.
            if ((isLong && !moved) || (!isLong && moved)) state.headerPressCancelled = true;
            const bool click = !state.headerPressCancelled && (!isLong || moved);
            // Copied because the call gets the whole runtime and could change the stored key while
            // still using its argument.
            const std::string key = rt.headerPressKey;
            finishTableHeaderPress(rt, key, click);
            rt.pressCaptured = false;
            return true;
        }
    }
    if (!rt.columnResizeKey.empty() && rt.listScrollStates) {
        auto it = rt.listScrollStates->find(rt.columnResizeKey);
        if (it != rt.listScrollStates->end() && it->second.resizing) {
            auto& state = it->second;
            std::string windowName, zoneName;
            const KivaUiWindowDefinition* def = nullptr;
            const KivaUiZoneDefinition* zone = nullptr;
            if (splitListKey(rt.columnResizeKey, windowName, zoneName)) {
                def = findWindowDefinition(rt, windowName);
                zone = findZoneByName(rt, windowName, zoneName, nullptr);
                // A zone of another kind is treated as missing: moves then skip the resize hook
                // but are still used up.
                if (zone && zone->kind != KivaUiZoneKind::table_content) zone = nullptr;
            }
            if (move) {
                // The drag reads the zone's scroll and clamp settings.
                if (rt.gameHooks.dragTableColumnResize && def && zone)
                    rt.gameHooks.dragTableColumnResize(*def, *zone, sf::FloatRect(), p.x, p.y, state);
                return true;
            }
            // Runs even when the names no longer resolve, so the hook can receive null for the
            // definition, the zone or both.
            if (rt.gameHooks.endTableColumnResize) rt.gameHooks.endTableColumnResize(state, def, zone);
            rt.columnResizeKey.clear();
            rt.pressCaptured = false;
            return true;
        }
    }
    if (!rt.listScrollDragKey.empty() && rt.listScrollStates) {
        auto& state = listScrollStateFor(*rt.listScrollStates, rt.listScrollDragKey);
        // Read once up front, because the release clears the flags. With neither flag set, the
        // drag is treated as vertical.
        const bool horizontal = state.horizontalBarDragged;
        if (move) {
            if (state.horizontalBarDragged || state.verticalBarDragged) {
                std::string windowName, zoneName;
                // The hook's result is ignored; it runs before the bar moves so that whatever it
                // updates in the state is in place for this drag step.
                if (splitListKey(rt.listScrollDragKey, windowName, zoneName) && rt.gameHooks.hasTableContentLayout) {
                    sf::FloatRect zoneRect;
                    const auto* zone = findZoneByName(rt, windowName, zoneName, &zoneRect);
                    const auto* def = findWindowDefinition(rt, windowName);
                    if (zone && def && zone->kind == KivaUiZoneKind::table_content)
                        rt.gameHooks.hasTableContentLayout(*def, *zone, zoneRect, state);
                }
            }
            if (horizontal) {
                dragScrollBar(state.horizontalBar, p.x, p.y);
                state.horizontalRange.offset = state.horizontalBar.offset;
            } else {
                dragScrollBar(state.verticalBar, p.x, p.y);
                state.verticalRange.offset = state.verticalBar.offset;
            }
            return true;
        }
        if (horizontal) {
            endScrollBarDrag(state.horizontalBar);
            state.horizontalRange.offset = state.horizontalBar.offset;
            state.horizontalBarDragged = false;
        } else {
            endScrollBarDrag(state.verticalBar);
            state.verticalRange.offset = state.verticalBar.offset;
            state.verticalBarDragged = false;
        }
        rt.listScrollDragKey.clear();
        rt.pressCaptured = false;
        return true;
    }
    if (rt.heldDrag) {
        // The callback learns of the release through its second argument and is cleared only after
        // it returns, so it is not destroyed while running.
        rt.heldDrag(p, release);
        if (release) {
            rt.heldDrag = nullptr;
            rt.pressCaptured = false;
        }
        return true;
    }
    return false;
}

// Clears keys that handleDrags could not act on, such as an answer drag key while zoneScrollMap is
// null. It looks states up with find, so cleaning up does not create entries, and it drops each
// key even when no state is found.
void endLeftoverDrags(KivaUiRuntime& rt) {
    if (!rt.scrollDragZoneKey.empty()) {
        auto it = rt.zoneTextFields.find(rt.scrollDragZoneKey);
        if (it != rt.zoneTextFields.end()) endTextFieldScrollBarDrag(it->second);
        rt.scrollDragZoneKey.clear();
    }
    if (!rt.answerScrollDragKey.empty()) {
        if (rt.zoneScrollMap) {
            auto it = rt.zoneScrollMap->find(rt.answerScrollDragKey);
            if (it != rt.zoneScrollMap->end()) endScrollBarDrag(it->second.bar);
        }
        rt.answerScrollDragKey.clear();
    }
    if (!rt.listScrollDragKey.empty()) {
        if (rt.listScrollStates) {
            auto it = rt.listScrollStates->find(rt.listScrollDragKey);
            if (it != rt.listScrollStates->end()) {
                // Both bars are ended, whichever one was dragged.
                endScrollBarDrag(it->second.verticalBar);
                endScrollBarDrag(it->second.horizontalBar);
                it->second.verticalBarDragged = false;
                it->second.horizontalBarDragged = false;
            }
        }
        rt.listScrollDragKey.clear();
    }
}
}  // namespace

// Returns true when the event is used up. The pass limits only the wheel and presses on non-modal
// surfaces; drags, Escape and modal windows ignore it. Without fonts, the wheel and the focused
// text zone are skipped.
bool handleUiEvent(KivaUiRuntime& rt, const KivaInputEvent& event, KivaUiCommandFn dispatcher, sf::RenderWindow* window,
                   const KivaUiFontSet* fonts, KivaUiEventPass pass) {
    rt.fonts = fonts;
    fitContentWindows(rt);
    if (fonts) {
        if (handleMouseWheel(rt, event, window, fonts, pass)) return true;
        if (handleFocusedZoneEvent(rt, event, window, fonts)) return true;
    }
    const bool mouseEvent = event.kind == KivaInputKind::MouseMoved ||
                            event.kind == KivaInputKind::MouseButtonPressed ||
                            event.kind == KivaInputKind::MouseButtonReleased;
    // A mouse event's own position wins over the runtime's pointer source, which serves the other
    // kinds of event.
    const sf::Vector2f p = !mouseEvent && rt.input.pointer ? rt.input.pointer() : eventPointerPosition(event, window);
    // Comes before any hit test, so a drag keeps following the pointer after it leaves its zone.
    if (handleDrags(rt, event, p)) return true;
    // A focused text zone has already had its chance at Escape above, so the first press leaves
    // the text and the next one reaches the windows. It is used up here even if nothing closes.
    if (event.kind == KivaInputKind::KeyPressed && event.key == sf::Keyboard::Escape) {
        handleEscape(rt);
        return true;
    }
    if (handleWindowGestureEvent(rt, event, p)) return true;
    // Reports unused even after cleaning up, so the caller may still act on the release. A held
    // press ends only with the button that began it.
    if (isRelease(event)) {
        const auto b = static_cast<sf::Mouse::Button>(event.button);
        if (b == sf::Mouse::Left || b == sf::Mouse::Right || b == sf::Mouse::Middle) {
            if (b == sf::Mouse::Left) endLeftoverDrags(rt);
            rt.pressCaptured = false;
            if (rt.heldPress.active && rt.heldPress.button == static_cast<int>(b)) resetHeldPress(rt);
        }
        return false;
    }
    if (event.kind != KivaInputKind::MouseButtonPressed) return false;
    const auto b = static_cast<sf::Mouse::Button>(event.button);
    if (b != sf::Mouse::Left && b != sf::Mouse::Right && b != sf::Mouse::Middle) return false;

    rt.lastPointer = p;
    // Runs before the surfaces are gathered, so the press is matched against what is still open.
    closePopupWindowsOutside(rt, p.x, p.y);
    auto sorted = sortedOpenSurfaces(rt);

    // The first modal surface in the list takes the press wherever the pointer is, and nothing
    // else sees it, whatever its handler returns.
    for (auto& s : sorted) {
        if (!s.window || !s.window->modal) continue;
        const auto ref = surfaceRefOf(rt, s);
        const auto before = s.rect;
        if (handleSurfaceMousePress(rt, s, p.x, p.y, event, dispatcher, window, fonts))
            writeBackRect(rt, ref, before, s);
        return true;
    }

    // References outlive changes to the window lists that a handler may make between two steps of
    // the loop. The reverse order asks the end of the sorted list first, as the wheel does.
    std::vector<KivaUiSurfaceRef> order;
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) order.push_back(surfaceRefOf(rt, *it));
    for (const auto& ref : order) {
        KivaUiOpenSurface s;
        if (!resolveSurfaceRef(rt, ref, s)) continue;
        if (!isPointOnSolidSurface(s, p.x, p.y)) continue;
        if (!eventPassAdmits(pass, s.window->interface_default)) continue;
        // A transparent point lets the press fall through to the next surface.
        if (isPointTransparentInWindow(rt, s, p.x, p.y)) continue;
        const auto before = s.rect;
        const bool consumed = handleSurfaceMousePress(rt, s, p.x, p.y, event, dispatcher, window, fonts);
        // Written back even for a press the handler did not use, since the rectangle may have
        // changed anyway.
        writeBackRect(rt, ref, before, s);
        if (consumed) return true;
        // When the hook picks a row, this surface is neither focused nor raised and the search
        // goes on below it.
        if (b == sf::Mouse::Left && rt.gameHooks.pickTableRowAtPointer && rt.gameHooks.pickTableRowAtPointer(p.x, p.y))
            continue;
        KivaUiOpenSurface fresh;
        // The surface vanished while handling the press, so there is nothing to raise, yet the
        // press counts as used. An interface default window gets focus without being brought to
        // the front.
        if (!resolveSurfaceRef(rt, ref, fresh)) return true;
        if (fresh.window->interface_default)
            focusSurface(rt, fresh);
        else
            bringSurfaceToFront(rt, fresh);
        return true;
    }
    return false;
}

#include "ui/runtime/surface_press.hpp"

#include <algorithm>
#include <optional>

#include "base/localisation.hpp"
#include "ui/runtime/drag_permission.hpp"
#include "ui/runtime/held_press.hpp"
#include "ui/runtime/hit_test.hpp"
#include "ui/runtime/item_transfer.hpp"
#include "ui/runtime/runtime_util.hpp"
#include "ui/runtime/surface_cache.hpp"
#include "ui/runtime/tab_host_input.hpp"
#include "ui/runtime/toggle_buttons.hpp"
#include "ui/runtime/window_drag.hpp"
#include "ui/runtime/window_stack.hpp"
#include "ui/runtime/zone_action.hpp"
#include "widgets/text_field_view.hpp"

namespace {

const sf::Font* zoneFont(const KivaUiFontSet* fonts, const KivaUiZoneDefinition& zone) {
    if (!fonts) return nullptr;
    return fontByNameStr(*fonts, zone.font_id.empty() ? std::string("default") : zone.font_id);
}

unsigned zoneFontPx(const KivaUiZoneDefinition& zone, int fallback = 14) {
    return static_cast<unsigned>(zone.font_px > 0 ? zone.font_px : fallback);
}

void startWindowDrag(KivaUiRuntime& rt, KivaUiOpenSurface& s, float x, float y) {
    resetHeldPress(rt);
    bringSurfaceToFront(rt, s);
    rt.dragCopyId = 0;
    rt.dragWindow = -1;
    if (s.window && !isWindowDragAllowed(rt, s.window->system_name)) return;  // held by a busy chat
    if (s.copyIndex >= 0 && s.copyIndex < static_cast<int>(rt.windowCopies.size()))
        rt.dragCopyId = rt.windowCopies[static_cast<std::size_t>(s.copyIndex)].id;
    else
        rt.dragWindow = s.windowIndex;
    rt.dragGrabOffset = {x - s.rect.left, y - s.rect.top};
}

// The key of a surface zone key's surface: everything before the last ":".
std::string surfacePartOf(const std::string& key) {
    const auto pos = key.rfind(':');
    return pos == std::string::npos ? std::string() : key.substr(0, pos);
}

// What the steps of one press share. The zone, its owner and key windows and
// its base rectangle change when the press lands on a tab page.
struct SurfacePress {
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
    sf::FloatRect base{};
    sf::FloatRect zoneRect{};
    KivaUiZoneKind kind = KivaUiZoneKind::button;
    KivaUiModifiers mods{};
    bool stateBefore = false;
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
    p.rt.dragWindow = -1;
    p.rt.dragCopyId = 0;
    p.rt.resizeWindow = p.surface.windowIndex;
    p.rt.resizeEdges = edge;
    p.rt.resizeStartRect = p.surface.rect;
    p.rt.resizeStartPointer = {p.x, p.y};
    return true;
}

// 2. The point lies on a window that takes presses.
bool pressIsOnSurface(const SurfacePress& p) {
    return p.surface.window && p.surface.rect.contains(p.x, p.y) && windowTypeOf(*p.surface.window) != kGameArea;
}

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
    setTabMeasureFontForZone(rt, p.fonts, *p.zone);
    const sf::FloatRect hostRect = computeZoneRect(rt.contentSizes, p.surface.rect, *p.zone, *p.surface.window);
    const std::string tabKey = tabWindowKey(p.surface.window->system_name);
    const auto hit = tabHostHitTest(rt, *p.zone, hostRect, p.x, p.y, tabMeasureWithFont(rt.tabMeasureFont),
                                    tabStripScroll(rt.tabStates, tabKey, p.zone->system_name), getUiLanguage(),
                                    &rt.profile.windows, tabKey);
    if (hit.kind >= 1 && hit.kind <= 3) {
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

// 5. A copyable text area takes the text focus and places the caret.
bool pressCopyableTextArea(SurfacePress& p) {
    KivaUiRuntime& rt = p.rt;
    const KivaUiZoneDefinition& zone = *p.zone;
    if (!zone.text_allow_copy && !rt.focusedZoneKey.empty()) rt.focusedZoneKey.clear();
    if (!p.left || p.kind != KivaUiZoneKind::text_area || !zone.text_allow_copy) return false;
    capture(p);
    raise(p);
    const std::string key = surfaceZoneKey(rt, p.surface, zone.system_name);
    auto& field = zoneTextField(rt, key);
    if (zone.text_scroll && pressTextFieldScrollBar(field, p.x, p.y, p.zoneRect)) {
        rt.scrollDragZoneKey = key;
        return true;
    }
    rt.focusedZoneKey = key;
    rt.focusedTableFilterKey.clear();
    if (p.fonts) {
        pressTextFieldAt(field, p.x - p.zoneRect.left, p.y - p.zoneRect.top, std::max(p.zoneRect.width, 8.f),
                         std::max(p.zoneRect.height, 8.f), zoneFontPx(zone), zoneFont(p.fonts, zone));
    }
    return true;
}

// 6. Scrolling text keeps every press; a left press may grab its scroll bar.
bool pressScrollingText(SurfacePress& p) {
    if ((p.kind != KivaUiZoneKind::text_area && p.kind != KivaUiZoneKind::text_area_item_param) || !p.zone->text_scroll)
        return false;
    capture(p);
    raise(p);
    if (!p.left) return true;
    const std::string key = surfaceZoneKey(p.rt, p.surface, p.zone->system_name);
    auto& field = zoneTextField(p.rt, key);
    if (pressTextFieldScrollBar(field, p.x, p.y, p.zoneRect)) {
        p.rt.scrollDragZoneKey = key;
        markSurfaceDirty(p.rt.surfaceCache, surfacePartOf(key));
    }
    return true;
}

// 7. Lists and tables.
bool pressListOrTable(SurfacePress& p) {
    KivaUiPressContext press;
    press.runtime = &p.rt;
    press.surface = &p.surface;
    press.zone = p.zone;
    press.owner = p.keyWindow;
    press.zoneRect = p.zoneRect;
    press.x = p.x;
    press.y = p.y;
    press.button = p.button;
    press.window = p.window;
    return handleListPress(press);
}

// 8. The spell panel settings zone.
bool pressSpellPanelSettings(SurfacePress& p) {
    if (p.kind != KivaUiZoneKind::spell_panel_settings || !p.rt.spellPanelSettingsHook || !p.left) return false;
    capture(p);
    raise(p);
    if (!p.rt.spellPanelSettingsHook({p.x, p.y}, *p.zone, p.zoneRect)) return false;
    markPressedSurfaceDirty(p);
    return true;
}

// 9. Forge lists; a modifier sends the press on to the bindings.
bool pressForgeList(SurfacePress& p) {
    KivaUiRuntime& rt = p.rt;
    if ((p.kind != KivaUiZoneKind::forge_recipe_list && p.kind != KivaUiZoneKind::forge_materials) || !p.left ||
        !rt.forgeState || !rt.itemCatalog || !rt.characterItems || p.mods.ctrl || p.mods.alt || p.mods.shift)
        return false;
    capture(p);
    raise(p);
    auto& hooks = rt.gameHooks;
    if (p.kind == KivaUiZoneKind::forge_recipe_list) {
        bool filterChanged = false;
        if (hooks.forgeRecipeListPress && hooks.forgeRecipeListPress(*p.zone, p.zoneRect, p.x, p.y, filterChanged)) {
            if (filterChanged && rt.forgeFilterChangedHook) rt.forgeFilterChangedHook();
            if (hooks.forgeRecipeBar) {
                if (auto* bar = hooks.forgeRecipeBar()) rt.forgeRecipeScrollDrag = bar->dragging;
            }
        }
    } else if (hooks.forgeMaterialsBar) {
        if (auto* bar = hooks.forgeMaterialsBar(); bar && scrollBarCanScroll(*bar) && pressScrollBar(*bar, p.x, p.y)) {
            if (hooks.forgeSyncOffsets) hooks.forgeSyncOffsets();
            rt.forgeMaterialsScrollDrag = bar->dragging;
        }
    }
    markPressedSurfaceDirty(p);
    return true;
}

// 10. An auto-action HUD drags its window, except by its top-right corner.
bool pressAutoActionHud(SurfacePress& p) {
    if (p.kind != KivaUiZoneKind::auto_action_hud || !p.surface.window->draggable || !p.left) return false;
    const sf::FloatRect& r = p.zoneRect;
    const bool inCorner = p.y - r.top < 18.f && p.x - r.left > r.width - 18.f;
    if (inCorner) return false;
    capture(p);
    startWindowDrag(p.rt, p.surface, p.x, p.y);
    return true;
}

// 11. Titles drag a draggable window with the left button and raise it otherwise.
bool pressTitle(SurfacePress& p) {
    if (p.kind != KivaUiZoneKind::title) return false;
    capture(p);
    if (p.left && p.surface.window->draggable)
        startWindowDrag(p.rt, p.surface, p.x, p.y);
    else
        raise(p);
    return true;
}

// 12. The game's press hooks of player stats and perks.
bool pressGameHook(SurfacePress& p) {
    KivaUiRuntime& rt = p.rt;
    if (!p.left || !((p.kind == KivaUiZoneKind::player_stats && rt.zonePressHook) ||
                     (p.kind == KivaUiZoneKind::perks && rt.zonePressHook2)))
        return false;
    capture(p);
    raise(p);
    const auto& hook = p.kind == KivaUiZoneKind::perks ? rt.zonePressHook2 : rt.zonePressHook;
    const std::string key = surfaceKey(rt, p.surface);
    if (!hook(p.surface, *p.zone, {p.x, p.y})) return false;
    markSurfaceDirtyByKey(rt, key);
    return true;
}

// 13. Toggle buttons flip before their bindings run.
void flipToggleButton(SurfacePress& p) {
    KivaUiRuntime& rt = p.rt;
    const KivaUiZoneDefinition& zone = *p.zone;
    p.stateBefore = p.kind == KivaUiZoneKind::button_on_off && isToggleOn(rt, *p.keyWindow, zone);
    if (p.kind != KivaUiZoneKind::button_on_off || !p.left) return;
    auto& hooks = rt.gameHooks;
    if (zone.entity_id == "Macro.Loop") {
        if (hooks.toggleMacroLoop) hooks.toggleMacroLoop();
    } else if (zone.entity_id == "Macro.DropMagicTarget") {
        if (hooks.toggleMacroDropMagicTarget) hooks.toggleMacroDropMagicTarget();
    } else if (zone.entity_id == "Macro.RememberPauses") {
        if (hooks.toggleMacroRememberPauses) hooks.toggleMacroRememberPauses();
    } else if (!isFlagBoundToggle(rt, zone)) {
        toggleButtonOnOff(rt, *p.keyWindow, zone);
    }
}

// 14. The click kind: right, middle, a left double click or a plain left press.
void takeClickKind(SurfacePress& p) {
    KivaUiRuntime& rt = p.rt;
    if (p.button == 1) {
        p.clickKind = 2;
    } else if (p.button == 2) {
        p.clickKind = 3;
    } else {
        const std::string key = p.keyWindow->system_name + ":" + p.zone->system_name;
        const float dx = p.x - rt.lastPressPoint.x, dy = p.y - rt.lastPressPoint.y;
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
        if (!it->window || windowTypeOf(*it->window) == kGameArea) continue;
        const auto ref = surfaceRefOf(rt, *it);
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
        if (windowsRebuiltSince(rt, pressedRef)) break;
        KivaUiOpenSurface candidate;
        if (!resolveSurfaceRef(rt, candidates[c], candidate)) continue;
        const bool isPressed = c + 1 == candidates.size();
        rt.transferTargetWindow = candidate.window;
        for (const auto* b : bindings) {
            const bool transfer = isTransferBinding(*b, rt.profile);
            if (transfer ? !transferBindingAccepts(*b, *candidate.window, rt.profile) : !isPressed) continue;
            bringSurfaceToFront(rt, candidate);
            KivaUiClickRun run;
            run.runtime = &rt;
            run.zone = p.zone;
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
            if (!resolveSurfaceRef(rt, candidates[c], candidate)) break;
            rt.transferTargetWindow = candidate.window;
        }
    }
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
    const bool stillOpen = resolveSurfaceRef(rt, pressedRef, fresh);
    if (stillOpen) markSurfaceDirty(rt.surfaceCache, surfaceKey(rt, fresh));
    const auto& before = zoneClickBindingFor(zone, pressMouse(p), p.mods, pressSide(p));
    bool sound = before.click_sound;
    if (p.kind == KivaUiZoneKind::button_on_off) {
        const auto other = p.stateBefore ? KivaUiToggleSide::off : KivaUiToggleSide::on;
        sound = sound || zoneClickBindingFor(zone, pressMouse(p), p.mods, other).click_sound;
    }
    if (sound && rt.gameHooks.playSound) rt.gameHooks.playSound(5);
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
    if (stillOpen) p.surface = fresh;
}

// 15. The zone's click bindings, or its own action when none matches.
bool runPressBindings(SurfacePress& p) {
    KivaUiRuntime& rt = p.rt;
    if (!zoneTakesPress(*p.zone, pressMouse(p), p.mods, pressSide(p))) {
        if (p.kind != KivaUiZoneKind::button_on_off) return false;
        capture(p);
        raise(p);
        return true;
    }
    capture(p);
    const std::vector<const KivaUiClickBinding*> bindings = matchingBindings(p);
    const KivaUiSurfaceRef pressedRef = surfaceRefOf(rt, p.surface);
    const bool handled = bindings.empty() ? runZoneAction(rt, p.surface, *p.zone, KivaUiClickBinding{}, p.command,
                                                          std::nullopt, sf::Vector2f(p.x, p.y), p.base, p.owner)
                                          : runBindingsOnTargets(p, bindings, pressedRef);
    // A handler that reloaded the profile took every definition with it.
    if (windowsRebuiltSince(rt, pressedRef)) return true;
    if (handled) finishHandledPress(p, pressedRef);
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
    p.kind = p.zone->kind;
    p.zoneRect = computeZoneRect(rt.contentSizes, p.base, *p.zone, *p.owner);
    if (pressCopyableTextArea(p) || pressScrollingText(p) || pressListOrTable(p) || pressSpellPanelSettings(p))
        return true;
    p.mods = readModifierKeys(rt);
    if (pressForgeList(p) || pressAutoActionHud(p) || pressTitle(p) || pressGameHook(p)) return true;
    flipToggleButton(p);
    takeClickKind(p);
    return runPressBindings(p);
}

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

using namespace kiva_ui;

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
}  // namespace

bool handleSurfaceMousePress(KivaUiRuntime& rt, KivaUiOpenSurface& surface, float x, float y,
                             const tavri::platform::KivaInputEvent& event, const KivaUiCommandFn& command,
                             sf::RenderWindow* window, const KivaUiFontSet* fonts) {
  const int button = event.button;
  const bool left = event.button == sf::Mouse::Left;
  auto capture = [&]() { rt.pressCaptured = true; };
  auto raise = [&]() { bringSurfaceToFront(rt, surface); };

  // 1. Resize edges.
  if (left) {
    const int edge = windowResizeEdgeAt(rt, surface, x, y);
    if (edge != 0) {
      capture();
      raise();
      rt.dragWindow = -1;
      rt.dragCopyId = 0;
      rt.resizeWindow = surface.windowIndex;
      rt.resizeEdges = edge;
      rt.resizeStartRect = surface.rect;
      rt.resizeStartPointer = {x, y};
      return true;
    }
  }
  // 2. Chrome-less points.
  if (!surface.window || !rectContains(surface.rect, x, y) || windowTypeOf(*surface.window) == kGameArea) return false;
  // 3. The zone under the pointer.
  const KivaUiZoneDefinition* zone = zoneAtPoint(rt, *surface.window, surface.rect, x, y, surface.item);
  if (!zone) {
    resetHeldPress(rt);
    return false;
  }
  const KivaUiWindowDefinition* owner = surface.window;     // lays the zone out
  const KivaUiWindowDefinition* keyWindow = surface.window;  // names the zone in keys
  sf::FloatRect base = surface.rect;
  KivaUiTabZoneHit pageHit;

  // 4. Tab hosts.
  if (zone->kind == KivaUiZoneKind::tabs) {
    setTabMeasureFontForZone(fonts, *zone);
    const sf::FloatRect hostRect = computeZoneRect(rt.contentSizes, surface.rect, *zone, *surface.window);
    const std::string tabKey = tabWindowKey(surface.window->system_name);
    const auto hit = tabHostHitTest(rt, *zone, hostRect, x, y, {}, tabStripScroll(rt.tabStates, tabKey, zone->system_name),
                                    getUiLanguage(), &rt.profile.windows, tabKey);
    if (hit.kind >= 1 && hit.kind <= 3) {
      capture();
      raise();
      applyTabHostPress(rt, surface, *zone, hostRect, hit);
      markSurfaceDirty(rt.surfaceCache, surfaceKey(rt, surface));
      return true;
    }
    if (!tabPageZoneAtPoint(rt, *surface.window, surface.rect, *zone, x, y, rt.profile.windows, fonts, surface.item,
                            pageHit) ||
        !pageHit.zone || !pageHit.window) {
      capture();
      raise();
      return true;
    }
    zone = pageHit.zone;
    base = pageHit.pageRect;
    owner = pageHit.inlinePage ? &pageHit.pageWindow : pageHit.linkedWindow;
    keyWindow = pageHit.window;
  }
  const KivaUiZoneKind kind = zone->kind;
  const sf::FloatRect zoneRect = computeZoneRect(rt.contentSizes, base, *zone, *owner);

  // 5. Copyable text areas.
  if (!zone->text_allow_copy && !rt.focusedZoneKey.empty()) rt.focusedZoneKey.clear();
  if (left && kind == KivaUiZoneKind::text_area && zone->text_allow_copy) {
    capture();
    raise();
    const std::string key = surfaceZoneKey(rt, surface, zone->system_name);
    auto& field = zoneTextField(rt, key);
    if (zone->text_scroll && pressTextFieldScrollBar(field, x, y, zoneRect)) {
      rt.scrollDragZoneKey = key;
      return true;
    }
    rt.focusedZoneKey = key;
    rt.focusedTableFilterKey.clear();
    if (fonts) {
      pressTextFieldAt(field, x - zoneRect.left, y - zoneRect.top, std::max(zoneRect.width, 8.f),
                       std::max(zoneRect.height, 8.f), zoneFontPx(*zone), zoneFont(fonts, *zone));
    }
    return true;
  }
  // 6. Scrolling text.
  if ((kind == KivaUiZoneKind::text_area || kind == KivaUiZoneKind::text_area_item_param) && zone->text_scroll) {
    capture();
    raise();
    if (!left) return true;
    const std::string key = surfaceZoneKey(rt, surface, zone->system_name);
    auto& field = zoneTextField(rt, key);
    if (pressTextFieldScrollBar(field, x, y, zoneRect)) {
      rt.scrollDragZoneKey = key;
      markSurfaceDirty(rt.surfaceCache, surfacePartOf(key));
    }
    return true;
  }
  // 7. Lists and tables.
  {
    KivaUiPressContext press;
    press.runtime = &rt;
    press.surface = &surface;
    press.zone = zone;
    press.owner = keyWindow;
    press.zoneRect = zoneRect;
    press.x = x;
    press.y = y;
    press.button = button;
    press.window = window;
    if (handleListPress(press)) return true;
  }
  // 8. Spell panel settings.
  if (kind == KivaUiZoneKind::spell_panel_settings && rt.spellPanelSettingsHook && left) {
    capture();
    raise();
    if (rt.spellPanelSettingsHook({x, y}, *zone, zoneRect)) {
      markSurfaceDirty(rt.surfaceCache, surfaceKey(rt, surface));
      return true;
    }
  }
  // 9. Forge lists (a modifier sends the press on to the bindings).
  const KivaUiModifiers mods = readModifierKeys(rt);
  if ((kind == KivaUiZoneKind::forge_recipe_list || kind == KivaUiZoneKind::forge_materials) && left && rt.forgeState && rt.itemCatalog &&
      rt.characterItems && !mods.ctrl && !mods.alt && !mods.shift) {
    capture();
    raise();
    auto& hooks = rt.gameHooks;
    if (kind == KivaUiZoneKind::forge_recipe_list) {
      bool filterChanged = false;
      if (hooks.forgeRecipeListPress && hooks.forgeRecipeListPress(*zone, zoneRect, x, y, filterChanged)) {
        if (filterChanged && rt.forgeFilterChangedHook) rt.forgeFilterChangedHook();
        if (hooks.forgeRecipeBar) {
          if (auto* bar = hooks.forgeRecipeBar()) rt.forgeRecipeScrollDrag = bar->dragging;
        }
      }
    } else if (hooks.forgeMaterialsBar) {
      if (auto* bar = hooks.forgeMaterialsBar(); bar && scrollBarCanScroll(*bar) && pressScrollBar(*bar, x, y)) {
        if (hooks.forgeSyncOffsets) hooks.forgeSyncOffsets();
        rt.forgeMaterialsScrollDrag = bar->dragging;
      }
    }
    markSurfaceDirty(rt.surfaceCache, surfaceKey(rt, surface));
    return true;
  }
  // 10. An auto-action HUD drags its window, except by its top-right corner.
  if (kind == KivaUiZoneKind::auto_action_hud && surface.window->draggable && left) {
    const bool inCorner = y - zoneRect.top < 18.f && x - zoneRect.left > zoneRect.width - 18.f;
    if (!inCorner) {
      capture();
      startWindowDrag(rt, surface, x, y);
      return true;
    }
  }
  // 11. Titles.
  if (kind == KivaUiZoneKind::title) {
    capture();
    if (left && surface.window->draggable)
      startWindowDrag(rt, surface, x, y);
    else
      raise();
    return true;
  }
  // 12. Game press hooks.
  if (left && ((kind == KivaUiZoneKind::player_stats && rt.zonePressHook) || (kind == KivaUiZoneKind::perks && rt.zonePressHook2))) {
    capture();
    raise();
    const auto& hook = kind == KivaUiZoneKind::perks ? rt.zonePressHook2 : rt.zonePressHook;
    const std::string key = surfaceKey(rt, surface);
    if (hook(surface, *zone, {x, y})) {
      markSurfaceDirty(rt.surfaceCache, key);
      return true;
    }
  }
  // 13. Toggle buttons flip before their bindings run.
  const bool stateBefore = kind == KivaUiZoneKind::button_on_off && isToggleOn(rt, *keyWindow, *zone);
  if (kind == KivaUiZoneKind::button_on_off && left) {
    auto& hooks = rt.gameHooks;
    if (zone->entity_id == "Macro.Loop") {
      if (hooks.toggleMacroLoop) hooks.toggleMacroLoop();
    } else if (zone->entity_id == "Macro.DropMagicTarget") {
      if (hooks.toggleMacroDropMagicTarget) hooks.toggleMacroDropMagicTarget();
    } else if (zone->entity_id == "Macro.RememberPauses") {
      if (hooks.toggleMacroRememberPauses) hooks.toggleMacroRememberPauses();
    } else if (!isFlagBoundToggle(rt, *zone)) {
      toggleButtonOnOff(rt, *keyWindow, *zone);
    }
  }
  // 14. The click kind.
  int clickKind = 0;
  if (button == 1) {
    clickKind = 2;
  } else if (button == 2) {
    clickKind = 3;
  } else {
    const std::string key = keyWindow->system_name + ":" + zone->system_name;
    const float dx = x - rt.lastPressPoint.x, dy = y - rt.lastPressPoint.y;
    const bool dbl = key == rt.lastPressKey && lastPressElapsed(rt) < sf::seconds(0.4f) && dx * dx + dy * dy < 36.f;
    rt.lastPressKey = key;
    restartLastPressClock(rt);
    rt.lastPressPoint = {x, y};
    clickKind = dbl ? 1 : 0;
  }
  rt.lastClickKind = clickKind;
  rt.lastClickModifiers = mods;
  const auto mouse = static_cast<KivaUiMouseButton>(clickKind);
  const auto side = stateBefore ? KivaUiToggleSide::on : KivaUiToggleSide::off;

  // 15. Click bindings.
  if (!zoneTakesPress(*zone, mouse, mods, side)) {
    if (kind == KivaUiZoneKind::button_on_off) {
      capture();
      raise();
      return true;
    }
    return false;
  }
  capture();
  std::vector<const KivaUiClickBinding*> bindings;
  {
    const auto& list = zoneClickList(*zone, side);
    std::vector<const KivaUiClickBinding*> matches;
    collectMatchingClickBindings(list, mouse, mods, matches);
    for (const auto* b : matches)
      if (clickActionDoesSomething(b->act)) bindings.push_back(b);
    if (bindings.empty() && mouse == KivaUiMouseButton::dbl_left) {
      matches.clear();
      collectMatchingClickBindings(list, KivaUiMouseButton::left, mods, matches);
      for (const auto* b : matches)
        if (clickActionDoesSomething(b->act)) bindings.push_back(b);
    }
  }
  const KivaUiSurfaceRef pressedRef = surfaceRefOf(rt, surface);
  bool handled = false;
  if (bindings.empty()) {
    handled = runZoneAction(rt, surface, *zone, KivaUiClickBinding{}, command, std::nullopt, sf::Vector2f(x, y), base,
                            owner);
  } else {
    // Transfer bindings go to the top-most window able to take the item; the
    // pressed window comes last.
    std::vector<KivaUiSurfaceRef> candidates;
    {
      const auto sorted = sortedOpenSurfaces(rt);
      for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) {
        if (!it->window || windowTypeOf(*it->window) == kGameArea) continue;
        const auto ref = surfaceRefOf(rt, *it);
        if (ref.windowIndex == pressedRef.windowIndex && ref.copyId == pressedRef.copyId) continue;
        candidates.push_back(ref);
      }
      candidates.push_back(pressedRef);
    }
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
        run.zone = zone;
        if (!resolveSurfaceRef(rt, pressedRef, run.surface)) break;
        run.command = command;
        run.point = {x, y};
        run.baseRect = base;
        run.ownerWindow = owner;
        run.keyWindow = keyWindow;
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
  }
  // A handler that reloaded the profile took every definition with it.
  if (windowsRebuiltSince(rt, pressedRef)) return true;
  if (handled) {
    if (kind == KivaUiZoneKind::button_on_off) syncFlagToggleAfterPress(rt, *keyWindow, *zone);
    KivaUiOpenSurface fresh;
    const bool stillOpen = resolveSurfaceRef(rt, pressedRef, fresh);
    if (stillOpen) markSurfaceDirty(rt.surfaceCache, surfaceKey(rt, fresh));
    const auto& before = zoneClickBindingFor(*zone, mouse, mods, side);
    bool sound = before.click_sound;
    if (kind == KivaUiZoneKind::button_on_off) {
      const auto other = stateBefore ? KivaUiToggleSide::off : KivaUiToggleSide::on;
      sound = sound || zoneClickBindingFor(*zone, mouse, mods, other).click_sound;
    }
    if (sound && rt.gameHooks.playSound) rt.gameHooks.playSound(5);
    if (before.repeat_hold && pressedRef.copyId == 0) {
      auto& h = rt.heldPress;
      h.active = true;
      h.windowIndex = pressedRef.windowIndex;
      h.zoneName = zone->system_name;
      h.clickKind = clickKind;
      h.button = button;
      restartHeldPressClock(rt);
      h.repeats = 0;
    }
    if (stillOpen) surface = fresh;
  }
  return true;
}

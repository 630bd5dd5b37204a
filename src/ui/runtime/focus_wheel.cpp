/*
 * Serves the text area that holds keyboard focus and turns the wheel into scrolling. A wheel event
 * goes to the first solid surface under the pointer that the pass admits, then to a zone on it or
 * inside its tab page, then to the wheel function in that zone kind's row. Such a function answers
 * with an optional bool: a value settles whether the wheel was used, and none lets the zone's
 * bound game lines try. Scroll offsets live in runtime maps under window and zone keys, often as a
 * bar and a range that must agree.
 */
#include "ui/runtime/focus_wheel.hpp"

#include <SFML/Window/Mouse.hpp>

#include <algorithm>
#include <optional>

#include "base/event_pointer.hpp"
#include "base/logical_screen.hpp"
#include "ui/runtime/layout_zone_input.hpp"
#include "ui/runtime/open_surface.hpp"
#include "ui/runtime/held_press.hpp"
#include "ui/runtime/hit_test.hpp"
#include "ui/runtime/runtime_util.hpp"
#include "ui/runtime/surfaces/surface_cache.hpp"
#include "ui/runtime/tabs/tab_host_input.hpp"
#include "ui/runtime/zone_action.hpp"
#include "ui/runtime/zone_font.hpp"
#include "widgets/text_field_view.hpp"

namespace {

// The right and bottom edges lie outside: a bar at y 10 with height 100 takes 10 up to, but not
// including, 110.
bool onBarTrack(const KivaScrollBar& bar, float x, float y) {
    return (sf::FloatRect(bar.x, bar.y, bar.w, bar.h)).contains(x, y);
}

// Moves a bar by the wheel and copies its offset into the range.
void wheelBar(KivaScrollBar& bar, KivaScrollRange& range, float delta) {
    // One unit of positive wheel moves an offset of 100 to 76. Clamping comes before the copy, so
    // the range never receives an offset beyond the bar's limits.
    bar.offset -= delta * 24.f;
    clampScrollBar(bar);
    range.offset = bar.offset;
}

// Moves a range by the wheel and keeps its bar in step; false when it cannot scroll.
bool wheelRange(KivaScrollRange& range, KivaScrollBar& bar, float delta, float step) {
    if (!scrollRangeByWheel(range, delta, step)) return false;
    // A list drawn without a bar keeps the range's offset.
    if (!scrollBarCanScroll(bar)) return true;
    // The offset passes through the bar and back, so where the two limits differ the bar's clamp
    // decides.
    bar.offset = range.offset;
    clampScrollBar(bar);
    range.offset = bar.offset;
    return true;
}
// A zone bound to the game's lines scrolls by them, whatever its kind; none
// when the binding has no lines.
std::optional<bool> wheelBoundLines(KivaUiZoneWheel& w) {
    KivaUiRuntime& rt = *w.runtime;
    const KivaUiZoneDefinition& zone = *w.zone;
    if (!rt.listScrollStates || !w.owner || !rt.gameHooks.boundLineCount) return std::nullopt;
    const std::size_t lines = rt.gameHooks.boundLineCount(zone.entity_id);
    if (lines == 0) return std::nullopt;
    // The height assumed for one line is the font size plus 2: with no font size set, 12 gives 14,
    // and 50 lines make 700 pixels of content. One wheel step is one line.
    const float lineHeight = static_cast<float>(zone.font_px > 0 ? zone.font_px : 12) + 2.f;
    auto& state = listScrollStateFor(*rt.listScrollStates, listKey(*w.owner, zone));
    resizeScrollRange(state.verticalRange, static_cast<float>(lines) * lineHeight, w.zoneRect.height);
    // The result is ignored on purpose of the return value: bound lines use up the wheel even when
    // they are already at an end.
    scrollRangeByWheel(state.verticalRange, w.delta, lineHeight);
    return true;
}
}  // namespace

namespace {
// The focused text area's binding; none when its zone is gone or no longer
// copyable (the focus is then dropped).
std::optional<KivaTextFieldBinding> focusedZoneBinding(KivaUiRuntime& rt, const KivaUiFontSet* fonts) {
    // Rebuilt for each call, so the rectangle follows a window that moved. It has a side effect: a
    // focus whose zone cannot be found or copied is cleared, and callers then simply get none.
    if (rt.focusedZoneKey.empty()) return std::nullopt;
    const KivaUiZoneDefinition* found = nullptr;
    sf::FloatRect rect;
    std::vector<KivaUiOpenSurface> surfaces;
    collectOpenSurfaces(rt, surfaces);
    for (const auto& s : surfaces) {
        if (!s.window) continue;
        for (const auto& z : s.window->zones) {
            // A match made inside the tab callback below cannot leave this loop by itself, so it
            // is noticed here on the next round.
            if (found) break;
            if (isFocusedZoneKey(rt, surfaceZoneKey(rt, s, z.system_name))) {
                found = &z;
                rect = computeZoneRect(rt.contentSizes, s.rect, z, *s.window);
                break;
            }
            if (z.kind == KivaUiZoneKind::tabs) {
                forEachTabPageZone(
                    rt, *s.window, s.rect, z, s.item,
                    [&](const KivaUiWindowDefinition&, const KivaUiZoneDefinition& pz, const sf::FloatRect& r) {
                        // Zones on a tab page are keyed by the surface that hosts the tabs, not by
                        // the page. The first match is kept.
                        if (!found && isFocusedZoneKey(rt, surfaceZoneKey(rt, s, pz.system_name))) {
                            found = &pz;
                            rect = r;
                        }
                    });
            }
        }
        if (found) break;
    }
    if (!found || !found->text_allow_copy) {
        rt.focusedZoneKey.clear();
        return std::nullopt;
    }
    KivaTextFieldBinding binding;
    // Points at the runtime's stored field, so edits made through the binding persist after it is
    // gone.
    binding.field = &zoneTextField(rt, rt.focusedZoneKey);
    binding.x = rect.left;
    binding.y = rect.top;
    binding.w = rect.width;
    binding.h = rect.height;
    // The fallback of 14 matches the one in wheelTextArea, so typing and wheel scrolling measure
    // the same text alike.
    binding.fontSize = static_cast<unsigned>(found->font_px > 0 ? found->font_px : 14);
    binding.font = zoneFont(fonts, *found);
    binding.multiline = false;
    // A zone narrower than 8 pixels still wraps at 8.
    binding.wrapWidth = std::max(rect.width, 8.f);
    return binding;
}
}  // namespace

// May also clear the focus, since looking up the binding drops one whose zone is gone.
void tickFocusedZoneTextField(KivaUiRuntime& rt, const KivaUiFontSet* fonts) {
    if (const auto binding = focusedZoneBinding(rt, fonts)) (void)tickTextFieldBinding(*binding);
}

bool handleFocusedZoneEvent(KivaUiRuntime& rt, const KivaInputEvent& event, sf::RenderWindow* window,
                            const KivaUiFontSet* fonts) {
    const auto found = focusedZoneBinding(rt, fonts);
    if (!found) return false;
    const KivaTextFieldBinding& binding = *found;
    KivaTextField& field = *binding.field;
    // With neither a window nor a pointer source, the field sees the pointer at the origin of a 1
    // by 1 screen.
    sf::Vector2f pointer(0.f, 0.f);
    sf::Vector2f size(1.f, 1.f);
    if (window) {
        pointer = pointerNow(rt, window);
        const auto ws = logicalWindowSize(*window);
        size = {static_cast<float>(ws.x), static_cast<float>(ws.y)};
    } else if (rt.input.pointer) {
        pointer = rt.input.pointer();
    }
    // The field clears this flag to give up focus; the event that made it do so still counts as
    // used.
    bool keepFocus = true;
    if (handleTextFieldBindingEvent(
            binding, &keepFocus, event, pointer.x, pointer.y, static_cast<unsigned>(size.x),
            static_cast<unsigned>(size.y), [] {}, true, true, true, false)) {
        if (!keepFocus) rt.focusedZoneKey.clear();
        return true;
    }
    // Reached when the field did not use Escape itself. Returning true keeps the same key press
    // from also closing a window. The field reference stays valid, because clearing the key does
    // not erase the stored field.
    if (event.kind == KivaInputKind::KeyPressed && event.key == sf::Keyboard::Escape) {
        rt.focusedZoneKey.clear();
        closeTextFieldMenu(field);
        return true;
    }
    // While the menu is open or a selection is being dragged, events the field did not use are
    // held back from the windows too.
    return field.contextMenu.open || field.dragSelecting;
}

bool handleMouseWheel(KivaUiRuntime& rt, const KivaInputEvent& event, sf::RenderWindow* window,
                      const KivaUiFontSet* fonts, KivaUiEventPass pass) {
    if (event.kind != KivaInputKind::MouseWheel) return false;
    const float delta = event.wheelDelta;
    // Where the wheel turned, as its event says, unless the runtime's
    // pointer source is set.
    const sf::Vector2f p = rt.input.pointer ? rt.input.pointer() : eventPointerPosition(event, window);
    // Must stay alive to the end of the function, because target points into it.
    const auto sorted = sortedOpenSurfaces(rt);
    const KivaUiOpenSurface* target = nullptr;
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) {
        // Only one surface is chosen. If the pointer is over none of its zones, the wheel goes
        // unused instead of reaching a surface below.
        if (!isPointOnSolidSurface(*it, p.x, p.y)) continue;
        if (!eventPassAdmits(pass, it->window->interface_default)) continue;
        if (isPointTransparentInWindow(rt, *it, p.x, p.y)) continue;
        target = &*it;
        break;
    }
    if (!target) return false;
    const auto& s = *target;
    const KivaUiZoneDefinition* zone = zoneAtPoint(rt, *s.window, s.rect, p.x, p.y, s.item);
    if (!zone) return false;
    const KivaUiWindowDefinition* owner = s.window;
    const KivaUiWindowDefinition* layoutOwner = s.window;
    sf::FloatRect base = s.rect;
    KivaUiTabZoneHit pageHit;
    // The tab strip gets the wheel first, then the zone on the shown page. If neither takes it,
    // the tabs zone itself stays the target.
    if (zone->kind == KivaUiZoneKind::tabs) {
        const auto hostRect = computeZoneRect(rt.contentSizes, s.rect, *zone, *s.window);
        if (tabHostStripWheel(rt, *s.window, *zone, hostRect, p.x, p.y, delta)) return true;
        if (tabPageZoneAtPoint(rt, *s.window, s.rect, *zone, p.x, p.y, rt.profile.windows, fonts, s.item, pageHit) &&
            pageHit.zone && pageHit.window) {
            zone = pageHit.zone;
            owner = pageHit.window;
            // Keys use the owner, while geometry uses the layout window. An inline page's layout
            // window lives inside pageHit, which is therefore declared outside this block.
            layoutOwner = pageHit.inlinePage ? &pageHit.pageWindow : pageHit.linkedWindow;
            base = pageHit.pageRect;
        }
    }
    // Holds pointers to locals of this call, so a wheel function must not keep them.
    KivaUiZoneWheel w;
    w.runtime = &rt;
    w.surface = &s;
    w.zone = zone;
    w.owner = owner;
    w.zoneRect = computeZoneRect(rt.contentSizes, base, *zone, *layoutOwner);
    w.point = p;
    w.delta = delta;
    w.fonts = fonts;
    // A returned false also ends the search; only none, or a row without a wheel function, goes on
    // to the bound lines.
    if (const KivaUiZoneKindWheelFn& wheel = zoneKindRow(rt.zoneKinds, zone->kind).wheel)
        if (const std::optional<bool> used = wheel(w)) return *used;
    return wheelBoundLines(w).value_or(false);
}

// Only marks the cached image as out of date. Both the runtime and the surface must be set, as
// they are dereferenced.
void redrawWheeledWindow(KivaUiZoneWheel& wheel) {
    markSurfaceDirty(wheel.runtime->surfaceCache, surfaceKey(*wheel.runtime, *wheel.surface));
}

namespace {

// The callers here check for an owner first, so they do not reach the empty key.
std::string wheelListKey(const KivaUiZoneWheel& w) { return w.owner ? listKey(*w.owner, *w.zone) : std::string(); }

// A character preview turns its figure.
std::optional<bool> wheelRaceGraphic(KivaUiZoneWheel& w) {
    if (!isRaceBoundGraphicZone(w.runtime->editableOwners, *w.zone)) return std::nullopt;
    KivaUiRuntime& rt = *w.runtime;
    const KivaUiZoneDefinition* zone = w.zone;
    const KivaUiWindowDefinition* owner = w.owner;
    // The turn is made on the editable definition found by name, so that it lasts; if there is
    // none, the zone that was passed in is changed directly.
    auto* editable = findWindowDefinitionMutable(rt, owner->system_name);
    KivaUiZoneDefinition* target = nullptr;
    if (editable)
        for (auto& z : editable->zones)
            if (z.system_name == zone->system_name) target = &z;
    KivaUiZoneDefinition* turned = target ? target : const_cast<KivaUiZoneDefinition*>(zone);
    // Brings any stored direction into 0 to 7, negatives included: -1 becomes 7 and 13 becomes 5.
    // Adding 7 then steps back by one without going below zero, so a positive wheel takes 0 to 7.
    const int dir = ((turned->graphic_figure_dir % 8) + 8) % 8;
    turned->graphic_figure_dir = w.delta <= 0.f ? (dir + 1) % 8 : (dir + 7) % 8;
    rt.pendingZoneRequest = true;
    rt.pendingZoneWindow = owner ? owner->system_name : std::string();
    rt.pendingZoneName = zone->system_name;
    return true;
}

std::optional<bool> wheelAnswerList(KivaUiZoneWheel& w) {
    KivaUiRuntime& rt = *w.runtime;
    if (!w.zone->text_scroll || !rt.zoneScrollMap || !w.owner) return std::nullopt;
    auto& state = (*rt.zoneScrollMap)[wheelListKey(w)];
    // Only the visible height is refreshed here. The wheel is used up even if the list cannot
    // move; over the bar's track the bar leads, elsewhere the range does, both by 24 pixels per
    // unit.
    state.range.view = w.zoneRect.height;
    if (scrollBarCanScroll(state.bar) && onBarTrack(state.bar, w.point.x, w.point.y))
        wheelBar(state.bar, state.range, w.delta);
    else
        wheelRange(state.range, state.bar, w.delta, 24.f);
    return true;
}

std::optional<bool> wheelTableContent(KivaUiZoneWheel& w) {
    KivaUiRuntime& rt = *w.runtime;
    if (!rt.listScrollStates || !w.owner) return std::nullopt;
    const sf::FloatRect& zr = w.zoneRect;
    // Leaves out a 2 pixel border: a 200 by 100 zone takes the wheel over 196 by 96, and neither
    // side shrinks below 8. On the border the answer is none, so bound lines may still scroll.
    const sf::FloatRect inner(zr.left + 2.f, zr.top + 2.f, std::max(zr.width - 4.f, 8.f),
                              std::max(zr.height - 4.f, 8.f));
    if (!inner.contains(w.point.x, w.point.y)) return std::nullopt;
    auto& state = listScrollStateFor(*rt.listScrollStates, wheelListKey(w));
    // The wheel is used up even when the hook is not set.
    if (rt.gameHooks.tableContentWheel)
        rt.gameHooks.tableContentWheel(*w.owner, *w.zone, zr, w.point.x, w.point.y, w.delta, state);
    return true;
}

std::optional<bool> wheelInterfaceLayout(KivaUiZoneWheel& w) {
    // Without an owner wheelBoundLines gives none as well, so the wheel ends up unused.
    if (!w.owner) return std::nullopt;
    return scrollInterfaceLayoutZone(*w.runtime, *w.zone, w.zoneRect, w.delta);
}

// Scrolling text areas move their text; a zone bound to the game's lines
// scrolls by those first.
std::optional<bool> wheelTextArea(KivaUiZoneWheel& w) {
    // Tests whether there is an answer, not its value, which is enough because wheelBoundLines
    // only ever answers true or none.
    if (wheelBoundLines(w)) return true;
    if (!w.zone->text_scroll) return std::nullopt;
    KivaUiRuntime& rt = *w.runtime;
    // Built the same way as the focus key, so the wheel scrolls the very field that the keyboard
    // works on.
    const std::string zoneKey = surfaceZoneKey(rt, *w.surface, w.zone->system_name);
    auto& field = zoneTextField(rt, zoneKey);
    scrollTextFieldByWheel(field, w.delta, w.zoneRect,
                           static_cast<unsigned>(w.zone->font_px > 0 ? w.zone->font_px : 14),
                           zoneFont(w.fonts, *w.zone));
    markSurfaceDirty(rt.surfaceCache, surfaceKeyOfZoneKey(zoneKey));
    return true;
}

// Fills a row in which only the wheel entry is set and hands it over under the name "runtime".
void fillWheel(KivaUiZoneKindTable& table, KivaUiZoneKind kind, KivaUiZoneKindWheelFn wheel) {
    KivaUiZoneKindRow row;
    row.wheel = std::move(wheel);
    (void)fillZoneKindRow(table, kind, "runtime", std::move(row));
}

}  // namespace

// Tries the bar under the pointer, then the range. If neither can scroll, barAlways gives false,
// which ends the search; text_scroll gives true, so the list swallows the wheel; otherwise none
// leaves it to the bound lines.
std::optional<bool> wheelPlainList(KivaUiZoneWheel& w, bool barAlways) {
    KivaUiRuntime& rt = *w.runtime;
    if (!rt.listScrollStates || !w.owner) return std::nullopt;
    auto& state = listScrollStateFor(*rt.listScrollStates, wheelListKey(w));
    state.verticalRange.view = w.zoneRect.height;
    if ((barAlways || w.zone->text_scroll) && scrollBarCanScroll(state.verticalBar) &&
        onBarTrack(state.verticalBar, w.point.x, w.point.y)) {
        wheelBar(state.verticalBar, state.verticalRange, w.delta);
        return true;
    }
    if (scrollRangeCanScroll(state.verticalRange)) {
        wheelRange(state.verticalRange, state.verticalBar, w.delta, 24.f);
        return true;
    }
    if (barAlways) return false;
    if (w.zone->text_scroll) return true;
    return std::nullopt;
}

// Kinds not filled here or elsewhere have no wheel function, and handleMouseWheel then tries only
// their bound lines.
void fillWheelRows(KivaUiZoneKindTable& table) {
    using K = KivaUiZoneKind;
    fillWheel(table, K::graphic, wheelRaceGraphic);
    fillWheel(table, K::npc_talk_answers, wheelAnswerList);
    fillWheel(table, K::table_content, wheelTableContent);
    fillWheel(table, K::interface_layout, wheelInterfaceLayout);
    // These lists let the bar take the wheel only when the zone has text_scroll set.
    for (const K kind : {K::rarity_loot_list, K::autoloot_item_table, K::string_list})
        fillWheel(table, kind, [](KivaUiZoneWheel& w) { return wheelPlainList(w, false); });
    fillWheel(table, K::text_area, wheelTextArea);
    fillWheel(table, K::text_area_item_param, wheelTextArea);
}

/*
 * Repeats a click action while its mouse button stays down. Each tick finds the zone under the
 * pointer again, checks that it is still the pressed one and runs its binding once the delay has
 * passed. Any mismatch ends the hold through resetHeldPress, and moving back does not resume it.
 * Time, pointer, button and modifiers come from the overrides in rt.input where set, else from
 * SFML.
 */
#include "ui/runtime/held_press.hpp"

#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

#include <algorithm>

#include "base/logical_screen.hpp"
#include "ui/runtime/hit_test.hpp"
#include "ui/runtime/runtime_util.hpp"
#include "ui/runtime/surfaces/surface_cache.hpp"
#include "ui/runtime/zone_action.hpp"

KivaUiModifiers readModifierKeys(const KivaUiRuntime& rt) {
    if (rt.input.modifierKeys) return rt.input.modifierKeys();
    using K = sf::Keyboard;
    KivaUiModifiers m;
    m.ctrl = K::isKeyPressed(K::LControl) || K::isKeyPressed(K::RControl);
    m.alt = K::isKeyPressed(K::LAlt) || K::isKeyPressed(K::RAlt);
    m.shift = K::isKeyPressed(K::LShift) || K::isKeyPressed(K::RShift);
    return m;
}

sf::Time lastPressElapsed(const KivaUiRuntime& rt) {
    return rt.input.clockNow ? rt.input.clockNow() - rt.lastPressStamp : rt.lastPressClock.getElapsedTime();
}

// The stamp is written only while clockNow is set, so lastPressElapsed is meaningful only if the
// time source is the same as at the restart.
void restartLastPressClock(KivaUiRuntime& rt) {
    rt.lastPressClock.restart();
    if (rt.input.clockNow) rt.lastPressStamp = rt.input.clockNow();
}

void restartHeldPressClock(KivaUiRuntime& rt) {
    rt.heldPress.clock.restart();
    if (rt.input.clockNow) rt.heldPressStamp = rt.input.clockNow();
}

namespace {
sf::Time heldPressElapsed(const KivaUiRuntime& rt) {
    return rt.input.clockNow ? rt.input.clockNow() - rt.heldPressStamp : rt.heldPress.clock.getElapsedTime();
}
}  // namespace

// The active flag alone tells whether a press is held; the other fields just go back to neutral
// values.
void resetHeldPress(KivaUiRuntime& rt) {
    auto& h = rt.heldPress;
    h.active = false;
    h.windowIndex = -1;
    h.zoneName.clear();
    h.clickKind = 0;
    h.button = 0;
    restartHeldPressClock(rt);
    h.repeats = 0;
}

sf::Vector2f pointerNow(const KivaUiRuntime& rt, sf::RenderWindow* window) {
    if (rt.input.pointer) return rt.input.pointer();
    if (window) {
        const auto p = logicalMousePosition(*window);
        return {static_cast<float>(p.x), static_cast<float>(p.y)};
    }
    // With no window these are desktop coordinates, not logical ones.
    const auto p = sf::Mouse::getPosition();
    return {static_cast<float>(p.x), static_cast<float>(p.y)};
}

// Runs at most one repeat per call, because the clock restarts from now: with a 100 ms interval
// and a call 350 ms late, the action runs once, not three times.
void tickHeldPress(KivaUiRuntime& rt, KivaUiCommandFn dispatcher, sf::RenderWindow* window) {
    auto& h = rt.heldPress;
    if (!h.active) return;
    const bool down = rt.input.isButtonDown ? rt.input.isButtonDown(h.button)
                                            : sf::Mouse::isButtonPressed(static_cast<sf::Mouse::Button>(h.button));
    if (!down) return resetHeldPress(rt);
    // The index was stored at the press, and the window list may have changed since.
    if (h.windowIndex < 0 || h.windowIndex >= static_cast<int>(rt.windows.size())) return resetHeldPress(rt);
    const auto& w = rt.windows[static_cast<std::size_t>(h.windowIndex)];
    if (!w.definition || !w.open) return resetHeldPress(rt);
    const sf::Vector2f p = pointerNow(rt, window);
    if (!w.rect.contains(p.x, p.y)) return resetHeldPress(rt);
    const KivaItemInstance* item = w.item ? &*w.item : nullptr;
    const KivaUiZoneDefinition* zone = zoneAtPoint(rt, *w.definition, w.rect, p.x, p.y, item);
    if (!zone) return resetHeldPress(rt);
    const KivaUiWindowDefinition* owner = w.definition;
    std::optional<KivaUiTabZoneHit> page;
    // On a tab page the held zone is the one inside the page, so the search goes one level down
    // before names are compared.
    if (zone->kind == KivaUiZoneKind::tabs) {
        KivaUiTabZoneHit hit;
        if (!tabPageZoneAtPoint(rt, *w.definition, w.rect, *zone, p.x, p.y, rt.profile.windows, rt.fonts, item, hit) ||
            !hit.zone || !hit.window)
            return resetHeldPress(rt);
        page = std::move(hit);
        zone = page->zone;
        owner = page->window;
    }
    if (zone->system_name != h.zoneName) return resetHeldPress(rt);
    // The binding is chosen again each tick, so a changed modifier or a toggle flipped by the last
    // repeat can select another one; if that one does not repeat, the hold ends.
    const bool on = zone->kind == KivaUiZoneKind::button_on_off && isToggleOn(rt, *owner, *zone);
    const auto mods = readModifierKeys(rt);
    const auto& binding = zoneClickBindingFor(*zone, static_cast<KivaUiMouseButton>(h.clickKind), mods,
                                              on ? KivaUiToggleSide::on : KivaUiToggleSide::off);
    if (!binding.repeat_hold) return resetHeldPress(rt);
    // Step and editable zones may repeat with an empty action; for other zones that would be
    // pointless.
    if (!clickActionDoesSomething(binding.act) && zone->kind != KivaUiZoneKind::value_change_step && !zone->editable)
        return resetHeldPress(rt);
    // With an initial delay of 400 and an interval of 50, repeats fall due about 400, 450 and 500
    // ms after the press. A negative initial delay counts as 0, and an interval below 1 as 1.
    const int dueMs = h.repeats == 0 ? std::max(binding.repeat_initial_ms, 0) : std::max(binding.repeat_interval_ms, 1);
    if (heldPressElapsed(rt) < sf::milliseconds(dueMs)) return;
    // Clock and count are updated before the action runs, so a reset made by the action is not
    // overwritten.
    restartHeldPressClock(rt);
    h.repeats += 1;
    rt.pressCaptured = true;
    KivaUiOpenSurface s;
    s.window = w.definition;
    s.rect = w.rect;
    s.z = w.z;
    s.editorShown = w.editorShown;
    s.item = item;
    s.windowIndex = h.windowIndex;
    const std::optional<KivaItemInstance> shown = w.item;
    const KivaUiClickBinding run = binding;  // the action may reload the profile
    std::optional<sf::Vector2f> point;
    std::optional<sf::FloatRect> base;
    const KivaUiWindowDefinition* pageOwner = nullptr;
    // A zone on a tab page is laid out in the page rectangle, by the page's built window if inline
    // or by the linked window otherwise. For a plain zone these stay empty.
    if (page) {
        point = p;
        base = page->pageRect;
        pageOwner = page->inlinePage ? &page->pageWindow : page->window;
    }
    // Key and generation are taken before the action. If the action changes the generation, the
    // key belongs to the old windows and nothing is marked.
    const std::string key = surfaceKey(rt, s);
    const auto generation = rt.windowsGeneration;
    if (runZoneAction(rt, s, *zone, run, dispatcher, shown, point, base, pageOwner) &&
        generation == rt.windowsGeneration)
        markSurfaceDirty(rt.surfaceCache, key);
}

/*
 * Applies pointer gestures to open windows and sets the mouse cursor over resize edges and column
 * dividers. The gesture state lives in the runtime: dragCopyId, resizeWindow and dragWindow tell
 * which gesture runs, and the grab offset, or the start rectangle, start pointer and edges, must
 * be set before the first event arrives. Move events rewrite the rectangle, and the left release
 * stores the result where the window calls for it and ends the gesture. Both cursor functions
 * share one cursor cache, which has to be invalidated whenever a cursor is set past it.
 */
#include "ui/runtime/window_drag.hpp"

#include <SFML/Window/Cursor.hpp>

#include <algorithm>
#include <cmath>
#include <memory>

#include "base/settings.hpp"
#include "platform/input_checks.hpp"
#include "ui/runtime/hit_test.hpp"
#include "ui/runtime/placement.hpp"
#include "ui/runtime/profile_io.hpp"
#include "ui/runtime/runtime_util.hpp"
#include "widgets/resize_handles.hpp"

// Returns 0 for no edge, else the handle under the pointer within 5 units. The contains test comes
// first, so the tolerance reaches inward only: with a left side at 100, a pointer at 103 can hit
// the edge while one at 97 gives 0.
int windowResizeEdgeAt(const KivaUiRuntime& rt, const KivaUiOpenSurface& s, float x, float y) {
    if (!s.window || !s.window->resizable || s.copyIndex >= 0) return 0;
    const KivaUiWindowType type = s.window->type;
    if (type == KivaUiWindowType::game_area || type == KivaUiWindowType::restore_player) return 0;
    if (rt.resizeSuspendedWindows.count(s.window->system_name) != 0) return 0;
    if (!s.rect.contains(x, y)) return 0;
    return resizeHandleAt(s.rect, x, y, 5.f);
}

// Does nothing while a resize runs, so the cursor chosen at its start stays even when the pointer
// leaves the edge. Copies of the definition are passed over, because windowResizeEdgeAt gives 0
// for them.
bool updateResizeCursor(KivaUiRuntime& rt, sf::RenderWindow* window, float x, float y,
                        const KivaUiWindowDefinition* definition) {
    if (rt.resizeWindow >= 0 || !definition) return false;
    const auto sorted = sortedOpenSurfaces(rt);
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) {
        if (it->window != definition) continue;
        const int edge = windowResizeEdgeAt(rt, *it, x, y);
        if (edge == 0) continue;
        auto& cache = cursorCacheInstance();
        createSystemCursors(cache);
        return window ? setMouseCursorType(cache, *window, edge) : false;
    }
    return false;
}

bool updateColumnDividerCursor(KivaUiRuntime& rt, sf::RenderWindow* window, float x, float y,
                               const KivaUiFontSet* fonts) {
    if (!rt.listScrollStates) return false;
    (void)fonts;
    bool found = false;
    const KivaUiPointerEnv env;
    forEachVisibleZone(rt, [&](const KivaUiWindowDefinition& w, const KivaUiZoneDefinition& z, const sf::FloatRect& r,
                               const KivaItemInstance*) {
        if (found || !r.contains(x, y)) return;
        // The zone must also be the hit test's target; otherwise a divider covered by another
        // surface would still change the cursor.
        if (!hitTargetIsZone(hitTestPointer(rt, x, y, env), w.system_name, z.system_name)) return;
        if (rt.gameHooks.isOverTableColumnDivider && rt.gameHooks.isOverTableColumnDivider(w, z, r, x, y)) found = true;
    });
    auto& cache = cursorCacheInstance();
    if (found) {
        // One cursor object for the whole run; the window keeps a reference to it.
        static std::unique_ptr<sf::Cursor> horizontalCursorCache;
        if (!horizontalCursorCache) {
            horizontalCursorCache = std::make_unique<sf::Cursor>();
            // A failed load drops the object, so the next call tries again; the function still
            // reports the divider as found.
            if (!horizontalCursorCache->loadFromSystem(sf::Cursor::SizeHorizontal)) horizontalCursorCache.reset();
        }
        if (window && horizontalCursorCache) window->setMouseCursor(*horizontalCursorCache);
        // The cursor was set on the window directly, so what the cache holds no longer matches it.
        invalidateMouseCursor(cache);
        return true;
    }
    invalidateMouseCursor(cache);
    if (window) setMouseCursorType(cache, *window, 0);
    return false;
}

namespace {
// Per side the set maximum, at most the screen's side, never below the minimum.
sf::Vector2f maximumWindowSize(const KivaUiWindowDefinition& w, sf::Vector2f minSize, float screenW, float screenH) {
    // A maximum of 0 means none is set. On a 1280 wide screen, max_w 500 gives 500 and max_w 0
    // gives 1280; with a minimum of 600, the 500 is raised to 600.
    float mw = w.max_w > 0.f ? std::min(w.max_w, screenW) : screenW;
    float mh = w.max_h > 0.f ? std::min(w.max_h, screenH) : screenH;
    return {std::max(mw, minSize.x), std::max(mh, minSize.y)};
}

// The grab offset keeps the window under the same point of the pointer. With screen 1280 and size
// 300 the limit is 980, so pointer 1200 with grab 50 gives 1150 and then 980. A window larger than
// the screen gets limit 0, which keeps the clamp range valid and pins it to 0.
float clampedAxis(float pointer, float grab, std::uint32_t screen, float size) {
    const float hi = std::max(0.f, static_cast<float>(screen) - size);
    return std::round(std::clamp(pointer - grab, 0.f, hi));
}

// The index must be in range and the window must have a definition; callers check both first.
void storeAndSaveOverride(KivaUiRuntime& rt, int windowIndex) {
    const auto& w = rt.windows[static_cast<std::size_t>(windowIndex)];
    storeWindowOverride(rt, *w.definition, w.rect);
    saveLayoutOverrides(rt);
}
}  // namespace

bool handleWindowGestureEvent(KivaUiRuntime& rt, const KivaInputEvent& event, sf::Vector2f p) {
    const bool move = event.kind == KivaInputKind::MouseMoved;
    const bool release = isLeftRelease(event);
    if (!move && !release) return false;

    if (rt.dragCopyId != 0) {
        if (release) {
            rt.dragCopyId = 0;
            return true;
        }
        auto it = std::find_if(rt.windowCopies.begin(), rt.windowCopies.end(),
                               [&](const KivaUiWindowCopy& c) { return c.id == rt.dragCopyId; });
        // A copy that vanished during the drag leaves the event unclaimed; dragCopyId stays set
        // until the release clears it.
        if (it == rt.windowCopies.end()) return false;
        it->rect.left = clampedAxis(p.x, rt.dragGrabOffset.x, rt.screenWidth, it->rect.width);
        it->rect.top = clampedAxis(p.y, rt.dragGrabOffset.y, rt.screenHeight, it->rect.height);
        return true;
    }

    if (rt.resizeWindow >= 0) {
        const int i = rt.resizeWindow;
        // The window list can change while a gesture runs, so the index and definition are checked
        // on each event.
        const bool valid =
            i < static_cast<int>(rt.windows.size()) && rt.windows[static_cast<std::size_t>(i)].definition;
        if (move) {
            if (!valid) return true;
            auto& w = rt.windows[static_cast<std::size_t>(i)];
            const auto& def = *w.definition;
            // Measured from the start of the gesture and applied to the start rectangle, so
            // rounding and clamping don't add up from move to move.
            const sf::Vector2f delta = p - rt.resizeStartPointer;
            KivaResizeLimits limits;
            const sf::Vector2f minSize =
                getUiAllowBelowMin() ? sf::Vector2f(1.f, 1.f) : windowMinimumSize(rt.contentSizes, def);
            // The maximum is built from the regular minimum even when the setting lowers minSize
            // to 1 by 1.
            const sf::Vector2f maxSize =
                maximumWindowSize(def, windowMinimumSize(rt.contentSizes, def), static_cast<float>(rt.screenWidth),
                                  static_cast<float>(rt.screenHeight));
            limits.minWidth = minSize.x;
            limits.minHeight = minSize.y;
            limits.maxWidth = maxSize.x;
            limits.maxHeight = maxSize.y;
            limits.boundsWidth = static_cast<float>(rt.screenWidth);
            limits.boundsHeight = static_cast<float>(rt.screenHeight);
            limits.keepInside = true;
            const int handle = rt.resizeEdges;
            sf::FloatRect r;
            // The ratio comes from the definition's size, not the current one: 400 by 300 keeps
            // 1.333. The tests for positive sizes also keep the division off zero.
            if (def.resize_keep_aspect && def.width > 0.f && def.height > 0.f)
                r = applyRectResizeKeepingAspect(rt.resizeStartRect, handle, delta.x, delta.y, def.width / def.height,
                                                 limits);
            else
                r = applyRectResize(rt.resizeStartRect, handle, delta.x, delta.y, limits);
            w.rect = roundRect(r);
            // Pulling the left or top edge moves the window's origin, so a resize has to update
            // the remembered position too.
            rt.rememberedPositions[def.system_name] = {w.rect.left, w.rect.top};
            return true;
        }
        if (valid && !rt.windows[static_cast<std::size_t>(i)].editorShown) storeAndSaveOverride(rt, i);
        rt.resizeWindow = -1;
        rt.resizeEdges = 0;
        return true;
    }

    if (rt.dragWindow >= 0) {
        const int i = rt.dragWindow;
        const bool valid =
            i < static_cast<int>(rt.windows.size()) && rt.windows[static_cast<std::size_t>(i)].definition;
        if (move) {
            // Moving needs only a valid index; the definition matters just for the name under
            // which the position is remembered.
            if (i < static_cast<int>(rt.windows.size())) {
                auto& w = rt.windows[static_cast<std::size_t>(i)];
                w.rect.left = clampedAxis(p.x, rt.dragGrabOffset.x, rt.screenWidth, w.rect.width);
                w.rect.top = clampedAxis(p.y, rt.dragGrabOffset.y, rt.screenHeight, w.rect.height);
                if (w.definition) rt.rememberedPositions[w.definition->system_name] = {w.rect.left, w.rect.top};
            }
            return true;
        }
        if (valid) {
            auto& w = rt.windows[static_cast<std::size_t>(i)];
            const std::string name = w.definition->system_name;
            rt.rememberedPositions[name] = {w.rect.left, w.rect.top};
            if (w.editorShown) {
                // In the editor the drop changes the definition itself. Fixed positions are
                // relative to the placement area, so left 250 in an area starting at 200 stores
                // 50; full window placement takes off only the top inset.
                if (auto* def = findWindowDefinitionMutable(rt, name)) {
                    if (def->placement_full_window) {
                        def->fixed_x = w.rect.left;
                        def->fixed_y = w.rect.top - rt.topInset;
                    } else {
                        const auto area = placementArea(rt, *def);
                        def->fixed_x = w.rect.left - area.left;
                        def->fixed_y = w.rect.top - area.top;
                    }
                    def->remember_pos_stored = true;
                }
            } else if (w.definition->remember_pos) {
                storeAndSaveOverride(rt, i);
            } else {
                // Without remember_pos no override is saved here; the size joins the remembered
                // position in the runtime.
                rt.rememberedSizes[name] = {w.rect.width, w.rect.height};
                if (w.definition->interface_default) rt.layoutDirty = true;
            }
        }
        rt.dragWindow = -1;
        return true;
    }
    return false;
}

/*
 * Decides where windows and their copies stand on the screen. A position comes from the docking
 * solver, a stored override, a remembered position or the window's own placement rule, and is then
 * clamped and rounded. setScreenSize is the entry that notices changed inputs; with docking on it
 * goes through applyInterfaceLayout, which solves the layout and then calls placeWindows, and with
 * docking off it calls placeWindows directly. Solved rects, overrides and fixed positions leave
 * out the top inset, which is added when they become screen rects.
 */
#include "ui/runtime/placement.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "base/settings.hpp"
#include "ui/runtime/hud_fit.hpp"
#include "ui/runtime/runtime_util.hpp"
#include "ui/runtime/tabs/tab_strip_size.hpp"

namespace {
float usableHeight(const KivaUiRuntime& rt) { return std::max(0.f, static_cast<float>(rt.screenHeight) - rt.topInset); }

// An override's position is stored relative to the window's placement area.
sf::Vector2f overridePosition(const KivaUiRuntime& rt, const KivaUiWindowDefinition& w,
                              const KivaUiWindowLayoutOverride& o) {
    // storeWindowOverride does the reverse of both branches, so the two must change together.
    if (w.placement_full_window) return {o.x, o.y + rt.topInset};
    const auto area = placementArea(rt, w);
    return {area.left + o.x, area.top + o.y};
}

// At scale 1, 15 cells give 15 * 40 + 20 = 620 pixels. A count below 1 is taken as 1, which gives
// 60.
int desiredPlayfieldSide(int cells) {
    const double px = getCellScale() * (static_cast<double>(std::max(1, cells)) * 40.0 + 20.0);
    return std::max(1, static_cast<int>(std::lround(px)));
}
}  // namespace

sf::FloatRect roundRect(sf::FloatRect r) {
    return {std::round(r.left), std::round(r.top), std::round(r.width), std::round(r.height)};
}

// Tries the solved layout first, then the game area window, then a fixed guess. For a 1280 by 720
// screen with an inset of 30 the guess is 1060 by 530 at (0, 30).
sf::FloatRect gameAreaRect(const KivaUiRuntime& rt) {
    if (rt.layoutApplied && rt.layoutResult.hasGameArea) {
        sf::FloatRect g = rt.layoutResult.gameArea;
        g.top += rt.topInset;
        return g;
    }
    // Takes the rect this window was last given, whether it is open or not.
    for (const auto& w : rt.windows)
        if (w.definition && w.definition->type == KivaUiWindowType::game_area && !w.definition->archived) return w.rect;
    return {0.f, rt.topInset, static_cast<float>(rt.screenWidth) - 220.f,
            static_cast<float>(rt.screenHeight) - rt.topInset - 160.f};
}

sf::FloatRect placementArea(const KivaUiRuntime& rt, const KivaUiWindowDefinition& w) {
    if (w.placement_full_window)
        return {0.f, rt.topInset, static_cast<float>(rt.screenWidth),
                static_cast<float>(rt.screenHeight) - rt.topInset};
    // Under a solved layout, interface default windows are measured against the game area as
    // designed in the profile, not the one the solver produced. The size is kept at 1 or more.
    if (rt.layoutApplied && w.interface_default && w.type != KivaUiWindowType::game_area) {
        for (const auto& d : rt.profile.windows) {
            if (d.archived || d.type != KivaUiWindowType::game_area) continue;
            return {d.fixed_x, d.fixed_y + rt.topInset, std::max(1.f, d.width), std::max(1.f, d.height)};
        }
    }
    return gameAreaRect(rt);
}

// The first source that applies wins: the solved rect, the fixed position of an interface default,
// a remembered or fixed position, the invoke point, and last an edge, corner or centre of the
// area.
sf::FloatRect placementRect(const KivaUiRuntime& rt, const KivaUiWindowDefinition& w, sf::Vector2f invoke) {
    if (rt.layoutApplied) {
        auto it = rt.layoutResult.windowRects.find(w.system_name);
        if (it != rt.layoutResult.windowRects.end()) {
            sf::FloatRect r = it->second;
            r.top += rt.topInset;
            return r;
        }
    }
    const float ww = w.width, wh = w.height;
    const int rule = static_cast<int>(w.placement);
    if (w.interface_default && (rule == 10 || isBandPlacement(w.placement))) {
        if (w.placement_full_window) return {w.fixed_x, w.fixed_y + rt.topInset, ww, wh};
        const auto g = gameAreaRect(rt);
        return {g.left + w.fixed_x, g.top + w.fixed_y, ww, wh};
    }
    const auto a = placementArea(rt, w);
    if ((w.remember_pos && w.remember_pos_stored) || rule == 10) {
        if (w.placement_full_window) return {w.fixed_x, w.fixed_y + rt.topInset, ww, wh};
        return {a.left + w.fixed_x, a.top + w.fixed_y, ww, wh};
    }
    // The window opens at the invoke point and is pulled back inside the area: 300 wide at x 900
    // in an area ending at 1000 moves to 700. The final max keeps the top left corner in view when
    // the window is larger than the area.
    if (rule == 9) {
        float x = invoke.x, y = invoke.y;
        if (x + ww > a.left + a.width) x = a.left + a.width - ww;
        if (y + wh > a.top + a.height) y = a.top + a.height - wh;
        return {std::max(x, a.left), std::max(y, a.top), ww, wh};
    }
    // Centred unless a rule says otherwise, so rules 2 and 7 stay centred across and 4 and 5
    // centred down. In an area 1000 wide a window of 300 starts at 0, 350 or 700 from its left
    // edge.
    float x = a.left + (a.width - ww) / 2.f;
    if (rule == 1 || rule == 4 || rule == 6) x = a.left;
    if (rule == 3 || rule == 5 || rule == 8) x = a.left + a.width - ww;
    float y = a.top + (a.height - wh) / 2.f;
    if (rule == 1 || rule == 2 || rule == 3) y = a.top;
    if (rule == 6 || rule == 7 || rule == 8) y = a.top + a.height - wh;
    return {x, y, ww, wh};
}

sf::FloatRect clampToScreen(const KivaUiRuntime& rt, sf::FloatRect r, const KivaUiWindowDefinition& w) {
    if (w.interface_default || w.type == KivaUiWindowType::game_area) return r;
    const float sw = static_cast<float>(rt.screenWidth);
    const float uh = usableHeight(rt);
    if (sw <= 0.f || uh <= 0.f) return r;
    // Shrinking stops at the minimum size, so the window may still be larger than the screen; the
    // branches below then pin it to the top or left edge.
    if (w.resizable) {
        const auto minSize = windowMinimumSize(rt.contentSizes, w);
        if (r.width > sw) r.width = std::max(sw, minSize.x);
        if (r.height > uh) r.height = std::max(uh, minSize.y);
    }
    // The test also keeps the clamp bounds in order, which std::clamp requires. With an inset of
    // 30, a usable height of 690 and a window of 200, top ranges from 30 to 520.
    if (r.height >= uh)
        r.top = rt.topInset;
    else
        r.top = std::clamp(r.top, rt.topInset, rt.topInset + uh - r.height);
    if (r.width >= sw)
        r.left = 0.f;
    else
        r.left = std::clamp(r.left, 0.f, sw - r.width);
    return r;
}

const KivaUiWindowLayoutOverride* overrideRectFor(const KivaUiRuntime& rt, const KivaUiWindowDefinition& w) {
    auto it = rt.layoutOverrides.find(w.system_name);
    if (it == rt.layoutOverrides.end() || !it->second.has_size) return nullptr;
    // An override made for another design of the window is ignored here but stays in the map.
    if (it->second.design_hash != windowDesignHash(w)) return nullptr;
    return &it->second;
}

void placeWindows(KivaUiRuntime& rt) {
    for (std::size_t i = 0; i < rt.windows.size(); ++i) {
        auto& rw = rt.windows[i];
        if (!rw.definition) continue;
        // A window being dragged or resized keeps the rect the pointer is giving it.
        if (static_cast<int>(i) == rt.dragWindow || static_cast<int>(i) == rt.resizeWindow) continue;
        const auto& w = *rw.definition;
        const sf::Vector2f* pos = nullptr;
        if (w.remember_pos || w.draggable || rw.editorShown) {
            auto it = rt.rememberedPositions.find(w.system_name);
            if (it != rt.rememberedPositions.end()) pos = &it->second;
        }
        const KivaUiWindowLayoutOverride* o = rw.editorShown ? nullptr : overrideRectFor(rt, w);
        sf::FloatRect r;
        // A remembered position is already in screen coordinates and beats the override's
        // position, while the override's size beats the remembered one.
        if (pos) {
            r.left = pos->x;
            r.top = pos->y;
            auto sz = rt.rememberedSizes.find(w.system_name);
            if (o) {
                r.width = o->w;
                r.height = o->h;
            } else if (sz != rt.rememberedSizes.end()) {
                r.width = sz->second.x;
                r.height = sz->second.y;
            } else {
                r.width = w.width;
                r.height = w.height;
            }
        } else if (o) {
            const auto p = overridePosition(rt, w, *o);
            r = {p.x, p.y, o->w, o->h};
        } else {
            r = placementRect(rt, w, rt.lastPointer);
        }
        if (!rw.editorShown) {
            r = clampToScreen(rt, r, w);
            // Runs after the clamp, so the room the tab content needs wins over the clamped size.
            if (const auto need = tabContentWindowMinSize(rt, w)) {
                r.width = std::max(r.width, need->x);
                r.height = std::max(r.height, need->y);
                noteTabContentMinSize(rt.contentSizes, w.system_name, need->x, need->y);
            }
        }
        rw.rect = roundRect(r);
    }
    fitContentWindows(rt);
}

void placeCopy(KivaUiRuntime& rt, KivaUiWindowCopy& copy, sf::Vector2f invoke) {
    if (copy.windowIndex < 0 || copy.windowIndex >= static_cast<int>(rt.windows.size())) return;
    const auto* def = rt.windows[static_cast<std::size_t>(copy.windowIndex)].definition;
    if (!def) return;
    const auto& w = *def;
    sf::FloatRect r = placementRect(rt, w, invoke);
    const KivaUiWindowLayoutOverride* o = overrideRectFor(rt, w);
    if (!copy.editorShown && o) {
        const auto p = overridePosition(rt, w, *o);
        r = {p.x, p.y, o->w, o->h};
    }
    // Stricter than placeWindows, where either flag is enough for a remembered position to count.
    if (w.remember_pos && w.draggable) {
        auto it = rt.rememberedPositions.find(w.system_name);
        if (it != rt.rememberedPositions.end()) {
            r.left = it->second.x;
            r.top = it->second.y;
            if (o) {
                r.width = o->w;
                r.height = o->h;
            }
        }
    }
    if (!copy.editorShown) r = clampToScreen(rt, r, w);
    copy.rect = roundRect(r);
}

void placeAllCopies(KivaUiRuntime& rt) {
    for (auto& c : rt.windowCopies) placeCopy(rt, c, rt.lastPointer);
}

void storeWindowOverride(KivaUiRuntime& rt, const KivaUiWindowDefinition& w, const sf::FloatRect& rect) {
    // Overrides are keyed by name, so unnamed windows would all share one entry.
    if (w.system_name.empty()) return;
    float rx, ry;
    if (w.placement_full_window) {
        rx = rect.left;
        ry = rect.top - rt.topInset;
    } else {
        const auto a = placementArea(rt, w);
        rx = rect.left - a.left;
        ry = rect.top - a.top;
    }
    const std::string hash = windowDesignHash(w);
    KivaUiWindowLayoutOverride o;
    // An override of the same design keeps its other fields; one of an older design is replaced
    // whole.
    auto it = rt.layoutOverrides.find(w.system_name);
    if (it != rt.layoutOverrides.end() && it->second.design_hash == hash) o = it->second;
    o.x = rx;
    o.y = ry;
    o.w = rect.width;
    o.h = rect.height;
    o.has_size = true;
    o.design_hash = hash;
    rt.layoutOverrides[w.system_name] = std::move(o);
    rt.layoutDirty = true;
}

std::uint32_t dockingInputHash(const KivaUiRuntime& rt) {
    // FNV-1a over the inputs; any well-mixing hash will do.
    std::uint32_t h = 2166136261u;
    auto mix = [&](const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) {
            h ^= p[i];
            h *= 16777619u;
        }
    };
    const int dw = desiredPlayfieldSide(getVisSizeX());
    const int dh = desiredPlayfieldSide(getVisSizeY());
    // Turns negative zero into plain zero, since the bytes are hashed and the two differ in their
    // sign bit.
    float inset = rt.topInset == 0.f ? 0.f : rt.topInset;
    mix(&dw, sizeof dw);
    mix(&dh, sizeof dh);
    mix(&inset, sizeof inset);
    for (const auto& w : rt.windows) {
        if (!w.open || !w.definition || !w.definition->interface_default) continue;
        mix(w.definition->system_name.data(), w.definition->system_name.size());
        // Without a separator the names "ab", "c" and "a", "bc" would hash alike.
        const char sep = '\n';
        mix(&sep, 1);
    }
    return h;
}

void setScreenSize(KivaUiRuntime& rt, std::uint32_t width, std::uint32_t height) {
    if (rt.dockingEnabled) {
        const auto hash = dockingInputHash(rt);
        if (hash != rt.layoutInputHash) {
            rt.layoutInputHash = hash;
            rt.layoutDirty = true;
        }
    }
    // With docking on, a dirty layout is solved even when the size is unchanged.
    if (width == rt.screenWidth && height == rt.screenHeight && (!rt.dockingEnabled || !rt.layoutDirty)) return;
    rt.screenWidth = width;
    rt.screenHeight = height;
    if (rt.dockingEnabled)
        applyInterfaceLayout(rt);
    else
        placeWindows(rt);
}

void applyInterfaceLayout(KivaUiRuntime& rt) {
    if (!rt.dockingEnabled) return;
    // The request points at locals of this function, so it must not outlive the call.
    KivaUiLayoutRequest req;
    req.profile = &rt.profile;
    req.screenWidth = static_cast<float>(rt.screenWidth);
    req.screenHeight = usableHeight(rt);
    req.minGameWidth = desiredPlayfieldSide(getVisSizeX());
    req.minGameHeight = desiredPlayfieldSide(getVisSizeY());
    KivaUiLayoutOverrides overrides;
    overrides.windows.insert(rt.layoutOverrides.begin(), rt.layoutOverrides.end());
    overrides.bands = rt.bandAlignments;
    req.overrides = &overrides;
    req.bandAlignments = &rt.bandAlignments;
    req.contentSizes = &rt.contentSizes;
    std::unordered_set<std::string> openWindows, userPlaced;
    for (const auto& w : rt.windows) {
        if (!w.definition) continue;
        const auto& name = w.definition->system_name;
        if (w.open) openWindows.insert(name);
        if (overrideRectFor(rt, *w.definition) ||
            (rt.rememberedSizes.count(name) != 0 && rt.rememberedPositions.count(name) != 0))
            userPlaced.insert(name);
    }
    req.openWindows = &openWindows;
    req.userPlacedWindows = &userPlaced;
    req.allowBelowMin = getUiAllowBelowMin();
    rt.layoutResult = solveInterfaceLayout(req);
    // When the solver fails, placeWindows falls back to the windows' own rules. The dirty flag is
    // cleared all the same, so the same inputs are not solved again on each setScreenSize.
    rt.layoutApplied = rt.layoutResult.solved;
    rt.layoutDirty = false;
    placeWindows(rt);
    markAllSurfacesDirty(rt.surfaceCache);
}

void requestRelayout(KivaUiRuntime& rt) {
    rt.layoutDirty = true;
    if (rt.dockingEnabled) applyInterfaceLayout(rt);
}

void setDockingLayoutEnabled(KivaUiRuntime& rt, bool on) {
    if (on) {
        // Switching on solves nothing yet; the dirty flag makes the next setScreenSize do it.
        if (!rt.dockingEnabled) rt.layoutDirty = true;
        rt.dockingEnabled = true;
        return;
    }
    if (rt.dockingEnabled) {
        rt.dockingEnabled = false;
        // The solved results are dropped before placeWindows, which would otherwise still read
        // them.
        rt.layoutApplied = false;
        rt.layoutResult.solved = false;
        rt.layoutResult.hasGameArea = false;
        rt.layoutResult.windowRects.clear();
        placeWindows(rt);
    }
    rt.dockingEnabled = false;
}

// A side outside 0 to 3 is clamped, so 7 gives 3. Writing through the reference does not mark the
// layout dirty.
KivaUiBandAlignOverride& bandAlignRef(KivaUiRuntime& rt, int side) {
    return rt.bandAlignments[static_cast<std::size_t>(std::clamp(side, 0, 3))];
}

/*
 * Finds what lies under a point of the interface and decides from the open windows whether input
 * may go on to the game. hitTestPointer asks from the top of the stacking order down, and the
 * first layer that claims the point wins. A window claims it unless isPointTransparentInWindow
 * lets it through, which for windows with holes means reading texture alpha in graphicOpaqueAt.
 * Inside the winning window the zones are searched, going one level into a tab page. The runtime
 * is taken as const throughout, and open windows are collected again for each question.
 */
#include "ui/runtime/hit_test.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/settings.hpp"
#include "ui/runtime/runtime_util.hpp"
#include "ui/runtime/tabs/tab_host_input.hpp"
#include "ui/runtime/window_drag.hpp"
#include "widgets/graphic_draw.hpp"
#include "widgets/graphic_line.hpp"
#include "world/texture_store.hpp"

// The order runs from bottom to top, so callers that look for the topmost window walk it
// backwards.
std::vector<KivaUiOpenSurface> sortedOpenSurfaces(const KivaUiRuntime& rt) {
    std::vector<KivaUiOpenSurface> surfaces;
    collectOpenSurfaces(rt, surfaces);
    sortOpenSurfaces(surfaces);
    return surfaces;
}

bool hitTargetIsSet(const KivaUiHitTarget& t) { return t.kind != KivaUiHitKind::None; }

// Both names must match, as the zone name is looked for within one window. For a zone on a linked
// tab page the name to pass is the linked window's, because fillFromSurface puts that window in
// the target.
bool hitTargetIsZone(const KivaUiHitTarget& t, std::string_view windowName, std::string_view zoneName) {
    if (t.kind != KivaUiHitKind::ModalWindow && t.kind != KivaUiHitKind::Window &&
        t.kind != KivaUiHitKind::DefaultWindow)
        return false;
    return t.window && t.zone && t.window->system_name == windowName && t.zone->system_name == zoneName;
}

// Walks the zones from last to first, so where two overlap the later one wins. Zones that are
// hidden or not interactive do not stop the search. The result points into window.zones and is
// valid only as long as that list is.
const KivaUiZoneDefinition* zoneAtPoint(const KivaUiRuntime& rt, const KivaUiWindowDefinition& window,
                                        const sf::FloatRect& windowRect, float x, float y,
                                        const KivaItemInstance* item) {
    const auto ctx = makeZoneConditionContext(rt, window, item);
    for (auto it = window.zones.rbegin(); it != window.zones.rend(); ++it) {
        const auto& z = *it;
        if (!z.interactive || !isZoneVisible(z, ctx)) continue;
        if (computeZoneRect(rt.contentSizes, windowRect, z, window).contains(x, y)) return &z;
    }
    return nullptr;
}

// Finds the interactive zone at a point of the tab page being shown; out is written only on a hit.
// An inline page belongs to the host window, so its conditions are checked against the host while
// its layout uses the built pageWindow. A linked page uses the linked window for both.
bool tabPageZoneAtPoint(const KivaUiRuntime& rt, const KivaUiWindowDefinition& window, const sf::FloatRect& windowRect,
                        const KivaUiZoneDefinition& tabsZone, float x, float y,
                        const std::vector<KivaUiWindowDefinition>& windows, const KivaUiFontSet* fonts,
                        const KivaItemInstance* item, KivaUiTabZoneHit& out) {
    KivaUiTabPageContext page;
    if (!resolveTabPage(rt, window, windowRect, tabsZone, windows, fonts, page) || !page.page) return false;
    const bool inlinePage = page.linkedWindow == nullptr;
    const KivaUiWindowDefinition& condWindow = inlinePage ? window : *page.linkedWindow;
    const KivaUiWindowDefinition& layoutWindow = inlinePage ? page.pageWindow : *page.linkedWindow;
    const auto& zones = inlinePage ? page.page->zones : page.linkedWindow->zones;
    const auto ctx = makeZoneConditionContext(rt, condWindow, item);
    for (auto it = zones.rbegin(); it != zones.rend(); ++it) {
        const auto& z = *it;
        // Tabs inside a page are skipped, which keeps the search to one level.
        if (z.archived || z.kind == KivaUiZoneKind::tabs) continue;
        // Only a linked window brings its own close button, so the page can hide it here without
        // changing that window.
        if (!inlinePage && page.page->hide_close && z.system_name == "btn_close") continue;
        if (!z.interactive || !isZoneVisible(z, ctx)) continue;
        if (!computeZoneRect(rt.contentSizes, page.pageRect, z, layoutWindow).contains(x, y)) continue;
        out = KivaUiTabZoneHit{};
        out.inlinePage = inlinePage;
        out.zone = &z;
        out.window = inlinePage ? &window : page.linkedWindow;
        out.linkedWindow = page.linkedWindow;
        out.pageRect = page.pageRect;
        // The built window lives in the local page context, so it is copied out; a linked window
        // is passed by pointer.
        if (inlinePage) out.pageWindow = page.pageWindow;
        return true;
    }
    return false;
}

namespace {
void fillFromSurface(const KivaUiRuntime& rt, const KivaUiOpenSurface& s, KivaUiHitKind kind, float x, float y,
                     KivaUiHitTarget& t) {
    t.kind = kind;
    t.window = s.window;
    t.zone = s.window ? zoneAtPoint(rt, *s.window, s.rect, x, y, s.item) : nullptr;
    // If no page zone is at the point, the tabs zone itself stays the target. Zone and window are
    // replaced together so that the names in the target belong to each other.
    if (t.zone && s.window && t.zone->kind == KivaUiZoneKind::tabs) {
        KivaUiTabZoneHit hit;
        if (tabPageZoneAtPoint(rt, *s.window, s.rect, *t.zone, x, y, rt.profile.windows, rt.fonts, s.item, hit) &&
            hit.zone && hit.window) {
            t.zone = hit.zone;
            t.window = hit.window;
        }
    }
}

// Looks through either the interface-default windows or the others, topmost first. A window that
// is transparent at the point lets the search go on below it. One that is not claims the point
// even with no zone there, and the result then has a window but a null zone.
bool hitTestWindowPass(const KivaUiRuntime& rt, const std::vector<KivaUiOpenSurface>& sorted, bool defaultPass,
                       KivaUiHitKind kind, float x, float y, KivaUiHitTarget& t) {
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) {
        const auto& s = *it;
        if (!isPointOnSolidSurface(s, x, y) || s.window->interface_default != defaultPass) continue;
        if (isPointTransparentInWindow(rt, s, x, y)) continue;
        fillFromSurface(rt, s, kind, x, y, t);
        return true;
    }
    return false;
}

std::optional<sf::Vector2f> designSizeOf(const KivaUiWindowDefinition& w) { return windowGraphicDesignSize(w); }

// Gives no size unless both sides are positive; graphicOpaqueAt then uses the design size as its
// base.
std::optional<sf::Vector2f> referenceSizeOf(const KivaUiWindowDefinition& w) {
    if (w.width > 0.f && w.height > 0.f) return sf::Vector2f(w.width, w.height);
    return std::nullopt;
}
}  // namespace

KivaUiHitTarget hitTestPointer(const KivaUiRuntime& rt, float x, float y, const KivaUiPointerEnv& env) {
    KivaUiHitTarget t;
    if (env.transients) {
        if (const auto* e = findTransientEntryAt(*env.transients, x, y)) {
            t.kind = KivaUiHitKind::Transient;
            t.entry = e;
            return t;
        }
    }
    const int modal = activeModalWindowIndex(rt);
    // An open modal window ends the search for the whole screen. Outside it, or on a transparent
    // part of it, the target has the modal kind but no window or zone, so nothing underneath gets
    // the pointer. Only popups are asked before it.
    if (modal >= 0) {
        const auto& w = rt.windows[static_cast<std::size_t>(modal)];
        if (w.definition && w.open) {
            const auto s = surfaceOfWindow(rt, modal);
            if (s.rect.contains(x, y) && !isPointTransparentInWindow(rt, s, x, y)) {
                fillFromSurface(rt, s, KivaUiHitKind::ModalWindow, x, y, t);
            } else {
                t.kind = KivaUiHitKind::ModalWindow;
            }
            return t;
        }
    }
    const auto sorted = sortedOpenSurfaces(rt);
    if (hitTestWindowPass(rt, sorted, false, KivaUiHitKind::Window, x, y, t)) return t;
    if (env.buffPanelContains && env.buffPanelContains(x, y)) {
        t.kind = KivaUiHitKind::BuffPanel;
        return t;
    }
    for (std::size_t i = 0; i < env.gameLayersAt.size(); ++i) {
        // A layer answers with an item number, or a negative one for no hit; an empty slot counts
        // as no hit. If the first layer gives -1 and the second 4, the result is gameLayer 1 with
        // gameLayerItem 4.
        const int item = env.gameLayersAt[i] ? env.gameLayersAt[i](x, y) : -1;
        if (item < 0) continue;
        t.kind = KivaUiHitKind::GameLayer;
        t.gameLayer = static_cast<int>(i);
        t.gameLayerItem = item;
        return t;
    }
    // The return value is not needed, since a miss leaves the target at kind None.
    hitTestWindowPass(rt, sorted, true, KivaUiHitKind::DefaultWindow, x, y, t);
    return t;
}

bool isZoneTopmostAt(const KivaUiRuntime& rt, std::string_view windowName, std::string_view zoneName, float x, float y,
                     const KivaUiPointerEnv& env) {
    return hitTargetIsZone(hitTestPointer(rt, x, y, env), windowName, zoneName);
}

// The cheap rectangle test comes first and spares the full hit test when the point is outside.
bool isZoneTopmostInRect(const KivaUiRuntime& rt, std::string_view windowName, std::string_view zoneName, float x,
                         float y, const sf::FloatRect& rect, const KivaUiPointerEnv& env) {
    return rect.contains(x, y) && isZoneTopmostAt(rt, windowName, zoneName, x, y, env);
}

// Gives the topmost zone under the pointer if it has hint text in at least one language. The text
// may therefore be in another language than the current one, and the caller has to cope with an
// empty result.
const KivaUiZoneDefinition* hintZoneAtPointer(const KivaUiRuntime& rt, float x, float y, const KivaUiPointerEnv& env) {
    const auto t = hitTestPointer(rt, x, y, env);
    if (!hitTargetIsSet(t) || !t.zone) return nullptr;
    const auto& hint = t.zone->hint.text;
    bool hasText = !hint.ru.empty() || !hint.en.empty();
    for (const auto& [code, text] : hint.extra) hasText = hasText || !text.empty();
    if (!hasText) return nullptr;
    // A zone kind may narrow where its hint shows. Kinds without such a function show it over the
    // whole zone.
    const KivaUiZoneKindHitFn& onZone = zoneKindRow(rt.zoneKinds, t.zone->kind).hitTest;
    if (!onZone) return t.zone;
    if (!t.window) return nullptr;
    const auto rect = findZoneRect(rt, t.window->system_name, t.zone->system_name);
    if (!rect) return nullptr;
    return onZone(rt, *t.window, *t.zone, *rect, {x, y}) ? t.zone : nullptr;
}

void fillHitTestRows(KivaUiZoneKindTable& table) {
    // A table's hint shows over its body only, which the game's layout knows.
    KivaUiZoneKindRow row;
    row.hitTest = [](const KivaUiRuntime& rt, const KivaUiWindowDefinition& window, const KivaUiZoneDefinition& zone,
                     const sf::FloatRect& rect, sf::Vector2f point) {
        // While the game has not filled the hook the answer is false, and table zones show no
        // hint.
        return rt.gameHooks.isPointOnTableBody && rt.gameHooks.isPointOnTableBody(window, zone, rect, point.x, point.y);
    };
    (void)fillZoneKindRow(table, KivaUiZoneKind::table_content, "runtime", std::move(row));
}

// True means the point passes through to whatever is below. The checks run from the general to the
// particular, and the first that finds something solid ends them.
bool isPointTransparentInWindow(const KivaUiRuntime& rt, const KivaUiOpenSurface& s, float x, float y) {
    if (!s.window || s.window->type == KivaUiWindowType::game_area) return true;
    if (!s.rect.contains(x, y)) return true;
    const auto& w = *s.window;
    // Resize edges are tested before the graphics so that a window can still be grabbed where its
    // border is see-through.
    if (windowResizeEdgeAt(rt, s, x, y) != 0) return false;
    // A visible background colour fills the window, so even a window with holes is solid
    // everywhere.
    if (w.bg_color.set && windowOpacity(w, 235) != 0) return false;
    const bool graphics = areUiGraphicsEnabled();
    // A window with holes is solid only where its own graphic or that of a visible zone is opaque,
    // and zones count here even if not interactive. With graphics off or no texture store the
    // rules for plain windows below apply instead.
    if (w.holes_window && graphics && rt.textureStore) {
        if (!w.graphic.empty() && windowGraphicOpacity(w, 255) > 0 &&
            graphicOpaqueAt(rt.textureStore, w.graphic, s.rect, x, y, designSizeOf(w), referenceSizeOf(w)))
            return false;
        const auto ctx = makeZoneConditionContext(rt, w, s.item);
        for (const auto& z : w.zones) {
            if (!isZoneVisible(z, ctx)) continue;
            const auto zr = computeZoneRect(rt.contentSizes, s.rect, z, w);
            if (!zr.contains(x, y)) continue;
            const std::string* graphic = &z.graphic;
            if (z.kind == KivaUiZoneKind::button_on_off) {
                const auto& state = isToggleOn(rt, w, z) ? z.on : z.off;
                // The graphic of the toggle's current state is tested, or the zone's own if that
                // state has none.
                if (!state.style.graphic.empty()) graphic = &state.style.graphic;
            }
            if (!graphic->empty() && graphicOpaqueAt(rt.textureStore, *graphic, zr, x, y, std::nullopt, std::nullopt))
                return false;
        }
        return true;
    }
    if (!w.graphic.empty() && graphics) {
        // For a plain window the bounds of the graphic are enough; its alpha is not read.
        const auto placed = graphicBounds(w.graphic, s.rect, designSizeOf(w), referenceSizeOf(w));
        if (placed && (*placed).contains(x, y)) return false;
    }
    // An interactive zone is solid even where it draws nothing. Elsewhere the point passes only if
    // the window sets both flags.
    if (zoneAtPoint(rt, w, s.rect, x, y, s.item)) return false;
    return w.game_access && w.click_through_empty;
}

// Works back from a screen point to the texel drawn there by undoing design scale, offset,
// placement and crop. It has to follow the way graphics are drawn: if the two differ, clicks no
// longer match the visible picture. When no texel can be found the answer is false, which callers
// treat as a hole.
bool graphicOpaqueAt(KivaTextureStore* store, const std::string& specText, const sf::FloatRect& rect, float x, float y,
                     std::optional<sf::Vector2f> designSize, std::optional<sf::Vector2f> referenceSize) {
    if (!store || specText.empty() || !rect.contains(x, y) || rect.width <= 0.f || rect.height <= 0.f) return false;
    sf::FloatRect r = rect;
    sf::Vector2f p(x, y);
    sf::Vector2f scalePair(1.f, 1.f);
    const bool scaled = designSize && graphicDesignScale(specText, rect, designSize, scalePair);
    // The point is moved into design space so that the rest can use unscaled sizes. With left 100,
    // a scale of 2 and a point at 180, the new x is 100 + 80 / 2 = 140.
    if (scaled) {
        p.x = r.left + (p.x - r.left) / scalePair.x;
        p.y = r.top + (p.y - r.top) / scalePair.y;
        r.width = designSize->x;
        r.height = designSize->y;
    }
    KivaGraphicSpec spec;
    parseGraphicSpec(specText, spec);
    if (spec.path.empty()) return false;
    // The drawing offset, scaled to the rectangle unless the design scale applied.
    float ox = static_cast<float>(spec.offsetX), oy = static_cast<float>(spec.offsetY);
    const auto base = referenceSize ? referenceSize : designSize;
    // For example, an offset of 10 with a base width of 200 becomes 15 in a rectangle 300 wide. A
    // design scale has already adjusted the point, so scaling the offset too would count it twice.
    if (!scaled && base && base->x > 0.f && base->y > 0.f && r.width > 0.f && r.height > 0.f) {
        ox = ox * r.width / base->x;
        oy = oy * r.height / base->y;
    }
    ox = std::round(ox);
    oy = std::round(oy);
    if (!areUiGraphicsEnabled()) return false;
    const sf::Texture* tex = textureForPath(*store, spec.path);
    if (!tex || tex->getSize().x == 0 || tex->getSize().y == 0) return false;
    if (spec.cropX < 0 || spec.cropY < 0) return false;
    // Signed arithmetic lets a crop that starts beyond the texture give a negative rest, which the
    // next check rejects, instead of wrapping to a huge size.
    const long long availW = static_cast<long long>(tex->getSize().x) - spec.cropX;
    const long long availH = static_cast<long long>(tex->getSize().y) - spec.cropY;
    if (availW < 1 || availH < 1) return false;
    // A crop size of 0 or less asks for the whole texture and is then cut to what remains. With a
    // texture 64 wide and cropX 16, that gives 48.
    const long long srcWi = std::clamp<long long>(spec.cropW > 0 ? spec.cropW : tex->getSize().x, 1, availW);
    const long long srcHi = std::clamp<long long>(spec.cropH > 0 ? spec.cropH : tex->getSize().y, 1, availH);
    const float srcW = static_cast<float>(srcWi), srcH = static_cast<float>(srcHi);
    // A point on the far edge can come out as n, one past the last texel, so the result is held
    // within 0 and n - 1.
    auto clampTexel = [](float v, long long n) {
        return static_cast<long long>(std::clamp(std::floor(v), 0.f, static_cast<float>(n - 1)));
    };
    long long tx = 0, ty = 0;
    const int placement = static_cast<int>(spec.placement);
    // Nine-slice placement maps each axis separately with the insets of its two ends; the offset
    // plays no part.
    if (placement == 13) {
        tx = clampTexel(nineSliceSourceCoord(p.x - r.left, r.width, srcW, static_cast<float>(spec.insetLeft),
                                             static_cast<float>(spec.insetRight)),
                        srcWi);
        ty = clampTexel(nineSliceSourceCoord(p.y - r.top, r.height, srcH, static_cast<float>(spec.insetTop),
                                             static_cast<float>(spec.insetBottom)),
                        srcHi);
    } else if (placement == 10) {
        // The tiled area moves with the offset, so the strip of the rectangle it leaves uncovered
        // counts as a hole.
        const sf::FloatRect area(r.left + ox, r.top + oy, r.width, r.height);
        if (!area.contains(p.x, p.y)) return false;
        const float k = static_cast<float>(clampGraphicScale(spec.scale)) / 100.f;
        const float tileW = std::max(srcW * k, 1.f), tileH = std::max(srcH * k, 1.f);
        const float relX = p.x - area.left, relY = p.y - area.top;
        // ix and iy number the tile, fx and fy give the place within it from 0 to 1. A source 32
        // wide at 50 percent makes tiles of 16, so relX 40 gives ix 2, fx 0.5 and tx 16.
        const long long ix = static_cast<long long>(std::floor(relX / tileW));
        const long long iy = static_cast<long long>(std::floor(relY / tileH));
        const float fx = (relX - static_cast<float>(ix) * tileW) / tileW;
        const float fy = (relY - static_cast<float>(iy) * tileH) / tileH;
        tx = clampTexel(srcW * fx, srcWi);
        ty = clampTexel(srcH * fy, srcHi);
        // In this mode every second tile is mirrored: in an odd column of a source 32 wide, texel
        // 5 becomes 26.
        if (spec.tileMode == 1) {
            if (ix % 2 != 0) tx = srcWi - tx - 1;
            if (iy % 2 != 0) ty = srcHi - ty - 1;
        }
    } else {
        float dw, dh;
        // 11 stretches to the rectangle without keeping proportions and 12 keeps them. A 50 by 50
        // source in a 200 by 100 rectangle gets f = 2 and is drawn 100 by 100. Other values use
        // the scale in percent.
        if (placement == 11) {
            dw = r.width;
            dh = r.height;
        } else if (placement == 12) {
            const float f = std::min(r.width / srcW, r.height / srcH);
            dw = srcW * f;
            dh = srcH * f;
        } else {
            const float k = static_cast<float>(clampGraphicScale(spec.scale)) / 100.f;
            dw = srcW * k;
            dh = srcH * k;
        }
        // Written as a negated comparison so that a NaN size is refused as well.
        if (!(dw > 0.f) || !(dh > 0.f)) return false;
        float x0 = r.left, y0 = r.top;
        const float cx = r.left + (r.width - dw) / 2.f, cy = r.top + (r.height - dh) / 2.f;
        const float rx = r.left + r.width - dw, by = r.top + r.height - dh;
        // 1 to 9 go through a three by three grid row by row. Value 1 has no case because x0 and
        // y0 already start at the top left, and 11 and 12 start there too.
        switch (placement) {
            case 0:
                x0 = r.left + ox;
                y0 = r.top + oy;
                break;
            case 2:
                x0 = cx;
                break;
            case 3:
                x0 = rx;
                break;
            case 4:
                y0 = cy;
                break;
            case 5:
                x0 = cx;
                y0 = cy;
                break;
            case 6:
                x0 = rx;
                y0 = cy;
                break;
            case 7:
                y0 = by;
                break;
            case 8:
                x0 = cx;
                y0 = by;
                break;
            case 9:
                x0 = rx;
                y0 = by;
                break;
            default:
                break;
        }
        if (placementUsesOffset(placement)) {
            x0 += ox;
            y0 += oy;
        }
        if (!(sf::FloatRect(x0, y0, dw, dh)).contains(p.x, p.y)) return false;
        // The distance into the drawn picture is scaled back to the source: 30 pixels into a width
        // of 100 gives texel 15 of a source 50 wide.
        tx = clampTexel(srcW * (p.x - x0) / dw, srcWi);
        ty = clampTexel(srcH * (p.y - y0) / dh, srcHi);
    }
    // Up to here texels are counted within the crop; adding its origin turns them into texture
    // coordinates.
    tx += spec.cropX;
    ty += spec.cropY;
    // An alpha of 8 or less counts as a hole, so the faintest pixels of a soft edge do not catch
    // clicks.
    return textureAlphaAt(*store, spec.path, static_cast<int>(tx), static_cast<int>(ty)) > 8;
}

// A true result also means s.window is not null, which hitTestWindowPass relies on when it reads
// the window straight after.
bool isPointOnSolidSurface(const KivaUiOpenSurface& s, float x, float y) {
    return s.window && s.rect.contains(x, y) && s.window->type != KivaUiWindowType::game_area;
}

// Asks about windows only; popups, the buff panel and game layers are not considered, unlike in
// hitTestPointer. With a modal window open the whole screen is blocked, except inside a modal of
// the game area type.
bool isPointBlockedByUi(const KivaUiRuntime& rt, float x, float y) {
    const int modal = activeModalWindowIndex(rt);
    if (modal >= 0) {
        const auto& w = rt.windows[static_cast<std::size_t>(modal)];
        if (!w.definition || !w.open || !w.rect.contains(x, y)) return true;
        return w.definition->type != KivaUiWindowType::game_area;
    }
    const auto sorted = sortedOpenSurfaces(rt);
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) {
        if (isPointOnSolidSurface(*it, x, y) && !isPointTransparentInWindow(rt, *it, x, y)) return true;
    }
    return false;
}

namespace {
// An interface-default window with the focus counts as no focus, so it never limits game or chat
// input.
const KivaUiWindowDefinition* focusedOrdinaryWindow(const KivaUiRuntime& rt) {
    if (rt.focusedWindow < 0 || rt.focusedWindow >= static_cast<int>(rt.windows.size())) return nullptr;
    const auto& w = rt.windows[static_cast<std::size_t>(rt.focusedWindow)];
    if (!w.open || !w.definition || w.definition->interface_default) return nullptr;
    return w.definition;
}
}  // namespace

// The modal window decides first, then the focused ordinary window; with neither, input is
// allowed. A modal entry without a definition refuses it.
bool isGameInputAllowed(const KivaUiRuntime& rt) {
    const int modal = activeModalWindowIndex(rt);
    if (modal >= 0) {
        const auto* def = rt.windows[static_cast<std::size_t>(modal)].definition;
        return def && def->game_access;
    }
    if (const auto* def = focusedOrdinaryWindow(rt)) return def->game_access;
    return true;
}

// Follows the same order as isGameInputAllowed but reads chat_access, so a window can allow one
// kind of input and refuse the other.
bool isChatInputAllowed(const KivaUiRuntime& rt) {
    if (isModalWindowOpen(rt)) {
        const int modal = activeModalWindowIndex(rt);
        // Only a copy of a modal window is open: keep chat closed, as the modal would.
        if (modal < 0) return false;
        const auto* def = rt.windows[static_cast<std::size_t>(modal)].definition;
        return def && def->chat_access;
    }
    if (const auto* def = focusedOrdinaryWindow(rt)) return def->chat_access;
    return true;
}

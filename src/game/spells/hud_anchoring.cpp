/*
 * Keeps the spell panels, float icons and buff panel in place when the client or game area changes
 * size. The pieces are flattened into one list of pointers to their live coordinates, and the
 * anchors run parallel to it by index. A reflow first matches the anchors to the pieces under the
 * old geometry, to pick up moves made since, and then resolves them under the new one. Loading
 * builds the anchors from a stored reference geometry; storing saves coordinates that belong to
 * the geometry saved with them.
 */
#include "game/spells/hud_anchoring.hpp"

#include "base/settings.hpp"

#include <algorithm>
#include <cmath>

namespace {

bool sameGeometry(const KivaHudGeometry& a, const KivaHudGeometry& b) {
    // Differences under half a pixel count as equal: 800 and 800.4 match, 800 and 800.5 do not.
    const auto near = [](float p, float q) { return !(std::fabs(p - q) >= 0.5f); };
    return near(a.clientWidth, b.clientWidth) && near(a.clientHeight, b.clientHeight) && near(a.areaX, b.areaX) &&
           near(a.areaY, b.areaY) && near(a.areaWidth, b.areaWidth) && near(a.areaHeight, b.areaHeight);
}

bool within(float a, float b, float distance) { return std::fabs(a - b) < distance; }

std::int32_t roundedInt(float v) {
    const double r = std::round(static_cast<double>(v));
    // Clamped before the cast, since converting an out-of-range value is undefined; done in double
    // because float cannot hold 2147483647 exactly.
    return static_cast<std::int32_t>(std::clamp(r, -2147483648.0, 2147483647.0));
}

}  // namespace

// The elements point into the HUD's own lists, so they must be used before a panel or icon is
// added or removed. The order is fixed: panels, icons, then the buff panel, with kinds 0, 1 and 2.
std::vector<KivaHudElement> collectHudElements(KivaSpellHud& hud, KivaBuffPanelOptions& buffPanel) {
    std::vector<KivaHudElement> elements;
    elements.reserve(hud.panels.size() + hud.floatIcons.size() + 1);
    for (KivaSpellPanel& panel : hud.panels) {
        const sf::FloatRect r = spellPanelRect(panel);
        elements.push_back({0, &panel.x, &panel.y, r.width, r.height});
    }
    const float side = static_cast<float>(floatIconSize(hud));
    for (KivaSpellFloatIcon& icon : hud.floatIcons) elements.push_back({1, &icon.x, &icon.y, side, side});
    const sf::FloatRect buff = buffPanelRect(buffPanel);
    elements.push_back({2, &buffPanel.x, &buffPanel.y, buff.width, buff.height});
    return elements;
}

// Measures from the nearer edge on each axis, a tie going to left or top. In an area from 0 to
// 800, a piece 80 wide at x 700 is 700 from the left and 20 from the right, so it keeps a right
// offset of 20. The share of the client size is recorded too, for mode 1.
KivaHudAnchor freshHudAnchor(const KivaHudElement& e, const KivaHudGeometry& g) {
    KivaHudAnchor a;
    a.kind = e.kind;
    const float x = *e.x, y = *e.y;
    const float left = x - g.areaX;
    const float right = g.areaX + g.areaWidth - (x + e.width);
    a.right = std::fabs(right) < std::fabs(left);
    a.offsetX = a.right ? right : left;
    const float top = y - g.areaY;
    const float bottom = g.areaY + g.areaHeight - (y + e.height);
    a.bottom = std::fabs(bottom) < std::fabs(top);
    a.offsetY = a.bottom ? bottom : top;
    a.relX = g.clientWidth > 1.f ? x / g.clientWidth : 0.f;
    a.relY = g.clientHeight > 1.f ? y / g.clientHeight : 0.f;
    return a;
}

// Mode 1 scales the client share; other modes keep the edge offset. With the piece above and both
// widths grown from 800 to 1000, the offset gives 1000 - 80 - 20 = 900 and mode 1 gives 0.875 *
// 1000 = 875.
sf::Vector2f resolveHudAnchor(const KivaHudAnchor& a, float width, float height, const KivaHudGeometry& g, int mode,
                              bool clamp) {
    float x = 0.f, y = 0.f;
    if (mode == 1) {
        x = a.relX * g.clientWidth;
        y = a.relY * g.clientHeight;
    } else {
        x = a.right ? g.areaX + g.areaWidth - width - a.offsetX : g.areaX + a.offsetX;
        y = a.bottom ? g.areaY + g.areaHeight - height - a.offsetY : g.areaY + a.offsetY;
    }
    if (clamp) {
        // The inner max keeps the upper bound from falling below 0, which std::clamp does not
        // allow; a piece wider than the client lands at 0.
        if (g.clientWidth > 8.f) x = std::clamp(x, 0.f, std::max(g.clientWidth - width, 0.f));
        if (g.clientHeight > 8.f) y = std::clamp(y, 0.f, std::max(g.clientHeight - height, 0.f));
    }
    return {std::round(x), std::round(y)};
}

void rebuildHudAnchors(KivaHudAnchorState& state, const std::vector<KivaHudElement>& elements,
                       const KivaHudGeometry& geometry) {
    state.geometry = geometry;
    state.anchors.clear();
    for (const KivaHudElement& e : elements) state.anchors.push_back(freshHudAnchor(e, geometry));
}

// Renews the anchor of a piece only if it is a pixel or more from where its anchor puts it under
// the stored geometry. A piece merely pushed in by clamping still matches, so it keeps its old
// offset and returns to its place when the client grows again.
void syncHudAnchors(KivaHudAnchorState& state, const std::vector<KivaHudElement>& elements) {
    const auto placeOf = [&](const KivaHudAnchor& a, const KivaHudElement& e) {
        return resolveHudAnchor(a, e.width, e.height, state.geometry, state.mode, true);
    };
    bool inStep = state.anchors.size() == elements.size();
    for (std::size_t i = 0; inStep && i < elements.size(); ++i) inStep = state.anchors[i].kind == elements[i].kind;
    if (inStep) {
        for (std::size_t i = 0; i < elements.size(); ++i) {
            const sf::Vector2f p = placeOf(state.anchors[i], elements[i]);
            if (!within(*elements[i].x, p.x, 1.f) || !within(*elements[i].y, p.y, 1.f))
                state.anchors[i] = freshHudAnchor(elements[i], state.geometry);
        }
        return;
    }
    // The list itself changed, so anchors are matched by kind and place instead of index. Each old
    // anchor is used once, so pieces lying on top of each other do not share one.
    std::vector<bool> taken(state.anchors.size(), false);
    std::vector<KivaHudAnchor> next;
    next.reserve(elements.size());
    for (const KivaHudElement& e : elements) {
        bool found = false;
        for (std::size_t j = 0; j < state.anchors.size() && !found; ++j) {
            if (taken[j] || state.anchors[j].kind != e.kind) continue;
            const sf::Vector2f p = placeOf(state.anchors[j], e);
            if (within(*e.x, p.x, 1.f) && within(*e.y, p.y, 1.f)) {
                taken[j] = true;
                next.push_back(state.anchors[j]);
                found = true;
            }
        }
        if (!found) next.push_back(freshHudAnchor(e, state.geometry));
    }
    state.anchors = std::move(next);
}

bool loadHudReference(KivaHudAnchorState& state, KivaSpellHud& hud, KivaBuffPanelOptions& buffPanel,
                      const std::string& character) {
    // Cleared first, so any early return leaves the state invalid and the next usable reflow
    // anchors the pieces where they stand.
    state = {};
    const KivaHudRef& ref = getHudRef();
    if (ref.character.empty() || character.empty() || character != ref.character) return false;
    if (ref.cw <= 0 || ref.ch <= 0 || ref.gw <= 0 || ref.gh <= 0) return false;
    state.valid = true;
    state.mode = getHudPlace();
    const KivaHudGeometry g{static_cast<float>(ref.cw), static_cast<float>(ref.ch), static_cast<float>(ref.gx),
                            static_cast<float>(ref.gy), static_cast<float>(ref.gw), static_cast<float>(ref.gh)};
    // The coordinates are read as places in the reference geometry, so this must come before a
    // reflow moves them to the real viewport.
    rebuildHudAnchors(state, collectHudElements(hud, buffPanel), g);
    return true;
}

bool reflowHudForViewport(KivaHudAnchorState& state, KivaSpellHud& hud, KivaBuffPanelOptions& buffPanel,
                          float clientWidth, float clientHeight, const sf::FloatRect& gameArea) {
    if (!(clientWidth >= 2.f && clientHeight >= 2.f && gameArea.width >= 2.f && gameArea.height >= 2.f)) return false;
    const KivaHudGeometry g{clientWidth, clientHeight, gameArea.left, gameArea.top, gameArea.width, gameArea.height};
    const std::vector<KivaHudElement> elements = collectHudElements(hud, buffPanel);
    const int mode = getHudPlace();
    // On first use or after a mode change the current places become the anchors, and nothing
    // moves.
    if (!state.valid || state.mode != mode) {
        state.valid = true;
        state.mode = mode;
        rebuildHudAnchors(state, elements, g);
        return false;
    }
    // Must run before the geometry is replaced, because it tells moved pieces by their places
    // under the old one.
    syncHudAnchors(state, elements);
    // The old geometry stays stored here, so small changes add up until they reach half a pixel.
    if (sameGeometry(g, state.geometry)) return false;
    state.geometry = g;
    bool moved = false;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const KivaHudElement& e = elements[i];
        const sf::Vector2f p = resolveHudAnchor(state.anchors[i], e.width, e.height, g, mode, true);
        if (!within(*e.x, p.x, 0.5f) || !within(*e.y, p.y, 0.5f)) moved = true;
        *e.x = p.x;
        *e.y = p.y;
    }
    return moved;
}

// Puts the unclamped anchor places into the live fields while save runs, then restores what was on
// screen. A piece pushed in by a small client is thus saved at its true place. The save callback
// must not add or remove pieces, as the pointers are used again afterwards.
void storeHudReference(KivaHudAnchorState& state, KivaSpellHud& hud, KivaBuffPanelOptions& buffPanel,
                       const std::function<void()>& save) {
    const std::vector<KivaHudElement> elements = collectHudElements(hud, buffPanel);
    // Without valid anchors or a character the live coordinates are saved as they are and the
    // stored reference is left alone.
    if (!state.valid || hud.character.empty()) {
        if (save) save();
        return;
    }
    syncHudAnchors(state, elements);
    std::vector<sf::Vector2f> live;
    live.reserve(elements.size());
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const KivaHudElement& e = elements[i];
        live.push_back({*e.x, *e.y});
        const sf::Vector2f p = resolveHudAnchor(state.anchors[i], e.width, e.height, state.geometry, state.mode, false);
        *e.x = p.x;
        *e.y = p.y;
    }
    const KivaHudGeometry& g = state.geometry;
    // Set before save runs, so the reference and the coordinates it belongs to are in place
    // together.
    setHudRef({hud.character, roundedInt(g.clientWidth), roundedInt(g.clientHeight), roundedInt(g.areaX),
               roundedInt(g.areaY), roundedInt(g.areaWidth), roundedInt(g.areaHeight)});
    if (save) save();
    for (std::size_t i = 0; i < elements.size(); ++i) {
        *elements[i].x = live[i].x;
        *elements[i].y = live[i].y;
    }
}

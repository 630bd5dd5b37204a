/*
 * Works out where a window's zones land when the window is shown at a size other than its design
 * size, and whether a zone is shown. An anchored zone has its horizontal and vertical edges moved
 * separately, and an anchor may name another zone, whose rectangle then has to be resolved first.
 * An explicit stack walks those chains, and a memo shared between the zones of one window keeps
 * finished rectangles. Chat and content-fitting rules then adjust the size before the window
 * offset is added and the result is rounded. Window size limits and the zone visibility conditions
 * follow at the end.
 */
#include "ui/model/zone_geometry.hpp"

#include "base/settings.hpp"
#include "ui/model/entity_keys.hpp"
#include "ui/model/profile_values.hpp"
#include "ui/model/content_sizes.hpp"
#include "ui/model/zone_kind_traits.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

float edgeFraction(KivaUiAnchorEdge e) {
    switch (e) {
        case KivaUiAnchorEdge::center:
            return 0.5f;
        case KivaUiAnchorEdge::end:
            return 1.f;
        default:
            return 0.f;
    }
}

float nearest(float v) { return std::round(v); }  // halves away from zero

// Rounds both edges and derives the size from them, so neighbours that share an edge still meet.
// With x 0.4 and w 10.2 the right edge 10.6 becomes 11, exactly where a zone starting at 10.6 is
// put. Negative sizes become 0.
sf::FloatRect snapRect(float x, float y, float w, float h) {
    const float X = nearest(x), Y = nearest(y);
    return {X, Y, std::max(nearest(x + w) - X, 0.f), std::max(nearest(y + h) - Y, 0.f)};
}

// target is the zone an anchor of kind zone refers to (null when none was
// found); resolved is its rectangle, null when the depth limit cut the chain.
float resolveAnchorEdge(const KivaUiAnchorAxis& axis, const KivaUiZoneAnchor& anchor, float c,
                        const KivaUiZoneDefinition* target, const sf::FloatRect* resolved) {
    const float s = axis.inset_start, e = axis.inset_end, D = axis.design, C = axis.current;
    switch (anchor.kind) {
        // Keeps the design distance to the chosen edge of the window's inner area. With no insets,
        // design 200, current 300 and the end edge, a coordinate of 190 stays 10 from the edge and
        // becomes 290.
        case KivaUiAnchorKind::win: {
            const float Di = std::max(D - s - e, 0.f), Ci = std::max(C - s - e, 0.f);
            const float f = edgeFraction(anchor.edge);
            return c - (Di * f + s) + (Ci * f + s);
        }
        // Keeps the relative position inside the insets: 50 of 200 becomes 75 of 300. A design
        // size used up by the insets would divide by zero, so the coordinate is returned
        // unchanged.
        case KivaUiAnchorKind::pct: {
            const float Di = std::max(D - s - e, 0.f), Ci = std::max(C - s - e, 0.f);
            if (Di <= 0) return c;
            return (c - s) / Di * Ci + s;
        }
        case KivaUiAnchorKind::zone: {
            if (!target || !resolved) return c;
            const sf::FloatRect design = zoneDesignRect(*target);
            const float p = axis.vertical ? design.top : design.left;
            const float L = axis.vertical ? design.height : design.width;
            const float q = axis.vertical ? resolved->top : resolved->left;
            const float M = axis.vertical ? resolved->height : resolved->width;
            // Places the coordinate at the same fraction of the target. With a target designed at
            // 20 with length 100 and resolved to 30 with length 200, a coordinate of 70 is halfway
            // and becomes 130. A target without design length gives its resolved start.
            if (anchor.zone_pct) {
                if (L <= 0) return q;
                return (c - p) / L * M + q;
            }
            // Keeps the distance to the target's edge: for the same target and its end edge, 125
            // lies 5 past 120 and becomes 235, 5 past 230.
            const float f = edgeFraction(anchor.edge);
            return c - (L * f + p) + (M * f + q);
        }
        default:
            return c;
    }
}

// The four anchors in the order l, r, t, b, each with the zone it refers to
// and that zone's resolved rectangle (see resolveAnchorEdge).
struct AnchorTargets {
    const KivaUiZoneDefinition* zone[4] = {};
    sf::FloatRect rect[4];
    // False while zone is set means the depth limit stopped the chain, and the coordinate then
    // stays at its design value.
    bool resolved[4] = {};
    const sf::FloatRect* at(int i) const { return resolved[i] ? &rect[i] : nullptr; }
};

// P and S hold the design start and size on entry and the resolved ones on return. With no anchor
// on the axis they are left alone. The limits m and n apply only when both edges are anchored,
// because a single anchor moves the zone without resizing it.
void resolveAnchorAxis(const KivaUiAnchorAxis& axis, const KivaUiZoneAnchor& A, const KivaUiZoneAnchor& B,
                       const AnchorTargets& t, int ia, int ib, float m, float n, std::uint8_t align, float& P,
                       float& S) {
    const bool hasA = A.kind != KivaUiAnchorKind::none;
    const bool hasB = B.kind != KivaUiAnchorKind::none;
    if (hasA && hasB) {
        const float p2 = resolveAnchorEdge(axis, A, P, t.zone[ia], t.at(ia));
        // Needs the design values of P and S, so P may be overwritten only after both edges are
        // known.
        const float e2 = resolveAnchorEdge(axis, B, P + S, t.zone[ib], t.at(ib));
        const float F = e2 - p2;
        float size = F;
        // Limits of 0 or less are ignored, and the minimum wins over a smaller maximum: with m 50
        // and n 40 the size is 50 whatever the anchors span. Edges that have crossed give size 0.
        if (m > 0 && m > size) size = m;
        if (n > 0) size = std::min(size, std::max(m, n));
        size = std::max(size, 0.f);
        P = p2;
        S = size;
        // The limited size no longer fills the span F, so the alignment decides where it sits. A
        // span of 200 limited to 120 and centred moves the start by 40. When the minimum exceeds
        // the span the difference is negative and the start moves back, which keeps the far edge
        // in place for end alignment.
        if (std::fabs(size - F) > 0.01f) {
            if (align == static_cast<std::uint8_t>(KivaUiAnchorEdge::center))
                P += (F - S) * 0.5f;
            else if (align == static_cast<std::uint8_t>(KivaUiAnchorEdge::end))
                P += (F - S);
        }
    } else if (hasA) {
        P = resolveAnchorEdge(axis, A, P, t.zone[ia], t.at(ia));
    } else if (hasB) {
        P = resolveAnchorEdge(axis, B, P + S, t.zone[ib], t.at(ib)) - S;
    }
}

// The zone's rectangle once the rectangles its anchors refer to are known.
sf::FloatRect resolveWithTargets(const KivaUiAnchorContext& ctx, const KivaUiZoneDefinition& zone,
                                 const AnchorTargets& t) {
    const sf::FloatRect design = zoneDesignRect(zone);
    // The design rectangle is returned without rounding here, unlike an anchored result.
    if (!zoneHasAnchors(zone)) return design;
    float x = design.left, y = design.top, w = design.width, h = design.height;
    resolveAnchorAxis(ctx.horizontal, zone.anchor_l, zone.anchor_r, t, 0, 1, zone.zone_min_w, zone.zone_max_w,
                      zone.limit_align_h, x, w);
    resolveAnchorAxis(ctx.vertical, zone.anchor_t, zone.anchor_b, t, 2, 3, zone.zone_min_h, zone.zone_max_h,
                      zone.limit_align_v, y, h);
    // Shrinks whichever side is too long for the design ratio and never enlarges the other. A 200
    // by 100 design resolved to 300 by 100 gets width 200, and centring moves x by 50. This runs
    // after the minimum sizes, so it can go below them.
    if (zone.keep_aspect && design.width > 0 && design.height > 0 && w > 0 && h > 0) {
        const float r = design.width / design.height;
        if (w / h > r) {
            const float removed = w - r * h;
            w = r * h;
            if (zone.limit_align_h == 1)
                x += removed * 0.5f;
            else if (zone.limit_align_h == 2)
                x += removed;
        } else {
            const float removed = h - w / r;
            h = w / r;
            if (zone.limit_align_v == 1)
                y += removed * 0.5f;
            else if (zone.limit_align_v == 2)
                y += removed;
        }
    }
    return snapRect(x, y, w, h);
}

// The first zone of the window with that name other than self.
const KivaUiZoneDefinition* findAnchorTarget(const KivaUiAnchorContext& ctx, KivaUiAnchorMemo& names,
                                             const KivaUiZoneDefinition& self, const std::string& name) {
    // The index keeps the first two zones for each name. Since self can be at most one of them,
    // the other is the answer: with a name at 2, 5 and 7, zone 2 gets 5 and the others get 2. It
    // is rebuilt when the list's address or count changes, so a rename in place needs a new memo.
    // ctx.window must not be null.
    const auto& zones = ctx.window->zones;
    if (names.names_of != &zones || names.names_count != zones.size()) {
        names.first_two.clear();
        for (std::size_t i = 0; i < zones.size(); ++i) {
            auto [it, added] = names.first_two.try_emplace(zones[i].system_name, i, KivaUiAnchorMemo::npos);
            if (!added && it->second.second == KivaUiAnchorMemo::npos) it->second.second = i;
        }
        names.names_of = &zones;
        names.names_count = zones.size();
    }
    const auto it = names.first_two.find(name);
    if (it == names.first_two.end()) return nullptr;
    for (const std::size_t i : {it->second.first, it->second.second})
        if (i != KivaUiAnchorMemo::npos && &zones[i] != &self) return &zones[i];
    return nullptr;
}

}  // namespace

// For kinds with the quickBar trait h is the height of one row, so 40 with three rows gives 120.
// Row counts below 1 count as one.
sf::FloatRect zoneDesignRect(const KivaUiZoneDefinition& z) {
    float h = z.h;
    if (zoneKindHas(z.kind, KivaUiZoneKindTrait::quickBar)) h *= static_cast<float>(std::max(z.inventory_rows, 1));
    return {z.x, z.y, z.w, h};
}

bool zoneHasAnchors(const KivaUiZoneDefinition& z) {
    return z.anchor_l.kind != KivaUiAnchorKind::none || z.anchor_r.kind != KivaUiAnchorKind::none ||
           z.anchor_t.kind != KivaUiAnchorKind::none || z.anchor_b.kind != KivaUiAnchorKind::none;
}

KivaUiAnchorContext makeAnchorContext(const KivaUiWindowDefinition& w, float currentW, float currentH) {
    KivaUiAnchorContext ctx;
    ctx.window = &w;
    ctx.horizontal = {false, w.width, currentW, w.content_inset.left, w.content_inset.right};
    ctx.vertical = {true, w.height, currentH, w.content_inset.top, w.content_inset.bottom};
    // A chain without a repeated zone has at most as many steps as there are zones, so this limit
    // cuts only cycles. The context keeps a pointer to the window, which must outlive it.
    ctx.depth_limit = static_cast<int>(w.zones.size()) + 1;
    return ctx;
}

// An explicit stack instead of one call per anchor step: a chain as long as
// the zone count (cycles run to the depth limit) would otherwise exhaust the
// call stack. Each frame is one resolution of a zone at a depth.
sf::FloatRect resolveZoneAnchors(const KivaUiAnchorContext& ctx, const KivaUiZoneDefinition& zone, int depth) {
    KivaUiAnchorMemo names;  // name index only, when the caller keeps no memo
    KivaUiAnchorMemo* memo = ctx.memo;
    KivaUiAnchorMemo& index_of_names = memo ? *memo : names;
    // Zones are memoised by their position in the window's list. A zone object outside that array
    // is still resolved, but without a stored result.
    const KivaUiZoneDefinition* zones_begin = ctx.window ? ctx.window->zones.data() : nullptr;
    const std::size_t zones_size = ctx.window ? ctx.window->zones.size() : 0;
    // Makes zone index and depth into one key without overlap. With a limit of 4 the stride is 6,
    // so zone 2 at depth 3 is 15 and zone 3 starts at 18.
    const std::size_t limit_stride = static_cast<std::size_t>(ctx.depth_limit) + 2;

    struct Frame {
        const KivaUiZoneDefinition* zone;
        int depth;
        bool memoised;
        std::size_t index;
        // The memo's deepest_step of the enclosing resolution, put aside while this zone measures
        // its own chain.
        int outer;
        int next_anchor;
        AnchorTargets targets;
        int parent_slot;  // anchor slot of the frame below that waits for this one; -1 for the root
    };
    std::vector<Frame> stack;
    sf::FloatRect result;

    // Hands a finished rectangle to the frame waiting for it.
    auto deliver = [&](int parent_slot, const sf::FloatRect& r) {
        if (parent_slot < 0) {
            result = r;
            return;
        }
        // The waiting frame must be on top of the stack here, so a finished frame is popped before
        // delivery and a memo hit is delivered before anything is pushed.
        AnchorTargets& t = stack.back().targets;
        t.rect[parent_slot] = r;
        t.resolved[parent_slot] = true;
    };
    // Starts one resolution; false when the memo already had it (delivered).
    auto enter = [&](const KivaUiZoneDefinition& z, int d, int parent_slot) {
        Frame f{&z, d, false, 0, -1, 0, {}, parent_slot};
        if (memo && zones_size > 0 && &z >= zones_begin && &z < zones_begin + zones_size) {
            f.memoised = true;
            f.index = static_cast<std::size_t>(&z - zones_begin);
            auto reuse = [&](const KivaUiAnchorMemo::Entry& e) {
                // A reused result must still report how deep its chain reaches, or the enclosing
                // zone would be stored with too short a chain.
                if (e.chain >= 0) memo->deepest_step = std::max(memo->deepest_step, d + e.chain);
                deliver(parent_slot, e.rect);
            };
            // Valid when every zone-anchor step below stays under the limit at this depth.
            if (auto it = memo->by_zone.find(f.index);
                it != memo->by_zone.end() && d + it->second.chain < ctx.depth_limit) {
                reuse(it->second);
                return;
            }
            // Results affected by the depth limit hold for one depth only and are looked up under
            // zone and depth together.
            const std::size_t key = f.index * limit_stride + static_cast<std::size_t>(std::max(d, 0));
            if (auto it = memo->by_zone_and_depth.find(key); it != memo->by_zone_and_depth.end()) {
                reuse(it->second);
                return;
            }
            f.outer = memo->deepest_step;
            memo->deepest_step = -1;
        }
        stack.push_back(f);
    };

    enter(zone, depth, -1);
    while (!stack.empty()) {
        Frame& f = stack.back();
        if (f.next_anchor < 4) {
            // Advanced before the anchor is handled, so the frame continues with the next one when
            // it is on top again.
            const int slot = f.next_anchor++;
            const KivaUiZoneAnchor* anchors[] = {&f.zone->anchor_l, &f.zone->anchor_r, &f.zone->anchor_t,
                                                 &f.zone->anchor_b};
            const KivaUiZoneAnchor& a = *anchors[slot];
            if (a.kind != KivaUiAnchorKind::zone || a.zone.empty() || !ctx.window) continue;
            const KivaUiZoneDefinition* target = findAnchorTarget(ctx, index_of_names, *f.zone, a.zone);
            if (!target) continue;
            f.targets.zone[slot] = target;
            // Recorded before the limit check, so a cut chain reaches depth_limit and its result
            // is not stored as valid for other depths.
            if (memo) memo->deepest_step = std::max(memo->deepest_step, f.depth);
            if (f.depth >= ctx.depth_limit) continue;
            enter(*target, f.depth + 1, slot);  // may grow the stack: f is not used after this
            continue;
        }
        // Copied because f refers into the stack and dies with the pop.
        const Frame done = f;
        stack.pop_back();
        const sf::FloatRect rect = resolveWithTargets(ctx, *done.zone, done.targets);
        if (done.memoised) {
            KivaUiAnchorMemo::Entry entry;
            entry.rect = rect;
            // Stored relative to the zone: deepest step 3 seen from depth 1 gives chain 2, which
            // with a limit of 4 can be reused at depth 1 but not at depth 2. -1 means no step to
            // another zone.
            entry.chain = memo->deepest_step < 0 ? -1 : memo->deepest_step - done.depth;
            if (memo->deepest_step < ctx.depth_limit)
                memo->by_zone.insert_or_assign(done.index, entry);
            else
                memo->by_zone_and_depth.emplace(
                    done.index * limit_stride + static_cast<std::size_t>(std::max(done.depth, 0)), entry);
            // Merges this chain into the enclosing one, whose own measurement was put aside on
            // entry.
            memo->deepest_step = std::max(done.outer, memo->deepest_step);
        }
        deliver(done.parent_slot, rect);
    }
    return result;
}

namespace {

// Gives the rectangle relative to the window. At design size, within 0.01, the anchors are
// skipped. The memo's rectangles depend on the window size, so one memo must serve one window
// rectangle.
sf::FloatRect anchoredLocalRect(const sf::FloatRect& windowRect, const KivaUiZoneDefinition& zone,
                                const KivaUiWindowDefinition& window, KivaUiAnchorMemo& memo) {
    if (zoneHasAnchors(zone) && (std::fabs(windowRect.width - window.width) >= 0.01f ||
                                 std::fabs(windowRect.height - window.height) >= 0.01f)) {
        KivaUiAnchorContext ctx = makeAnchorContext(window, windowRect.width, windowRect.height);
        ctx.memo = &memo;
        return resolveZoneAnchors(ctx, zone, 0);
    }
    return zoneDesignRect(zone);
}

sf::FloatRect computeZoneRectWithMemo(const KivaUiContentSizes& sizes, const sf::FloatRect& windowRect,
                                      const KivaUiZoneDefinition& zone, const KivaUiWindowDefinition* window,
                                      KivaUiAnchorMemo& memo) {
    sf::FloatRect r = window ? anchoredLocalRect(windowRect, zone, *window, memo) : zoneDesignRect(zone);
    // A chat view reaches to the window's bottom edge, and to its right edge if it starts at the
    // left and is either in the main chat window or as wide as the window's design. This replaces
    // the anchored size.
    if (zoneKindHas(zone.kind, KivaUiZoneKindTrait::chatView)) {
        if (window && zone.x <= 0.5f &&
            (window->type == KivaUiWindowType::main_game_chat || std::fabs(zone.w - window->width) <= 0.5f))
            r.width = std::max(windowRect.width - zone.x, 0.f);
        r.height = std::max(windowRect.height - zone.y, 0.f);
        // Keeps the zone's bottom at 63 or lower down in the window unless the setting allows
        // less: with zone.y 20 the height is at least 43.
        if (!getUiAllowBelowMin()) r.height = std::max(r.height, 63.f - zone.y);
    }
    if (zoneKindHas(zone.kind, KivaUiZoneKindTrait::fitsContent) && zone.fit_content) {
        if (const KivaUiHudContentSize* fitted = hudContentSize(sizes, zone)) {
            r.width = fitted->width;
            r.height = fitted->height;
        }
    }
    return snapRect(r.left + windowRect.left, r.top + windowRect.top, r.width, r.height);
}

}  // namespace

// Leaves out the chat and content-fitting adjustments and does not round after adding the window
// position, so it can differ from computeZoneRect.
sf::FloatRect anchoredZoneRect(const sf::FloatRect& windowRect, const KivaUiZoneDefinition& zone,
                               const KivaUiWindowDefinition& window) {
    KivaUiAnchorMemo memo;
    sf::FloatRect r = anchoredLocalRect(windowRect, zone, window, memo);
    r.left += windowRect.left;
    r.top += windowRect.top;
    return r;
}

sf::FloatRect computeZoneRect(const KivaUiContentSizes& sizes, const sf::FloatRect& windowRect,
                              const KivaUiZoneDefinition& zone, const KivaUiWindowDefinition* window) {
    KivaUiAnchorMemo memo;
    return computeZoneRectWithMemo(sizes, windowRect, zone, window, memo);
}

// Returns one rectangle per zone in list order, archived zones included, so indices match
// window.zones. The shared memo spares zones with a common anchor target from resolving it again.
std::vector<sf::FloatRect> computeWindowZoneRects(const KivaUiContentSizes& sizes, const sf::FloatRect& windowRect,
                                                  const KivaUiWindowDefinition& window) {
    KivaUiAnchorMemo memo;
    std::vector<sf::FloatRect> out;
    out.reserve(window.zones.size());
    for (const auto& z : window.zones) out.push_back(computeZoneRectWithMemo(sizes, windowRect, z, &window, memo));
    return out;
}

sf::Vector2f windowMinimumSize(const KivaUiContentSizes& sizes, const KivaUiWindowDefinition& w) {
    const sf::Vector2f tab = tabContentMinSize(sizes, w.system_name);
    return {std::max(w.min_w > 0 ? w.min_w : 120.f, tab.x), std::max(w.min_h > 0 ? w.min_h : 80.f, tab.y)};
}

// The minimum is applied last and wins over the maximum: with max_w 100 and the default minimum of
// 120, a width of 300 becomes 120.
sf::Vector2f clampWindowSize(const KivaUiContentSizes& sizes, const KivaUiWindowDefinition& w, float width,
                             float height) {
    const sf::Vector2f minimum = windowMinimumSize(sizes, w);
    const float cw = w.max_w > 0 ? std::min(width, w.max_w) : width;
    const float ch = w.max_h > 0 ? std::min(height, w.max_h) : height;
    return {std::max(minimum.x, cw), std::max(minimum.y, ch)};
}

std::optional<sf::Vector2f> windowGraphicDesignSize(const KivaUiWindowDefinition& w) {
    if (w.graphic_scale_with_window && w.width > 0 && w.height > 0) return sf::Vector2f(w.width, w.height);
    return std::nullopt;
}

const KivaUiZoneDefinition* findZoneInList(const std::vector<KivaUiZoneDefinition>& zones, std::string_view name) {
    for (const auto& z : zones)
        if (z.system_name == name) return &z;
    return nullptr;
}

bool evalZoneConditionKey(const std::string& key, const KivaUiZoneConditionContext& ctx) {
    if (key.empty()) return true;
    // Windows that show one item answer through the item provider alone, and the entity key table
    // is not consulted.
    if (ctx.window && windowShowsOneItem(ctx.window->type)) {
        return ctx.item_key_provider ? ctx.item_key_provider(key) : false;
    }
    // Unknown keys fail, as do keys whose provider is missing. Current and maximum keys must be
    // above 0, read from the first and second half of the pair. A value key is tested only if it
    // carries the points flag and holds otherwise.
    const KivaEntityKeyInfo* row = findEntityKeyInfo(key);
    if (!row) return false;
    switch (row->kind) {
        case entity_key_toggle:
            return ctx.flag_provider ? ctx.flag_provider(key) : false;
        case entity_key_current:
            return ctx.value_provider ? ctx.value_provider(key, std::string()).first > 0 : false;
        case entity_key_maximum:
            return ctx.value_provider ? ctx.value_provider(std::string(), key).second > 0 : false;
        case entity_key_value:
            if (row->flags & kEntityKeyFlagPoints)
                return ctx.value_provider ? ctx.value_provider(key, std::string()).first > 0 : false;
            return true;
        default:
            return true;
    }
}

bool zoneConditionsHold(const KivaUiZoneDefinition& zone, const KivaUiZoneConditionContext& ctx) {
    if (!zone.depend_of_entity.empty()) {
        const bool v = evalZoneConditionKey(zone.depend_of_entity, ctx);
        // Equality means failure: a false value without invert hides the zone, and so does a true
        // value with invert.
        if (v == zone.depend_of_entity_invert) return false;
    }
    if (zone.depend_of_button_on_off.empty()) return true;
    bool t = false;
    // Without a zone list the button counts as on. With a list, a button that is not found, has no
    // toggle states or has no state provider counts as off, so an inverted condition then holds.
    if (!ctx.zones) {
        t = true;
    } else {
        const KivaUiZoneDefinition* other = findZoneInList(*ctx.zones, zone.depend_of_button_on_off);
        if (other && zoneKindHas(other->kind, KivaUiZoneKindTrait::toggleStates) && ctx.toggle_state_provider)
            t = ctx.toggle_state_provider(*other);
    }
    return t != zone.depend_of_button_on_off_invert;
}

bool isZoneVisible(const KivaUiZoneDefinition& zone, const KivaUiZoneConditionContext& ctx) {
    if (zone.archived) return false;
    return zoneConditionsHold(zone, ctx);
}

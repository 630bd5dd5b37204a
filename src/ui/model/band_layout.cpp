/*
 * Turns a profile's window settings and a screen size into rectangles for the docked windows and
 * the game area. solveInterfaceLayout checks the request and then runs a fixed series of steps
 * over one LayoutSolve, which lives only for that call. The first steps work on a flat item list:
 * they settle a side, a window to follow and a flow for the items. The items are then copied into
 * four bands, whose thickness is measured, grown and shrunk against the game area's minimum size.
 * Last, the bands cut their room out of a shrinking free rectangle, and the game area is fitted
 * into what remains. The order matters, because later steps read values that earlier ones have
 * made final.
 */
#include "ui/model/band_layout.hpp"

#include "ui/model/window_definition.hpp"
#include "ui/model/zone_geometry.hpp"

#include <algorithm>
#include <cmath>

namespace {

// Sizes from profile and override files are outside input: anything not
// finite or beyond this is held here, so sums can never overflow to infinity.
constexpr float kMaxLength = 1.0e6f;

// Negative lengths become 0, while NaN and infinity become the fallback. Callers that later divide
// by the length or need a visible size pass 1 and also apply a lower limit of 1, since a plain 0
// is finite and passes through.
float saneLength(float v, float fallback = 0.f) {
    if (!std::isfinite(v)) return fallback;
    return std::clamp(v, 0.f, kMaxLength);
}

// Unlike a length, a coordinate keeps its sign, because a window may be designed left of or above
// the origin.
float saneCoordinate(float v) {
    if (!std::isfinite(v)) return 0.f;
    return std::clamp(v, -kMaxLength, kMaxLength);
}

// Sides run 11 left, 12 top, 13 right, 14 bottom, which is not the order of the band indexes, so
// convert with bandOfSide rather than by subtraction.
bool isDockSide(int side) { return side >= 11 && side <= 14; }
bool isHorizontalBand(int band) { return band == band_top || band == band_bottom; }
int placementOf(const KivaUiWindowDefinition& w) { return static_cast<int>(w.placement); }

struct DesignRect {
    float x, y, w, h;
};

// A null set counts as a set without the name.
bool nameListed(const std::unordered_set<std::string>* set, const std::string& name) {
    return set && set->count(name) != 0;
}

// A null openWindows means no filter, but an empty set leaves out every window. Windows the user
// has placed are left out even when they are open.
bool takesPart(const KivaUiLayoutRequest& request, const KivaUiWindowDefinition& w) {
    if (request.openWindows && !nameListed(request.openWindows, w.system_name)) return false;
    if (nameListed(request.userPlacedWindows, w.system_name)) return false;
    return true;
}

// Picks a side from the window's fixed point alone, ignoring its size. Outside the game rectangle
// the side with the largest overshoot wins; inside, the closest edge does. With a rectangle of
// 1300 by 740 at the origin, the point (1320, 750) is 20 past the right and 10 past the bottom, so
// it gets 13.
int nearestSide(const KivaUiWindowDefinition& w, const DesignRect& g) {
    const double fx = saneCoordinate(w.fixed_x);
    const double fy = saneCoordinate(w.fixed_y);
    const double below = fy - (double(g.y) + g.h);
    const double right = fx - (double(g.x) + g.w);
    const double above = double(g.y) - fy;
    const double left = double(g.x) - fx;
    int side = 14;
    if (below > 0 || right > 0 || above > 0 || left > 0) {
        double best = below;
        // The 0.01 margin keeps rounding noise from deciding near ties: the side tested earlier
        // stays, in the order bottom, right, top, left.
        if (right > best + 0.01) {
            side = 13;
            best = right;
        }
        if (above > best + 0.01) {
            side = 12;
            best = above;
        }
        if (left > best + 0.01) {
            side = 11;
            best = left;
        }
    } else {
        const double dBottom = double(g.y) + g.h - fy;
        const double dRight = double(g.x) + g.w - fx;
        const double dTop = fy - g.y;
        const double dLeft = fx - g.x;
        // The smallest distance is wanted here. For the point (100, 300) in a 1300 by 740
        // rectangle the distances are bottom 440, right 1200, top 300 and left 100, so the choice
        // moves from 14 to 12 and ends at 11.
        double best = dBottom;
        if (dBottom > dRight) {
            side = 13;
            best = dRight;
        }
        if (dTop < best) {
            side = 12;
            best = dTop;
        }
        if (dLeft < best) {
            side = 11;
        }
    }
    if (bandAllowsSide(w, side)) return side;
    // The nearest side may be forbidden to this window; then the first allowed one is taken,
    // trying left, right, top, bottom.
    for (int s : {11, 13, 12, 14})
        if (bandAllowsSide(w, s)) return s;
    return 14;
}

// Negative when the two spans are apart, with the size of the gap; 0 when they just touch.
float overlap(float a0, float a1, float b0, float b1) { return std::min(a1, b1) - std::max(a0, b0); }

float padOfBand(const KivaUiEdges& pad, int band) {
    switch (band) {
        case band_left:
            return pad.left;
        case band_right:
            return pad.right;
        case band_top:
            return pad.top;
        default:
            return pad.bottom;
    }
}

}  // namespace

// The band indexes pair opposite sides: 0 and 1 compete for the screen's width, 2 and 3 for its
// height. The grow and shrink steps rely on this pairing.
int bandOfSide(int side) {
    switch (side) {
        case 11:
            return band_left;
        case 13:
            return band_right;
        case 12:
            return band_top;
        default:
            return band_bottom;
    }
}

bool bandAllowsSide(const KivaUiWindowDefinition& window, int side) {
    const bool any =
        window.band_allow_left || window.band_allow_top || window.band_allow_right || window.band_allow_bottom;
    // A list that allows no side counts as no list, so a window can't end up without a side. In
    // that case any number passes, so a caller that needs a real docking side must also check
    // isDockSide.
    if (!window.band_allow_set || !any) return true;
    switch (side) {
        case 11:
            return window.band_allow_left;
        case 12:
            return window.band_allow_top;
        case 13:
            return window.band_allow_right;
        case 14:
            return window.band_allow_bottom;
        default:
            return false;
    }
}

// The result points into the request's override map and is valid only as long as that map is
// unchanged. Null means no usable override, also when the window has no name.
const KivaUiWindowLayoutOverride* matchingLayoutOverride(const KivaUiLayoutRequest& request,
                                                         const KivaUiWindowDefinition& window) {
    if (!request.overrides || window.system_name.empty()) return nullptr;
    auto it = request.overrides->windows.find(window.system_name);
    if (it == request.overrides->windows.end()) return nullptr;
    // An override made for another design of the window is ignored, so the profile's own values
    // apply again.
    if (it->second.design_hash != windowDesignHash(window)) return nullptr;
    return &it->second;
}

// The gap counts towards the pad in mode 0, and the whole band does in mode 1. With thickness 100,
// gap 4 and pad 10, mode 0 gives 104 + 6 = 110 and mode 1 gives 104. An empty band gives 0 in mode
// 0 and the pad in mode 1. Any other mode takes the larger result. placeGameArea resolves the pads
// by the same modes, so change both together.
float bandInset(const KivaUiBandSolverState& state, int band) {
    const auto& b = state.bands[band];
    const bool empty = b.items.empty();
    const float pad = state.pads[band];
    const float extent = empty ? 0.f : b.thickness + b.gap;
    const float beyondGap = empty ? 0.f : std::max(pad - b.gap, 0.f);
    const float fromEdge = std::max(pad - extent, 0.f);
    if (state.padMode == 0) return extent + beyondGap;
    if (state.padMode == 1) return extent + fromEdge;
    return extent + std::max(fromEdge, beyondGap);
}

void growStretchBands(KivaUiBandSolverState& state, int bandA, int bandB, float spare) {
    // Written as a negated test so that NaN is turned away too; negative or tiny room changes
    // nothing.
    if (!(spare > 0.5f)) return;
    float sum = 0.f;
    for (int b : {bandA, bandB})
        if (state.bands[b].stretching && state.bands[b].thickness > 0.f) sum += state.bands[b].thickness;
    if (sum <= 0.f) return;
    for (int b : {bandA, bandB}) {
        auto& band = state.bands[b];
        // The sum was taken before any change, so the shares add up to the spare room. Bands of
        // 100 and 300 with 80 to spare become 120 and 360.
        if (band.stretching && band.thickness > 0.f) band.thickness += band.thickness / sum * spare;
    }
}

float minBandThickness(const KivaUiBandSolverState& state, int band) {
    const auto& b = state.bands[band];
    // Without a stretching window the band can't give way, so its present thickness is also its
    // minimum.
    if (!b.stretching) return b.thickness;
    const bool horizontal = isHorizontalBand(band);
    float value = 0.f;
    for (const auto& chain : orderDockedWindows(b.items)) {
        float tallest = 0.f;
        float widthSum = 0.f;
        for (std::size_t idx : chain) {
            const auto& it = b.items[idx];
            float h = it.height;
            float w = it.width;
            if (it.stretch) {
                const float minW = state.allowBelowMin ? 1.f : std::max(1.f, it.minWidth);
                const float minH = state.allowBelowMin ? 1.f : std::max(1.f, it.minHeight);
                const bool aspect = it.keepAspect && it.width > 1.f && it.height > 1.f;
                h = std::max(1.f, minH);
                w = std::max(1.f, minW);
                // A window held to its proportions can't reach both minimums at once, so the
                // stricter one sets the other length. A 200 by 100 window with a minimum of 50 by
                // 40 keeps height 40 and therefore needs width 80, not 50.
                if (aspect) {
                    h = std::max(h, minW * it.height / it.width);
                    w = std::max(w, minH * it.width / it.height);
                }
            }
            tallest = std::max(tallest, h);
            widthSum += w;
        }
        // Chains in a top or bottom band stack, so their heights add up; in a side band they share
        // the thickness, so the widest chain decides. measureBandThickness follows the same rule.
        if (horizontal)
            value += tallest;
        else
            value = std::max(value, widthSum);
    }
    // Never more than the present thickness, so the room to shrink that shrinkBandPair derives
    // from it doesn't turn negative.
    return std::min(b.thickness, std::max(1.f, value));
}

std::array<int, 4> bandRankOrder(const KivaUiProfileHeader& header) {
    std::array<int, 4> rank{};
    // Five entries let ranks 1 to 4 index directly; entry 0 stays unused.
    std::array<bool, 5> taken{};
    for (int b = 0; b < 4; ++b) {
        const int r = header.bands[b].rank;
        // The lowest band index keeps a repeated rank. Ranks 2, 2, 0, 1 first give band 0 rank 2
        // and band 3 rank 1; then bands 1 and 2 take the free ranks 3 and 4, so the order is 3, 0,
        // 1, 2.
        if (r >= 1 && r <= 4 && !taken[r]) {
            rank[b] = r;
            taken[r] = true;
        }
    }
    for (int b = 0; b < 4; ++b) {
        if (rank[b] != 0) continue;
        for (int r = 1; r <= 4; ++r) {
            if (!taken[r]) {
                rank[b] = r;
                taken[r] = true;
                break;
            }
        }
    }
    std::array<int, 4> order{0, 1, 2, 3};
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return rank[a] < rank[b]; });
    return order;
}

namespace {

// What the steps of one solve share.
struct LayoutSolve {
    // These references borrow from the caller's request and from locals of solveInterfaceLayout,
    // so the struct must not outlive that call. The initializer there fills the members by
    // position, so keep their order.
    const KivaUiLayoutRequest& request;
    const KivaUiProfile& profile;
    const KivaUiContentSizes& sizes;
    KivaUiLayoutResult& result;
    float screenW = 0.f;
    float screenH = 0.f;
    DesignRect g{0.f, 0.f, 1300.f, 740.f};  // the design game rectangle, used only to choose sides
    const KivaUiWindowDefinition* gameWindow = nullptr;
    std::vector<KivaUiBandItem> items{};
    KivaUiBandSolverState state{};
    bool gameTakesPart = false;
    bool gameStretch = false;
    // The smallest game area to keep, at least 1 each way, since later steps divide by both
    // values.
    float minW = 1.f;
    float minH = 1.f;
    // What the bands leave free for the game area.
    float fx = 0.f, fy = 0.f, fw = 0.f, fh = 0.f;
};

void findDesignGameRect(LayoutSolve& s) {
    bool haveG = false;
    for (const auto& w : s.profile.windows) {
        if (w.archived || w.type != KivaUiWindowType::game_area) continue;
        // The first game area that isn't archived sets the design rectangle, while gameWindow ends
        // on the last one. With none, the default rectangle stays and gameWindow remains null.
        if (!haveG) {
            s.g = {saneCoordinate(w.fixed_x), saneCoordinate(w.fixed_y), std::max(1.f, saneLength(w.width, 1.f)),
                   std::max(1.f, saneLength(w.height, 1.f))};
            haveG = true;
        }
        s.gameWindow = &w;
    }
}

KivaUiBandItem bandItemOf(const LayoutSolve& s, const KivaUiWindowDefinition& w) {
    KivaUiBandItem item;
    // Points into the profile's window list, which must not change during the solve.
    item.window = &w;
    item.flow = w.band_flow;
    item.follow = w.band_follow;
    item.stretch = w.autoresize;
    item.keepAspect = w.autoresize_keep_aspect;
    item.gap = saneLength(w.band_gap);
    item.width = std::max(1.f, saneLength(w.width, 1.f));
    item.height = std::max(1.f, saneLength(w.height, 1.f));
    const auto minSize = windowMinimumSize(s.sizes, w);
    item.minWidth = saneLength(minSize.x, 1.f);
    item.minHeight = saneLength(minSize.y, 1.f);
    const auto maxSize = clampWindowSize(s.sizes, w, s.screenW, s.screenH);
    item.maxWidth = saneLength(maxSize.x);
    item.maxHeight = saneLength(maxSize.y);
    item.order = w.order;
    // A window with an allowed side of its own is docked at once, so the follow passes leave its
    // side alone. Other windows stay undocked here unless an override names a band.
    if (isDockSide(placementOf(w)) && bandAllowsSide(w, placementOf(w))) {
        item.side = placementOf(w);
        item.docked = true;
    }
    // Applied after the window's own values, so an override wins, but only for the settings it
    // carries.
    if (const auto* o = matchingLayoutOverride(s.request, w)) {
        if (o->has_band && bandAllowsSide(w, o->band)) {
            item.side = o->band;
            item.docked = true;
        }
        if (o->has_band_gap) item.gap = saneLength(o->band_gap);
        if (o->has_autoresize) item.stretch = o->autoresize;
    }
    return item;
}

// The standing windows that take part, as band items.
void collectBandItems(LayoutSolve& s) {
    for (const auto& w : s.profile.windows) {
        if (w.archived || w.type == KivaUiWindowType::game_area || !w.interface_default) continue;
        if (!takesPart(s.request, w)) continue;
        s.items.push_back(bandItemOf(s, w));
    }
}

// The side of a follower whose leader is no band item: the leader window's
// own docking side when the follower may take it; 0 when none.
int sideOfAbsentLeader(const LayoutSolve& s, const KivaUiWindowDefinition& w, const std::string& leaderName) {
    // Searches the whole profile, so a leader that is closed, archived or placed by the user can
    // still lend its side. Only the first window of that name is considered, and its designed side
    // comes before its override's.
    for (const auto& other : s.profile.windows) {
        if (other.system_name != leaderName) continue;
        if (isDockSide(placementOf(other)) && bandAllowsSide(w, placementOf(other))) return placementOf(other);
        if (const auto* o = matchingLayoutOverride(s.request, other))
            if (o->has_band && isDockSide(o->band) && bandAllowsSide(w, o->band)) return o->band;
        return 0;
    }
    return 0;
}

// Follow passes: a follower takes the side of the window it follows.
void runFollowPasses(LayoutSolve& s) {
    auto& items = s.items;
    const std::size_t n = items.size();
    // Repeats because a leader may stand later in the list than its follower. If A follows B and B
    // follows C, in that order, the first pass docks C, the second B and the third A.
    for (std::size_t pass = 0; pass < n + 2; ++pass) {
        bool waiting = false;
        bool dockedAny = false;
        for (std::size_t i = 0; i < n; ++i) {
            auto& item = items[i];
            if (item.docked) continue;
            const KivaUiWindowDefinition& w = *item.window;
            if (item.follow.empty()) {
                item.side = nearestSide(w, s.g);
            } else {
                const KivaUiBandItem* leader = nullptr;
                for (std::size_t j = 0; j < n; ++j) {
                    if (j != i && items[j].window->system_name == item.follow) {
                        leader = &items[j];
                        break;
                    }
                }
                if (leader) {
                    if (!leader->docked) {
                        waiting = true;
                        continue;
                    }
                    // A follower that may not use its leader's side falls back to its own
                    // position.
                    item.side = (isDockSide(leader->side) && bandAllowsSide(w, leader->side)) ? leader->side
                                                                                              : nearestSide(w, s.g);
                } else {
                    const int side = sideOfAbsentLeader(s, w, item.follow);
                    item.side = side ? side : nearestSide(w, s.g);
                }
            }
            item.docked = true;
            dockedAny = true;
        }
        // A pass that docks nothing can't unblock anyone, so windows following each other in a
        // circle end the loop here instead of using up the passes.
        if (!waiting || !dockedAny) break;
    }
}

// Picks up what the follow passes left waiting: windows in a follow circle, and those whose chain
// of leaders runs into one.
void dockRemainingItems(LayoutSolve& s) {
    for (auto& item : s.items) {
        if (item.docked) continue;
        item.side = nearestSide(*item.window, s.g);
        item.docked = true;
    }
}

// The docked window nearest a window placed off the bands, by how far their
// spans overlap; sideBySide tells whether they overlap vertically.
const KivaUiBandItem* nearestDockedNeighbour(const LayoutSolve& s, const KivaUiWindowDefinition& x, bool& sideBySide) {
    const DesignRect& g = s.g;
    // Both windows' spans are widened by 8 at each end, so neighbours up to 16 apart still count
    // as meeting.
    const float xv0 = saneCoordinate(x.fixed_y) - 8.f, xv1 = saneCoordinate(x.fixed_y) + saneLength(x.height) + 8.f;
    const float xh0 = saneCoordinate(x.fixed_x) - 8.f, xh1 = saneCoordinate(x.fixed_x) + saneLength(x.width) + 8.f;
    const KivaUiBandItem* winner = nullptr;
    float bestScore = 0.f;
    for (const auto& other : s.items) {
        const KivaUiWindowDefinition& y = *other.window;
        // Only windows with a designed docking side serve as neighbours; a side gained by
        // following or from an override doesn't count.
        if (!isDockSide(placementOf(y))) continue;
        const float yw = std::max(1.f, saneLength(y.width, 1.f));
        const float yh = std::max(1.f, saneLength(y.height, 1.f));
        // The neighbour's own fixed position isn't used: it is assumed flush against its side of
        // the game rectangle, starting at the rectangle's left or top edge. A 200 by 100 window on
        // side 13 of a 1300 by 740 rectangle at the origin is taken to span x 1300 to 1500 and y 0
        // to 100.
        float yx = g.x, yy = g.y;
        switch (placementOf(y)) {
            case 11:
                yx = g.x - yw;
                break;
            case 12:
                yy = g.y - yh;
                break;
            case 13:
                yx = g.x + g.w;
                break;
            default:
                yy = g.y + g.h;
                break;
        }
        const float v = overlap(xv0, xv1, yy - 8.f, yy + yh + 8.f);
        const float h = overlap(xh0, xh1, yx - 8.f, yx + yw + 8.f);
        float score = 0.f;
        bool vertical = false;
        // Exactly one direction may overlap. Windows that overlap both ways cover each other, and
        // those that overlap in neither meet only diagonally, so neither case tells a direction.
        if (v >= 0.f && h < 0.f) {
            score = v;
            vertical = true;
        } else if (h >= 0.f && v < 0.f) {
            score = h;
        } else {
            continue;
        }
        // Equal scores keep the earlier item, and a bare touch with score 0 never wins.
        if (score > 0.f && score > bestScore) {
            bestScore = score;
            winner = &other;
            sideBySide = vertical;
        }
    }
    return winner;
}

// Windows placed off the bands follow and flow like their nearest docked neighbour.
void inferNeighbours(LayoutSolve& s) {
    for (auto& item : s.items) {
        if (isDockSide(placementOf(*item.window))) continue;
        bool sideBySide = false;
        const KivaUiBandItem* winner = nearestDockedNeighbour(s, *item.window, sideBySide);
        if (!winner) continue;
        // The sides are already settled by now, so a follow name filled in here can't move the
        // window to another band; it only feeds the chains built later.
        if (item.follow.empty()) item.follow = winner->window->system_name;
        if (item.flow == KivaUiBandFlow::not_set)
            item.flow = winner->flow != KivaUiBandFlow::not_set
                            ? winner->flow
                            : (sideBySide ? KivaUiBandFlow::horizontal : KivaUiBandFlow::vertical);
    }
    // Must stay a second loop: if the default were set earlier, a neighbour's flow would never be
    // unset, and the direction derived from the overlap would be lost.
    for (auto& item : s.items)
        if (item.flow == KivaUiBandFlow::not_set) item.flow = KivaUiBandFlow::horizontal;
}

// Each item goes to the band of its side; a band's gap is its items' largest.
void fillBands(LayoutSolve& s) {
    s.state.allowBelowMin = s.request.allowBelowMin;
    for (auto& item : s.items) {
        auto& band = s.state.bands[bandOfSide(item.side)];
        band.gap = std::max(band.gap, item.gap);
        // The band gets a copy, so later changes to the flat list don't reach it. Side, follow and
        // flow must be final before this step.
        band.items.push_back(item);
    }
}

void measureBandThickness(LayoutSolve& s) {
    for (int b = 0; b < 4; ++b) {
        auto& band = s.state.bands[b];
        if (band.items.empty()) continue;
        float thickness = 0.f;
        // Uses the windows' own sizes before any stretching. In a top band, chains with tallest
        // windows of 40 and 25 give 65; in a left band, chains 150 and 120 wide give 150.
        for (const auto& chain : orderDockedWindows(band.items)) {
            float tallest = 0.f;
            float widthSum = 0.f;
            for (std::size_t idx : chain) {
                tallest = std::max(tallest, band.items[idx].height);
                widthSum += band.items[idx].width;
            }
            if (isHorizontalBand(b))
                thickness += std::max(1.f, tallest);
            else
                thickness = std::max(thickness, std::max(1.f, widthSum));
        }
        band.thickness = std::max(1.f, thickness);
        for (const auto& item : band.items) band.stretching = band.stretching || item.stretch;
    }
}

// The game area's pads, pad mode and stretch, when it takes part.
void takeGamePads(LayoutSolve& s) {
    const KivaUiWindowDefinition* game = s.gameWindow;
    s.gameTakesPart = game && takesPart(s.request, *game);
    // Without a game area the pads stay 0, but the minimum game size is still reserved when the
    // bands grow and shrink.
    if (!s.gameTakesPart) return;
    const auto* o = matchingLayoutOverride(s.request, *game);
    // An override replaces the four pads as a set; they aren't merged side by side.
    const KivaUiEdges& pad = (o && o->has_game_pad) ? o->game_pad : game->game_pad;
    for (int b = 0; b < 4; ++b) s.state.pads[b] = saneLength(padOfBand(pad, b));
    s.state.padMode = static_cast<int>((o && o->has_game_pad_mode) ? o->game_pad_mode : game->game_pad_mode);
    s.gameStretch = (o && o->has_autoresize) ? o->autoresize : game->autoresize;
}

// Stretching bands grow into the room the game area does not need.
void growBands(LayoutSolve& s) {
    auto& state = s.state;
    // On a screen 1920 wide with insets of 200 and 100 and a minimum of 1300, the side bands may
    // grow by 320. A negative result is ignored by growStretchBands.
    growStretchBands(state, 0, 1, s.screenW - bandInset(state, 0) - bandInset(state, 1) - s.minW);
    growStretchBands(state, 2, 3, s.screenH - bandInset(state, 2) - bandInset(state, 3) - s.minH);
}

// Stretching bands a and b shrink so the game area keeps its minimum.
void shrinkBandPair(KivaUiBandSolverState& state, int a, int b, float screen, float minimum) {
    const float over = bandInset(state, a) + bandInset(state, b) + minimum - screen;
    if (!(over > 0.5f)) return;
    const float ra = std::max(state.bands[a].thickness - minBandThickness(state, a), 0.f);
    const float rb = std::max(state.bands[b].thickness - minBandThickness(state, b), 0.f);
    const float total = ra + rb;
    if (!(total > 0.5f)) return;
    // Limited to the room both bands have, so neither goes below its minimum thickness. With 60
    // too much and room of 100 and 50, the bands lose 40 and 20.
    const float cut = std::min(total, over);
    if (ra > 0.f) state.bands[a].thickness -= ra / total * cut;
    if (rb > 0.f) state.bands[b].thickness -= rb / total * cut;
}

void shrinkBands(LayoutSolve& s) {
    shrinkBandPair(s.state, 0, 1, s.screenW, s.minW);
    shrinkBandPair(s.state, 2, 3, s.screenH, s.minH);
}

// A game area held to its proportions leaves width to the side bands.
void giveAspectSlack(LayoutSolve& s) {
    auto& state = s.state;
    const float gw = s.screenW - bandInset(state, 0) - bandInset(state, 1);
    const float gh = s.screenH - bandInset(state, 2) - bandInset(state, 3);
    // Goes on only when the game area is still short of its minimum in some direction, because
    // only then does placeGameArea scale it down.
    if (!(gw > 1.f && gh > 1.f && (gw + 0.5f < s.minW || gh + 0.5f < s.minH))) return;
    const float k = std::min(gw / s.minW, gh / s.minH);
    // Width left over when height is the limit. With 1200 by 500 free and a minimum of 800 by 600,
    // the scale is 0.833, the game area needs about 667 of width, and about 533 goes to the
    // stretching side bands.
    const float slack = gw - k * s.minW;
    if (!(slack > 1.f)) return;
    float sum = 0.f;
    for (int b : {0, 1})
        if (!state.bands[b].items.empty() && state.bands[b].stretching) sum += std::max(1.f, state.bands[b].thickness);
    if (!(sum > 0.f)) return;
    for (int b : {0, 1}) {
        auto& band = state.bands[b];
        if (band.items.empty() || !band.stretching) continue;
        band.thickness += std::max(1.f, band.thickness) / sum * slack;
    }
}

// Bands in rank order, each against its screen edge, taking room from the free rectangle.
void layoutBands(LayoutSolve& s) {
    const auto& header = s.profile.header;
    s.fx = 0.f;
    s.fy = 0.f;
    s.fw = s.screenW;
    s.fh = s.screenH;
    // A band laid out earlier gets the full length that is still free, and later ones get the
    // rest. On a 1920 by 1080 screen, a left band using 200 plus a gap of 4 leaves a following top
    // band 1716 of width.
    for (int b : bandRankOrder(header)) {
        const auto& band = s.state.bands[b];
        if (band.items.empty()) continue;
        int alignH = static_cast<int>(header.bands[b].align_h);
        int alignV = static_cast<int>(header.bands[b].align_v);
        if (s.request.bandAlignments) {
            const auto& a = (*s.request.bandAlignments)[b];
            // Each direction is overridden on its own, so a request may change one and keep the
            // header's value for the other.
            if (a.has_align_h) alignH = static_cast<int>(a.align_h);
            if (a.has_align_v) alignV = static_cast<int>(a.align_v);
        }
        const bool horizontal = isHorizontalBand(b);
        const int along = horizontal ? alignH : alignV;
        const int across = horizontal ? alignV : alignH;
        const float length = std::max(1.f, horizontal ? s.fw : s.fh);
        const float thickness = std::max(1.f, band.thickness);
        const KivaUiBandLayout placed =
            layoutBand(b, band.items, length, thickness, along, across, s.request.allowBelowMin);
        // The room taken follows what the layout really used, which need not equal the thickness
        // passed in.
        const float u = placed.usedThickness;
        float ox = s.fx, oy = s.fy;
        if (b == band_left) {
            const float size = std::min(u + band.gap, s.fw);
            s.fx += size;
            s.fw = std::max(s.fw - size, 0.f);
        } else if (b == band_right) {
            const float size = std::min(u + band.gap, s.fw);
            // Computed before the free width shrinks, since it needs the old right edge. The band
            // sits flush against that edge, which leaves the gap on the game area's side; the
            // bottom band works the same way.
            ox = s.fx + s.fw - u;
            s.fw = std::max(s.fw - size, 0.f);
        } else if (b == band_top) {
            const float size = std::min(u + band.gap, s.fh);
            s.fy += size;
            s.fh = std::max(s.fh - size, 0.f);
        } else {
            const float size = std::min(u + band.gap, s.fh);
            oy = s.fy + s.fh - u;
            s.fh = std::max(s.fh - size, 0.f);
        }
        for (const auto& p : placed.windows)
            s.result.windowRects[p.name] = sf::FloatRect(ox + p.x, oy + p.y, p.width, p.height);
    }
}

// The game area inside what the bands left free, its pads resolved by the pad mode.
void placeGameArea(LayoutSolve& s) {
    if (!s.gameTakesPart) return;
    const auto& state = s.state;
    const float fx = s.fx, fy = s.fy, fw = s.fw, fh = s.fh;
    const float minW = s.minW, minH = s.minH;
    // Distances from the screen edges to the free rectangle, in band order, so they can be indexed
    // like the pads.
    const float edge[4] = {fx, s.screenW - (fx + fw), fy, s.screenH - (fy + fh)};
    float pad[4];
    for (int b = 0; b < 4; ++b) {
        const auto& band = state.bands[b];
        // The free rectangle already excludes the band's gap, so only the part of the pad beyond
        // it is still owed.
        const float beyondGap = band.items.empty() ? 0.f : std::max(state.pads[b] - band.gap, 0.f);
        const float fromEdge = std::max(state.pads[b] - edge[b], 0.f);
        pad[b] = state.padMode == 0 ? beyondGap : state.padMode == 1 ? fromEdge : std::max(beyondGap, fromEdge);
    }
    const float x0 = fx + pad[band_left];
    const float y0 = fy + pad[band_top];
    const float aw = std::max(1.f, fw - pad[band_left] - pad[band_right]);
    const float ah = std::max(1.f, fh - pad[band_top] - pad[band_bottom]);
    sf::FloatRect area(x0, y0, aw, ah);
    if (aw + 0.5f < minW || ah + 0.5f < minH) {
        // One scale for both directions keeps the minimum's proportions, and the result is
        // centred. With 1200 by 500 free and a minimum of 800 by 600, it becomes about 667 by 500,
        // starting about 267 further right.
        const float k = std::min(aw / minW, ah / minH);
        const float w = std::max(1.f, k * minW);
        const float h = std::max(1.f, k * minH);
        area = sf::FloatRect(x0 + std::max((aw - w) / 2.f, 0.f), y0 + std::max((ah - h) / 2.f, 0.f), w, h);
    } else if (s.gameStretch) {
        // With enough room and this flag set, the game area gets exactly its minimum size,
        // centred; without the flag it fills the whole free area.
        area = sf::FloatRect(x0 + std::max((aw - minW) / 2.f, 0.f), y0 + std::max((ah - minH) / 2.f, 0.f), minW, minH);
    }
    s.result.gameArea = area;
    s.result.hasGameArea = true;
    // The game area is also entered under its window's name, so a lookup by name finds it like a
    // docked window.
    s.result.windowRects[s.gameWindow->system_name] = area;
}

}  // namespace

// A missing profile or a screen smaller than 2 in either direction returns a result with solved
// false and no rectangles, so callers should check solved first.
KivaUiLayoutResult solveInterfaceLayout(const KivaUiLayoutRequest& request) {
    KivaUiLayoutResult result;
    // NaN fails every comparison, so test for the good case.
    if (!request.profile || !(request.screenWidth >= 2.f) || !(request.screenHeight >= 2.f)) return result;
    // Must be declared before the solve state, which may hold a reference to it until the function
    // returns.
    const KivaUiContentSizes noSizes;
    LayoutSolve s{request, *request.profile, request.contentSizes ? *request.contentSizes : noSizes, result};
    s.screenW = std::min(request.screenWidth, kMaxLength);
    s.screenH = std::min(request.screenHeight, kMaxLength);
    s.minW = static_cast<float>(std::clamp(request.minGameWidth, 1, static_cast<int>(kMaxLength)));
    s.minH = static_cast<float>(std::clamp(request.minGameHeight, 1, static_cast<int>(kMaxLength)));

    findDesignGameRect(s);
    collectBandItems(s);
    runFollowPasses(s);
    dockRemainingItems(s);
    inferNeighbours(s);
    fillBands(s);
    measureBandThickness(s);
    takeGamePads(s);
    // Growing comes before shrinking, so the second step can take back what still cuts into the
    // game area's minimum. The aspect step then hands out only width that the scaled game area
    // can't use.
    growBands(s);
    shrinkBands(s);
    giveAspectSlack(s);
    layoutBands(s);
    placeGameArea(s);
    result.solved = true;
    return result;
}

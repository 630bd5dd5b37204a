// Zone anchors, rectangles, window sizes and visibility.
#include "base/settings.hpp"
#include "ui/model/zone_geometry.hpp"
#include "ui/model/zone_presets.hpp"

#include <gtest/gtest.h>

#include <chrono>

namespace {

// Nothing measured: no tab page or HUD asked for a size.
const KivaUiContentSizes noSizes;

// The size set here is the design size that zone coordinates refer to. The tests pass the live
// size separately, and anchors act on the difference between the two.
KivaUiWindowDefinition windowOf(float w, float h) {
    KivaUiWindowDefinition win;
    win.width = w;
    win.height = h;
    return win;
}

// The position and size are in the window's design pixels. No anchor is set here, so each test
// adds just the ones it is about.
KivaUiZoneDefinition zoneAt(const char* name, float x, float y, float w, float h) {
    KivaUiZoneDefinition z;
    z.system_name = name;
    z.x = x;
    z.y = y;
    z.w = w;
    z.h = h;
    return z;
}

}  // namespace

TEST(ZoneAnchors, TextForms) {
    struct Case {
        const char* text;
        KivaUiAnchorKind kind;
        KivaUiAnchorEdge edge;
        const char* zone;
        bool pct;
    };
    // Keywords are matched by exact case, so "Pct" and "WIN:left" give no anchor. In the zone form
    // the edge is what follows the last colon, which lets a zone name hold colons itself:
    // "zone:a:b:right" is the end edge of "a:b". A missing edge means start, "middle" reads as
    // center, and a blank zone name gives no anchor at all.
    const Case cases[] = {
        {"pct", KivaUiAnchorKind::pct, KivaUiAnchorEdge::start, "", false},
        {"Pct", KivaUiAnchorKind::none, KivaUiAnchorEdge::start, "", false},
        {"WIN:left", KivaUiAnchorKind::none, KivaUiAnchorEdge::start, "", false},
        {"win:middle", KivaUiAnchorKind::win, KivaUiAnchorEdge::center, "", false},
        {"win:", KivaUiAnchorKind::win, KivaUiAnchorEdge::start, "", false},
        {"zone:a:b:right", KivaUiAnchorKind::zone, KivaUiAnchorEdge::end, "a:b", false},
        {"zone:list:pct", KivaUiAnchorKind::zone, KivaUiAnchorEdge::start, "list", true},
        {"zone:list", KivaUiAnchorKind::zone, KivaUiAnchorEdge::start, "list", false},
        {"zone:", KivaUiAnchorKind::none, KivaUiAnchorEdge::start, "", false},
        {"zone:   :left", KivaUiAnchorKind::none, KivaUiAnchorEdge::start, "", false},
    };
    for (const auto& c : cases) {
        const KivaUiZoneAnchor a = parseAnchorRef(c.text);
        EXPECT_EQ(a.kind, c.kind) << c.text;
        EXPECT_EQ(a.edge, c.edge) << c.text;
        EXPECT_EQ(a.zone, c.zone) << c.text;
        EXPECT_EQ(a.zone_pct, c.pct) << c.text;
    }
    // Writing gives one settled spelling, so an alias does not come back as it was typed. The
    // second argument chooses the names of the vertical axis: with true the end edge is written as
    // "bottom".
    EXPECT_EQ(formatAnchorRef(parseAnchorRef("win:middle"), false), "win:center");
    EXPECT_EQ(formatAnchorRef(parseAnchorRef("win:end"), true), "win:bottom");
}

TEST(ZoneAnchors, Rectangles) {
    // At design size the design rectangle comes back unsnapped; computeZoneRect snaps after the offset.
    KivaUiWindowDefinition w = windowOf(320, 240);
    KivaUiZoneDefinition z = zoneAt("z", 10.5f, 0, 30, 20);
    setZonePctAnchors(z);
    w.zones.push_back(z);
    EXPECT_EQ(anchoredZoneRect({100, 0, 320, 240}, w.zones[0], w).left, 110.5f);
    EXPECT_EQ(computeZoneRect(noSizes, {100, 0, 320, 240}, w.zones[0], &w).left, 111.f);

    // The design right edge is 310, which leaves 10 px to the window edge at 320. At 400 wide the
    // edge moves to 390, and since the left side has no anchor the width stays 30, so left is 390
    // - 30 = 360.
    KivaUiZoneDefinition right = zoneAt("r", 280, 0, 30, 20);
    right.anchor_r = parseAnchorRef("win:right");
    sf::FloatRect r = anchoredZoneRect({0, 0, 400, 240}, right, w);
    EXPECT_EQ(r.left, 360);
    EXPECT_EQ(r.width, 30);

    // With both sides anchored the zone stretches and keeps its two 10 px margins: 420 - 10 - 10 =
    // 400.
    KivaUiZoneDefinition both = zoneAt("b", 10, 0, 300, 20);
    both.anchor_l = parseAnchorRef("win:left");
    both.anchor_r = parseAnchorRef("win:right");
    EXPECT_EQ(anchoredZoneRect({0, 0, 420, 240}, both, w).width, 400);
    // The limit cuts the stretched 400 to 350, and limit_align_h 1 splits the 50 px left over
    // evenly: 10 + 25 = 35.
    both.zone_max_w = 350;
    both.limit_align_h = 1;
    r = anchoredZoneRect({0, 0, 420, 240}, both, w);
    EXPECT_EQ(r.width, 350);
    EXPECT_EQ(r.left, 35);
    // When the limits contradict each other the minimum wins, whether the stretched width lies
    // above both (980) or below both (80).
    both.zone_min_w = 200;
    both.zone_max_w = 150;
    EXPECT_EQ(anchoredZoneRect({0, 0, 1000, 240}, both, w).width, 200);
    EXPECT_EQ(anchoredZoneRect({0, 0, 100, 240}, both, w).width, 200);

    // Percent anchors scale inside the content inset, not over the whole window. The content grows
    // from 220 - 20 = 200 to 420 - 20 = 400, a factor of 2. The zone starts 50 px into the
    // content, so left becomes 10 + 50 * 2 = 110 and the width 50 * 2 = 100.
    KivaUiWindowDefinition inset = windowOf(220, 240);
    inset.content_inset = {10, 0, 10, 0};
    KivaUiZoneDefinition pct = zoneAt("p", 60, 0, 50, 20);
    pct.anchor_l = pct.anchor_r = parseAnchorRef("pct");
    r = anchoredZoneRect({0, 0, 420, 240}, pct, inset);
    EXPECT_EQ(r.left, 110);
    EXPECT_EQ(r.width, 100);
}

TEST(ZoneAnchors, ZoneChainsAndCycles) {
    KivaUiWindowDefinition w = windowOf(320, 240);
    KivaUiZoneDefinition list = zoneAt("list", 0, 0, 320, 200);
    list.anchor_t = parseAnchorRef("win:top");
    list.anchor_b = parseAnchorRef("win:bottom");
    // The design gap to the bottom of the list is 210 - 200 = 10. At 340 high the list keeps its
    // 40 px margin and ends at 300, so this zone must start at 310.
    KivaUiZoneDefinition below = zoneAt("below", 0, 210, 100, 20);
    below.anchor_t = parseAnchorRef("zone:list:bottom");
    w.zones = {list, below};
    EXPECT_EQ(anchoredZoneRect({0, 0, 320, 340}, w.zones[1], w).top, 310);

    // A cycle a<->b stops at the depth limit and still gives a rectangle.
    KivaUiWindowDefinition cyc = windowOf(320, 240);
    KivaUiZoneDefinition a = zoneAt("a", 10, 0, 50, 20), b = zoneAt("b", 70, 0, 50, 20);
    a.anchor_l = parseAnchorRef("zone:b:right");
    b.anchor_l = parseAnchorRef("zone:a:right");
    a.anchor_r = parseAnchorRef("win:right");
    b.anchor_r = parseAnchorRef("win:right");
    cyc.zones = {a, b};
    const sf::FloatRect ra = computeZoneRect(noSizes, {0, 0, 400, 240}, cyc.zones[0], &cyc);
    // The exact numbers of a cycle are not pinned down, only that the call returns and that the
    // width is not negative.
    EXPECT_GE(ra.width, 0);

    // Self-reference and a missing zone leave the design coordinate.
    KivaUiZoneDefinition self = zoneAt("self", 10, 0, 50, 20);
    self.anchor_l = parseAnchorRef("zone:self:right");
    self.anchor_r = parseAnchorRef("zone:nobody:left");
    KivaUiWindowDefinition sw = windowOf(320, 240);
    sw.zones = {self};
    // The window grew from 320 to 400, yet neither anchor can be resolved, so nothing moves and
    // left stays at the design value of 10.
    EXPECT_EQ(anchoredZoneRect({0, 0, 400, 240}, sw.zones[0], sw).left, 10);

    // Fifty zones each anchored on both sides to the one before: no exponential walk.
    KivaUiWindowDefinition chain = windowOf(320, 240);
    for (int i = 0; i < 50; ++i) {
        KivaUiZoneDefinition z = zoneAt(("c" + std::to_string(i)).c_str(), 2.f * i, 0, 10, 10);
        // Zone 0 refers to zone 49, which closes the chain into a ring with no natural end. As
        // each zone refers to the one before through several anchors, a walk that reused nothing
        // would at least double its work at every step.
        const std::string prev = "zone:c" + std::to_string(i == 0 ? 49 : i - 1);
        z.anchor_l = parseAnchorRef(prev + ":left");
        z.anchor_r = parseAnchorRef(prev + ":right");
        z.anchor_t = parseAnchorRef(prev + ":top");
        z.anchor_b = parseAnchorRef(prev + ":bottom");
        chain.zones.push_back(z);
    }
    const auto started = std::chrono::steady_clock::now();
    const auto rects = computeWindowZoneRects(noSizes, {0, 0, 640, 480}, chain);
    const sf::FloatRect single = computeZoneRect(noSizes, {0, 0, 640, 480}, chain.zones[10], &chain);
    // The five seconds are a wide margin that tells a bounded walk from an exponential one; this
    // is no speed measurement.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    ASSERT_EQ(rects.size(), 50u);
    // The rectangle of one zone must be the same whether it is asked for alone or with the whole
    // window, even inside a cycle.
    EXPECT_EQ(rects[10], single);
}

TEST(ZoneAnchors, ChatZoneAndWindowSizes) {
    KivaUiWindowDefinition chat = windowOf(400, 30);
    chat.type = KivaUiWindowType::main_game_chat;
    KivaUiZoneDefinition z = zoneAt("chat", 0, 10, 100, 10);
    z.kind = KivaUiZoneKind::chat_all;
    chat.zones = {z};
    // This switch is global state, so the test sets it before each half and puts it back to false
    // before the window size checks below.
    setUiAllowBelowMin(false);
    sf::FloatRect r = computeZoneRect(noSizes, {0, 0, 500, 30}, chat.zones[0], &chat);
    // The chat zone takes the full live width of 500 though it is 100 wide and has no anchors.
    // Only 30 - 10 = 20 px remain below its top, but with minimums in force the height is held at
    // 53; the second half, with them lifted, gets the 20.
    EXPECT_EQ(r.width, 500);
    EXPECT_EQ(r.height, 53);
    setUiAllowBelowMin(true);
    r = computeZoneRect(noSizes, {0, 0, 500, 30}, chat.zones[0], &chat);
    EXPECT_EQ(r.height, 20);
    setUiAllowBelowMin(false);

    KivaUiWindowDefinition w = windowOf(320, 240);
    // With no min_w or min_h set, the window minimum falls back to 120 by 80.
    EXPECT_EQ(windowMinimumSize(noSizes, w), sf::Vector2f(120, 80));
    w.min_w = 200;
    w.max_w = 150;
    // As with zones, the minimum of 200 beats the smaller maximum of 150. The height has no
    // minimum of its own, so 50 is raised to the fallback of 80.
    EXPECT_EQ(clampWindowSize(noSizes, w, 1000, 50).x, 200);
    EXPECT_EQ(clampWindowSize(noSizes, w, 1000, 50).y, 80);
    EXPECT_FALSE(windowGraphicDesignSize(w).has_value());
    w.graphic_scale_with_window = true;
    EXPECT_TRUE(windowGraphicDesignSize(w).has_value());
}

TEST(ZoneVisibility, Conditions) {
    KivaUiZoneConditionContext ctx;
    KivaUiZoneDefinition z;
    z.depend_of_entity = "PlayerStats.Guild";
    // No value_provider is set yet, and this key then counts as met; the inverted form is hidden
    // for the same reason.
    EXPECT_TRUE(isZoneVisible(z, ctx));
    z.depend_of_entity_invert = true;
    EXPECT_FALSE(isZoneVisible(z, ctx));

    z = KivaUiZoneDefinition{};
    z.depend_of_entity = "basepoints";
    int points = 0;
    // The lambda captures points by reference, so changing the variable changes the next answer
    // without rebuilding the context. A first value of 0 hides the zone and 3 shows it.
    ctx.value_provider = [&](const std::string&, const std::string&) { return std::make_pair(points, 0); };
    EXPECT_FALSE(isZoneVisible(z, ctx));
    points = 3;
    EXPECT_TRUE(isZoneVisible(z, ctx));
    // The condition still holds here, so this shows that archived overrides it.
    z.archived = true;
    EXPECT_FALSE(isZoneVisible(z, ctx));

    std::vector<KivaUiZoneDefinition> zones(1);
    zones[0].system_name = "t";
    zones[0].kind = KivaUiZoneKind::button_on_off;
    // The context keeps a plain pointer, so the vector must outlive every check that uses it.
    ctx.zones = &zones;
    z = KivaUiZoneDefinition{};
    z.depend_of_button_on_off = "missing";
    // A toggle that is not among the zones counts as off, which is why the inverted condition
    // below shows the zone.
    EXPECT_FALSE(isZoneVisible(z, ctx));
    z.depend_of_button_on_off_invert = true;
    EXPECT_TRUE(isZoneVisible(z, ctx));
    z = KivaUiZoneDefinition{};
    z.depend_of_button_on_off = "t";
    ctx.toggle_state_provider = [](const KivaUiZoneDefinition&) { return true; };
    EXPECT_TRUE(isZoneVisible(z, ctx));

    KivaUiWindowDefinition viewer;
    viewer.type = KivaUiWindowType::item_viewer;
    ctx.window = &viewer;
    z = KivaUiZoneDefinition{};
    z.depend_of_entity = "anything";
    // The value_provider from above is still set and would answer 3, but in an item_viewer window
    // this key counts as unmet all the same.
    EXPECT_FALSE(isZoneVisible(z, ctx));
    z.depend_of_entity_invert = true;
    EXPECT_TRUE(isZoneVisible(z, ctx));
    // An empty key is no condition and holds. An unknown key fails even without a window, although
    // the provider is still there to answer.
    EXPECT_TRUE(evalZoneConditionKey("", ctx));
    ctx.window = nullptr;
    EXPECT_FALSE(evalZoneConditionKey("not.a.key", ctx));
}

TEST(ZoneAnchors, MemoGivesTheSameRectanglesAsTheDepthLimitedWalk) {
    // Tangles of cycles that feed into chains, compared against the plain walk.
    unsigned seed = 12345;
    // The fixed seed gives the same number sequence on each run, and unsigned overflow wraps by
    // definition. The result comes from the higher bits because the low bits of such a generator
    // repeat after very few steps.
    auto next = [&seed](unsigned n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    const char* edges[] = {"left", "center", "right", "pct"};
    for (int round = 0; round < 30; ++round) {
        KivaUiWindowDefinition w = windowOf(300, 200);
        const int n = 6;
        for (int i = 0; i < n; ++i) {
            // The order in which the calls within one argument list run is up to the compiler, so
            // the zones may differ between toolchains. The check does not depend on them, as both
            // walks get the same window.
            KivaUiZoneDefinition z = zoneAt(("z" + std::to_string(i)).c_str(), 10.f * next(20), 7.f * next(20),
                                            5.f + next(40), 5.f + next(30));
            KivaUiZoneAnchor* anchors[] = {&z.anchor_l, &z.anchor_r, &z.anchor_t, &z.anchor_b};
            for (auto* a : anchors) {
                // Of five picks one leaves the side free, one ties it to the window and three tie
                // it to a random zone, which may be the zone itself. That makes cycles common.
                const unsigned pick = next(5);
                if (pick == 0) continue;
                if (pick == 1)
                    *a = parseAnchorRef("win:right");
                else
                    *a = parseAnchorRef("zone:z" + std::to_string(next(n)) + ":" + edges[next(4)]);
            }
            // Half the zones get a width limit, where 0 means none, so clamped widths also pass
            // through the chains.
            z.zone_max_w = next(2) ? 60.f : 0.f;
            w.zones.push_back(z);
        }
        KivaUiAnchorContext plain = makeAnchorContext(w, 420, 260);
        // Both contexts are equal but for the memo. It is kept for the whole round, so later zones
        // and depths meet entries stored by earlier walks, and that reuse is what could go wrong.
        KivaUiAnchorContext memoised = plain;
        KivaUiAnchorMemo memo;
        memoised.memo = &memo;
        for (int i = 0; i < n; ++i) {
            // A walk begun at depth 3 has three fewer steps before the limit, so in a cycle it can
            // end elsewhere than one begun at 0. An entry stored for one depth must not be handed
            // out where the other gives a different result.
            for (int depth : {0, 3}) {
                const sf::FloatRect a = resolveZoneAnchors(plain, w.zones[i], depth);
                const sf::FloatRect b = resolveZoneAnchors(memoised, w.zones[i], depth);
                EXPECT_EQ(a, b) << "round " << round << " zone " << i << " depth " << depth;
            }
        }
    }
}

TEST(ZoneAnchors, LongChainsAndCyclesNeedNoDeepCallStack) {
    // A pair anchored to each other among 30,000 empty zones runs to a depth
    // limit of 30,003 steps; a 20,000-zone chain is as deep.
    KivaUiWindowDefinition cyc = windowOf(320, 240);
    KivaUiZoneDefinition a = zoneAt("a", 10, 0, 50, 20), b = zoneAt("b", 70, 0, 50, 20);
    a.anchor_l = parseAnchorRef("zone:b:right");
    b.anchor_l = parseAnchorRef("zone:a:right");
    cyc.zones = {a, b};
    // The added zones have no name and no anchors. They serve only to raise the depth limit, which
    // grows with the number of zones, so that a walk using one call per step would need a very
    // deep stack.
    cyc.zones.resize(30002);
    const auto rects = computeWindowZoneRects(noSizes, {0, 0, 400, 300}, cyc);
    ASSERT_EQ(rects.size(), cyc.zones.size());
    // The size matches the area passed above, whose origin is 0,0, so these rectangles compare
    // directly with no offset to add.
    KivaUiAnchorContext plain = makeAnchorContext(cyc, 400, 300);
    EXPECT_EQ(rects[0], resolveZoneAnchors(plain, cyc.zones[0], 0));
    EXPECT_EQ(rects[1], resolveZoneAnchors(plain, cyc.zones[1], 0));

    // Each zone follows the left edge of the one before; the first follows the
    // window's right edge, so the whole chain moves with it.
    KivaUiWindowDefinition chain = windowOf(300, 200);
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        // The remainder keeps the design x inside the 300 px window. The distance to the zone
        // before is thus mostly 1 px and jumps back by 249 at each wrap.
        KivaUiZoneDefinition z = zoneAt(("c" + std::to_string(i)).c_str(), static_cast<float>(i % 250), 5, 10, 10);
        z.anchor_l = parseAnchorRef(i == 0 ? std::string("win:right") : "zone:c" + std::to_string(i - 1) + ":left");
        chain.zones.push_back(z);
    }
    const auto moved = computeWindowZoneRects(noSizes, {0, 0, 420, 200}, chain);
    ASSERT_EQ(moved.size(), static_cast<std::size_t>(n));
    // The window grows by 420 - 300 = 120, and each zone must shift by exactly that. Zone 777 has
    // design x 27 and lands at 147; the last one, 19999, goes from 249 to 369.
    for (int i : {0, 1, 777, n - 1}) EXPECT_EQ(moved[i].left, static_cast<float>(i % 250 + 120)) << i;
}

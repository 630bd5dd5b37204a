/*
 * Checks solveInterfaceLayout as a whole: a profile goes in, and the tests read back the
 * rectangles of the windows and of the game area. The expected numbers rest on two things: the
 * side each window ends up on, and the rank order in which the bands take their room before the
 * game area gets the rest. Requests hold pointers to the profile, overrides and window sets, so
 * these must outlive the solve, and changes made to them count in the next one. The last two tests
 * feed in broken numbers and a broken override file and still expect usable rectangles.
 */
#include "ui/model/band_layout.hpp"

#include "support/temp_dir.hpp"

#include <fstream>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// These are the placement values of windows and of override bands. The arrays of band settings are
// indexed with band_left, band_top and so on instead, and the two must not be mixed.
constexpr int kLeft = 11, kTop = 12, kRight = 13, kBottom = 14;

// The default design rectangle has its bottom-right corner at 1300, 740, and the tests with freely
// placed windows measure from its edges. It does not fix the solved size, which is whatever the
// bands and pads leave.
KivaUiWindowDefinition& addGame(KivaUiProfile& p, float x = 0, float y = 0, float w = 1300, float h = 740) {
    KivaUiWindowDefinition& g = p.windows.emplace_back();
    g.system_name = "game";
    g.type = KivaUiWindowType::game_area;
    g.fixed_x = x;
    g.fixed_y = y;
    g.width = w;
    g.height = h;
    return g;
}

KivaUiWindowDefinition& addDocked(KivaUiProfile& p, const std::string& name, int placement, float w, float h) {
    KivaUiWindowDefinition& win = p.windows.emplace_back();
    win.system_name = name;
    win.interface_default = true;
    win.placement = static_cast<KivaUiWindowPlacement>(placement);
    win.width = w;
    win.height = h;
    return win;
}

// The 800 x 500 minimum decides how far stretching bands may grow: on a 900 high screen they can
// take at most 400 of the height.
KivaUiLayoutRequest requestFor(const KivaUiProfile& p, float w = 1600, float h = 900) {
    KivaUiLayoutRequest r;
    r.profile = &p;
    r.screenWidth = w;
    r.screenHeight = h;
    r.minGameWidth = 800;
    r.minGameHeight = 500;
    return r;
}

// The tolerance absorbs float rounding, while a NaN still fails because it is never near anything.
void expectRect(const sf::FloatRect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.left, x, 1e-3);
    EXPECT_NEAR(r.top, y, 1e-3);
    EXPECT_NEAR(r.width, w, 1e-3);
    EXPECT_NEAR(r.height, h, 1e-3);
}

// Holds for broken input too: window rectangles are finite and not negative in size, though they
// may be empty or lie off the screen. The game area must keep at least 1 x 1 and must not start
// left of or above the screen.
void expectSane(const KivaUiLayoutResult& result) {
    for (const auto& [name, r] : result.windowRects) {
        EXPECT_TRUE(std::isfinite(r.left) && std::isfinite(r.top) && std::isfinite(r.width) && std::isfinite(r.height))
            << name;
        EXPECT_GE(r.width, 0.f) << name;
        EXPECT_GE(r.height, 0.f) << name;
    }
    if (result.hasGameArea) {
        EXPECT_GE(result.gameArea.width, 1.f);
        EXPECT_GE(result.gameArea.height, 1.f);
        EXPECT_GE(result.gameArea.left, 0.f);
        EXPECT_GE(result.gameArea.top, 0.f);
    }
}

TEST(BandLayout, NothingIsSolvedWithoutProfileOrRoom) {
    KivaUiProfile p;
    addGame(p);
    KivaUiLayoutRequest r = requestFor(p);
    r.profile = nullptr;
    EXPECT_FALSE(solveInterfaceLayout(r).solved);
    // 1.9 is still too small to solve, while 3 is accepted in the bad input test below. NaN needs
    // its own case because it compares false with any limit, so a simple less-than check would let
    // it through.
    for (float bad : {1.9f, 0.f, -5.f, std::numeric_limits<float>::quiet_NaN()}) {
        r = requestFor(p, bad, 900);
        const auto out = solveInterfaceLayout(r);
        EXPECT_FALSE(out.solved);
        EXPECT_TRUE(out.windowRects.empty());
        r = requestFor(p, 1600, bad);
        EXPECT_FALSE(solveInterfaceLayout(r).solved);
    }
}

TEST(BandLayout, EmptyBandsLeaveTheScreenLessThePads) {
    KivaUiProfile p;
    KivaUiWindowDefinition& g = addGame(p);
    // The pads are left, top, right and bottom. Counted from the screen edges they leave 1600 - 10
    // - 30 = 1560 by 900 - 20 - 40 = 840.
    g.game_pad = {10, 20, 30, 40};
    struct Case {
        KivaUiGamePadMode mode;
        float x, y, w, h;
    };
    // Edge pads count from the screen edge; window pads only beside a non-empty band.
    const Case cases[] = {{KivaUiGamePadMode::edge, 10, 20, 1560, 840},
                          {KivaUiGamePadMode::both, 10, 20, 1560, 840},
                          {KivaUiGamePadMode::window, 0, 0, 1600, 900}};
    for (const auto& c : cases) {
        g.game_pad_mode = c.mode;
        const auto out = solveInterfaceLayout(requestFor(p));
        ASSERT_TRUE(out.solved);
        ASSERT_TRUE(out.hasGameArea);
        expectRect(out.gameArea, c.x, c.y, c.w, c.h);
        // The game window also has an entry among the window rectangles, and it must agree with
        // gameArea.
        expectRect(out.windowRects.at("game"), c.x, c.y, c.w, c.h);
    }
}

TEST(BandLayout, NearestSideOfFreelyPlacedWindows) {
    struct Case {
        const char* what;
        float fx, fy;
        float x, y;  // where the 200 x 100 window ends up
    };
    // Beyond a corner, the side the window lies further past wins, and near ties go to the bottom:
    // 0.005 more to the right still counts as a tie, 0.05 does not. A bottom window then sits at
    // 900 - 100 = 800, a right one at 1600 - 200 = 1400.
    const Case cases[] = {
        {"exactly on the bottom-right corner: bottom", 1300, 740, 0, 800},
        {"10 below and 10.005 right: still bottom", 1310.005f, 750, 0, 800},
        {"10 below and 10.05 right: right", 1310.05f, 750, 1400, 0},
        {"left of the game area", -50, 300, 0, 0},
        {"inside, nearest the top edge", 600, 5, 0, 0},
    };
    for (const auto& c : cases) {
        KivaUiProfile p;
        addGame(p);
        KivaUiWindowDefinition& w = addDocked(p, "w", 0, 200, 100);
        w.fixed_x = c.fx;
        w.fixed_y = c.fy;
        const auto out = solveInterfaceLayout(requestFor(p));
        expectRect(out.windowRects.at("w"), c.x, c.y, 200, 100);
    }
}

TEST(BandLayout, BandAllowRefusingThePlacementFallsBackToAllowedSide) {
    KivaUiProfile p;
    addGame(p);
    KivaUiWindowDefinition& w = addDocked(p, "w", kLeft, 200, 100);
    w.fixed_x = -50;  // nearest side would be left too
    w.fixed_y = 300;
    // Once this is set, sides without their own flag are refused. That rules out both the
    // placement and the nearest side, and top is the one side left.
    w.band_allow_set = true;
    w.band_allow_top = true;
    EXPECT_FALSE(bandAllowsSide(w, kLeft));
    EXPECT_TRUE(bandAllowsSide(w, kTop));
    const auto out = solveInterfaceLayout(requestFor(p));
    expectRect(out.windowRects.at("w"), 0, 0, 200, 100);
    expectRect(out.gameArea, 0, 100, 1600, 800);
}

TEST(BandLayout, RankOrder) {
    KivaUiProfileHeader h;
    EXPECT_EQ(bandRankOrder(h), (std::array<int, 4>{0, 1, 2, 3}));
    // A rank from 1 to 4 claims that place, and bands without a claim fill the free places in
    // index order. Top has index 2, so it moves to the front and 0, 1, 3 follow.
    h.bands[band_top].rank = 1;
    EXPECT_EQ(bandRankOrder(h), (std::array<int, 4>{2, 0, 1, 3}));
    h = {};
    // Both bands want second place. Index 0 gets it, and the other joins the unclaimed bands,
    // which fill the rest as 1, 2, 3.
    h.bands[band_left].rank = 2;
    h.bands[band_right].rank = 2;
    EXPECT_EQ(bandRankOrder(h), (std::array<int, 4>{1, 0, 2, 3}));
    h = {};
    for (auto& b : h.bands) b.rank = 1;  // conflicting ranks
    EXPECT_EQ(bandRankOrder(h), (std::array<int, 4>{0, 1, 2, 3}));
    // 9 and -3 are out of range and count as no rank, just like 0. Only index 2 has a valid claim,
    // the last place, so the others come before it as 0, 1, 3.
    h.bands = {KivaUiProfileBand{9}, KivaUiProfileBand{-3}, KivaUiProfileBand{4}, KivaUiProfileBand{0}};
    EXPECT_EQ(bandRankOrder(h), (std::array<int, 4>{0, 1, 3, 2}));
}

TEST(BandLayout, FirstRankedTopBandSpansTheWidth) {
    KivaUiProfile p;
    addGame(p);
    addDocked(p, "side", kLeft, 200, 300);
    addDocked(p, "bar", kTop, 400, 100);
    // Without ranks the left band goes before the top one: it takes 200 over the full height, and
    // the bar starts beside it at x 200.
    auto out = solveInterfaceLayout(requestFor(p));
    expectRect(out.windowRects.at("side"), 0, 0, 200, 300);
    expectRect(out.windowRects.at("bar"), 200, 0, 400, 100);
    expectRect(out.gameArea, 200, 100, 1400, 800);

    // Now the top band takes its 100 first, and the side window starts below it.
    p.header.bands[band_top].rank = 1;
    out = solveInterfaceLayout(requestFor(p));
    expectRect(out.windowRects.at("bar"), 0, 0, 400, 100);
    expectRect(out.windowRects.at("side"), 0, 100, 200, 300);
}

TEST(BandLayout, GapAndAlignmentOverrides) {
    KivaUiProfile p;
    addGame(p);
    KivaUiWindowDefinition& w = addDocked(p, "bar", kBottom, 400, 100);
    // The gap lies between the band and the game area, not at the screen edge: the bar stays at
    // 800, and the game area ends at 900 - 100 - 20 = 780.
    w.band_gap = 20;
    std::array<KivaUiBandAlignOverride, 4> align{};
    // The override counts only with its has flag set. Centring gives (1600 - 400) / 2 = 600.
    align[band_bottom].has_align_h = true;
    align[band_bottom].align_h = KivaUiBandAlign::center;
    KivaUiLayoutRequest r = requestFor(p);
    r.bandAlignments = &align;
    const auto out = solveInterfaceLayout(r);
    expectRect(out.windowRects.at("bar"), 600, 800, 400, 100);
    expectRect(out.gameArea, 0, 0, 1600, 780);
}

TEST(BandLayout, WindowPadsCountBeyondTheBandGap) {
    KivaUiProfile p;
    KivaUiWindowDefinition& g = addGame(p);
    g.game_pad = {0, 0, 0, 50};
    g.game_pad_mode = KivaUiGamePadMode::window;
    addDocked(p, "bar", kBottom, 400, 100).band_gap = 20;
    const auto out = solveInterfaceLayout(requestFor(p));
    // The band takes 100 + 20. The pad of 50 is measured from the windows and already contains the
    // gap of 20, so only 30 more are cut off, leaving 750.
    expectRect(out.gameArea, 0, 0, 1600, 900 - 120 - 30);
}

TEST(BandLayout, StretchingBottomBandGrowsUntilGameAreaIsAtItsMinimum) {
    KivaUiProfile p;
    addGame(p);
    // The band grows from 100 to 900 - 500 = 400, where the game area reaches its minimum height.
    // Across the width nothing limits it, so chat gets the full 1600.
    addDocked(p, "chat", kBottom, 400, 100).autoresize = true;
    const auto out = solveInterfaceLayout(requestFor(p));
    expectRect(out.gameArea, 0, 0, 1600, 500);
    expectRect(out.windowRects.at("chat"), 0, 500, 1600, 400);
}

TEST(BandLayout, OverridesApplyOnlyUnderTheCurrentDesignHash) {
    KivaUiProfile p;
    addGame(p);
    KivaUiWindowDefinition& w = addDocked(p, "bar", kBottom, 400, 100);
    KivaUiLayoutOverrides o;
    KivaUiWindowLayoutOverride& ov = o.windows["bar"];
    ov.has_band = true;
    ov.band = kRight;
    ov.design_hash = "0000000000000000";
    KivaUiLayoutRequest r = requestFor(p);
    r.overrides = &o;
    // The hash does not match the window's design, so the override is passed over and the bar
    // stays at the bottom.
    EXPECT_EQ(matchingLayoutOverride(r, w), nullptr);
    expectRect(solveInterfaceLayout(r).windowRects.at("bar"), 0, 800, 400, 100);

    // The request points at o, so this change reaches the next solve without building the request
    // again.
    ov.design_hash = windowDesignHash(w);
    // The result is the entry inside the overrides themselves, not a copy, so it lives only as
    // long as they do.
    EXPECT_EQ(matchingLayoutOverride(r, w), &ov);
    expectRect(solveInterfaceLayout(r).windowRects.at("bar"), 1200, 0, 400, 100);
}

TEST(BandLayout, OpenAndUserPlacedSetsChooseWhoTakesPart) {
    KivaUiProfile p;
    addGame(p);
    addDocked(p, "a", kBottom, 400, 100);
    addDocked(p, "b", kBottom, 400, 100);
    std::unordered_set<std::string> open{"a", "b"};
    std::unordered_set<std::string> placed{"b"};
    KivaUiLayoutRequest r = requestFor(p);
    // Given these sets, a window must be in the first and not in the second to be laid out. b is
    // open but placed by the user, so the solver gives it no rectangle.
    r.openWindows = &open;
    r.userPlacedWindows = &placed;
    auto out = solveInterfaceLayout(r);
    EXPECT_EQ(out.windowRects.count("a"), 1u);
    EXPECT_EQ(out.windowRects.count("b"), 0u);
    EXPECT_FALSE(out.hasGameArea);  // the game window is not open
    open.insert("game");
    out = solveInterfaceLayout(r);
    EXPECT_TRUE(out.hasGameArea);
}

TEST(BandLayout, MutualFollowersEachTakeTheirNearestSide) {
    KivaUiProfile p;
    addGame(p);
    KivaUiWindowDefinition& a = addDocked(p, "a", 0, 200, 100);
    a.fixed_x = -100;
    a.fixed_y = 100;
    a.band_follow = "b";
    KivaUiWindowDefinition& b = addDocked(p, "b", 0, 300, 80);
    b.fixed_x = 100;
    b.fixed_y = 800;
    b.band_follow = "a";
    // Neither leader has a side to pass on, so each window's own position decides: a lies left of
    // the game area and b 60 below it. The left band goes first and takes 200, so b starts at x
    // 200, with y at 900 - 80 = 820.
    const auto out = solveInterfaceLayout(requestFor(p));
    expectRect(out.windowRects.at("a"), 0, 0, 200, 100);
    expectRect(out.windowRects.at("b"), 200, 820, 300, 80);
}

TEST(BandLayout, FollowerTakesItsLeadersSide) {
    KivaUiProfile p;
    addGame(p);
    addDocked(p, "chat", kRight, 300, 200);
    KivaUiWindowDefinition& log = addDocked(p, "log", 0, 300, 100);
    log.fixed_x = 100;  // nearest side would be the bottom
    log.fixed_y = 800;
    log.band_follow = "chat";
    log.band_flow = KivaUiBandFlow::vertical;
    // Chat and log stand side by side, so the right band is 300 + 300 = 600 wide and starts at
    // 1600 - 600 = 1000.
    const auto out = solveInterfaceLayout(requestFor(p));
    // A follower joins its leader's chain: across a side band, beside it.
    expectRect(out.windowRects.at("chat"), 1000, 0, 300, 200);
    expectRect(out.windowRects.at("log"), 1300, 0, 300, 100);
}

TEST(BandLayout, FirstBandWiderThanScreenTakesEverything) {
    KivaUiProfile p;
    addGame(p);
    p.header.bands[band_left].rank = 1;
    addDocked(p, "wide", kLeft, 2000, 300);
    addDocked(p, "bar", kBottom, 300, 100);
    const auto out = solveInterfaceLayout(requestFor(p));
    // The window keeps its 2000 even though its band can take only the 1600 the screen has. The
    // bar is then placed in a strip of no width, starting at x 1600.
    expectRect(out.windowRects.at("wide"), 0, 0, 2000, 300);
    expectRect(out.windowRects.at("bar"), 1600, 800, 300, 100);
    // With no width left the game area falls to 1 x 1, midway in the 800 above the bar: (800 - 1)
    // / 2 = 399.5.
    expectRect(out.gameArea, 1600, 399.5f, 1, 1);
    expectSane(out);
}

TEST(BandLayout, BadInputTerminatesWithSaneRectangles) {
    const float huge = 3.0e38f;
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    KivaUiProfile p;
    addGame(p).game_pad = {-1e9f, huge, inf, nan};
    for (auto& b : p.header.bands) b.rank = 1;
    p.header.bands[band_top].align_h = static_cast<KivaUiBandAlign>(200);
    KivaUiLayoutOverrides o;
    for (int i = 0; i < 50; ++i) {
        const std::string name = "w" + std::to_string(i);
        KivaUiWindowDefinition& w = addDocked(p, name, 11 + i % 4, i % 3 ? huge : -50.f, i % 5 ? 80.f : nan);
        w.fixed_x = i % 2 ? inf : -huge;
        w.fixed_y = nan;
        w.band_gap = i % 2 ? huge : -10.f;
        w.min_w = huge;
        w.max_h = -5;
        w.autoresize = i % 2 == 0;
        w.autoresize_keep_aspect = i % 3 == 0;
        // The modulo closes the ring, with w49 following w0, so a search for the leader that just
        // walks along the names would never end.
        w.band_follow = "w" + std::to_string((i + 1) % 50);  // one long follow cycle
        KivaUiWindowLayoutOverride& ov = o.windows[name];
        // Taken after the window's fields are set, so that it belongs to the final design. With an
        // older hash the override could be ignored and its bad values would go untested.
        ov.design_hash = windowDesignHash(w);
        ov.has_band = true;
        ov.band = i % 2 ? 99 : -7;  // unknown sides
        ov.has_band_gap = true;
        ov.band_gap = i % 2 ? -1e30f : 1e30f;
    }
    KivaUiWindowLayoutOverride& gov = o.windows["game"];
    // Adding the docked windows moved the game window: look it up again.
    gov.design_hash = windowDesignHash(p.windows.front());
    gov.has_game_pad = true;
    gov.game_pad = {huge, huge, huge, huge};
    gov.has_game_pad_mode = true;
    gov.game_pad_mode = static_cast<KivaUiGamePadMode>(77);
    // The sizes run from barely solvable to infinite. Even for an infinite screen the window
    // rectangles must come out finite.
    for (float screen : {1600.f, 3.f, 1.0e30f, inf}) {
        KivaUiLayoutRequest r = requestFor(p, screen, screen);
        r.overrides = &o;
        r.minGameWidth = std::numeric_limits<int>::max();
        r.minGameHeight = -4;
        const auto out = solveInterfaceLayout(r);
        EXPECT_TRUE(out.solved);
        EXPECT_TRUE(out.hasGameArea);
        // 50 docked windows and the game window: bad values must not make the solver drop one.
        EXPECT_EQ(out.windowRects.size(), 51u);
        expectSane(out);
    }
}

TEST(BandLayout, BadOverrideFileReadFromDiskGivesSaneRectangles) {
    KivaUiProfile p;
    addGame(p);
    addDocked(p, "bar", kBottom, 400, 100);
    addDocked(p, "side", kLeft, 200, 300);
    // Taken after the last add: growing the list moves its windows.
    const KivaUiWindowDefinition& g = p.windows[0];
    const KivaUiWindowDefinition& bar = p.windows[1];
    const KivaUiWindowDefinition& side = p.windows[2];
    tavri::test::TempDir dir;
    const auto path = dir.path() / "ui_layout" / "default.cfg";
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is read. Each section carries the window's current hash; otherwise its bad values would be
    // skipped instead of tested.
    std::ofstream(path) << "# ui layout user overrides\n"
                        << "[bar]\ndesign_hash=" << windowDesignHash(bar)
                        << "\nband=sideways\nband_gap=-50\nautoresize=1\n"
                        << "[side]\ndesign_hash=" << windowDesignHash(side) << "\nband=left_of_game\nband_gap=1e38\n"
                        << "[game]\ndesign_hash=" << windowDesignHash(g)
                        << "\ngame_pad=-1e30,1e30,nan,inf\ngame_pad_mode=edge\n"
                        << "[band:bottom]\nalign_h=diagonal\nalign_v=space\n";
    const KivaUiLayoutOverrides o = readLayoutOverrides(path);
    // An unreadable value must not cost the whole section: the bar's entry has to survive its
    // unknown band name.
    ASSERT_EQ(o.windows.count("bar"), 1u);
    KivaUiLayoutRequest r = requestFor(p);
    r.overrides = &o;
    // Both pointers lead into o, which holds the window overrides and the band alignments
    // together.
    r.bandAlignments = &o.bands;
    const auto out = solveInterfaceLayout(r);
    EXPECT_TRUE(out.solved);
    EXPECT_EQ(out.windowRects.size(), 3u);
    expectSane(out);
    // The huge gap makes the left band take the whole width; the bar (an unknown
    // side reads as the bottom) still sits against the bottom edge.
    expectRect(out.windowRects.at("side"), 0, 0, 200, 300);
    // autoresize=1 lets the bar change its height, so the test checks where its bottom edge lies
    // instead of a fixed rectangle.
    const sf::FloatRect b = out.windowRects.at("bar");
    EXPECT_FLOAT_EQ(b.left, 1600);
    EXPECT_FLOAT_EQ(b.top + b.height, 900);
    EXPECT_TRUE(out.hasGameArea);
}

}  // namespace

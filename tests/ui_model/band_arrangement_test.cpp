/*
 * Checks how windows are arranged inside a single band, first one rule at a time and then
 * together. The early cases give plain numbers to placeAlongBand, distributeBandLengths and
 * fitKeepAspect, and the middle ones look at how orderDockedWindows groups items into chains by
 * order, flow and follow name. The layoutBand cases at the end expect rectangles in which those
 * rules combine, so if one fails along with an earlier case, start with the earlier one. Items
 * come from a factory local to each test, which has to outlive them because they point at its
 * windows.
 */
#include "ui/model/band_arrangement.hpp"
#include "ui/model/profile.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace {

// Items point at their windows, so the windows live in a deque that never moves them.
struct ItemFactory {
    std::deque<KivaUiWindowDefinition> windows;

    // The limits, 120 x 80 up to 1600 x 900, are only stored here and not applied to w and h, so a
    // test may ask for 10 x 10 where only the order matters.
    KivaUiBandItem make(const std::string& name, float w, float h, int order = 0,
                        KivaUiBandFlow flow = KivaUiBandFlow::horizontal, const std::string& follow = {}) {
        KivaUiWindowDefinition& win = windows.emplace_back();
        win.system_name = name;
        KivaUiBandItem item;
        item.window = &win;
        item.width = w;
        item.height = h;
        item.minWidth = 120;
        item.minHeight = 80;
        item.maxWidth = 1600;
        item.maxHeight = 900;
        item.order = order;
        item.flow = flow;
        item.follow = follow;
        return item;
    }
};

std::vector<std::vector<std::string>> chainNames(const std::vector<KivaUiBandItem>& items) {
    std::vector<std::vector<std::string>> out;
    for (const auto& chain : orderDockedWindows(items)) {
        out.emplace_back();
        for (std::size_t idx : chain) out.back().push_back(bandItemName(items[idx]));
    }
    return out;
}

// Returns a reference into the layout, so pass a named layout rather than a temporary. A missing
// name records a failure but hands back an empty static window, which lets the rest of the test
// run and report.
const KivaUiPlacedWindow& placed(const KivaUiBandLayout& layout, const std::string& name) {
    for (const auto& p : layout.windows)
        if (p.name == name) return p;
    ADD_FAILURE() << "not placed: " << name;
    static KivaUiPlacedWindow none;
    return none;
}

TEST(PlaceAlongBand, AlignmentsOverFreeSpace) {
    struct Case {
        int alignment;
        std::vector<float> starts;
    };
    // Two segments of 20 in 100 leave 60 free. Centre puts half of it in front (30), end all of it
    // (60), and 3 splits it into three gaps of 20, so the second segment starts at 20 + 20 + 20 =
    // 60. The unknown value 7 is treated like 3.
    const Case cases[] = {{0, {0, 20}}, {1, {30, 50}}, {2, {60, 80}}, {3, {20, 60}}, {7, {20, 60}}};
    for (const auto& c : cases) {
        EXPECT_EQ(placeAlongBand(100, c.alignment, {20, 20}), c.starts) << "alignment " << c.alignment;
    }
}

TEST(PlaceAlongBand, FullOrOverfullBandsRunFromZero) {
    // The lengths add up to 110, and centring would start at -5; the start is held at 0 instead.
    EXPECT_EQ(placeAlongBand(100, 1, {60, 50}), (std::vector<float>{0, 60}));
    // Within half a pixel of full counts as full.
    EXPECT_EQ(placeAlongBand(100, 2, {50, 49.6f}), (std::vector<float>{0, 50}));
    EXPECT_TRUE(placeAlongBand(100, 3, {}).empty());
}

TEST(DistributeBandLengths, StretchClampedAtMaximumLeavesRestFree) {
    std::vector<KivaUiBandSegment> segs(2);
    // The values are preferred length, minimum, maximum, whether it stretches, and the result.
    // This segment could have 1000 - 200 = 800 but is capped at 300, and the other 500 go to
    // nobody.
    segs[0] = {300, 120, 300, true, 0};  // stretching, max_w 300
    segs[1] = {200, 120, 0, false, 0};   // fixed
    distributeBandLengths(1000, segs);
    EXPECT_FLOAT_EQ(segs[0].result, 300);
    EXPECT_FLOAT_EQ(segs[1].result, 200);
}

TEST(DistributeBandLengths, SharesByPreferredSizeAndFreezesAtMinimum) {
    std::vector<KivaUiBandSegment> segs(3);
    // A maximum of 0 sets no limit, so segment 1 may double its 300. After the fixed 100, the
    // remaining 800 are shared 1 : 3 like the preferred lengths.
    segs[0] = {100, 0, 0, true, 0};
    segs[1] = {300, 0, 0, true, 0};
    segs[2] = {100, 0, 0, false, 0};
    distributeBandLengths(900, segs);
    EXPECT_FLOAT_EQ(segs[0].result, 200);
    EXPECT_FLOAT_EQ(segs[1].result, 600);

    // Too little room: the first is held at its minimum, the other takes what is left.
    segs[0] = {100, 250, 0, true, 0};
    segs[1] = {300, 0, 0, true, 0};
    segs[2] = {100, 0, 0, false, 0};
    // After the fixed segment 400 remain, and a 1 : 3 split would give the first only 100. It is
    // frozen at 250, and the second gets 400 - 250 = 150, less than its preferred 300.
    distributeBandLengths(500, segs);
    EXPECT_FLOAT_EQ(segs[0].result, 250);
    EXPECT_FLOAT_EQ(segs[1].result, 150);
}

TEST(DistributeBandLengths, FixedSegmentsNeverShrinkAndResultsStayPositive) {
    std::vector<KivaUiBandSegment> segs(3);
    segs[0] = {800, 0, 0, false, 0};
    segs[1] = {900, 0, 0, false, 0};
    // The fixed segments already need 1700 of 1000, so nothing remains for this one, and its own
    // minimum is negative. The result must still be at least 1.
    segs[2] = {-5, -10, 0, true, 0};
    distributeBandLengths(1000, segs);
    EXPECT_FLOAT_EQ(segs[0].result, 800);
    EXPECT_FLOAT_EQ(segs[1].result, 900);
    EXPECT_GE(segs[2].result, 1.f);
}

TEST(FitKeepAspect, StretchedIntoSquareSlotKeepsDesignProportions) {
    ItemFactory f;
    KivaUiBandItem item = f.make("map", 400, 200);
    item.stretch = item.keepAspect = true;
    float w = 300, h = 300;
    // w and h go in as the slot and come back as the fitted size. The scale is the smaller of 300
    // / 400 and 300 / 200, so 0.75 gives 300 x 150.
    fitKeepAspect(w, h, item, false);
    EXPECT_FLOAT_EQ(w, 300);
    EXPECT_FLOAT_EQ(h, 150);
}

TEST(FitKeepAspect, RaisedToMinimumUnlessBelowMinimumIsAllowed) {
    ItemFactory f;
    KivaUiBandItem item = f.make("map", 400, 200);
    item.stretch = item.keepAspect = true;
    float w = 100, h = 100;
    // The minimum beats the slot: the result is wider than the 100 offered, and both sides grow by
    // the same factor to keep the 2 : 1 shape.
    fitKeepAspect(w, h, item, false);
    EXPECT_FLOAT_EQ(w, 160);  // 100 x 50 scaled by max(120/100, 80/50)
    EXPECT_FLOAT_EQ(h, 80);

    // The call above overwrote both values, so the slot is set again.
    w = 100, h = 100;
    fitKeepAspect(w, h, item, true);
    EXPECT_FLOAT_EQ(w, 100);
    EXPECT_FLOAT_EQ(h, 50);
}

TEST(FitKeepAspect, OnlyForStretchingKeepAspectItemsOfRealSize) {
    ItemFactory f;
    KivaUiBandItem item = f.make("a", 400, 200);
    item.keepAspect = true;  // not stretching
    float w = 300, h = 300;
    fitKeepAspect(w, h, item, false);
    EXPECT_FLOAT_EQ(h, 300);
    item.stretch = true;
    item.height = 1;  // a design height of 1 has no usable proportion
    fitKeepAspect(w, h, item, false);
    EXPECT_FLOAT_EQ(h, 300);
}

TEST(OrderDockedWindows, RootsSortedByOrderIntoOneRowOrOneChainEach) {
    ItemFactory f;
    std::vector<KivaUiBandItem> items{f.make("a", 10, 10, 5), f.make("b", 10, 10, 1), f.make("c", 10, 10, 3)};
    EXPECT_EQ(chainNames(items), (std::vector<std::vector<std::string>>{{"b", "c", "a"}}));
    // Flow alone splits the row: horizontal roots share one chain, while each vertical root starts
    // its own, still in order 1, 3, 5.
    for (auto& it : items) it.flow = KivaUiBandFlow::vertical;
    EXPECT_EQ(chainNames(items), (std::vector<std::vector<std::string>>{{"b"}, {"c"}, {"a"}}));
}

TEST(OrderDockedWindows, FollowCycleEndsInChainZeroSortedByOrder) {
    ItemFactory f;
    std::vector<KivaUiBandItem> items{
        f.make("a", 10, 10, 3, KivaUiBandFlow::horizontal, "b"),
        f.make("b", 10, 10, 1, KivaUiBandFlow::horizontal, "a"),
        f.make("c", 10, 10, 2, KivaUiBandFlow::horizontal, "a"),
    };
    // a and b follow each other and c follows a, so there is no root whose chain they could join.
    EXPECT_EQ(chainNames(items), (std::vector<std::vector<std::string>>{{"b", "c", "a"}}));
}

TEST(OrderDockedWindows, FollowersJoinTheirLeadersChain) {
    ItemFactory f;
    std::vector<KivaUiBandItem> items{
        f.make("chat", 10, 10, 0, KivaUiBandFlow::vertical),
        f.make("bar", 10, 10, 1, KivaUiBandFlow::horizontal),
        f.make("log", 10, 10, 2, KivaUiBandFlow::horizontal, "chat"),
        f.make("other_band", 10, 10, 3, KivaUiBandFlow::horizontal, "not_here"),  // a root here
        f.make("self", 10, 10, 4, KivaUiBandFlow::vertical, "self"),              // names itself: a root
    };
    // The row of horizontal roots comes before the vertical chains, even though chat has the
    // lowest order. log is horizontal too but sits with chat, since following outweighs its own
    // flow.
    EXPECT_EQ(chainNames(items),
              (std::vector<std::vector<std::string>>{{"bar", "other_band"}, {"chat", "log"}, {"self"}}));
}

TEST(OrderDockedWindows, DeepFollowChainsStopAfterFourPassesIntoChainZero) {
    ItemFactory f;
    // bar gives the band a horizontal row as chain 0, which makes the leftovers show up apart from
    // root's chain.
    std::vector<KivaUiBandItem> items{f.make("bar", 10, 10, 0), f.make("root", 10, 10, 0, KivaUiBandFlow::vertical)};
    for (int i = 1; i <= 6; ++i)
        items.push_back(f.make("w" + std::to_string(i), 10, 10, i, KivaUiBandFlow::horizontal,
                               i == 1 ? "root" : "w" + std::to_string(i - 1)));
    // w1..w4 reach root's chain in four passes; w5 and w6 are left over for chain 0.
    EXPECT_EQ(chainNames(items),
              (std::vector<std::vector<std::string>>{{"bar", "w5", "w6"}, {"root", "w1", "w2", "w3", "w4"}}));
}

TEST(LayoutBand, HorizontalStretchClampedAndRowCentred) {
    ItemFactory f;
    KivaUiBandItem s = f.make("stretchy", 100, 50, 0);
    s.stretch = true;
    s.maxWidth = 300;
    std::vector<KivaUiBandItem> items{s, f.make("fixed", 200, 60, 1)};
    const KivaUiBandLayout out = layoutBand(band_top, items, 1000, 60, 1, 0, false);
    EXPECT_FLOAT_EQ(out.usedThickness, 60);
    const auto& a = placed(out, "stretchy");
    const auto& b = placed(out, "fixed");
    EXPECT_FLOAT_EQ(a.width, 300);
    EXPECT_FLOAT_EQ(a.height, 60);  // stretches to the row height
    EXPECT_FLOAT_EQ(a.x, 250);      // (1000 - 500) / 2
    EXPECT_FLOAT_EQ(b.x, 550);
    EXPECT_FLOAT_EQ(b.width, 200);
}

TEST(LayoutBand, FixedRowWiderThanBandKeepsWidthsFromZero) {
    ItemFactory f;
    std::vector<KivaUiBandItem> items{f.make("a", 700, 40, 0), f.make("b", 600, 30, 1)};
    // The row needs 1300 of 1000. Neither window is shrunk and centring does not pull the start
    // below 0, so b runs on past the band's end.
    const KivaUiBandLayout out = layoutBand(band_bottom, items, 1000, 40, 1, 2, false);
    EXPECT_FLOAT_EQ(placed(out, "a").x, 0);
    EXPECT_FLOAT_EQ(placed(out, "a").width, 700);
    EXPECT_FLOAT_EQ(placed(out, "b").x, 700);
    EXPECT_FLOAT_EQ(placed(out, "b").width, 600);
    EXPECT_FLOAT_EQ(placed(out, "b").y, 10);  // end-aligned across the 40 px row
}

TEST(LayoutBand, HorizontalRowsStackAndShareStretchThickness) {
    ItemFactory f;
    KivaUiBandItem top = f.make("top", 200, 100, 0, KivaUiBandFlow::vertical);
    KivaUiBandItem bottom = f.make("bottom", 200, 100, 1, KivaUiBandFlow::vertical);
    top.stretch = bottom.stretch = true;
    // Vertical flow in a top band gives each window its own row. Both stretch from an equal 100,
    // so the 300 of thickness splits into 150 each.
    const KivaUiBandLayout out = layoutBand(band_top, {top, bottom}, 800, 300, 0, 0, false);
    EXPECT_FLOAT_EQ(placed(out, "top").height, 150);
    EXPECT_FLOAT_EQ(placed(out, "bottom").y, 150);
    EXPECT_FLOAT_EQ(out.usedThickness, 300);
}

TEST(LayoutBand, VerticalChainsAlongTheBandWithKeepAspectInSlot) {
    ItemFactory f;
    KivaUiBandItem map = f.make("map", 400, 200, 0, KivaUiBandFlow::vertical);
    map.stretch = map.keepAspect = true;
    KivaUiBandItem list = f.make("list", 250, 300, 1, KivaUiBandFlow::vertical);
    const KivaUiBandLayout out = layoutBand(band_left, {map, list}, 900, 300, 0, 0, false);
    const auto& m = placed(out, "map");
    // The map's chain gets 900 - 300 = 600 of length, its width the 300 of thickness,
    // and keep-aspect turns 300 x 600 into 300 x 150.
    EXPECT_FLOAT_EQ(m.width, 300);
    EXPECT_FLOAT_EQ(m.height, 150);
    EXPECT_FLOAT_EQ(m.y, 0);
    const auto& l = placed(out, "list");
    // The list starts after the map's whole 600 slot, not after the 150 the map fills; what
    // keep-aspect leaves over stays empty.
    EXPECT_FLOAT_EQ(l.y, 600);
    EXPECT_FLOAT_EQ(l.width, 250);
    EXPECT_FLOAT_EQ(out.usedThickness, 300);
}

}  // namespace

// The status feed: what it keeps, what a zone shows and for how long.
#include "render/status_feed.hpp"
#include "ui/model/zone_definition.hpp"

#include <gtest/gtest.h>

namespace {

// Appends lines to a status feed and asks what a zone would show at a given moment. The moment is
// passed in, measured from the time stored with the newest line, so ageing is tested without
// waiting. The zone built here supplies the duration and line limit that filter the feed; the
// sticky line is exempt from that duration.
KivaUiZoneDefinition zoneWith(float duration, int maxLines) {
    KivaUiZoneDefinition zone;
    zone.kind = KivaUiZoneKind::system_messages;
    zone.system_message_duration_sec = duration;
    zone.system_message_max_lines = maxLines;
    zone.w = 400.f;
    return zone;
}

TEST(StatusFeed, KeepsTheNewest64AndIgnoresEmptyTexts) {
    KivaStatusFeed feed;
    appendStatusFeedLine(feed, "");
    EXPECT_TRUE(feed.lines.empty());
    // 70 lines against a limit of 64 push out the oldest six, n0 to n5, which leaves n6 in front.
    for (int i = 0; i < 70; ++i) appendStatusFeedLine(feed, "n" + std::to_string(i));
    ASSERT_EQ(feed.lines.size(), 64u);
    EXPECT_EQ(feed.lines.front().text, "n6");
    EXPECT_EQ(feed.lines.back().text, "n69");
}

TEST(StatusFeed, LinesShowForTheZonesDurationThenExpire) {
    KivaStatusFeed feed;
    appendStatusFeedLine(feed, "old");
    appendStatusFeedLine(feed, "young");
    const double now = feed.lines.back().time;
    feed.lines.front().time = now - 5.0;  // aged past a 4 s zone
    const KivaUiZoneDefinition zone = zoneWith(4.f, 5);
    EXPECT_EQ(statusFeedLinesAt(feed, zone, nullptr, now), std::vector<std::string>{"young"});
    EXPECT_TRUE(statusFeedVisibleAt(feed, zone, now));
    // An age equal to the duration already counts as expired: the young line is exactly 4 s old
    // here.
    EXPECT_FALSE(statusFeedVisibleAt(feed, zone, now + 4.0));
    EXPECT_TRUE(statusFeedLinesAt(feed, zone, nullptr, now + 4.0).empty());
    // A duration of 0 counts as 0.1 s.
    const KivaUiZoneDefinition instant = zoneWith(0.f, 5);
    EXPECT_TRUE(statusFeedVisibleAt(feed, instant, now + 0.05));
    EXPECT_FALSE(statusFeedVisibleAt(feed, instant, now + 0.11));
}

TEST(StatusFeed, MaxLinesKeepsTheNewestAndTheStickyLineAlwaysComesFirst) {
    KivaStatusFeed feed;
    for (const char* t : {"a", "b", "c"}) appendStatusFeedLine(feed, t);
    const double now = feed.lines.back().time;
    EXPECT_EQ(statusFeedLinesAt(feed, zoneWith(4.f, 2), nullptr, now), (std::vector<std::string>{"b", "c"}));
    // A limit of 0 still shows one line, the newest.
    EXPECT_EQ(statusFeedLinesAt(feed, zoneWith(4.f, 0), nullptr, now), std::vector<std::string>{"c"});
    setStatusFeedStickyLine(feed, "reconnecting");
    // A minute later the ordinary lines have expired, so the sticky line stands alone until it is
    // cleared.
    EXPECT_EQ(statusFeedLinesAt(feed, zoneWith(4.f, 1), nullptr, now + 60.0), std::vector<std::string>{"reconnecting"});
    EXPECT_TRUE(statusFeedVisibleAt(feed, zoneWith(4.f, 1), now + 60.0));
    EXPECT_EQ(statusFeedLinesAt(feed, zoneWith(4.f, 1), nullptr, now).front(), "reconnecting");
    clearStatusFeedStickyLine(feed);
    EXPECT_FALSE(statusFeedVisibleAt(feed, zoneWith(4.f, 1), now + 60.0));
}

}  // namespace

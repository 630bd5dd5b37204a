// One pass over 8 KB of mixed events: median; target under 0.5 ms.
// Sixty replies of 1,150 new team members each, then the team text the
// panel draws every frame: target under one frame (16 ms) in all.
// A friend's news (30 then 31) against lists of 8 to 256 friends, and a
// stranger's at the full list: the cost per event should stay flat.
#include "game/chat/chat_state.hpp"
#include "game/events/server_events.hpp"
#include "game/features/friends_state.hpp"
#include "game/features/team_state.hpp"
#include "render/floating_texts.hpp"
#include "render/overhead_bubbles.hpp"
#include "render/status_feed.hpp"
#include "support/server_event_rows.hpp"
#include "world/item_instance.hpp"
#include "world/local_walk_state.hpp"
#include "world/player_stats.hpp"
#include "world/remote_motion.hpp"
#include "world/world_snapshot.hpp"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// Hits, chat, hit points, mana, gold, bag slots, marks, damage numbers and
// team news, in the proportions of a busy fight.
std::string mixedEvents(std::size_t bytes) {
    std::string text;
    for (int i = 0; text.size() < bytes; ++i) {
        const std::string n = std::to_string(i % 97 + 1);
        text += "03" + n + ":2" + n + ";09" + n + ":3" + n + ":1;04" + std::to_string(100 - i % 50) + ";07" +
                std::to_string(i % 90) + ";32" + std::to_string(i) + ";08" + std::to_string(i % 30) + ":1" +
                std::to_string(100 + i % 800) + ";0612:\xEF\xF0\xE8\xE2\xE5\xF2 " + n + ";14" + n + ";22" + n + ":" +
                n + ";34" + n + ":" + n + ";36Member" + std::to_string(i % 4) + ";29Status " + n + ";";
    }
    text.resize(bytes);
    return text;
}

void BM_ServerEventPass8K(benchmark::State& state) {
    const std::string text = mixedEvents(8192);
    KivaLocalWalkState player;
    KivaPlayerStats stats;
    KivaStatusFeed feed;
    KivaChatState chat;
    KivaOverheadBubbles bubbles;
    KivaFloatingTextLayer overlay;
    KivaWorldSnapshot world;
    KivaTeamState team;
    std::array<KivaItemInstance, kBagSlotCount> bag{};
    std::int32_t target = -1;
    KivaMotionTable motion;
    const KivaEventRegistry rows = tavri::test::serverEventRows();
    KivaServerEventSinks sinks;
    sinks.events = &rows;
    sinks.player = &player;
    sinks.stats = &stats;
    sinks.statusFeed = &feed;
    sinks.chat = &chat;
    sinks.bubbles = &bubbles;
    sinks.overlay = &overlay;
    sinks.world = &world;
    sinks.team = &team;
    sinks.bagSlots = &bag;
    sinks.currentTargetId = &target;
    sinks.bagSlotChanged = [](std::int32_t, std::int32_t) {};
    sinks.nowMs = 1700000000000ull;
    for (auto _ : state) {
        dispatchServerEvents(text.data(), text.size(), &motion, &sinks);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ServerEventPass8K)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_TeamJoinReplies(benchmark::State& state) {
    std::vector<std::string> replies(60);
    for (std::size_t r = 0; r < replies.size(); ++r)
        for (int i = 0; i < 1150; ++i) replies[r] += "36m" + std::to_string(r) + "_" + std::to_string(i) + ";";
    const KivaEventRegistry rows = tavri::test::serverEventRows();
    KivaMotionTable motion;
    for (auto _ : state) {
        KivaTeamState team;
        KivaServerEventSinks sinks;
        sinks.events = &rows;
        sinks.team = &team;
        for (const std::string& reply : replies) dispatchServerEvents(reply.data(), reply.size(), &motion, &sinks);
        benchmark::DoNotOptimize(teamPanelText(team, ""));
    }
}
BENCHMARK(BM_TeamJoinReplies)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A list of the given length, half of it online, and the news of its friends
// coming and going in turn (or, with `strangers`, of names it does not hold).
void friendNews(benchmark::State& state, bool strangers) {
    const auto length = static_cast<std::size_t>(state.range(0));
    KivaFriendsState friends;
    std::string reply;
    for (std::size_t i = 0; i < length; ++i)
        reply += (i % 2 ? "+Friend" : "friend") + std::to_string(i * 7919 % 100000) + "/";
    parseFriendsList(friends, reply);
    std::vector<std::string> news;
    for (std::size_t i = 0; i < 64; ++i) {
        const std::string name = (strangers ? "New" : "friend") + std::to_string((i * 37 % length) * 7919 % 100000);
        news.push_back("30" + name + ";31" + name + ";");
    }
    const KivaEventRegistry rows = tavri::test::serverEventRows();
    KivaMotionTable motion;
    KivaServerEventSinks sinks;
    sinks.events = &rows;
    sinks.friends = &friends;
    std::size_t i = 0;
    for (auto _ : state) {
        const std::string& text = news[i++ % news.size()];
        dispatchServerEvents(text.data(), text.size(), &motion, &sinks);
        benchmark::ClobberMemory();
    }
    if (friendCount(friends) != length) state.SkipWithError("the list changed its length");
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 2);
}

void BM_FriendNews(benchmark::State& state) { friendNews(state, false); }
BENCHMARK(BM_FriendNews)
    ->Arg(8)
    ->Arg(32)
    ->Arg(64)
    ->Arg(128)
    ->Arg(kFriendsListCap)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_StrangerNewsAtTheCap(benchmark::State& state) { friendNews(state, true); }
BENCHMARK(BM_StrangerNewsAtTheCap)
    ->Arg(kFriendsListCap)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

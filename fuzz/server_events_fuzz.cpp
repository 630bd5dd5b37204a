// A reply's event text is untrusted: any bytes must run the event pass with
// every sink present without a crash, and leave the player's numbers inside
// their bounds.
#include "game/events/server_events.hpp"
#include "game/features/team_state.hpp"
#include "game/features/friends_state.hpp"
#include "game/macros/auto_action_state.hpp"
#include "game/spells/spell_services.hpp"
#include "game/chat/chat_state.hpp"
#include "render/ambience.hpp"
#include "render/floating_texts.hpp"
#include "render/overhead_bubbles.hpp"
#include "render/status_feed.hpp"
#include "render/weather.hpp"
#include "world/item_instance.hpp"
#include "world/local_walk_state.hpp"
#include "world/player_stats.hpp"
#include "world/remote_motion.hpp"
#include "world/world_snapshot.hpp"
#include "tests/support/server_event_rows.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static KivaLocalWalkState player;
    static KivaPlayerStats stats;
    static KivaStatusFeed feed;
    static KivaChatState chat;
    static KivaOverheadBubbles bubbles;
    static KivaWorldSnapshot world;
    static KivaFloatingTextLayer overlay;
    static std::int32_t target = 5;
    static std::array<KivaItemInstance, kBagSlotCount> bag{};
    static KivaVrEntity entity;
    static KivaTeamState team;
    static KivaFriendsState friends;
    static KivaAutolootTable autoloot;
    static KivaAutoActionState autoAction;
    static KivaBuffPanelState buffPanel;
    static std::vector<KivaBuffEntry> buffs;
    static KivaAmbienceState ambience;
    static KivaWeatherState weather;
    static const KivaEventRegistry rows = tavri::test::serverEventRows();
    KivaMotionTable motion;

    // The record the running client lends: the rows its installers
    // register and every sink present; the effect stores and the magic-eye
    // view too are left to their own fuzzers.
    KivaServerEventSinks sinks;
    sinks.events = &rows;
    sinks.player = &player;
    sinks.stats = &stats;
    sinks.statusFeed = &feed;
    sinks.chat = &chat;
    sinks.bubbles = &bubbles;
    sinks.localPlayerId = 1001;
    sinks.world = &world;
    sinks.overlay = &overlay;
    sinks.currentTargetId = &target;
    sinks.bagSlots = &bag;
    sinks.bagRefresh = [] {};
    sinks.bagSlotChanged = [](std::int32_t slot, std::int32_t) {
        if (slot < 0 || slot >= kBagSlotCount) std::abort();
    };
    sinks.localEntity = &entity;
    sinks.team = &team;
    sinks.friends = &friends;
    sinks.autoloot = &autoloot;
    sinks.autoAction = &autoAction;
    sinks.buffPanel = &buffPanel;
    sinks.buffs = &buffs;
    sinks.statsRefresh = [] {};
    sinks.ambience = &ambience;
    sinks.weather = &weather;
    sinks.nowMs = 1700000000000ull;

    player.maxHp = 120;
    player.maxMana = 90;
    // Each input starts from an empty friends list: one input's names never
    // slow the next.
    resetFriendsState(friends);
    dispatchServerEvents(reinterpret_cast<const char*>(data), size, &motion, &sinks);
    if (player.hp < 0 || player.hp > player.maxHp || player.mana < 0 || player.mana > player.maxMana) std::abort();
    if (team.members.size() > 100000) team = KivaTeamState{};
    if (team.inParty == team.members.empty() && !team.isLeader) std::abort();
    if (friendCount(friends) > kFriendsListCap) std::abort();
    for (std::size_t i = 1; i < friendCount(friends); ++i)
        if (compareFriends(friendAt(friends, i), friendAt(friends, i - 1))) std::abort();
    return 0;
}

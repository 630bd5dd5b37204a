#pragma once
// What the item commands keep between calls: the stats the equip check
// reuses for a few seconds, the ground cell a ground window is about to
// show, and the other player being looked at or stolen from.

#include "net/view_replies.hpp"
#include "world/player_stats.hpp"

#include <chrono>
#include <optional>

struct KivaItemViewState {
    std::optional<KivaPlayerStats> equipStats;  // the last ST the equip check asked for
    std::chrono::steady_clock::time_point equipStatsAt{};

    bool groundPending = false;
    int pendingX = 0;
    int pendingY = 0;

    std::optional<int> viewedPlayer;  // entity id of the player whose information is open
    std::optional<int> stealTarget;
    std::optional<KivaViewedPlayerReply> viewedPlayerRecord;
};

#pragma once
// What the item commands keep between calls: the stats the equip check
// reuses for a few seconds, the ground cell a ground window is about to
// show, and the other player being looked at or stolen from.

#include "net/view_replies.hpp"
#include "world/player_stats.hpp"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

struct KivaItemViewState {
    std::optional<KivaPlayerStats> equipStats;  // the last ST the equip check asked for
    std::chrono::steady_clock::time_point equipStatsAt{};

    bool groundPending = false;
    int pendingX = 0;
    int pendingY = 0;

    std::optional<int> viewedPlayer;  // entity id of the player whose information is open
    std::optional<int> stealTarget;
    std::optional<KivaViewedPlayerReply> viewedPlayerRecord;

    // The first bag cell each quick-inventory grid shows, by window system
    // name, "/" and zone system name.
    std::unordered_map<std::string, int> inventoryQuickOffsets;
};

// The first bag cell the quick-inventory grid shows; 0 when never scrolled.
int quickInventoryOffset(const KivaItemViewState& views, std::string_view window, std::string_view zone);

#include "game/commands/game_screen.hpp"
#include "game/commands/window_refresh_requests.hpp"

#include "game/core/bag_refresh.hpp"
#include "game/core/game_interface.hpp"
#include "game/core/notices.hpp"
#include "game/events/server_events.hpp"
#include "game/features/stats_refresh.hpp"
#include "game/features/trade_actions.hpp"
#include "game/items/ground_view.hpp"
#include "game/game.hpp"
#include "game/macros/macro_stops.hpp"
#include "net/refresh_worker.hpp"
#include "world/character_items.hpp"
#include "ui/runtime/runtime.hpp"

namespace {

// A bag slot changed: an emptied slot leaves the own showcase, and an open
// own trade window shows it.
void onBagSlotChanged(KivaGame& game, KivaUiRuntime& runtime, std::int32_t slot, std::int32_t stdId) {
    KivaTradeState& trade = game.trade;
    if (stdId == 0)
        for (KivaTradeSlot& offered : trade.ownSlots)
            if (offered.present && offered.bagSlot == slot) offered = KivaTradeSlot{};
    if (trade.ownWindowOpen) markUiChanged(runtime, 3);
}

void addGameSinks(KivaGame& game, KivaUiRuntime& runtime, KivaServerEventSinks& s, KivaEventPassRefreshes& refreshes) {
    s.chat = &game.chat;
    s.bagSlots = game.appLinks.playerItems ? &game.appLinks.playerItems->bag : nullptr;
    s.bagRefresh = [&refreshes] { refreshes.bag = true; };
    s.bagSlotChanged = [&game, &runtime](std::int32_t slot, std::int32_t stdId) {
        onBagSlotChanged(game, runtime, slot, stdId);
    };
    s.team = &game.team;
    s.friends = &game.friends;
    s.autoloot = &game.autoloot;
    s.autoAction = &game.autoActions;
    s.magicEye = &game.magicEye;
    s.buffPanel = &game.buffState;
    s.statsRefresh = [&refreshes] { refreshes.stats = true; };
    s.buffs = &game.buffs;
    s.events = &game.registries.events;
}

}  // namespace

KivaEventPassRefreshes dispatchWorldEvents(KivaGame& game, KivaUiRuntime& runtime, KivaServerEventSinks sinks,
                                           std::string_view events, KivaMotionTable* motion) {
    KivaEventPassRefreshes refreshes;
    addGameSinks(game, runtime, sinks, refreshes);
    if (motion)
        dispatchServerEvents(events.data(), events.size(), motion, &sinks);
    else
        dispatchServerEventsDetached(events.data(), events.size(), sinks);
    return refreshes;
}

void onLocalPlayerMoved(KivaGame& game) { stopMacroOnPlayerMove(game); }

void onMapChanging(KivaGame& game) { stopMacroOnMapChange(game); }

// Sightings were tiles around where the player stood.
void onTeleported(KivaGame& game) { clearMagicEyeState(game.magicEye); }

void showRefreshReplies(KivaGame& game, const KivaRefreshResults& replies) {
    KivaGameCommandState& state = game.commandState;
    // A bag shown since the asking (an item command's own refresh) is at
    // least as new as this reply.
    if (replies.bagArrived && state.bagShownCount == state.bagAskedAt) (void)applyBagReply(game, replies.bag);
    if (replies.bagOutstanding)
        state.bagAskedAt = state.bagShownCount;
    else
        state.bagRefreshRunning = false;
    if (replies.statsArrived) {
        if (replies.statsOk)
            showStatsReply(game, replies.stats);
        else
            showStatsFailed(game);
    }
    // A showcase asked for before a listing would empty the listing's slot and
    // lose its bag slot and note: only the newest reply is read.
    if (replies.showcaseArrived && !replies.showcaseOutstanding)
        (void)showOwnShowcaseReply(game, replies.showcasePlayer, replies.showcase);
    if (replies.equipmentArrived) showEquipmentReply(game, replies.equipment);
    if (replies.viewedShowcaseArrived && !replies.viewedShowcaseOutstanding)
        (void)showViewedShowcaseReply(game, replies.viewedShowcasePlayer, replies.viewedShowcase);
    if (replies.groundArrived) (void)showGroundRefreshReply(game, replies.groundX, replies.groundY, replies.ground);
    if (replies.friendsArrived && takeFriendsListReply(game, replies.friends)) markGameChanged(game, 0);
}

/*
 * Posts notices to the status feed and fetches the player's equipment and stats after actions. The
 * refreshes go through the links in appLinks: a queue link takes the request when it is set,
 * otherwise the request is made within the call. Equipment replies end in showEquipmentReply,
 * which updates the linked records and marks the interface changed only when something differs.
 */
#include "game/core/notices.hpp"

#include "base/localisation.hpp"
#include "game/game.hpp"
#include "net/failure_text.hpp"
#include "net/view_replies.hpp"
#include "net/view_requests.hpp"
#include "net/wire_reply.hpp"
#include "net/world_requests.hpp"
#include "render/status_feed.hpp"
#include "ui/runtime/runtime.hpp"
#include "world/character_items.hpp"
#include "world/item_instance.hpp"
#include "world/player_stats.hpp"

#include <array>
#include <optional>

void pushNotice(KivaGame& game, std::string_view text) {
    if (!game.noticeFeed || text.empty()) return;
    appendStatusFeedLine(*game.noticeFeed, text);
}

// An unset link reads as no connection, so the refreshes below then do nothing.
KivaGameSession* connectedGameSession(const KivaGame& game) {
    return game.appLinks.connectedSession ? game.appLinks.connectedSession() : nullptr;
}

bool isSessionConnected(const KivaGame& game) { return connectedGameSession(game) != nullptr; }

bool reportRequestResult(KivaGame& game, const KivaWireReply& reply, std::string_view key,
                         std::string_view defaultText) {
    if (isReplyAccepted(reply)) return true;
    // The server's own words win over our default.
    pushNotice(game, reply.error.empty() ? tr(key, defaultText) : shownFailureText(reply.error));
    return false;
}

void showCannotDoAction(KivaGame& game) {
    pushNotice(game, tr("game.msg.cannot_do_action", "Вы не можете этого сделать"));
}

void showNotConnected(KivaGame& game) { pushNotice(game, notConnectedText()); }

std::string notConnectedText() { return tr("game.msg.not_connected", "Нет подключения к серверу"); }

void refreshEquipmentView(KivaGame& game) {
    KivaGameSession* session = connectedGameSession(game);
    if (!session) return;
    showEquipmentReply(game, requestViewEquipment(*session));
}

void refreshEquipmentViewSoon(KivaGame& game) {
    // Without a connection this takes the direct path too, which returns before it sends anything.
    if (game.appLinks.queueEquipmentRefresh && isSessionConnected(game))
        game.appLinks.queueEquipmentRefresh();
    else
        refreshEquipmentView(game);
}

void refreshPlayerStatsSoon(KivaGame& game) {
    KivaGameAppLinks& links = game.appLinks;
    KivaGameSession* session = connectedGameSession(game);
    if (!session) return;
    // With a queue the call ends here and the stats are stored later by whoever takes the reply.
    if (links.queueStatsRefresh) {
        links.queueStatsRefresh();
        return;
    }
    KivaPlayerStats stats;
    // The stats are stored only after a successful request, so a failed one leaves the earlier
    // values in place.
    if (requestPlayerStats(*session, stats) && links.storePlayerStats) links.storePlayerStats(stats);
}

void showEquipmentReply(KivaGame& game, const KivaEquipmentReply& reply) {
    // A failed or rejected reply leaves before the records are touched, so the equipment shown
    // stays as it was.
    if (!reply.ok || reply.rejected) {
        showCannotDoAction(game);
        return;
    }
    KivaGameAppLinks& links = game.appLinks;
    // Worn items that come back as they are shown change nothing on screen.
    const std::optional<KivaCharacterItems> itemsBefore =
        links.playerItems ? std::optional<KivaCharacterItems>(*links.playerItems) : std::nullopt;
    // Both copies must be taken before the two writes below, or the comparison would always find
    // them equal.
    const std::optional<std::array<int, 3>> totalsBefore =
        links.equipTotals ? std::optional<std::array<int, 3>>(*links.equipTotals) : std::nullopt;
    if (links.playerItems) fillEquipmentAndTattoos(reply.slots, reply.tattooIds, *links.playerItems);
    if (links.equipTotals) *links.equipTotals = {reply.attack, reply.defence, reply.range};
    // Each copy exists exactly when its link is set, so the null test in front guards the optional
    // as well. A record that is not linked counts as unchanged.
    const bool same = (!links.playerItems || *itemsBefore == *links.playerItems) &&
                      (!links.equipTotals || *totalsBefore == *links.equipTotals);
    if (links.runtime && !same) markUiChanged(*links.runtime, 3);
}

#include "game/commands/window_refresh_requests.hpp"

#include "game/core/notices.hpp"
#include "game/game.hpp"
#include "net/npc_requests.hpp"
#include "platform/code_pages.hpp"

bool requestFriendsList(KivaGame& game) {
    KivaGameSession* session = connectedGameSession(game);
    if (!session) return false;
    return takeFriendsListReply(game, sendFriendsListRequest(*session));
}

void requestFriendsListSoon(KivaGame& game) {
    if (game.appLinks.queueFriendsRefresh && isSessionConnected(game))
        game.appLinks.queueFriendsRefresh();
    else
        (void)requestFriendsList(game);
}

bool takeFriendsListReply(KivaGame& game, const KivaWireReply& reply) {
    if (!reply.ok || reply.rejected) return false;
    // The reply comes in the server's code page; the list holds its names as
    // the friend events bring them, in UTF-8.
    parseFriendsList(game.friends, cp1251ToUtf8(reply.reply.data(), reply.reply.size()));
    return true;
}

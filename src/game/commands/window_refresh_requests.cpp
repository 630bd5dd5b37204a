#include "game/commands/window_refresh_requests.hpp"

#include "game/core/notices.hpp"
#include "game/game.hpp"
#include "net/npc_requests.hpp"

bool requestFriendsList(KivaGame& game) {
    KivaGameSession* session = connectedGameSession(game);
    if (!session) return false;
    const KivaWireReply reply = sendFriendsListRequest(*session);
    if (!reply.ok || reply.rejected) return false;
    parseFriendsList(game.friends, reply.reply);
    return true;
}

/*
 * Runs the friends commands: clicks on the list, its context menu, and adding or deleting a
 * friend. List commands work out the row from the command source kept by the runtime, which is
 * cleared once used, so whatever is needed from it must be read first. The context menu stores the
 * name that a later delete command uses. Adding and deleting both wait for the server's reply, and
 * the local list changes only when the request was accepted.
 */
#include "game/features/friends_actions.hpp"

#include "base/localisation.hpp"
#include "base/logical_screen.hpp"
#include "game/chat/chat_history.hpp"
#include "game/core/feature_context.hpp"
#include "game/core/game_interface.hpp"
#include "game/core/notices.hpp"
#include "game/core/world_view.hpp"
#include "game/game.hpp"
#include "net/npc_requests.hpp"
#include "ui/runtime/tables/list_row_hits.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/scroll_state.hpp"

#include <algorithm>
#include <cmath>

namespace {

using FriendRequest = KivaWireReply (*)(KivaGameSession&, std::string_view);

// Normalises the name and sends it; the accepted name, or empty after a notice.
std::string sendFriendRequest(KivaGame& game, std::string_view typed, FriendRequest request) {
    const KivaFriendName name = normalizeFriendName(typed);
    if (name.name.empty()) {
        pushNotice(game, name.error);
        return {};
    }
    KivaGameSession* session = connectedGameSession(game);
    // Without a connected session the reply keeps its default value and goes through the same
    // check as a real one.
    const KivaWireReply reply = session ? request(*session, name.name) : KivaWireReply{};
    if (!reply.ok || reply.rejected) {
        pushNotice(game, tr("game.friends.msg.failed", "Не удалось выполнить команду друзей"));
        return {};
    }
    return name.name;
}

// The list zone's scroll offset under its window "/" zone key.
float listScrollOffset(const KivaFeatureContext& c, const KivaUiCommandSource& source) {
    // No stored scroll state counts as an unscrolled list.
    if (!c.runtime.listScrollStates) return 0.f;
    const auto found = c.runtime.listScrollStates->find(source.window->system_name + "/" + source.zone->system_name);
    return found == c.runtime.listScrollStates->end() ? 0.f : found->second.verticalRange.offset;
}

// The friend row the command came from: -1 without a complete source on a
// friends list or off the rows. The source is cleared either way.
int sourceFriendRow(KivaFeatureContext& c) {
    // The pointer refers to the runtime's source, so the row is computed before the source is
    // cleared and the pointer isn't used afterwards.
    const KivaUiCommandSource* s = currentCommandSource(c.runtime);
    int row = -1;
    if (s && s->window && s->zone && s->hasPoint && s->hasZoneRect && s->zone->kind == KivaUiZoneKind::friends_list)
        row = friendsListRowAt(*s->zone, s->zoneRect, s->point.x, s->point.y, listScrollOffset(c, *s),
                               static_cast<int>(friendCount(c.game.friends)));
    clearCommandSource(c.runtime);
    return row;
}

int sourceClickKind(const KivaFeatureContext& c) {
    const KivaUiCommandSource* s = currentCommandSource(c.runtime);
    return s ? s->clickKind : -1;
}

bool sourceSingleClick(const KivaFeatureContext& c) {
    const KivaUiCommandSource* s = currentCommandSource(c.runtime);
    return s && s->zone && s->zone->friends_chat_click;
}

void addressChatTo(KivaGame& game, std::string_view name) { addressFirstChatView(game.chat, name); }

bool friendsListClick(KivaFeatureContext& c) {
    // The zone's friends_chat_click flag decides which click kind addresses the chat: 0 with the
    // flag, 1 without. The other kinds are consumed with no effect.
    const int wanted = sourceSingleClick(c) ? 0 : 1;
    if (sourceClickKind(c) != wanted) {
        clearCommandSource(c.runtime);
        return true;
    }
    const int row = sourceFriendRow(c);
    if (row >= 0) addressChatTo(c.game, friendAt(c.game.friends, static_cast<std::size_t>(row)).name);
    return true;
}

bool friendsListContext(KivaFeatureContext& c) {
    if (sourceClickKind(c) != 2) return true;
    const KivaUiCommandSource* s = currentCommandSource(c.runtime);
    // The point is copied now because sourceFriendRow clears the source, and the menu is placed
    // with it afterwards.
    const sf::Vector2f at = s && s->hasPoint ? s->point : sf::Vector2f{};
    const int row = sourceFriendRow(c);
    KivaFriendsState& friends = c.game.friends;
    // Off the rows the name is emptied, so a friend from an earlier menu can't remain as the
    // target. The menu still opens, told that no row was hit.
    friends.contextName = row >= 0 ? friendAt(friends, static_cast<std::size_t>(row)).name : std::string();
    const sf::Vector2u area = getLogicalSize();
    openFriendsContextMenu(friends, at.x, at.y, area.x, area.y, row >= 0);
    return true;
}

}  // namespace

KivaFriendsRowGeometry friendsRowGeometry(const KivaUiZoneDefinition& zone) {
    KivaFriendsRowGeometry g;
    g.rowHeight = friendsListRowHeight(zone);
    // With a 14-pixel font and a gap of 3, rows are 18 high and start every 21 pixels. A negative
    // gap counts as none, as in friendsListRowAt, so drawn rows and hits can agree.
    g.step = g.rowHeight + static_cast<float>(std::max(zone.friends_row_gap, 0));
    return g;
}

// Gathers names to suggest from two sources: named entities in view, leaving out the player's own
// name, and recent chat names.
void prepareFriendsAdd(KivaGame& game) {
    std::vector<std::string> inView;
    const std::string self = game.appLinks.playerName ? game.appLinks.playerName() : std::string();
    if (game.world)
        for (const KivaVrEntity& e : game.world->snapshot.entities)
            if (e.id > 999 && !e.name.empty() && e.name != self) inView.push_back(e.name);
    std::vector<std::string> recentNames;
    collectRecentChatNames(game.chat, recentNames);
    addFriendNameCandidates(game.friends, inView, recentNames);
}

void addFriendByName(KivaGame& game, std::string_view name) {
    const std::string added = sendFriendRequest(game, name, sendAddFriend);
    if (added.empty()) return;
    addFriend(game.friends, added);
    markGameChanged(game, 0);
    pushNotice(game, tr("game.friends.msg.added", "Друг добавлен"));
}

void deleteFriendByName(KivaGame& game, std::string_view name) {
    const std::string removed = sendFriendRequest(game, name, sendDeleteFriend);
    if (removed.empty()) return;
    removeFriend(game.friends, removed);
    // A deleted friend goes back among the suggestions, which makes adding the name again easy.
    addFriendNameCandidate(game.friends, removed);
    markGameChanged(game, 0);
    pushNotice(game, tr("game.friends.msg.deleted", "Друг удалён"));
}

// Returns true for an unknown command too, so the result doesn't tell whether anything ran.
bool runFriendsCommand(KivaGame& game, const std::string& command) {
    if (command == "game:friends_list_click") return withFeatureContext(game, true, friendsListClick);
    if (command == "game:friends_list_context") return withFeatureContext(game, true, friendsListContext);
    if (command == "game:friends_open_add") {
        prepareFriendsAdd(game);
        (void)openGameWindow(game, KivaUiWindowType::friends_add);
    } else if (command == "game:friends_add_confirm") {
        addFriendByName(game, game.friends.addName);
    } else if (command == "game:friends_delete") {
        deleteFriendByName(game, game.friends.contextName);
    }
    return true;
}

// An explicit row height wins. Otherwise the larger of the two fonts decides, plus 4 pixels: 12
// with an online font of 16 gives 20, and no font size at all gives 14 + 4 = 18.
float friendsListRowHeight(const KivaUiZoneDefinition& zone) {
    if (zone.list_row_height > 0) return static_cast<float>(zone.list_row_height);
    int size = zone.font_px > 0 ? zone.font_px : 14;
    if (zone.friends_online.font_px > 0) size = std::max(size, zone.friends_online.font_px);
    return static_cast<float>(size + 4);
}

int friendsListRowAt(const KivaUiZoneDefinition& zone, const sf::FloatRect& rect, float x, float y, float offset,
                     int rowCount) {
    const float gap = zone.friends_row_gap >= 1 ? static_cast<float>(zone.friends_row_gap) : 0.f;
    return spacedListRowAt(zone, friendsListRowHeight(zone), gap, rect, x, y, offset, rowCount);
}

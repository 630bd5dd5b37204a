/*
 * Builds a registry on each call by passing one local object through the playfield and chat, team,
 * friends, buff and auto-action error registrations, then returns it.
 */
#include "server_event_rows.hpp"

#include "game/events/event_rows.hpp"
#include "game/features/friends_events.hpp"
#include "game/features/team_events.hpp"
#include "game/macros/auto_action_errors.hpp"
#include "game/spells/buff_events.hpp"

namespace tavri::test {

KivaEventRegistry serverEventRows() {
    KivaEventRegistry rows;
    registerPlayfieldAndChatEvents(rows);
    registerTeamEvents(rows);
    registerFriendsEvents(rows);
    registerBuffEvents(rows);
    registerAutoActionErrorEvents(rows);
    return rows;
}

}  // namespace tavri::test

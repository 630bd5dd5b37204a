/*
 * Handles the server's team events: registerTeamEvents binds each event number to a handler, which
 * reads the body, updates the team state and posts a line to the team chat. The team and autoloot
 * pointers in the context may be null; the state update is then skipped and the line is still
 * posted. Names and messages arrive in code page 1251 and are converted to UTF-8 before they are
 * stored or shown.
 */
#include "game/features/team_events.hpp"

#include "base/settings.hpp"
#include "game/chat/event_chat_lines.hpp"
#include "game/features/team_state.hpp"
#include "net/reply_parsers.hpp"
#include "platform/code_pages.hpp"

#include <string>

namespace {

std::string converted(const KivaServerEvent& event) { return cp1251ToUtf8(event.body.data(), event.body.size()); }

}  // namespace

// The body is a list of names parted by colons. With a team state the list replaces its members
// and the first one is named in the chat line; without one the name is cut from the body, so
// "Anna:Boris" gives "Anna". A body without a colon is taken whole.
void onTeamInviteEvent(KivaServerEventContext& context, const KivaServerEvent& event) {
    const std::string body = converted(event);
    std::string shown;
    if (context.team) {
        setTeamMembersFromList(*context.team, body);
        if (!context.team->members.empty()) shown = context.team->members.front();
    } else {
        shown = body.substr(0, body.find(':'));
    }
    postTeamChatLine(context, eventText("game.team.you_invited_0", "You in [") + shown +
                                  eventText("game.team.you_invited_1", "] team now"));
}

// The name is the whole body, and it must be converted here just as in the leave event, since the
// member is looked up by that text when leaving.
void onTeamMemberJoinedEvent(KivaServerEventContext& context, const KivaServerEvent& event) {
    const std::string name = converted(event);
    if (context.team) addTeamMember(*context.team, name);
    postTeamChatLine(context, joinEventText(eventText("game.team.new_member", "New team member - "), name));
}

void onTeamMemberLeftEvent(KivaServerEventContext& context, const KivaServerEvent& event) {
    const std::string name = converted(event);
    if (context.team) removeTeamMember(*context.team, name);
    postTeamChatLine(context, joinEventText(name, eventText("game.team.player_left", " left team")));
}

// The body is not read: the event alone empties the member list.
void onTeamDeletedEvent(KivaServerEventContext& context, const KivaServerEvent&) {
    if (context.team) clearTeamMembers(*context.team);
    postTeamChatLine(context, eventText("game.team.deleted", "Team deleted"));
}

void onAutolootMessageEvent(KivaServerEventContext& context, const KivaServerEvent& event) {
    if (!context.chat || event.body.empty()) return;
    const std::string line = converted(event);
    // A loot report is known by the marker inside it, which is 12 characters long, so a shorter
    // line cannot hold it.
    const bool report = line.size() >= 12 && line.find(" autoloot - ") != std::string::npos;
    // Either setting hides loot reports here; other autoloot messages are posted whatever the
    // settings.
    if (report && (getAutolootHideTeamChat() || getAutolootHidePersonalChat())) return;
    postTeamChatLine(context, line);
}

// Reads "on:mode", with anything after a second colon ignored: "1:0" is on for the leader only,
// "1:1" is on for a random member and "0:1" is off. The body is fully parsed before any state is
// set, so a malformed one changes nothing and posts nothing.
void onTeamAutolootModeEvent(KivaServerEventContext& context, const KivaServerEvent& event) {
    const std::string_view body = event.body;
    const std::size_t colon = body.find(':');
    if (body.empty() || colon == std::string_view::npos) return;
    int onValue = 0, modeValue = 0;
    if (!leadingInt(body.substr(0, colon), onValue)) return;
    std::string_view modeText = body.substr(colon + 1);
    modeText = modeText.substr(0, modeText.find(':'));
    // An empty mode, as in "1:", is accepted and counts as 0; only text that is not a number drops
    // the event.
    if (!modeText.empty() && !leadingInt(modeText, modeValue)) return;
    const bool on = onValue != 0;
    const bool random = modeValue != 0;
    // The mode is stored even when autoloot is off, though the chat line then says only OFF.
    if (context.team) setTeamAutolootFlags(*context.team, on, random);
    if (context.autoloot) setTeamAutoloot(*context.autoloot, on, random);
    std::string text = eventText("game.autoloot.team", "Team autoloot") + " ";
    if (on)
        text += eventText("game.autoloot.on", "ON") + " - " +
                (random ? eventText("game.autoloot.team_random", "Random member")
                        : eventText("game.autoloot.team_leader", "Only leader"));
    else
        text += eventText("game.autoloot.off", "OFF");
    postTeamChatLine(context, text);
}

void registerTeamEvents(KivaEventRegistry& events) {
    using Context = KivaServerEventContext;
    using Event = KivaServerEvent;
    using Filter = KivaEventDuplicateFilter;
    // The handlers take no duplicate filter, so an event that arrives twice is applied and posted
    // twice.
    addEventRows(events, "features",
                 {
                     {35, [](Context& c, const Event& e, Filter&) { onTeamInviteEvent(c, e); }},
                     {36, [](Context& c, const Event& e, Filter&) { onTeamMemberJoinedEvent(c, e); }},
                     {37, [](Context& c, const Event& e, Filter&) { onTeamMemberLeftEvent(c, e); }},
                     {38, [](Context& c, const Event& e, Filter&) { onTeamDeletedEvent(c, e); }},
                     {40, [](Context& c, const Event& e, Filter&) { onAutolootMessageEvent(c, e); }},
                     {49, [](Context& c, const Event& e, Filter&) { onTeamAutolootModeEvent(c, e); }},
                 });
}

/*
 * Routes event codes 30 and 31 into the friends list: both rows share one handler and differ only
 * in the online flag. Repeated news needs no duplicate filter here, as it sets the same state
 * again.
 */
#include "game/features/friends_events.hpp"

#include "game/core/server_event_context.hpp"
#include "game/features/friends_state.hpp"
#include "platform/text_trim.hpp"

#include <string>

namespace {

void onFriendEvent(KivaServerEventContext& context, const KivaServerEvent& event, bool online) {
    if (!context.friends) return;
    const std::string text = eventBodyText(event);
    // The view points into `text`, so that string must live until the list call returns.
    const std::string_view name = trimmedView(text, "", "\r\n ");
    if (name.empty()) return;
    if (online)
        onFriendOnline(*context.friends, name);
    else
        onFriendOffline(*context.friends, name);
}

}  // namespace

void registerFriendsEvents(KivaEventRegistry& events) {
    using Context = KivaServerEventContext;
    using Event = KivaServerEvent;
    addEventRows(events, "features",
                 {
                     {30, [](Context& c, const Event& e, KivaEventDuplicateFilter&) { onFriendEvent(c, e, true); }},
                     {31, [](Context& c, const Event& e, KivaEventDuplicateFilter&) { onFriendEvent(c, e, false); }},
                 });
}

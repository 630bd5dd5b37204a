#include "game/macros/auto_action_errors.hpp"

#include "game/core/server_event_context.hpp"
#include "game/macros/auto_action_state.hpp"
#include "net/reply_parsers.hpp"

// Minimal until the auto actions are built.
std::string autoActionErrorText(KivaAutoActionState&, std::string_view) { return {}; }

void registerAutoActionErrorEvents(KivaEventRegistry& events) {
    addEventRows(events, "macros",
                 {{51, [](KivaServerEventContext& context, const KivaServerEvent& event, KivaEventDuplicateFilter&) {
                       if (!context.autoAction) return;
                       const std::string text = autoActionErrorText(*context.autoAction, event.body);
                       if (!text.empty()) postStatusLine(context, text);
                   }}});
}

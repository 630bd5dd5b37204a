#include "game/spells/buff_events.hpp"

#include "game/core/server_event_context.hpp"
#include "game/spells/spell_services.hpp"
#include "net/reply_parsers.hpp"

// Minimal until the buff panel is built.
bool parseBuffEvent(std::string_view, std::int32_t&, std::int32_t&, std::int32_t&, std::int32_t&) { return false; }
// Minimal until the buff panel is built.
void setBuffSlot(std::vector<KivaBuffEntry>&, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}

void registerBuffEvents(KivaEventRegistry& events) {
    addEventRows(events, "spells",
                 {{42, [](KivaServerEventContext& context, const KivaServerEvent& event, KivaEventDuplicateFilter&) {
                       if (!context.buffPanel || !context.buffs) return;
                       std::int32_t itemId = 0, slot = 0, remaining = 0, total = 0;
                       if (parseBuffEvent(event.body, itemId, slot, remaining, total))
                           setBuffSlot(*context.buffs, itemId, slot, remaining, total);
                   }}});
}

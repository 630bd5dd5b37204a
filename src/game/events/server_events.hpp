#pragma once
// One pass over a reply's server events: each event's code is looked up
// among the rows the features registered, and its handler runs.

#include "game/core/server_event_context.hpp"

#include <cstddef>
#include <string_view>

// One pass over a reply's event text, with the reply's motion table. The
// sinks bring the rows; null sinks leave every sink and every row absent.
void dispatchServerEvents(const char* text, std::size_t length, KivaMotionTable* motionTable,
                          const KivaServerEventSinks* sinks);
// The same pass when there is no motion table to give: the sinks serve as
// the context.
void dispatchServerEventsDetached(const char* text, std::size_t length, KivaServerEventSinks& sinks);
// Runs the handler of the event's code; unknown codes do nothing.
void onServerEvent(KivaServerEventContext& context, const KivaServerEvent& event, KivaEventDuplicateFilter& filter);

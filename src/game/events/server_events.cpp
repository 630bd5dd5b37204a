/*
 * Walks the events of one server reply and runs the registered handler of each. Both entry points
 * meet in runPass, which clears the old overlay marks before handlers can add new ones, then feeds
 * the events to onServerEvent.
 */
#include "game/events/server_events.hpp"

#include "game/chat/chat_history.hpp"
#include "net/reply_parsers.hpp"
#include "render/floating_texts.hpp"

namespace {

// Figure and tile marks show what the latest reply said, nothing older.
void clearOverlayPassMarks(KivaFloatingTextLayer& overlay) {
    overlay.marked.clear();
    overlay.blinkMarked.clear();
    overlay.groundMarks.clear();
}

void runPass(KivaServerEventContext& context, const char* text, std::size_t length) {
    if (context.overlay) clearOverlayPassMarks(*context.overlay);
    // Made afresh for each pass, so duplicates are judged within one reply.
    KivaEventDuplicateFilter filter;
    forEachServerEvent(text, length, [&](const KivaServerEvent& event) { onServerEvent(context, event, filter); });
}

}  // namespace

void dispatchServerEvents(const char* text, std::size_t length, KivaMotionTable* motionTable,
                          const KivaServerEventSinks* sinks) {
    // Works on a copy, so setting the motion table leaves the caller's sinks unchanged.
    KivaServerEventContext context = sinks ? *sinks : KivaServerEventSinks{};
    context.motionTable = motionTable;
    runPass(context, text, length);
}

void dispatchServerEventsDetached(const char* text, std::size_t length, KivaServerEventSinks& sinks) {
    runPass(sinks, text, length);
}

void onServerEvent(KivaServerEventContext& context, const KivaServerEvent& event, KivaEventDuplicateFilter& filter) {
    // Accepts two digits from 00 to 59; "20" becomes 2 * 10 + 0 = 20. Without rows nothing runs.
    if (!context.events || event.code.size() != 2 || event.code[0] < '0' || event.code[0] > '5' ||
        event.code[1] < '0' || event.code[1] > '9')
        return;
    if (const KivaEventHandler run = eventHandler(*context.events, (event.code[0] - '0') * 10 + (event.code[1] - '0')))
        run(context, event, filter);
}

/*
 * Reads the server's buff event and stores it in the buff list. The handler for code 42 passes the
 * body to parseBuffEvent and, only if all four numbers are valid, hands them to setBuffSlot, so a
 * malformed event changes nothing.
 */
#include "game/spells/buff_events.hpp"

#include "game/core/server_event_context.hpp"
#include "game/spells/spell_services.hpp"
#include "net/reply_parsers.hpp"

#include <algorithm>
#include <limits>

namespace {

// An optional "-" and one or more digits, nothing else, within 32 bits.
bool readBuffField(std::string_view text, std::int32_t& out) {
    std::size_t pos = text.empty() || text[0] != '-' ? 0 : 1;
    // Catches both an empty text and a lone "-", which also makes the later look at text[0] valid.
    if (pos == text.size()) return false;
    long long value = 0;
    for (; pos < text.size(); ++pos) {
        if (text[pos] < '0' || text[pos] > '9') return false;
        value = value * 10 + (text[pos] - '0');
        // Checked at each digit so that a long number cannot overflow. The bound is one above the
        // 32-bit maximum to let -2147483648 through; the same number without a minus is refused
        // below.
        if (value > 2147483648LL) return false;
    }
    if (text[0] == '-') value = -value;
    if (value > std::numeric_limits<std::int32_t>::max()) return false;
    out = static_cast<std::int32_t>(value);
    return true;
}

}  // namespace

bool parseBuffEvent(std::string_view body, std::int32_t& itemId, std::int32_t& slot, std::int32_t& remaining,
                    std::int32_t& total) {
    while (!body.empty() && body.back() == ':') body.remove_suffix(1);
    // Trailing colons are already gone, so "12:3:60:120:" reads like "12:3:60:120". Exactly four
    // fields must remain, and the outputs are written only after all of them parse.
    std::int32_t values[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4; ++i) {
        const std::size_t end = body.find(':');
        if (i < 3 && end == std::string_view::npos) return false;
        if (i == 3 && end != std::string_view::npos) return false;
        if (!readBuffField(body.substr(0, end), values[i])) return false;
        body = end == std::string_view::npos ? std::string_view() : body.substr(end + 1);
    }
    itemId = values[0];
    slot = values[1];
    remaining = values[2];
    total = values[3];
    return true;
}

void setBuffSlot(std::vector<KivaBuffEntry>& list, std::int32_t itemId, std::int32_t slot, std::int32_t remaining,
                 std::int32_t total) {
    // Bounds the list to 64 entries, whatever slot number arrives.
    if (slot < 0 || slot > 63) return;
    // Grows only as far as needed: slot 5 on an empty list makes six entries. The list never
    // shrinks here; an item id of 0 or less resets the entry in place.
    if (list.size() < static_cast<std::size_t>(slot) + 1) list.resize(static_cast<std::size_t>(slot) + 1);
    KivaBuffEntry& entry = list[static_cast<std::size_t>(slot)];
    entry = itemId > 0 ? KivaBuffEntry{itemId, std::max(remaining, 0), std::max(total, 0)} : KivaBuffEntry{};
}

void registerBuffEvents(KivaEventRegistry& events) {
    addEventRows(events, "spells",
                 {{42, [](KivaServerEventContext& context, const KivaServerEvent& event, KivaEventDuplicateFilter&) {
                       if (!context.buffPanel || !context.buffs) return;
                       std::int32_t itemId = 0, slot = 0, remaining = 0, total = 0;
                       if (parseBuffEvent(event.body, itemId, slot, remaining, total))
                           setBuffSlot(*context.buffs, itemId, slot, remaining, total);
                   }}});
}

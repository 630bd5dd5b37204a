/*
 * Keeps each handler twice: as an owned row, which settles who holds a code, and in an array
 * indexed by code for direct lookup.
 */
#include "game/core/event_registry.hpp"

#include "game/core/row_refusal.hpp"

#include <utility>

std::optional<std::string> registerEventRow(KivaEventRegistry& registry, int code, std::string owner,
                                            KivaEventHandler run) {
    // The array write below is unchecked, so 100 or -1 must stop here.
    if (code < 0 || code >= kServerEventCodeCount) return std::string("no feature: an event code has two digits");
    // Returning before the array write leaves the holder's handler in place.
    if (auto holder = registerRow(registry.rows, code, std::move(owner), KivaEventRow{run})) return holder;
    registry.byCode[static_cast<std::size_t>(code)] = run;
    return std::nullopt;
}

void addEventRows(KivaEventRegistry& registry, std::string_view owner,
                  std::initializer_list<std::pair<int, KivaEventHandler>> rows) {
    for (const auto& [code, run] : rows)
        reportRefusedRow("event code", std::to_string(code), owner,
                         registerEventRow(registry, code, std::string(owner), run));
}

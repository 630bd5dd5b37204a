#pragma once
// The server event rows: one handler per two-digit event code, each
// registered by the feature that owns the code. The event pass looks the
// code up in an index filled as rows are added, so a pass never searches.

#include "game/core/registry.hpp"

#include <array>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>

struct KivaServerEventSinks;
struct KivaServerEvent;

// The keys of the attack and monster-effect events already handled in one
// pass: the code, ':' and the raw body.
using KivaEventDuplicateFilter = std::unordered_set<std::string>;

using KivaEventHandler = void (*)(KivaServerEventSinks& context, const KivaServerEvent& event,
                                  KivaEventDuplicateFilter& filter);

struct KivaEventRow {
    KivaEventHandler run = nullptr;
};

inline constexpr int kServerEventCodeCount = 100;  // two decimal digits

struct KivaEventRegistry {
    KivaRegistry<int, KivaEventRow> rows;
    std::array<KivaEventHandler, kServerEventCodeCount> byCode{};
};

// Adds the code's row, or refuses it: the answer names the feature holding
// the code (or says the code has not two digits).
[[nodiscard]] std::optional<std::string> registerEventRow(KivaEventRegistry& registry, int code, std::string owner,
                                                          KivaEventHandler run);
// A feature's codes and their handlers, each added or reported as refused.
void addEventRows(KivaEventRegistry& registry, std::string_view owner,
                  std::initializer_list<std::pair<int, KivaEventHandler>> rows);
// The handler of the code; null when no feature registered it.
inline KivaEventHandler eventHandler(const KivaEventRegistry& registry, int code) {
    return code >= 0 && code < kServerEventCodeCount ? registry.byCode[static_cast<std::size_t>(code)] : nullptr;
}

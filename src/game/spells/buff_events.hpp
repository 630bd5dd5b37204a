#pragma once
// The buff list's side of the server's buff event: reading its body and
// storing one slot.

#include <cstdint>
#include <string_view>
#include <vector>

struct KivaBuffEntry;
struct KivaEventRegistry;

// The body "itemId:slot:remaining:total".
bool parseBuffEvent(std::string_view body, std::int32_t& itemId, std::int32_t& slot, std::int32_t& remaining,
                    std::int32_t& total);
void setBuffSlot(std::vector<KivaBuffEntry>& list, std::int32_t itemId, std::int32_t slot, std::int32_t remaining,
                 std::int32_t total);

// Code 42: one buff slot of the buff list.
void registerBuffEvents(KivaEventRegistry& events);

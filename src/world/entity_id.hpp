#pragma once
// Entity id rules shared by everything that compares ids: players are
// 1000..1999 in snapshots (ids of 0 or less count as players too), monsters
// 1..999 and 2000 and above, map markers -1. A character's id N and N + 1000
// name the same character.

#include <cstdint>

// False when either id is below 1; otherwise ids 1000..1999 are taken 1000
// lower and compared.
bool isSameEntityId(std::int32_t a, std::int32_t b);

// 1..999 and 2000 and above.
bool isMonsterId(std::int32_t id);

// 0 or less, or 1000..1999.
bool isPlayerEntityId(std::int32_t id);

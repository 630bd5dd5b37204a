/*
 * Sorts entity ids into players and monsters by range, and matches the two id forms of one
 * character, so 1005 equals 5.
 */
#include "world/entity_id.hpp"

namespace {

std::int32_t characterKey(std::int32_t id) { return (id >= 1000 && id <= 1999) ? id - 1000 : id; }

}  // namespace

bool isSameEntityId(std::int32_t a, std::int32_t b) {
    if (a < 1 || b < 1) return false;
    return characterKey(a) == characterKey(b);
}

bool isMonsterId(std::int32_t id) { return (id >= 1 && id <= 999) || id >= 2000; }

bool isPlayerEntityId(std::int32_t id) { return id <= 0 || (id >= 1000 && id <= 1999); }

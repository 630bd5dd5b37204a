/*
 * Holds the value key rows, compiled in from an include, and searches them in order, comparing
 * length first and then bytes, so the first of equal keys wins.
 */
#include "ui/model/entity_keys.hpp"

#include <cstring>

namespace {

const KivaEntityKeyInfo kRows[] = {
#include "ui/model/entity_keys_table.inc"
};

}  // namespace

KivaEntityKeyTable entityKeyTable() { return {kRows, sizeof(kRows) / sizeof(kRows[0])}; }

const KivaEntityKeyInfo* findEntityKeyInfo(std::string_view name) {
    if (name.empty()) return nullptr;
    for (const auto& row : kRows) {
        const std::size_t len = std::strlen(row.key);
        if (len == name.size() && std::memcmp(row.key, name.data(), len) == 0) return &row;
    }
    return nullptr;
}

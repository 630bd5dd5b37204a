#pragma once
// The fixed registry of bindable value keys: what the editor offers and what
// the interface can reason about (kind and flags of each key).

#include <cstddef>
#include <string_view>

enum KivaEntityKeyKind : int {
    entity_key_toggle = 0,
    entity_key_current = 1,
    entity_key_maximum = 2,
    entity_key_value = 3,
    entity_key_option = 4
};

constexpr int kEntityKeyFlagRacePreview = 1;
constexpr int kEntityKeyFlagPoints = 256;

struct KivaEntityKeyInfo {
    const char* key;
    const char* display_name;
    const char* description;
    int kind;
    int flags;
};

struct KivaEntityKeyTable {
    const KivaEntityKeyInfo* rows;
    std::size_t count;
};

KivaEntityKeyTable entityKeyTable();
// First row whose key equals the name byte for byte; null when none or empty.
const KivaEntityKeyInfo* findEntityKeyInfo(std::string_view name);

#pragma once
// What the zone inspector shows for each zone kind: the rows it counts
// before a zone's own conditional and click rows, and the optional rows the
// kind has. One entry per kind, read by the walk and the row count.

#include "ui/model/zone_definition.hpp"

#include <cstdint>

// The inspector's optional rows, each shown only for the kinds that name it.
enum class KivaInspectorRow : std::uint32_t {
    bgColor = 1u << 0,
    editable = 1u << 1,
    entityId = 1u << 2,
    fillColor = 1u << 3,
    graphic = 1u << 4,
    grid = 1u << 5,
    inventorySource = 1u << 6,
    label = 1u << 7,
    linkedZone = 1u << 8,
    systemMessages = 1u << 9,
    maxChars = 1u << 10,
    font = 1u << 11,
    wearSlot = 1u << 12,
    hoverPressed = 1u << 13,
};

struct KivaInspectorRowSet {
    std::uint32_t bits = 0;
    constexpr bool has(KivaInspectorRow row) const { return (bits & static_cast<std::uint32_t>(row)) != 0; }
};

constexpr KivaInspectorRowSet operator|(KivaInspectorRow a, KivaInspectorRow b) {
    return {static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b)};
}
constexpr KivaInspectorRowSet operator|(KivaInspectorRowSet a, KivaInspectorRow b) {
    return {a.bits | static_cast<std::uint32_t>(b)};
}

struct KivaInspectorKindRows {
    KivaUiZoneKind kind;
    int counted;  // rows before the conditional, click and closing rows
    KivaInspectorRowSet rows;
};

// The entry of `kind`; a kind without one counts 25 rows and shows only the
// background row.
const KivaInspectorKindRows& inspectorKindRows(KivaUiZoneKind kind);
bool zoneKindShows(KivaUiZoneKind kind, KivaInspectorRow row);

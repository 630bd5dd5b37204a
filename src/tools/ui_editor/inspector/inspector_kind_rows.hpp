#pragma once
// What the zone inspector shows for each zone kind: the rows it counts
// before a zone's own conditional and click rows, and the optional rows the
// kind has. One entry per kind, read by the walk and the row count.

#include "ui/model/zone_definition.hpp"

#include <cstdint>

// The inspector's optional rows, each shown only for the kinds that name it.
enum class KivaInspectorRow : std::uint64_t {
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
    friendsBlock = 1u << 14,
    chatBlock = 1u << 15,
    perksStyle = 1u << 16,
    playerStats = 1u << 17,
    entityValueBlock = 1u << 18,
    answers = 1u << 19,
    selectedColor = 1u << 20,  // with the list row height after it
    punishmentGaps = 1u << 21,
    answerGap = 1u << 22,
    listRowHeight = 1u << 23,
    tableContentBlock = 1u << 24,
    forgeBlock = 1u << 25,
    fitContent = 1u << 26,
    allowCopy = 1u << 27,
    itemParamToggles = 1u << 28,
    stepRows = 1u << 29,
    entityMax = 1u << 30,
    spriteKind = 1u << 31,
    answerStyle = 1ull << 32,
};

struct KivaInspectorRowSet {
    std::uint64_t bits = 0;
    constexpr bool has(KivaInspectorRow row) const { return (bits & static_cast<std::uint64_t>(row)) != 0; }
};

constexpr KivaInspectorRowSet operator|(KivaInspectorRow a, KivaInspectorRow b) {
    return {static_cast<std::uint64_t>(a) | static_cast<std::uint64_t>(b)};
}
constexpr KivaInspectorRowSet operator|(KivaInspectorRowSet a, KivaInspectorRow b) {
    return {a.bits | static_cast<std::uint64_t>(b)};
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

// What the editor does differently for a kind beyond its rows.
enum class KivaZoneKindTrait {
    toggle,               // on and off states, each with its own look and clicks
    enumStates,           // a list of states stepped by clicks
    tabHost,              // holds tab pages
    tablePreview,         // a table whose filter and columns work in the preview
    perksPreview,         // a perks panel whose preview pages and clicks work
    tallClickCards,       // its click cards carry the two list rows
    valueKey,             // shows the value keys in the key picker
    tattooWear,           // worn in the three tattoo slots, not the nine body slots
    keyMakesInteractive,  // an editable value key makes it interactive
    valueEditModes,       // an editable value edits by field, dropdown or reference
    windowTitle,          // the window's title bar
    quickBar,             // the quick inventory: 3, 5 or 6 columns, a link target
    labelMark,            // its label can carry a mark
    scrollsText,          // starts with text scroll on when it becomes this kind
    staticText,           // its text is its own, never a bound value
    namedValue,           // a name, a separator and a value, typed in when editable
    teamLeaderRows,       // bound to the team members, it shows the leader rows
    rarityColour,         // always colours by rarity
    rarityForItemKey,     // colours by rarity when bound to an item key
    wideGrid,             // a grid of up to 30 columns and rows
};

// Whether the kind has the trait; the kind table is its one home, and the
// model's kind table for the traits the model asks too.
bool zoneKindIs(KivaUiZoneKind kind, KivaZoneKindTrait trait);

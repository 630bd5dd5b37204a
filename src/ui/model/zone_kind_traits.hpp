#pragma once
// What the interface model knows about each zone kind: one row per kind
// with its file name, the traits the reader, writer, bindings and layout
// ask, and the settings a zone takes when it is given the kind.

#include "ui/model/zone_definition.hpp"

#include <cstdint>
#include <string_view>

enum class KivaUiZoneKindTrait : std::uint32_t {
    clickBindings = 1u << 0,          // carries click bindings
    toggleStates = 1u << 1,           // on and off states, each with its own look and clicks
    enumStates = 1u << 2,             // a list of states stepped by its own next, previous and open clicks
    takesAnyPress = 1u << 3,          // takes presses even when not interactive
    interactiveTakesPress = 1u << 4,  // once interactive it takes every press, bound or not
    fitsContent = 1u << 5,            // may size itself to what it shows
    tabHost = 1u << 6,                // holds tab pages
    windowTitle = 1u << 7,            // the window's title bar
    setRowHeight = 1u << 8,           // its rows take the list row height
    quickBar = 1u << 9,               // the quick inventory: one row high per inventory row
    bagGrid = 1u << 10,               // a grid of bag items; a read click binding makes it interactive
    chatView = 1u << 11,              // the chat: channel defaults, and it reaches the window's far edges
    valueEditModes = 1u << 12,        // an editable value edits by field, dropdown or reference
    teamLeaderRows = 1u << 13,        // bound to the team members, it shows the leader rows
    presetRefills = 1u << 14,         // its preset fills only what is unset, so it applies on every choice
    sourcedTable = 1u << 15,          // a table whose rows come from a numbered table source
    statusLines = 1u << 16,           // shows the status feed's notices
};

struct KivaUiZoneKindTraits {
    std::uint32_t bits = 0;
    constexpr bool has(KivaUiZoneKindTrait t) const { return (bits & static_cast<std::uint32_t>(t)) != 0; }
};

constexpr KivaUiZoneKindTraits operator|(KivaUiZoneKindTrait a, KivaUiZoneKindTrait b) {
    return {static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b)};
}
constexpr KivaUiZoneKindTraits operator|(KivaUiZoneKindTraits a, KivaUiZoneKindTrait b) {
    return {a.bits | static_cast<std::uint32_t>(b)};
}

struct KivaUiZoneKindInfo {
    KivaUiZoneKind kind;
    const char* name;  // as the profile file writes it
    KivaUiZoneKindTraits traits;
    // The settings a zone takes when it is given this kind; null: only the kind.
    void (*preset)(KivaUiZoneDefinition&) = nullptr;
};

// The row of `kind`; a value outside the enum is named "button" and has no traits.
const KivaUiZoneKindInfo& zoneKindInfo(KivaUiZoneKind kind);
// The kind named `name` exactly, or null.
const KivaUiZoneKindInfo* findZoneKindInfo(std::string_view name);
bool zoneKindHas(KivaUiZoneKind kind, KivaUiZoneKindTrait trait);

#pragma once
// The three enumerated settings a button_enum zone can show, their option
// lists in the current language, and the per-value looks of such a zone kept
// in line with the list. It sits with the profile records because the
// profile reader rebuilds the looks while it loads.

#include "ui/model/zone_definition.hpp"

#include <string>
#include <string_view>
#include <vector>

struct KivaUiEnumOption {
    int value = 0;
    std::string name;
    std::string labelRu;
    std::string labelEn;  // what a drop-down shows
};

// The options of a key in list order, labelled through tr on every call;
// empty for a key that is not enumerated.
std::vector<KivaUiEnumOption> buttonEnumOptions(std::string_view key);
bool isButtonEnumKey(std::string_view key);

// The zone's first look for that value, or null.
const KivaUiEnumState* findEnumState(const KivaUiZoneDefinition& zone, int value);

// Rebuilds the zone's looks in option order: a value already styled keeps its
// look, a new one gets the default look, values not in the list are dropped.
// Nothing for an unbound zone or a key without options.
void syncButtonEnumOptions(KivaUiZoneDefinition& zone);

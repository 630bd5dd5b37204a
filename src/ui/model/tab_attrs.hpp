#pragma once
// The tab keys of tab hosts and their pages in profile files, and the
// flattening of page zones for writing (and nesting them back after reading).

#include "ui/model/profile.hpp"
#include "ui/model/zone_definition.hpp"

#include <ostream>
#include <string_view>
#include <vector>

bool tabAttrs_ReadKey(std::string_view key, std::string_view value, KivaUiZoneDefinition& zone);
void tabAttrs_Write(std::ostream& out, const KivaUiZoneDefinition& zone);
std::vector<KivaUiZoneDefinition> collectTabPageZones(const KivaUiWindowDefinition& window);
void nestTabPageZones(KivaUiProfile& profile);

const char* tabStyleName(KivaUiTabStyle style);
const char* tabPlacementName(KivaUiTabPlacement placement);
const char* tabPageFitKeyword(KivaUiTabPageFit fit);

#pragma once
// The tab keys of tab hosts and their pages in profile files, and the
// flattening of page zones for writing (and nesting them back after reading).

#include "ui/model/profile.hpp"
#include "ui/model/zone_definition.hpp"
#include "ui/model/zone_kind_traits.hpp"

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

bool tabAttrs_ReadKey(std::string_view key, std::string_view value, KivaUiZoneDefinition& zone);
void tabAttrs_Write(std::ostream& out, const KivaUiZoneDefinition& zone);
// The zones a profile file holds for a window: its own zones, then for each
// tab host the zones of its pages, page by page, each copy naming its host
// (tab_host) and page (tab_index). A tab host found inside a page is
// written at window level with its own pages, since tab hosts do not nest.
std::vector<KivaUiZoneDefinition> collectTabPageZones(const KivaUiWindowDefinition& window);
void nestTabPageZones(KivaUiProfile& profile);

const char* tabStyleName(KivaUiTabStyle style);
const char* tabPlacementName(KivaUiTabPlacement placement);
const char* tabPageFitKeyword(KivaUiTabPageFit fit);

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
std::vector<KivaUiZoneDefinition> collectTabPageZones(const KivaUiWindowDefinition& window);

// The zones of collectTabPageZones in its order, without copying them:
// visit(zone, host, page) gets the host's system name and the page number
// for a page zone; a null host for the window's own zones (page -1) and for
// a tab host found inside a page (its page number), which is written at
// window level with its own pages, since tab hosts do not nest.
template <typename Visit>
void forEachTabPageZone(const KivaUiWindowDefinition& window, Visit&& visit) {
    std::vector<const KivaUiZoneDefinition*> hosts;
    for (const auto& z : window.zones) {
        visit(z, static_cast<const std::string*>(nullptr), -1);
        if (zoneKindHas(z.kind, KivaUiZoneKindTrait::tabHost)) hosts.push_back(&z);
    }
    for (std::size_t h = 0; h < hosts.size(); ++h) {
        const KivaUiZoneDefinition& host = *hosts[h];
        for (std::size_t p = 0; p < host.tab_pages.size(); ++p)
            for (const auto& pz : host.tab_pages[p].zones) {
                const bool nested = zoneKindHas(pz.kind, KivaUiZoneKindTrait::tabHost);
                visit(pz, nested ? nullptr : &host.system_name, static_cast<int>(p));
                if (nested) hosts.push_back(&pz);
            }
    }
}
void nestTabPageZones(KivaUiProfile& profile);

const char* tabStyleName(KivaUiTabStyle style);
const char* tabPlacementName(KivaUiTabPlacement placement);
const char* tabPageFitKeyword(KivaUiTabPageFit fit);

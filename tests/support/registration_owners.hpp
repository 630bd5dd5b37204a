#pragma once
// Who filled a registration: the owner names a feature installer left in the
// registries and in the zone-kind table, for tests that list them.

#include "game/core/registry.hpp"
#include "ui/runtime/zone_kind_table.hpp"

#include <string>
#include <string_view>

// The feature that registered the key, empty when nobody did.
template <class Key, class Row, class Probe>
std::string rowOwner(const KivaRegistry<Key, Row>& registry, const Probe& key) {
    for (const auto& entry : registry.entries)
        if (entry.key == key) return entry.owner;
    return {};
}

// Who filled an entry of a kind's row; empty when nobody did.
std::string_view zoneKindEntryOwner(const KivaUiZoneKindTable& table, KivaUiZoneKind kind, KivaUiZoneKindEntry entry);

#pragma once
// The keys of a [zone] section, one row each, in written order. The groups
// that belong to one zone kind (tab hosts, tables, player stats, perks,
// friends, spell slots) keep their rows beside their own value names.

#include "ui/model/definition_fields.hpp"
#include "ui/model/zone_definition.hpp"

#include <vector>

using KivaUiZoneField = KivaUiDefinitionField<KivaUiZoneDefinition>;
using KivaUiZoneFieldRule = KivaUiFieldRule<KivaUiZoneDefinition>;

const KivaUiFieldTable<KivaUiZoneDefinition>& zoneFieldTable();

template <KivaUiZoneKind Kind>
bool isZoneKind(const KivaUiZoneField&, const KivaUiZoneDefinition& zone) {
    return zone.kind == Kind;
}

// Written when the flag differs from a new zone's.
bool zoneFlagNotDefault(const KivaUiZoneField& row, const KivaUiZoneDefinition& zone);

// The tab keys, read and written as one group of the zone table.
std::vector<KivaUiZoneField> tabFields();           // tab_attrs.cpp
std::vector<KivaUiZoneField> friendsFields();       // zone_key_groups.cpp
std::vector<KivaUiZoneField> tableContentFields();  // zone_key_groups.cpp
std::vector<KivaUiZoneField> spellFields();         // zone_key_groups.cpp
std::vector<KivaUiZoneField> perksFields();         // zone_key_groups.cpp
std::vector<KivaUiZoneField> playerStatsFields();   // zone_key_groups.cpp

// A text style's keys <name>_<suffix>. Every key with the name's prefix is
// taken, an unknown suffix without effect.
KivaUiZoneField textStyleField(std::string_view name, KivaUiTextStyle KivaUiZoneDefinition::*member,
                               KivaUiZoneFieldRule rule = {});
// The short keys (<name>_font, _px, _color, and the usual ones); only known
// suffixes are taken.
KivaUiZoneField shortTextStyleField(std::string_view name, KivaUiTextStyle KivaUiZoneDefinition::*member,
                                    KivaUiZoneFieldRule rule = {});

// A row that reads another spelling of a written key.
template <class Record>
KivaUiDefinitionField<Record> readOnly(KivaUiDefinitionField<Record> row) {
    row.write = nullptr;
    return row;
}

#pragma once
// The value names of the kind-specific key groups of a [zone] section (table
// content, player stats, perks, friends, entity values, spells, item
// sources); their rows are in zone_fields.hpp.

#include "ui/model/profile.hpp"
#include "ui/model/zone_definition.hpp"

#include <string_view>
#include <vector>

int tableContentSourceFromName(std::string_view text);
const char* tableContentSourceName(int source);
bool parseAnswerListStyle(std::string_view text);
int parseEnumUiKindName(std::string_view text);  // entity_value_edit_mode
const char* entityValueEditModeName(int mode);
int parseEntityValueLayoutName(std::string_view text);
const char* entityValueLayoutName(int layout);
int parseInventorySourceName(std::string_view text);
const char* inventorySourceName(int source);

// Column widths of a table: pieces cut at ",", ";" and blanks; pieces
// without a leading number are skipped; values not above 0 become 0.
std::vector<float> parseColumnWidthList(std::string_view text);
std::string formatColumnWidthList(const std::vector<float>& widths);

// Whether the zones a tab page shows include a live macro-steps table.
bool tabPageShowsMacroSteps(const KivaUiProfile& profile, const KivaUiTabPage& page);

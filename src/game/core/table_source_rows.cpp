/*
 * Registers a feature's table source, setting the row's source number and owner from the arguments
 * whatever the caller put there, and reports a refused row.
 */
#include "game/core/table_source_rows.hpp"

#include <string>
#include <utility>

#include "game/core/row_refusal.hpp"
#include "ui/model/zone_key_groups.hpp"

void fillGameTableSourceRow(KivaUiRuntime& runtime, std::string_view sourceName, std::string_view feature,
                            KivaUiTableSourceRow row) {
    row.source = tableContentSourceFromName(sourceName);
    row.owner = std::string(feature);
    reportRefusedRow("table source", sourceName, feature, fillTableSourceRow(runtime.tableSources, std::move(row)));
}

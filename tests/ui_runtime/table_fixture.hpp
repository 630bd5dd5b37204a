/*
 * Builds small table columns, rows and zones from short argument lists, so a test spells out just
 * the values it checks.
 */
#pragma once
// Columns, rows and a table zone for the table tests.

#include "ui/model/zone_definition.hpp"
#include "widgets/table_records.hpp"

#include <string>
#include <vector>

namespace tavri::test {

inline KivaUiTableColumn col(const std::string& key, float width = 0.f, bool numeric = false,
                             KivaUiTableCellKind kind = KivaUiTableCellKind::text) {
    KivaUiTableColumn c;
    c.key = key;
    c.title = key;
    c.width = width;
    c.numeric = numeric;
    c.kind = kind;
    return c;
}

inline KivaUiTableRow row(const std::string& key, std::vector<std::string> texts) {
    KivaUiTableRow r;
    r.key = key;
    // Cells are text cells whatever the column's kind, so an icon column still gets a text cell
    // here.
    for (auto& t : texts) r.cells.push_back({KivaUiTableCellKind::text, std::move(t), 0, false});
    return r;
}

// Source 1 is the default.
inline KivaUiZoneDefinition tableZone(int source = 1) {
    KivaUiZoneDefinition z;
    z.system_name = "t";
    z.kind = KivaUiZoneKind::table_content;
    z.table_content_source = source;
    return z;
}

}  // namespace tavri::test

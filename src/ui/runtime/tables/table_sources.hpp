#pragma once
// Where a table_content zone's columns and rows come from, and the one entry
// that builds a zone's table from a draw context. A zone names its source by
// the number its definition stores; each number's row is registered by the
// feature that owns the data, above the runtime, and a number nobody
// registered gives no rows and no columns.

#include "ui/runtime/scroll_state.hpp"
#include "ui/runtime/tables/table_content_layout.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct KivaUiGameDrawContext;
struct KivaItemCatalog;

using KivaUiTableColumnsFn = std::function<std::vector<KivaUiTableColumn>()>;
// The rows for the zone's window; none when the source has nothing to show
// there.
using KivaUiTableRowsFn = std::function<std::optional<std::vector<KivaUiTableRow>>(const KivaUiGameDrawContext&,
                                                                                   const KivaUiWindowDefinition&)>;
// A digest of everything the rows read, far cheaper than the rows; none
// while there are no rows. A kept table fetches the rows again only when it
// moves.
using KivaUiTableDigestFn = std::function<std::optional<std::uint64_t>(const KivaUiGameDrawContext&)>;
// The rows the interface editor's preview shows in place of none.
using KivaUiTablePreviewRowsFn = std::function<std::vector<KivaUiTableRow>(const KivaItemCatalog*)>;

// A text shown in the table: its localisation key and the text without one.
struct KivaUiTableText {
    std::string key;
    std::string fallback;
};

struct KivaUiTableSourceRow {
    int source = 0;
    std::string owner;
    KivaUiTableColumnsFn columns;
    KivaUiTableRowsFn rows;
    KivaUiTableDigestFn rowsDigest;
    // Shown when the rows are absent, and when they are there but empty.
    KivaUiTableText absentText;
    KivaUiTableText emptyText;
    KivaUiTablePreviewRowsFn previewRows;
};

struct KivaUiTableSources {
    std::vector<KivaUiTableSourceRow> rows;
};

// Adds the row under its source number, or refuses it when the number is
// held: the answer then names the holder.
[[nodiscard]] std::optional<std::string> fillTableSourceRow(KivaUiTableSources& sources, KivaUiTableSourceRow row);
const KivaUiTableSourceRow* findTableSourceRow(const KivaUiTableSources& sources, int source);

// The default columns of a source; a number the definition format does not
// name reads as the one it stores in its place.
std::vector<KivaUiTableColumn> defaultTableColumns(const KivaUiTableSources& sources, int source);

// The editor's column pickers: each default column's key and its menu
// label, or its title where it has none.
std::vector<std::pair<std::string, std::string>> tableSourceColumnChoices(const KivaUiTableSources& sources,
                                                                          int source);

// The interface editor's column reorder: the zone's order becomes the ids
// given and its widths follow their columns (0 for an id the source lacks).
void applyEditorColumnOrder(const KivaUiTableSources& sources, KivaUiZoneDefinition& zone,
                            const std::vector<std::string>& ids);

// Four sample rows for the interface editor's preview: each a key, its
// number and an icon cell of one of the first four named catalogue entries
// (0 without them), then the cells `cells` adds given the sample's number
// and the entry's name.
std::vector<KivaUiTableRow> tablePreviewSampleRows(
    const KivaItemCatalog* catalog, const std::function<void(int sample, std::string name, KivaUiTableRow&)>& cells);

// A text cell.
KivaUiTableCell tableTextCell(std::string text);

// The source's columns, rows (or empty text) for the zone's window, with the
// preview samples where the preview has no data.
KivaUiTableSourceData fetchTableSource(const KivaUiTableSources& sources, const KivaUiGameDrawContext& ctx,
                                       const KivaUiWindowDefinition& window, int source);

// The font the zone's table measures its texts with (its font id, else
// "default"); none without fonts.
const sf::Font* tableZoneFont(const KivaUiGameDrawContext& ctx, const KivaUiZoneDefinition& zone);

// The zone's table, built afresh: rows from its source, then order, widths,
// the stored state, filter, sort and autofit; the sources are the context's
// runtime's (none without a runtime). The scroll state (may be null)
// gets the filter fields, selection, column keys and scroll bars.
KivaUiTableLayout& buildTableContentLayout(KivaUiTableLayout& layout, const KivaUiGameDrawContext& ctx,
                                           const KivaUiWindowDefinition& window, const KivaUiZoneDefinition& zone,
                                           const sf::FloatRect& zoneRect, KivaUiListZoneScrollState* state);

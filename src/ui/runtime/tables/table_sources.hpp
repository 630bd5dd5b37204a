#pragma once
// Where a table_content zone's columns and rows come from, and the one entry
// that builds a zone's table from a draw context. The six sources live in
// the game (spells, trade, controls, macros), above the runtime: the game
// fills the runtime's record at start-up, and a source nobody filled gives
// no rows and no columns.

#include "ui/runtime/scroll_state.hpp"
#include "ui/runtime/tables/table_content_layout.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct KivaUiGameDrawContext;
struct KivaItemCatalog;

using KivaUiTableColumnsFn = std::function<std::vector<KivaUiTableColumn>()>;
using KivaUiTableRowsFn = std::function<std::vector<KivaUiTableRow>()>;

struct KivaUiTableSources {
    // know_spells: the context's known spells; none while the list is absent
    // or not loaded yet.
    std::function<std::optional<std::vector<KivaUiTableRow>>(const KivaUiGameDrawContext&)> knownSpellTableRows;
    // A digest of everything knownSpellTableRows reads, far cheaper than the
    // rows; none while there are no rows. A kept table fetches the rows
    // again only when it moves.
    std::function<std::optional<std::uint64_t>(const KivaUiGameDrawContext&)> knownSpellRowsDigest;
    KivaUiTableColumnsFn knownSpellsColumns;
    // trade_slots: the rows of the window's showcase; none when the window
    // shows no showcase.
    std::function<std::optional<std::vector<KivaUiTableRow>>(const KivaUiGameDrawContext&,
                                                             const KivaUiWindowDefinition&)>
        tradeSlotTableRows;
    // hotkeys: given the current profile's windows when there is a runtime.
    std::function<std::vector<KivaUiTableRow>(const std::vector<KivaUiWindowDefinition>*)> hotkeyTableRows;
    KivaUiTableColumnsFn hotkeyTableColumns;
    KivaUiTableRowsFn gestureTableRows;
    KivaUiTableColumnsFn gestureTableColumns;
    KivaUiTableRowsFn macroListRows;
    KivaUiTableColumnsFn macroListColumns;
    KivaUiTableRowsFn macroStepRows;
    KivaUiTableColumnsFn macroStepColumns;
};

// The default columns of a source; numbers outside 1..5 give know_spells'.
std::vector<KivaUiTableColumn> defaultTableColumns(const KivaUiTableSources& sources, int source);

// The editor's column pickers: each default column's key and its menu
// label, or its title where it has none.
std::vector<std::pair<std::string, std::string>> tableSourceColumnChoices(const KivaUiTableSources& sources,
                                                                          int source);

// The interface editor's column reorder: the zone's order becomes the ids
// given and its widths follow their columns (0 for an id the source lacks).
void applyEditorColumnOrder(const KivaUiTableSources& sources, KivaUiZoneDefinition& zone,
                            const std::vector<std::string>& ids);

// The four rows the interface editor's preview shows for a know_spells (0)
// or trade_slots (1) table without data; other sources have none.
std::vector<KivaUiTableRow> tablePreviewSampleRows(int source, const KivaItemCatalog* catalog);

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

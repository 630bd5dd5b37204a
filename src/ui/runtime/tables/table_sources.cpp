/*
 * Keeps a list of table sources and turns one into the columns and rows that a table_content zone
 * shows. Building a layout looks up the zone's source, runs its column and row callbacks, and
 * passes the result with the zone's font to the layout step. A source number belongs to the first
 * row filled for it. The editor helpers read the same default columns to offer choices and to keep
 * widths with their columns when the order changes.
 */
#include "ui/runtime/tables/table_sources.hpp"

#include "base/localisation.hpp"
#include "ui/model/zone_key_groups.hpp"
#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/tables/table_zone_layout.hpp"
#include "world/item_catalog.hpp"

#include <map>
#include <string>
#include <utility>

// Returns the owner already holding the source number and leaves the list untouched, or nothing
// when the row was added.
std::optional<std::string> fillTableSourceRow(KivaUiTableSources& sources, KivaUiTableSourceRow row) {
    if (const KivaUiTableSourceRow* held = findTableSourceRow(sources, row.source)) return held->owner;
    sources.rows.push_back(std::move(row));
    return std::nullopt;
}

// The pointer refers into sources.rows, so use it only while that list stays unchanged.
const KivaUiTableSourceRow* findTableSourceRow(const KivaUiTableSources& sources, int source) {
    for (const auto& row : sources.rows)
        if (row.source == source) return &row;
    return nullptr;
}

std::vector<KivaUiTableColumn> defaultTableColumns(const KivaUiTableSources& sources, int source) {
    // The number is turned into its name and back before the lookup, whereas fetchTableSource
    // looks up the number as given. An unlisted source, or one without a columns callback, yields
    // no columns.
    const KivaUiTableSourceRow* row =
        findTableSourceRow(sources, tableContentSourceFromName(tableContentSourceName(source)));
    return row && row->columns ? row->columns() : std::vector<KivaUiTableColumn>{};
}

std::vector<std::pair<std::string, std::string>> tableSourceColumnChoices(const KivaUiTableSources& sources,
                                                                          int source) {
    std::vector<std::pair<std::string, std::string>> choices;
    for (const KivaUiTableColumn& column : defaultTableColumns(sources, source))
        choices.emplace_back(column.key, column.menuLabel.empty() ? column.title : column.menuLabel);
    return choices;
}

KivaUiTableCell tableTextCell(std::string text) { return {KivaUiTableCellKind::text, std::move(text), 0, false}; }

std::vector<KivaUiTableRow> tablePreviewSampleRows(
    const KivaItemCatalog* catalog, const std::function<void(int sample, std::string name, KivaUiTableRow&)>& cells) {
    // The first four named catalogue entries lend their numbers and names.
    int numbers[4] = {0, 0, 0, 0};
    // The found < 4 test in the loop also keeps writes inside the array.
    int found = 0;
    if (catalog && catalog->loaded)
        for (int i = 0; i < kItemCatalogSize && found < 4; ++i) {
            const auto& entry = catalog->entries[static_cast<std::size_t>(i)];
            // Stored as index + 1, so an entry with index 0 becomes 1 and 0 is left to mean that
            // no entry was found.
            if (itemCatalogEntryExists(entry)) numbers[found++] = entry.index + 1;
        }
    std::vector<KivaUiTableRow> rows;
    // There are four rows in every case. With only two named entries, the last two rows get an
    // icon number of 0 and an empty name.
    for (int e = 0; e < 4; ++e) {
        const int number = numbers[e];
        std::string name;
        if (number >= 1 && catalog)
            if (const KivaItemCatalogEntry* entry = itemCatalogGet(*catalog, number))
                name = pickLanguageText(entry->rName, entry->eName);
        KivaUiTableRow row;
        row.key = "sample" + std::to_string(e);
        row.sourceIndex = e;
        // The icon cell is in place before the callback receives the row, so cells the callback
        // appends come after it.
        row.cells.push_back({KivaUiTableCellKind::icon, {}, number, false});
        cells(e, std::move(name), row);
        rows.push_back(std::move(row));
    }
    return rows;
}

// Order and widths are rewritten together because a width belongs to a column only by its
// position. With the order a, b and widths 50 and 80, passing b, a stores the widths as 80 and 50.
void applyEditorColumnOrder(const KivaUiTableSources& sources, KivaUiZoneDefinition& zone,
                            const std::vector<std::string>& ids) {
    std::map<std::string, float> widthOf;
    std::vector<std::string> oldOrder;
    // Default widths go in first, so a column that the stored width list does not reach keeps its
    // default. Without a stored order, the stored widths are matched against the default order.
    for (const auto& column : defaultTableColumns(sources, zone.table_content_source)) {
        widthOf[column.key] = column.width;
        if (zone.table_content_column_order.empty()) oldOrder.push_back(column.key);
    }
    if (!zone.table_content_column_order.empty()) oldOrder = splitCommaList(zone.table_content_column_order);
    if (!zone.table_content_col_widths.empty()) {
        const auto widths = parseColumnWidthList(zone.table_content_col_widths);
        // Surplus widths or surplus columns are ignored.
        for (std::size_t i = 0; i < widths.size() && i < oldOrder.size(); ++i) widthOf[oldOrder[i]] = widths[i];
    }
    std::vector<float> newWidths;
    newWidths.reserve(ids.size());
    for (const auto& id : ids) {
        const auto it = widthOf.find(id);
        // An id that is neither a default column nor given a stored width gets 0.
        newWidths.push_back(it == widthOf.end() ? 0.f : it->second);
    }
    // The zone's strings are overwritten only now, after the old order and widths have been read
    // from them.
    zone.table_content_column_order = joinComma(ids);
    zone.table_content_col_widths = formatColumnWidthList(newWidths);
}

namespace {

std::string tableText(const KivaUiTableText& text) {
    // Skips the translation lookup when neither a key nor a fallback is given.
    return text.key.empty() && text.fallback.empty() ? std::string() : tr(text.key, text.fallback);
}

}  // namespace

KivaUiTableSourceData fetchTableSource(const KivaUiTableSources& sources, const KivaUiGameDrawContext& ctx,
                                       const KivaUiWindowDefinition& window, int source) {
    KivaUiTableSourceData data;
    data.source = source;
    data.preview = ctx.previewMode;
    const KivaUiTableSourceRow* row = findTableSourceRow(sources, source);
    // An unlisted source gives no columns, rows or text, only the source number and the preview
    // flag.
    if (!row) return data;
    if (row->columns) data.columns = row->columns();
    // No value and an empty list differ: the first, which also covers a source without a rows
    // callback, shows the absent text, the second the empty text.
    std::optional<std::vector<KivaUiTableRow>> rows;
    if (row->rows) rows = row->rows(ctx, window);
    if (!rows)
        data.emptyText = tableText(row->absentText);
    else if (rows->empty())
        data.emptyText = tableText(row->emptyText);
    else
        data.rows = std::move(*rows);
    // The editor's preview shows what a filled table looks like.
    if (ctx.previewMode && row->previewRows && data.rows.empty()) {
        // The text chosen above is cleared so that it does not accompany the sample rows.
        data.emptyText.clear();
        data.rows = row->previewRows(ctx.itemCatalog);
    }
    return data;
}

const sf::Font* tableZoneFont(const KivaUiGameDrawContext& ctx, const KivaUiZoneDefinition& zone) {
    if (!ctx.fonts) return nullptr;
    return fontByNameStr(*ctx.fonts, zone.font_id.empty() ? std::string("default") : zone.font_id);
}

KivaUiTableLayout& buildTableContentLayout(KivaUiTableLayout& layout, const KivaUiGameDrawContext& ctx,
                                           const KivaUiWindowDefinition& window, const KivaUiZoneDefinition& zone,
                                           const sf::FloatRect& zoneRect, KivaUiListZoneScrollState* state) {
    // Stands in when the context has no runtime, so the fetch finds no source and the layout is
    // built from empty data.
    const KivaUiTableSources noSources;
    const KivaUiTableSources& sources = ctx.runtime ? ctx.runtime->tableSources : noSources;
    // Fills the caller's layout in place; the fetched data is a temporary handed over to this
    // call.
    buildTableLayoutForZone(layout, ctx.runtime, window, zone, zoneRect,
                            fetchTableSource(sources, ctx, window, zone.table_content_source), state,
                            tableZoneFont(ctx, zone));
    return layout;
}

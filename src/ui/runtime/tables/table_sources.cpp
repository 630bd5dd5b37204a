#include "ui/runtime/tables/table_sources.hpp"

#include "base/localisation.hpp"
#include "ui/model/zone_key_groups.hpp"
#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/tables/table_zone_layout.hpp"
#include "world/item_catalog.hpp"

#include <map>
#include <string>
#include <utility>

namespace {

template <class Fn>
auto callOr(const Fn& fn) -> decltype(fn()) {
    return fn ? fn() : decltype(fn()){};
}

KivaUiTableCell textCell(std::string text) { return {KivaUiTableCellKind::text, std::move(text), 0, false}; }

}  // namespace

std::vector<KivaUiTableColumn> defaultTableColumns(const KivaUiTableSources& s, int source) {
    switch (source) {
        case 1:
            return tradeTableColumns();
        case 2:
            return callOr(s.hotkeyTableColumns);
        case 3:
            return callOr(s.gestureTableColumns);
        case 4:
            return callOr(s.macroListColumns);
        case 5:
            return callOr(s.macroStepColumns);
        default:
            return callOr(s.knownSpellsColumns);
    }
}

std::vector<std::pair<std::string, std::string>> tableSourceColumnChoices(const KivaUiTableSources& sources,
                                                                          int source) {
    std::vector<std::pair<std::string, std::string>> choices;
    for (const KivaUiTableColumn& column : defaultTableColumns(sources, source))
        choices.emplace_back(column.key, column.menuLabel.empty() ? column.title : column.menuLabel);
    return choices;
}

std::vector<KivaUiTableRow> tablePreviewSampleRows(int source, const KivaItemCatalog* catalog) {
    if (source != 0 && source != 1) return {};
    // The first four named catalogue entries lend their numbers and names.
    int numbers[4] = {0, 0, 0, 0};
    int found = 0;
    if (catalog && catalog->loaded)
        for (int i = 0; i < kItemCatalogSize && found < 4; ++i) {
            const auto& entry = catalog->entries[static_cast<std::size_t>(i)];
            if (itemCatalogEntryExists(entry)) numbers[found++] = entry.index + 1;
        }
    static const char* const kDescr[4][2] = {{"game.table_content.sample.descr1", "Light"},
                                             {"game.table_content.sample.descr2", "Heal"},
                                             {"game.table_content.sample.descr3", "Shield"},
                                             {"game.table_content.sample.descr4", "Fire"}};
    static const char* const kWords[4][2] = {{"game.table_content.sample.words1", "lux"},
                                             {"game.table_content.sample.words2", "vita"},
                                             {"game.table_content.sample.words3", "tego"},
                                             {"game.table_content.sample.words4", "ignis"}};
    static const char* const kItems[4][2] = {{"game.table_content.sample.item1", "Sword"},
                                             {"game.table_content.sample.item2", "Ring"},
                                             {"game.table_content.sample.item3", "Helm"},
                                             {"game.table_content.sample.item4", "Boots"}};
    std::vector<KivaUiTableRow> rows;
    for (int e = 0; e < 4; ++e) {
        const int number = numbers[e];
        std::string name;
        if (number >= 1 && catalog)
            if (const KivaItemCatalogEntry* entry = itemCatalogGet(*catalog, number))
                name = pickLanguageText(entry->rName, entry->eName);
        KivaUiTableRow row;
        row.key = "sample" + std::to_string(e);
        row.sourceIndex = e;
        row.cells.push_back({KivaUiTableCellKind::icon, {}, number, false});
        if (source == 0) {
            row.cells.push_back(textCell(std::move(name)));
            row.cells.push_back(textCell(tr(kDescr[e][0], kDescr[e][1])));
            row.cells.push_back(textCell(tr(kWords[e][0], kWords[e][1])));
            row.cells.push_back(textCell(std::to_string(3 * e + 4)));
            row.cells.push_back(textCell(std::to_string(8 - e)));
            row.cells.push_back(textCell({}));
        } else {
            row.cells.push_back(textCell(tr(kItems[e][0], kItems[e][1])));
            row.cells.push_back(textCell(std::to_string(e)));
            row.cells.push_back(textCell(std::to_string(15 * e + 10)));
            row.cells.push_back(textCell({}));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

void applyEditorColumnOrder(const KivaUiTableSources& sources, KivaUiZoneDefinition& zone,
                            const std::vector<std::string>& ids) {
    std::map<std::string, float> widthOf;
    std::vector<std::string> oldOrder;
    for (const auto& column : defaultTableColumns(sources, zone.table_content_source)) {
        widthOf[column.key] = column.width;
        if (zone.table_content_column_order.empty()) oldOrder.push_back(column.key);
    }
    if (!zone.table_content_column_order.empty()) oldOrder = splitCommaList(zone.table_content_column_order);
    if (!zone.table_content_col_widths.empty()) {
        const auto widths = parseColumnWidthList(zone.table_content_col_widths);
        for (std::size_t i = 0; i < widths.size() && i < oldOrder.size(); ++i) widthOf[oldOrder[i]] = widths[i];
    }
    std::vector<float> newWidths;
    newWidths.reserve(ids.size());
    for (const auto& id : ids) {
        const auto it = widthOf.find(id);
        newWidths.push_back(it == widthOf.end() ? 0.f : it->second);
    }
    zone.table_content_column_order = joinComma(ids);
    zone.table_content_col_widths = formatColumnWidthList(newWidths);
}

KivaUiTableSourceData fetchTableSource(const KivaUiTableSources& s, const KivaUiGameDrawContext& ctx,
                                       const KivaUiWindowDefinition& window, int source) {
    KivaUiTableSourceData data;
    data.source = source;
    data.preview = ctx.previewMode;
    if (source < 0 || source > 5) return data;
    data.columns = defaultTableColumns(s, source);
    switch (source) {
        case 0: {
            std::optional<std::vector<KivaUiTableRow>> rows;
            if (s.knownSpellTableRows) rows = s.knownSpellTableRows(ctx);
            if (rows)
                data.rows = std::move(*rows);
            else
                data.emptyText = tr("game.spellbook.empty", "No KS data");
            break;
        }
        case 1: {
            std::optional<std::vector<KivaUiTableRow>> rows;
            if (!ctx.previewMode && s.tradeSlotTableRows) rows = s.tradeSlotTableRows(ctx, window);
            if (!rows)
                data.emptyText = tr("game.table_content.empty", "No data");
            else if (rows->empty())
                data.emptyText = tr("game.trade.empty", "No trade slots");
            else
                data.rows = std::move(*rows);
            break;
        }
        case 2:
            if (s.hotkeyTableRows) data.rows = s.hotkeyTableRows(ctx.runtime ? &ctx.runtime->profile.windows : nullptr);
            break;
        case 3:
            data.rows = callOr(s.gestureTableRows);
            break;
        case 4:
            data.rows = callOr(s.macroListRows);
            break;
        case 5:
            data.rows = callOr(s.macroStepRows);
            break;
    }
    // The editor's preview shows what a filled table looks like.
    if (ctx.previewMode && (source == 0 || source == 1) && data.rows.empty()) {
        data.emptyText.clear();
        data.rows = tablePreviewSampleRows(source, ctx.itemCatalog);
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
    const KivaUiTableSources noSources;
    const KivaUiTableSources& sources = ctx.runtime ? ctx.runtime->tableSources : noSources;
    buildTableLayoutForZone(layout, ctx.runtime, window, zone, zoneRect,
                            fetchTableSource(sources, ctx, window, zone.table_content_source), state,
                            tableZoneFont(ctx, zone));
    return layout;
}

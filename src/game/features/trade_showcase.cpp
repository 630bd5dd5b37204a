/*
 * Turns a showcase's slots into the rows, columns and search texts of the trade table.
 * buildTradeSlotRows filters the slots through tradeSlotMatchesText, which searches the same name,
 * rarity, price and note that the row then shows. The functions keep no state; they read the slots
 * and the catalogue they are given.
 */
#include "game/features/trade_showcase.hpp"

#include "base/localisation.hpp"
#include "ui/runtime/tables/table_sources.hpp"
#include "widgets/utf8_fold.hpp"
#include "world/item_catalog.hpp"
#include "world/item_values.hpp"

#include <utility>

std::string tradeSlotItemName(const KivaTradeSlot& slot, const KivaItemCatalog* catalog) {
    if (!itemSlotOccupied(slot.item)) return {};
    // A missing catalogue and an item unknown to it both fall through to the number, so item 120
    // is shown and found as "120".
    if (catalog)
        if (const KivaItemCatalogEntry* entry = itemCatalogGet(*catalog, slot.item.StdIdx))
            return pickLanguageText(entry->rName, entry->eName);
    return std::to_string(slot.item.StdIdx);
}

bool tradeSlotMatchesText(const KivaTradeSlot& slot, std::string_view text, const KivaItemCatalog* catalog) {
    if (text.empty()) return true;
    // The price is searched as text, so "15" finds 15, 150 and 2150 alike.
    return utf8ContainsFolded(tradeSlotItemName(slot, catalog), text) || utf8ContainsFolded(slot.note, text) ||
           utf8ContainsFolded(std::to_string(slot.price), text) ||
           utf8ContainsFolded(rarityName(slot.item.Rarity), text);
}

std::vector<KivaUiTableRow> buildTradeSlotRows(const KivaTradeShowcase& slots, std::string_view search,
                                               const KivaItemCatalog* catalog) {
    std::vector<KivaUiTableRow> rows;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const KivaTradeSlot& slot = slots[i];
        // Slots that are left out do not renumber the later ones. If slots 0 and 3 pass, their
        // keys are "trade:0" and "trade:3" and their source indexes 0 and 3, so a row still leads
        // back to its slot.
        if (!slot.present || !itemSlotOccupied(slot.item) || !tradeSlotMatchesText(slot, search, catalog)) continue;
        KivaUiTableRow row;
        row.key = "trade:" + std::to_string(i);
        row.sourceIndex = static_cast<int>(i);
        // The cells must follow the order of tradeTableColumns: icon, name, rarity, price, note. A
        // cell added or moved here needs the same change there.
        row.cells.push_back({KivaUiTableCellKind::icon, {}, slot.item.StdIdx, false});
        row.cells.push_back({KivaUiTableCellKind::text, tradeSlotItemName(slot, catalog), 0, false});
        row.cells.push_back({KivaUiTableCellKind::text, rarityName(slot.item.Rarity), 0, false});
        row.cells.push_back({KivaUiTableCellKind::text, std::to_string(slot.price), 0, false});
        row.cells.push_back({KivaUiTableCellKind::text, slot.note, 0, false});
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<KivaUiTableColumn> tradeTableColumns() {
    // The five entries match the five cells of each row by position.
    std::vector<KivaUiTableColumn> columns(5);
    columns[0] = {tr("game.trade.col.icon", ""), 36.f, KivaUiTableCellKind::icon, "icon", false, {}};
    columns[1] = {tr("game.trade.col.name", "Item"), 0.f, KivaUiTableCellKind::text, "name", false, {}};
    columns[2] = {tr("game.trade.col.rarity", "Rarity"), 100.f, KivaUiTableCellKind::text, "rarity", false, {}};
    columns[3] = {tr("game.trade.col.price", "Price"), 64.f, KivaUiTableCellKind::text, "price", true, {}};
    columns[4] = {tr("game.trade.col.note", "Note"), 120.f, KivaUiTableCellKind::text, "note", false, {}};
    return columns;
}

std::vector<KivaUiTableRow> tradeSlotPreviewRows(const KivaItemCatalog* catalog) {
    // The callback uses its row number as an index into this array, so it must stay within 0 to 3.
    static const char* const kItems[4][2] = {{"game.table_content.sample.item1", "Sword"},
                                             {"game.table_content.sample.item2", "Ring"},
                                             {"game.table_content.sample.item3", "Helm"},
                                             {"game.table_content.sample.item4", "Boots"}};
    return tablePreviewSampleRows(catalog, [](int e, std::string, KivaUiTableRow& row) {
        row.cells.push_back(tableTextCell(tr(kItems[e][0], kItems[e][1])));
        row.cells.push_back(tableTextCell(std::to_string(e)));
        // Sample prices differ from row to row: 10, 25, 40 and 55 for rows 0 to 3.
        row.cells.push_back(tableTextCell(std::to_string(15 * e + 10)));
        row.cells.push_back(tableTextCell({}));
    });
}

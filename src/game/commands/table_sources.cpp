/*
 * Supplies the game's tables with columns and rows. Spell and trade rows are built here, while the
 * hotkey, gesture and macro tables are plain functions handed through. Cells are matched to
 * columns by position, so a row builder has to push them in the order of its columns. A row source
 * answers with no value when there is nothing to read from, and with an empty list when the source
 * exists but yields no rows.
 */
#include "game/commands/table_sources.hpp"

#include "base/localisation.hpp"
#include "game/macros/macro_tables.hpp"
#include "game/spells/control_tables.hpp"
#include "game/spells/spell_services.hpp"
#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/table_sources.hpp"
#include "world/item_values.hpp"

#include <string>
#include <utility>

namespace {

// The braces fill the fields in their declared order, title first and key fourth, while the
// parameters start with the key. Moving a field in the struct means changing this list too.
KivaUiTableColumn column(std::string key, std::string title, float width, int kind = 0, bool numeric = false,
                         std::string menuLabel = {}) {
    return {std::move(title), width, kind, std::move(key), numeric, std::move(menuLabel)};
}

KivaUiTableCell textCell(std::string text) { return {0, std::move(text), 0, false}; }

}  // namespace

// The order here is the cell order of buildKnownSpellRows. The icon column's title may be empty,
// so it alone carries a separate menu label.
std::vector<KivaUiTableColumn> knownSpellsColumns() {
    return {column("icon", trOrEmpty("game.spellbook.col.icon"), 36.f, 1, false,
                   tr("game.spellbook.col.icon_menu", "Image")),
            column("name", tr("game.spellbook.col.name", "Name"), 160.f),
            column("descr", tr("game.spellbook.col.descr", "Description"), 0.f),
            column("words", tr("game.spellbook.col.words", "Words"), 108.f),
            column("mana", tr("game.spellbook.col.mana", "Mana"), 52.f, 0, true),
            column("uses", tr("game.spellbook.col.uses", "Uses"), 44.f, 0, true),
            column("hotkey", tr("game.spellbook.col.hotkey", "Hotkey"), 96.f)};
}

std::vector<KivaUiTableRow> buildKnownSpellRows(const KivaKnownSpellList& spells, std::string_view search,
                                                const KivaSpellList* catalog) {
    // Minimal until spells are built: a known spell carries only its id, so a
    // row shows the icon and the catalogue name and keeps the other cells
    // empty; the search is not applied.
    (void)search;
    std::vector<KivaUiTableRow> rows;
    for (std::size_t i = 0; i < spells.spells.size(); ++i) {
        const int id = spells.spells[i].id;
        std::string name;
        // The first catalogue entry with the id wins. Without a catalogue, with an id below 1 or
        // with no match, the name stays empty and the row is still added.
        if (catalog && id >= 1)
            for (const auto& entry : catalog->catalog)
                if (entry.id == id) {
                    name = entry.name;
                    break;
                }
        KivaUiTableRow row;
        row.key = std::to_string(id);
        // The key is the spell's id, while sourceIndex is its position in the known list; the two
        // are not interchangeable.
        row.sourceIndex = static_cast<int>(i);
        row.cells.push_back({1, {}, id, false});
        row.cells.push_back(textCell(std::move(name)));
        // Five blanks after the icon and the name bring the row to the seven cells that
        // knownSpellsColumns declares.
        for (int c = 0; c < 5; ++c) row.cells.push_back(textCell({}));
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<KivaUiTableRow> buildTradeSlotRows(const KivaTradeShowcase& slots, std::string_view search,
                                               const KivaItemCatalog* catalog) {
    std::vector<KivaUiTableRow> rows;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const KivaTradeSlot& slot = slots[i];
        // Absent slots, slots without an item and slots the search text does not match produce no
        // row.
        if (!slot.present || !itemSlotOccupied(slot.item) || !tradeSlotMatchesText(slot, search, catalog)) continue;
        KivaUiTableRow row;
        // Key and sourceIndex keep the slot number, not the row number: with only slots 0 and 2
        // listed, the second row is "trade:2". Row selection reads the slot back from this key, so
        // prefix and digit must keep their form.
        row.key = "trade:" + std::to_string(i);
        row.sourceIndex = static_cast<int>(i);
        row.cells.push_back({1, {}, slot.item.StdIdx, false});
        row.cells.push_back(textCell(tradeSlotItemName(slot, catalog)));
        row.cells.push_back(textCell(rarityName(slot.item.Rarity)));
        row.cells.push_back(textCell(std::to_string(slot.price)));
        row.cells.push_back(textCell(slot.note));
        rows.push_back(std::move(row));
    }
    return rows;
}

// Fills a fresh set and moves it over the runtime's, so sources set there earlier are replaced as
// a whole. The spell source keeps its own copy of data, but the catalogue behind its pointer must
// stay alive as long as the source can be called.
void installGameTableSources(KivaUiRuntime& runtime, const KivaGameTableData& data) {
    KivaUiTableSources s;
    s.knownSpellsColumns = knownSpellsColumns;
    s.knownSpellTableRows = [data](const KivaUiGameDrawContext&) -> std::optional<std::vector<KivaUiTableRow>> {
        // Spells that are not loaded yet give no value, which a caller can tell from a loaded list
        // with no spells in it.
        if (!data.knownSpells || !data.knownSpells->loaded) return std::nullopt;
        return buildKnownSpellRows(*data.knownSpells, {}, data.spellCatalog);
    };
    s.tradeSlotTableRows = [](const KivaUiGameDrawContext& ctx,
                              const KivaUiWindowDefinition& window) -> std::optional<std::vector<KivaUiTableRow>> {
        // The showcase is looked up from the window at each call, so one source serves both trade
        // windows; a window without a showcase gives no value.
        const KivaTradeShowcase* showcase = tradeShowcaseForWindow(window);
        if (!showcase) return std::nullopt;
        return buildTradeSlotRows(*showcase, {}, ctx.itemCatalog);
    };
    s.hotkeyTableRows = hotkeyTableRows;
    s.hotkeyTableColumns = hotkeyTableColumns;
    s.gestureTableRows = gestureTableRows;
    s.gestureTableColumns = gestureTableColumns;
    s.macroListRows = macroListRows;
    s.macroListColumns = macroListColumns;
    s.macroStepRows = macroStepRows;
    s.macroStepColumns = macroStepColumns;
    runtime.tableSources = std::move(s);
}

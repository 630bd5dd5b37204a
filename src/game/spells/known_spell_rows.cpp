/*
 * Turns the known spells into table columns, table rows and a digest that tells whether the rows
 * would differ. The row builder filters on the same texts it shows, and the digest takes in the
 * values that the unsearched rows are made of, so a new value in a cell must also be added there.
 * Column order and cell order are tied by position. The preview rows use sample texts and need no
 * spell list.
 */
#include "game/spells/known_spell_rows.hpp"

#include "base/localisation.hpp"
#include "game/spells/spell_hotkey_text.hpp"
#include "game/spells/spell_hud_model.hpp"
#include "game/spells/spell_services.hpp"
#include "ui/runtime/tables/table_sources.hpp"
#include "widgets/utf8_fold.hpp"
#include "world/item_catalog.hpp"

#include <functional>
#include <string>
#include <utility>

namespace {

// Takes the key first for readable calls and reorders the arguments into the column's own field
// order, where the title leads.
KivaUiTableColumn column(std::string key, std::string title, float width,
                         KivaUiTableCellKind kind = KivaUiTableCellKind::text, bool numeric = false,
                         std::string menuLabel = {}) {
    return {std::move(title), width, kind, std::move(key), numeric, std::move(menuLabel)};
}

}  // namespace

// The row builder pushes its seven cells in exactly this order, so a column moved or added here
// needs the same change there and in the preview.
std::vector<KivaUiTableColumn> knownSpellsColumns() {
    return {column("icon", trOrEmpty("game.spellbook.col.icon"), 36.f, KivaUiTableCellKind::icon, false,
                   tr("game.spellbook.col.icon_menu", "Image")),
            column("name", tr("game.spellbook.col.name", "Name"), 160.f),
            column("descr", tr("game.spellbook.col.descr", "Description"), 0.f),
            column("words", tr("game.spellbook.col.words", "Words"), 108.f),
            column("mana", tr("game.spellbook.col.mana", "Mana"), 52.f, KivaUiTableCellKind::text, true),
            column("uses", tr("game.spellbook.col.uses", "Uses"), 44.f, KivaUiTableCellKind::text, true),
            column("hotkey", tr("game.spellbook.col.hotkey", "Hotkey"), 96.f)};
}

namespace {

// The name of the spell's item in the current language.
std::string_view knownSpellNameView(const KivaKnownSpell& spell, const KivaItemCatalog* items) {
    // A missing catalogue, an item number below 1 or an item the catalogue lacks gives an empty
    // name rather than an error.
    if (!items || spell.item < 1) return {};
    const KivaItemCatalogEntry* entry = itemCatalogGet(*items, spell.item);
    return entry ? std::string_view(pickLanguageText(entry->rName, entry->eName)) : std::string_view();
}

std::string knownSpellName(const KivaKnownSpell& spell, const KivaItemCatalog* items) {
    return std::string(knownSpellNameView(spell, items));
}

// Every value's bytes in turn, texts after their lengths, hashed once.
struct RowsDigest {
    // The length before each text keeps neighbours apart: "ab" then "c" and "a" then "bc" join to
    // the same letters but differ in their lengths.
    std::string bytes;
    void addInt(long long v) { bytes.append(reinterpret_cast<const char*>(&v), sizeof(v)); }
    void addText(std::string_view t) {
        addInt(static_cast<long long>(t.size()));
        bytes.append(t);
    }
    // The standard promises equal results from this hash within one run of the program only, so
    // the value is for comparing in memory and not for storing.
    std::uint64_t value() const { return std::hash<std::string_view>{}(bytes); }
};

}  // namespace

bool knownSpellMatchesFilter(const KivaKnownSpell& spell, std::string_view filter, const KivaItemCatalog* items,
                             const KivaSpellHud* hud) {
    if (filter.empty()) return true;
    // A match in one of the texts is enough. The mana number is tested alone, so a search does not
    // find the second number shown in brackets in that column.
    return utf8ContainsFolded(knownSpellName(spell, items), filter) || utf8ContainsFolded(spell.description, filter) ||
           utf8ContainsFolded(spell.words, filter) || utf8ContainsFolded(knownSpellHotkeyText(hud, spell), filter) ||
           utf8ContainsFolded(std::to_string(spell.mana), filter) ||
           utf8ContainsFolded(std::to_string(spell.uses), filter);
}

std::vector<KivaUiTableRow> buildKnownSpellRows(const KivaKnownSpellList& spells, std::string_view search,
                                                const KivaItemCatalog* items, const KivaSpellHud* hud) {
    std::vector<KivaUiTableRow> rows;
    rows.reserve(spells.spells.size());
    for (std::size_t i = 0; i < spells.spells.size(); ++i) {
        const KivaKnownSpell& spell = spells.spells[i];
        if (!knownSpellMatchesFilter(spell, search, items, hud)) continue;
        KivaUiTableRow row;
        row.key = spell.words;
        // This is the index in the full list, not in the filtered rows. If spells 0 and 2 match,
        // the second row carries 2, so it still leads back to the right spell.
        row.sourceIndex = static_cast<int>(i);
        row.cells.reserve(7);
        row.cells.push_back({KivaUiTableCellKind::icon, {}, spell.item, false});
        row.cells.push_back(tableTextCell(knownSpellName(spell, items)));
        row.cells.push_back(tableTextCell(spell.description));
        row.cells.push_back(tableTextCell(spell.words));
        // Shows both mana values in one cell: 20 and 35 become "20 (35)".
        std::string mana = std::to_string(spell.mana);
        mana += " (";
        mana += std::to_string(spell.mana2);
        mana += ')';
        row.cells.push_back(tableTextCell(std::move(mana)));
        row.cells.push_back(tableTextCell(std::to_string(spell.uses)));
        row.cells.push_back(tableTextCell(knownSpellHotkeyText(hud, spell)));
        rows.push_back(std::move(row));
    }
    return rows;
}

std::uint64_t knownSpellRowsDigest(const KivaKnownSpellList& spells, const KivaItemCatalog* items,
                                   const KivaSpellHud* hud) {
    RowsDigest d;
    // An estimate of 64 bytes per spell, plus one share for the count and the hotkeys, to save
    // regrowth; longer texts still fit.
    d.bytes.reserve(64 * (spells.spells.size() + 1));
    d.addInt(static_cast<long long>(spells.spells.size()));
    for (const KivaKnownSpell& spell : spells.spells) {
        d.addText(spell.words);
        d.addText(spell.description);
        d.addInt(spell.item);
        d.addInt(spell.mana);
        d.addInt(spell.mana2);
        d.addInt(spell.uses);
        // The name is added as text, not just the item number, so switching the language changes
        // the digest even though no spell changed.
        d.addText(knownSpellNameView(spell, items));
    }
    // A spell's hotkey is the first entry for its words.
    d.addInt(hud ? static_cast<long long>(hud->spellbookHotkeys.size()) : -1);
    // Without a HUD the count above is -1, which keeps that case apart from a HUD with no hotkeys,
    // counted as 0. The entries go in by list order, because the order decides which of two
    // entries for the same words counts.
    if (hud)
        for (const KivaSpellbookHotkey& entry : hud->spellbookHotkeys) {
            d.addText(entry.words);
            d.addText(entry.hotkey);
        }
    return d.value();
}

// The two sample tables have four entries each, so the index handed to the callback must stay
// within 0 to 3.
std::vector<KivaUiTableRow> knownSpellPreviewRows(const KivaItemCatalog* items) {
    static const char* const kDescr[4][2] = {{"game.table_content.sample.descr1", "Light"},
                                             {"game.table_content.sample.descr2", "Heal"},
                                             {"game.table_content.sample.descr3", "Shield"},
                                             {"game.table_content.sample.descr4", "Fire"}};
    static const char* const kWords[4][2] = {{"game.table_content.sample.words1", "lux"},
                                             {"game.table_content.sample.words2", "vita"},
                                             {"game.table_content.sample.words3", "tego"},
                                             {"game.table_content.sample.words4", "ignis"}};
    // Adds the six cells from name to hotkey and leaves the icon cell to the helper. The numbers
    // just vary by row: index 0 gives mana 4 and uses 8, index 3 gives 13 and 5. The hotkey cell
    // stays blank.
    return tablePreviewSampleRows(items, [](int e, std::string name, KivaUiTableRow& row) {
        row.cells.push_back(tableTextCell(std::move(name)));
        row.cells.push_back(tableTextCell(tr(kDescr[e][0], kDescr[e][1])));
        row.cells.push_back(tableTextCell(tr(kWords[e][0], kWords[e][1])));
        row.cells.push_back(tableTextCell(std::to_string(3 * e + 4)));
        row.cells.push_back(tableTextCell(std::to_string(8 - e)));
        row.cells.push_back(tableTextCell({}));
    });
}

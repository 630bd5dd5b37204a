// Rows the game hands its tables: the known spells, the autoloot rules, and
// the filters, order and column order the table engine applies to them.
#include "game/commands/table_row_selection.hpp"
#include "game/spells/known_spell_rows.hpp"
#include "game/commands/zone_item_providers.hpp"
#include "game/game.hpp"
#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/tables/table_content_layout.hpp"
#include "ui/runtime/tables/table_sources.hpp"
#include "world/item_catalog.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace {

// Texts start at cell 1, so column 1 in the tests below is the first text given. The icon's value
// of 7 is what the filter test looks for in vain.
KivaUiTableRow textRow(std::string key, std::vector<std::string> texts) {
    KivaUiTableRow row;
    row.key = std::move(key);
    row.cells.push_back({KivaUiTableCellKind::icon, {}, 7, false});  // an icon cell first, as every source has
    for (auto& t : texts) row.cells.push_back({KivaUiTableCellKind::text, std::move(t), 0, false});
    return row;
}

// Makes one column more than there are texts, to match the rows of textRow. Only column 0 gets a
// kind; the others keep the default one.
std::vector<KivaUiTableColumn> columnsFor(std::size_t texts) {
    std::vector<KivaUiTableColumn> columns(texts + 1);
    columns[0].kind = KivaUiTableCellKind::icon;
    return columns;
}

// The rows are taken by value, so one list can be sorted several ways. The sort is stable, so rows
// that compareTableRows finds equal stay in the order given, and the expected key lists count on
// that.
std::vector<std::string> sortedKeys(std::vector<KivaUiTableRow> rows, const std::vector<std::string>& groups,
                                    int column, bool numeric, bool descending) {
    std::stable_sort(rows.begin(), rows.end(), [&](const KivaUiTableRow& a, const KivaUiTableRow& b) {
        return compareTableRows(a, b, groups, column, numeric, descending);
    });
    std::vector<std::string> keys;
    for (const auto& r : rows) keys.push_back(r.key);
    return keys;
}

}  // namespace

TEST(ItemRows, KnownSpellRowsCarryTheSevenCellsAndFollowTheSearch) {
    KivaKnownSpellList known;
    // The second spell points to item 9, which the catalogue does not have, and it gets no hotkey,
    // so its row shows both empty cells.
    known.spells = {{"Огненный шар", "ignis", 12, 30, 5, 4, 0}, {"Лечение", "sana", 8, 8, 0, 9, 0}};
    known.loaded = true;
    auto items = std::make_unique<KivaItemCatalog>();
    // Both names are the same, so the expected text does not depend on which language the
    // catalogue answers in.
    items->entries[4].rName = "Fireball";
    items->entries[4].eName = "Fireball";
    KivaSpellHud hud;
    // The hotkey is stored under the spell's words, not its title or list index. A different
    // spelling here would leave the last cell empty.
    setSpellbookHotkey(hud, "ignis", "Alt+2");
    const auto rows = buildKnownSpellRows(known, {}, items.get(), &hud);
    ASSERT_EQ(rows.size(), 2u);
    const KivaUiTableRow& fire = rows[0];
    EXPECT_EQ(fire.key, "ignis");
    EXPECT_EQ(fire.sourceIndex, 0);
    ASSERT_EQ(fire.cells.size(), 7u);
    EXPECT_EQ(fire.cells[0].kind, KivaUiTableCellKind::icon);
    EXPECT_EQ(fire.cells[0].itemIndex, 4);
    // These are cells 1 to 6; cell 0 is the icon and has been checked by its item index.
    const std::vector<std::string> texts = {"Fireball", "Огненный шар", "ignis", "12 (30)", "5", "Alt+2"};
    for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(fire.cells[i + 1].text, texts[i]) << i;
    EXPECT_EQ(rows[1].cells[1].text, "");  // an item the catalogue lacks
    EXPECT_EQ(rows[1].cells[6].text, "");  // no spellbook hotkey

    // The search reads the item name and both texts, case-folded; the
    // source index stays the list index.
    for (const char* search : {"FIRE", "огненный", "IGN"}) {
        // The three searches match the item name, the title and the words in turn, and each one
        // finds only the first spell.
        const auto found = buildKnownSpellRows(known, search, items.get(), &hud);
        ASSERT_EQ(found.size(), 1u) << search;
        EXPECT_EQ(found[0].key, "ignis");
    }
    // This search is in Cyrillic letters while the words are in Latin ones. Folding case does not
    // turn one alphabet into the other, so nothing is found.
    const auto heal = buildKnownSpellRows(known, "САНА", items.get(), &hud);
    EXPECT_TRUE(heal.empty());
    // A null HUD is accepted, and the spells are still listed. The only row found keeps index 1,
    // its place in the full list, so a caller can go from a filtered row back to the spell.
    const auto sana = buildKnownSpellRows(known, "SANA", items.get(), nullptr);
    ASSERT_EQ(sana.size(), 1u);
    EXPECT_EQ(sana[0].sourceIndex, 1);
}

TEST(ItemRows, KnownSpellFilterReadsEveryTextOfTheSpell) {
    // The numbers are picked to tell the fields apart: 12 is found inside 128, 57 is found whole,
    // and 30 is not searched at all. 1285 could match only if 128 and 57 were run together without
    // a separator.
    const KivaKnownSpell fire{"Огненный шар", "ИГНИС", 128, 30, 57, 4, 0};
    auto items = std::make_unique<KivaItemCatalog>();
    items->entries[4].rName = "Fireball";
    items->entries[4].eName = "Fireball";
    KivaSpellHud hud;
    setSpellbookHotkey(hud, "ИГНИС", "Alt+2");
    // The two flags decide whether the catalogue and the HUD are passed or null. The item name is
    // found only with the catalogue and the hotkey only with the HUD; the spell's own texts need
    // neither.
    const struct {
        const char* filter;
        bool withItems, withHud, matches;
    } cases[] = {
        {"", false, false, true},       {"fireb", true, false, true},  {"fireb", false, false, false},
        {"ШАР", false, false, true},    {"игнис", false, false, true}, {"alt+2", false, true, true},
        {"alt+2", false, false, false}, {"12", false, false, true},    {"57", false, false, true},
        {"30", false, false, false},    {"1285", false, false, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            knownSpellMatchesFilter(fire, c.filter, c.withItems ? items.get() : nullptr, c.withHud ? &hud : nullptr),
            c.matches)
            << c.filter;
}

TEST(ItemRows, FiltersKeepRowsByTheirTextCellsOnly) {
    const auto columns = columnsFor(2);
    // One row has a single blank in its text and the other has none, so the blank filters can tell
    // them apart.
    const KivaUiTableRow spaced = textRow("spaced", {"Big sword", "x"});
    const KivaUiTableRow solid = textRow("solid", {"Dagger", "y"});
    struct Case {
        const char* filter;
        // Mode 0 looks for the filter anywhere in a cell, 1 at its start and 2 at its end.
        int mode;
        bool spacedFails, solidFails;
    } cases[] = {
        // An empty filter keeps all; blanks are a filter that a row must contain.
        {"", 0, false, false},
        {" ", 0, false, true},
        {"  ", 0, true, true},
        {"g s", 0, false, true},
        // Starts with and ends with, case-folded.
        {"big", 1, false, true},
        {"SWORD", 2, false, true},
        {"sword", 1, true, true},
        // The icon cell's value is no text.
        {"7", 0, true, true},
    };
    for (const auto& c : cases) {
        // The functions answer whether a row fails, so true means the row is hidden. Two blanks
        // hide even "Big sword", which has only one: a filter is neither trimmed nor has its
        // blanks merged.
        EXPECT_EQ(rowFailsUnifiedFilter(spaced, columns, c.filter, c.mode), c.spacedFails) << "'" << c.filter << "'";
        EXPECT_EQ(rowFailsUnifiedFilter(solid, columns, c.filter, c.mode), c.solidFails) << "'" << c.filter << "'";
    }
    // Column filters: each non-empty field must match its own column.
    EXPECT_FALSE(rowFailsColumnFilters(spaced, columns, {"", "", ""}, {0, 0, 0}));
    // Fields and modes are matched to columns by position, with the icon column counted, so the
    // first text's filter is at index 1.
    EXPECT_FALSE(rowFailsColumnFilters(spaced, columns, {"zzz", "big", "X"}, {0, 1, 0}));  // icon field ignored
    // The first field matches but the second column holds x, and one failing field is enough to
    // drop the row.
    EXPECT_TRUE(rowFailsColumnFilters(spaced, columns, {"", "big", "y"}, {0, 1, 0}));
    // The word is in the cell, but mode 1 wants it at the start.
    EXPECT_TRUE(rowFailsColumnFilters(spaced, columns, {"", "sword", ""}, {0, 1, 0}));
    EXPECT_FALSE(rowFailsColumnFilters(spaced, columns, {"", " ", ""}, {0, 0, 0}));
    EXPECT_TRUE(rowFailsColumnFilters(solid, columns, {"", " ", ""}, {0, 0, 0}));
}

TEST(ItemRows, RowOrderReadsLeadingNumbersAndGroupsWithoutOverflow) {
    const std::vector<KivaUiTableRow> rows = {textRow("a", {"12 (30)", "b"}), textRow("b", {"9 (100)", "a"}),
                                              textRow("c", {"-2147483648", "c"}), textRow("d", {"2147483647", "a"}),
                                              textRow("e", {"mana", "b"})};
    // The leading numbers are 12 for a, 9 for b and the two int limits for c and d, while mana
    // sorts between the negative number and 9, as a 0 would. Plain text order would put 12 before
    // 9, and comparing by subtraction would overflow between c and d.
    EXPECT_EQ(sortedKeys(rows, {}, 1, true, false), (std::vector<std::string>{"c", "e", "b", "a", "d"}));
    // No two of these rows tie, so descending order is the exact reverse.
    EXPECT_EQ(sortedKeys(rows, {}, 1, true, true), (std::vector<std::string>{"d", "a", "b", "e", "c"}));
    // Text order folds case; equal texts keep their order; no column keeps all.
    EXPECT_EQ(sortedKeys(rows, {}, 2, false, false), (std::vector<std::string>{"b", "d", "a", "e", "c"}));
    // Column -1 stands for no sorting. Every pair then counts as equal, and the stable sort leaves
    // the rows alone.
    EXPECT_EQ(sortedKeys(rows, {}, -1, true, false), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    // Listed groups first in list order, unlisted after them.
    std::vector<KivaUiTableRow> grouped = rows;
    const char* groups[] = {"x", "y", "", "y", "z"};
    for (std::size_t i = 0; i < grouped.size(); ++i) grouped[i].groupLabel = groups[i];
    // Group y comes first with 9 and the largest int, then x with a alone. Row c has no label and
    // e has the unlisted z, so both go last. The number decides only within a group.
    EXPECT_EQ(sortedKeys(grouped, {"y", "x"}, 1, true, false), (std::vector<std::string>{"b", "d", "a", "c", "e"}));
    // A row missing the column sorts as an empty text.
    KivaUiTableRow shortRow;
    shortRow.key = "s";
    // This row has no cells at all, so the column index must be checked before a cell is read.
    // Asking in both directions shows that the order is strict: only one of the two comes first.
    EXPECT_TRUE(compareTableRows(shortRow, rows[0], {}, 1, true, false));
    EXPECT_FALSE(compareTableRows(rows[0], shortRow, {}, 1, true, false));
}

TEST(ItemRows, ColumnOrderTakesEachKnownIdOnce) {
    const std::vector<std::string> known = {"icon", "name", "descr", "words", "mana", "uses", "hotkey"};
    // Blanks around an id are trimmed, while the unknown id, the empty entry and the second hotkey
    // are dropped. The ids that were not named then follow in their known order, so no column gets
    // lost.
    EXPECT_EQ(resolveColumnOrder(known, " hotkey, bogus ,mana,hotkey,,name "),
              (std::vector<std::string>{"hotkey", "mana", "name", "icon", "descr", "words", "uses"}));
    EXPECT_EQ(resolveColumnOrder(known, ""), known);
}

TEST(ItemRows, AutolootRowsSkipEmptyRulesAndNameUnknownIndexes) {
    auto catalog = std::make_unique<KivaItemCatalog>();
    catalog->loaded = true;
    catalog->entries[5].rName = "Меч";
    catalog->entries[5].eName = "Sword";
    KivaGame game;
    // Item 6 has rarity 0, and 0 and -3 are no item indexes, so three of the six rules remain.
    // Their rows come by ascending index, not in the order written here.
    game.autoloot.rarityByItem = {{900, 3}, {5, 4}, {6, 0}, {0, 5}, {-3, 2}, {77, 1}};
    const auto rows = collectAutolootRows(game, catalog.get());
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].itemIndex, 5);
    EXPECT_EQ(rows[0].rarity, 4);
    EXPECT_FALSE(rows[0].name.empty());
    // Either language will do, since the test does not set which one is in use.
    EXPECT_TRUE(rows[0].name == "Меч" || rows[0].name == "Sword");
    EXPECT_EQ(rows[1].name, "77");
    EXPECT_EQ(rows[2].name, "900");
    // Without a catalogue even item 5 falls back to its number.
    EXPECT_EQ(collectAutolootRows(game, nullptr)[0].name, "5");
}

TEST(ItemRows, APressThatPicksNoRowClearsTheSelectionButNotOnTheBar) {
    KivaGame game;
    KivaUiRuntime runtime;
    // The rows callback captures this by reference, so a later change of the count shows in the
    // next layout without registering the source again.
    std::size_t rowCount = 2;
    KivaUiTableSourceRow macros;
    // Has to equal the zone's table_content_source below, which is how the zone finds these rows.
    macros.source = 4;
    macros.columns = [] {
        std::vector<KivaUiTableColumn> columns(2);
        columns[0].key = "name";
        columns[1].key = "steps";
        return columns;
    };
    macros.rows = [&rowCount](const KivaUiGameDrawContext&, const KivaUiWindowDefinition&) {
        std::vector<KivaUiTableRow> rows;
        for (std::size_t i = 0; i < rowCount; ++i) {
            KivaUiTableRow row;
            row.key = "m:" + std::to_string(i);
            row.cells = {{KivaUiTableCellKind::text, "macro", 0, false}, {KivaUiTableCellKind::text, "1", 0, false}};
            rows.push_back(std::move(row));
        }
        return std::optional(rows);
    };
    // An empty result means that the source was accepted; a value here would stop the test.
    ASSERT_EQ(fillTableSourceRow(runtime.tableSources, std::move(macros)), std::nullopt);
    KivaUiGameDrawContext ctx;
    initGameDrawContext(ctx);
    ctx.runtime = &runtime;
    KivaUiWindowDefinition window;
    window.system_name = "w";
    KivaUiZoneDefinition zone;
    zone.system_name = "t";
    zone.kind = KivaUiZoneKind::table_content;
    zone.table_content_source = 4;
    const sf::FloatRect rect{0, 0, 300, 200};
    KivaUiListZoneScrollState state;
    KivaUiTableLayout layout;
    // This layout serves to measure the table: the header and row heights below give press points
    // that follow the style instead of fixed pixels.
    buildTableContentLayout(layout, ctx, window, zone, rect, &state);
    ASSERT_TRUE(layout.built);
    const sf::FloatRect table = layout.tableRect;
    const float bodyTop = table.top + tableHeaderArea(layout.view);
    const float rowH = layout.view.style.rowHeight;

    // The index and key outputs are new for each press, while state is shared. What remains
    // selected between presses is therefore read from state, and the return value only tells
    // whether this press picked a row.
    auto press = [&](float x, float y) {
        int index = -1;
        std::string key;
        return selectTableRowAt(game, ctx, window, zone, rect, x, y, state, index, key);
    };
    // One and a half row heights below the header is the middle of the second row, m:1, and 20
    // from the left is within the first column.
    ASSERT_TRUE(press(table.left + 20, bodyTop + rowH * 1.5f));
    EXPECT_EQ(state.selectedRowKey, "m:1");
    EXPECT_EQ(state.selectedColumnKey, "name");
    // The header picks nothing but is no press on the rows.
    EXPECT_FALSE(press(table.left + 20, table.top + 1));
    EXPECT_EQ(state.selectedRowKey, "m:1");
    // The empty space below the rows clears both keys and the row.
    EXPECT_FALSE(press(table.left + 20, table.top + table.height - 2));
    EXPECT_TRUE(state.selectedRowKey.empty());
    EXPECT_TRUE(state.selectedColumnKey.empty());
    EXPECT_EQ(state.selectedRow, -1);

    // With rows enough to scroll, a press on the vertical bar keeps the row.
    rowCount = 60;
    // This press has to come before the bar is read: it lays out the sixty rows and so brings
    // state.verticalBar up to date. It also selects a row that the bar press could lose.
    ASSERT_TRUE(press(table.left + 20, bodyTop + rowH * 0.5f));
    EXPECT_EQ(state.selectedRowKey, "m:0");
    ASSERT_TRUE(scrollBarCanScroll(state.verticalBar));
    // The middle of the bar is pressed. The result is false, as for the empty space, but here the
    // selection has to stay.
    EXPECT_FALSE(press(state.verticalBar.x + state.verticalBar.w / 2, state.verticalBar.y + state.verticalBar.h / 2));
    EXPECT_EQ(state.selectedRowKey, "m:0");
}

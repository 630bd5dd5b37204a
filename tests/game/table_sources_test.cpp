// The game's table sources: trade showcase rows, the registered columns and
// the filter cell of a column.
#include "base/settings_hooks.hpp"
#include "game/commands/table_filter_rect.hpp"
#include "game/controls/install_controls.hpp"
#include "game/features/trade_showcase.hpp"
#include "game/features/install_features.hpp"
#include "game/game.hpp"
#include "game/macros/install_macros.hpp"
#include "game/spells/install_spells.hpp"
#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/tables/table_sources.hpp"
#include "world/item_catalog.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Builds an offered slot from the values a test cares about. The present flag is set every time,
// so a test that wants a withdrawn slot has to clear it afterwards, as slot 4 of the first test
// does. Rarity defaults to 2, which gives all the rows of a test one shared rarity name.
KivaTradeSlot slot(int item, int price, std::string note, int rarity = 2) {
    KivaTradeSlot s;
    s.present = true;
    s.item.StdIdx = item;
    s.item.Rarity = rarity;
    s.price = price;
    s.note = std::move(note);
    return s;
}

// The settings hooks are process-wide and the installers point them into the
// test's game: every test leaves none registered, even when it stops early.
struct SourcesReset {
    // A failed ASSERT returns from the test body at once, so the clearing sits in a destructor,
    // which runs on that path too.
    ~SourcesReset() { setSettingsHooks({}); }
};

// The installers that fill the six table sources.
void installTableSources(KivaGame& game, KivaUiRuntime& runtime) {
    // These draw hooks end with the call. The tests go on with what the installers left in the
    // game and the runtime.
    KivaUiGameDrawHooks drawHooks;
    installControls(game, runtime, drawHooks);
    installSpells(game, runtime, {});
    installFeatures(game, runtime, drawHooks, {});
    installMacros(game, runtime, drawHooks);
}

// Reduces rows to their keys in order, so one comparison checks which rows came out, how many
// there are and how they are sorted.
std::vector<std::string> keysOf(const std::vector<KivaUiTableRow>& rows) {
    std::vector<std::string> keys;
    for (const auto& r : rows) keys.push_back(r.key);
    return keys;
}

}  // namespace

TEST(GameTableSources, TradeRowsSkipEmptySlotsAndSearchEveryText) {
    auto catalog = std::make_unique<KivaItemCatalog>();
    catalog->loaded = true;
    // Both names are the same text, so the expected cell holds whichever interface language is
    // set.
    catalog->entries[5].rName = catalog->entries[5].eName = "Меч Героя";
    KivaTradeShowcase showcase;
    showcase[0] = slot(5, 1200, "почти новый");
    showcase[2] = slot(0, 10, "nothing offered");  // present, no item
    showcase[3] = slot(77, 9, "");                 // not in the catalogue
    // This slot has a catalogued item and a price. Only the cleared flag below can keep it out of
    // the rows.
    showcase[4] = slot(5, 3, "");
    showcase[4].present = false;

    // An empty search keeps every offered slot. Slots 0 and 3 remain: 1 was never filled, 2 has no
    // item and 4 is not present. The key carries the slot number and not the row's position, so
    // the second row is trade:3.
    auto rows = buildTradeSlotRows(showcase, {}, catalog.get());
    ASSERT_EQ(keysOf(rows), (std::vector<std::string>{"trade:0", "trade:3"}));
    EXPECT_EQ(rows[0].sourceIndex, 0);
    EXPECT_EQ(rows[0].cells[0].kind, KivaUiTableCellKind::icon);
    EXPECT_EQ(rows[0].cells[0].itemIndex, 5);
    EXPECT_EQ(rows[0].cells[1].text, "Меч Героя");
    // An item without a catalogue name is still listed, under its number.
    EXPECT_EQ(rows[1].cells[1].text, "77");
    EXPECT_EQ(rows[0].cells[3].text, "1200");
    EXPECT_EQ(rows[0].cells[4].text, "почти новый");

    // Case-folded search over name, note, price and rarity name.
    EXPECT_EQ(keysOf(buildTradeSlotRows(showcase, "МЕЧ", catalog.get())), (std::vector<std::string>{"trade:0"}));
    // The note is stored in lower case, so this match needs case folding that covers Cyrillic as
    // well as ASCII.
    EXPECT_EQ(keysOf(buildTradeSlotRows(showcase, "НОВЫЙ", catalog.get())), (std::vector<std::string>{"trade:0"}));
    // The search matches inside a text: 20 is found in the price 1200, while slot 3 with item 77
    // and price 9 has no such digits.
    EXPECT_EQ(keysOf(buildTradeSlotRows(showcase, "20", catalog.get())), (std::vector<std::string>{"trade:0"}));
    // The word stands in the note of slot 2. That slot has no item, so a matching note does not
    // bring it back.
    EXPECT_EQ(keysOf(buildTradeSlotRows(showcase, "nothing", catalog.get())), std::vector<std::string>{});
    // The rarity name is read from a row instead of being written here, so the test does not
    // depend on its wording. It must not be empty, because an empty search would return both rows
    // as well and prove nothing.
    const std::string rarity = rows[1].cells[2].text;
    ASSERT_FALSE(rarity.empty());
    EXPECT_EQ(buildTradeSlotRows(showcase, rarity, catalog.get()).size(), 2u);
}

TEST(GameTableSources, InstalledSourcesFeedTheZoneTables) {
    SourcesReset reset;
    auto game = std::make_unique<KivaGame>();
    KivaUiRuntime runtime;
    // A reference into the game: the spells are changed after the installers ran, and the next
    // fetch has to see the change.
    KivaKnownSpellList& known = game->knownSpells;
    auto items = std::make_unique<KivaItemCatalog>();
    items->entries[12].rName = "Fireball";
    items->entries[12].eName = "Fireball";
    installTableSources(*game, runtime);
    const KivaUiTableSources& sources = runtime.tableSources;
    KivaUiGameDrawContext ctx;
    initGameDrawContext(ctx);
    ctx.itemCatalog = items.get();
    KivaUiWindowDefinition window;

    auto d = fetchTableSource(sources, ctx, window, 0);
    EXPECT_EQ(d.emptyText, "No KS data");  // not loaded yet
    ASSERT_EQ(d.columns.size(), 7u);
    EXPECT_EQ(d.columns[0].menuLabel, "Image");
    EXPECT_TRUE(d.columns[4].numeric);
    known.loaded = true;
    // The spell has no name of its own. Its item number 12 leads to the catalogue entry above,
    // which supplies the text of the name cell.
    known.spells.push_back({"", "ignis", 0, 0, 0, 12, 0});
    d = fetchTableSource(sources, ctx, window, 0);
    ASSERT_EQ(d.rows.size(), 1u);
    EXPECT_EQ(d.rows[0].cells.size(), 7u);
    EXPECT_EQ(d.rows[0].cells[1].text, "Fireball");

    EXPECT_EQ(fetchTableSource(sources, ctx, window, 1).emptyText, "No data");  // a plain window shows no showcase
    for (int source : {2, 3, 4, 5})
        EXPECT_FALSE(fetchTableSource(sources, ctx, window, source).columns.empty()) << source;
    EXPECT_EQ(defaultTableColumns(sources, 1)[3].key, "price");
    EXPECT_FALSE(tableSourceColumnChoices(sources, 1).empty());
    EXPECT_EQ(defaultTableColumns(sources, 3)[2].key, "slot1");
    EXPECT_EQ(defaultTableColumns(sources, 5)[3].width, 90.f);
    EXPECT_EQ(defaultTableColumns(sources, -3).size(), 7u) << "an unnamed number reads as know_spells";

    // The own showcase: empty, then one slot.
    window.type = KivaUiWindowType::player_trade_own;
    // The same source now answers by the window's type: the plain window got "No data", an own
    // showcase without offers gets its own text.
    EXPECT_EQ(fetchTableSource(sources, ctx, window, 1).emptyText, "No trade slots");
    game->trade.ownSlots[0] = slot(12, 30, "");
    EXPECT_EQ(keysOf(fetchTableSource(sources, ctx, window, 1).rows), (std::vector<std::string>{"trade:0"}));

    // The hotkeys table lists a window's hotkey only when the context has a
    // runtime, whose profile holds the windows.
    const std::size_t actionRows = fetchTableSource(sources, ctx, window, 2).rows.size();
    KivaUiWindowDefinition hotkeyed;
    hotkeyed.system_name = "inventory";
    hotkeyed.default_hotkey = "Alt+V";
    runtime.profile.windows.push_back(hotkeyed);
    ctx.runtime = &runtime;
    const auto keys = fetchTableSource(sources, ctx, window, 2).rows;
    // Exactly one row is added, after the action rows, and its key is "win." followed by the
    // window's system name.
    ASSERT_EQ(keys.size(), actionRows + 1);
    EXPECT_EQ(keys.back().key, "win.inventory");
}

TEST(GameTableSources, PreviewShowsSampleRowsOfTheSpellsAndTheTrade) {
    SourcesReset reset;
    auto game = std::make_unique<KivaGame>();
    KivaUiRuntime runtime;
    installTableSources(*game, runtime);
    const KivaUiTableSources& sources = runtime.tableSources;
    auto catalog = std::make_unique<KivaItemCatalog>();
    catalog->loaded = true;
    for (int i : {3, 4}) {  // number 4 is lent by entry 3 and named by the entry it finds, 4
        KivaItemCatalogEntry& entry = catalog->entries[static_cast<std::size_t>(i)];
        entry.index = i;
        entry.rName = entry.eName = "Staff";
    }
    KivaUiGameDrawContext ctx;
    initGameDrawContext(ctx);
    // In preview mode the two sources checked first answer with samples, although no spell was
    // loaded into the game.
    ctx.previewMode = true;
    ctx.itemCatalog = catalog.get();
    KivaUiWindowDefinition window;
    window.type = KivaUiWindowType::player_trade_own;
    game->trade.ownSlots[0] = slot(12, 30, "Real");  // the preview never asks the trade state

    const auto spells = fetchTableSource(sources, ctx, window, 0);
    EXPECT_TRUE(spells.emptyText.empty());
    ASSERT_EQ(keysOf(spells.rows), (std::vector<std::string>{"sample0", "sample1", "sample2", "sample3"}));
    // The sample's item name is the spell's name; its numbers are its mana and uses.
    EXPECT_EQ(spells.rows[0].cells[0].itemIndex, 4);
    EXPECT_EQ(spells.rows[0].cells[1].text, "Staff");
    for (int e = 0; e < 4; ++e) {
        const auto& r = spells.rows[static_cast<std::size_t>(e)];
        ASSERT_EQ(r.cells.size(), 7u);
        // Traced for the ends of the loop: row 0 has 4 mana and 8 uses, row 3 has 3 x 3 + 4 = 13
        // mana and 8 - 3 = 5 uses.
        EXPECT_EQ(r.cells[4].text, std::to_string(3 * e + 4));
        EXPECT_EQ(r.cells[5].text, std::to_string(8 - e));
    }
    EXPECT_EQ(spells.rows[3].cells[2].text, "Fire");
    EXPECT_EQ(spells.rows[0].cells[3].text, "lux");

    const auto slots = fetchTableSource(sources, ctx, window, 1);
    ASSERT_EQ(slots.rows.size(), 4u);
    EXPECT_TRUE(slots.emptyText.empty());
    EXPECT_EQ(slots.rows[0].key, "sample0");
    // A sample row has the same five cells as a real trade row, in the same order: picture, name,
    // rarity, price, note.
    EXPECT_EQ(slots.rows[1].cells.size(), 5u);
    EXPECT_EQ(slots.rows[1].cells[1].text, "Ring");
    EXPECT_EQ(slots.rows[2].cells[3].text, "40");

    // The other sources never get samples.
    for (int source : {2, 3, 4, 5})
        for (const KivaUiTableRow& row : fetchTableSource(sources, ctx, window, source).rows)
            EXPECT_NE(row.key.rfind("sample", 0), 0u) << source;
}

TEST(GameTableSources, FilterRectIsTheColumnCellOrTheWholeRow) {
    SourcesReset reset;
    auto game = std::make_unique<KivaGame>();
    KivaUiRuntime runtime;
    installTableSources(*game, runtime);
    KivaUiGameDrawContext ctx;
    initGameDrawContext(ctx);
    ctx.runtime = &runtime;
    ctx.previewMode = true;  // the preview opens the filter row from the scroll state
    KivaUiWindowDefinition window;
    KivaUiZoneDefinition zone;
    zone.kind = KivaUiZoneKind::table_content;
    zone.table_content_source = 4;  // name 220, steps 70
    zone.table_content_filter = true;
    zone.table_content_filter_layout = 1;
    // With scrolling on and the clamp off the columns keep their own widths, 220 and 70, instead
    // of being fitted to the zone. The expected rectangles below rely on that.
    zone.horizontal_scroll = true;
    zone.column_width_clamp = false;
    KivaUiListZoneScrollState state;
    state.previewFilterOpen = true;
    // The inner area is this rectangle less 2 on each side: left 102, top 52, width 396. Column 0
    // starts at 102 + 2 = 104 and column 1 at 104 + 220 = 324.
    const sf::FloatRect zoneRect{100, 50, 400, 200};

    // Columns start at the inner left + 2; the filter row is 18 high (font 14 + 4).
    EXPECT_EQ(tableFilterRectForZone(ctx, window, zone, zoneRect, &state, 0), sf::FloatRect(104, 52, 220, 18));
    EXPECT_EQ(tableFilterRectForZone(ctx, window, zone, zoneRect, &state, 1), sf::FloatRect(324, 52, 70, 18));
    // The source has two columns, so index 2 names none and the answer is an empty rectangle.
    EXPECT_EQ(tableFilterRectForZone(ctx, window, zone, zoneRect, &state, 2), sf::FloatRect());
    // Index -1 asks for the whole filter row, which spans the full inner width and not just the
    // 290 the columns take.
    EXPECT_EQ(tableFilterRectForZone(ctx, window, zone, zoneRect, &state, -1), sf::FloatRect(102, 52, 396, 18));

    state.previewFilterOpen = false;  // no filter row: nothing to type into
    EXPECT_EQ(tableFilterRectForZone(ctx, window, zone, zoneRect, &state, 0), sf::FloatRect());
    zone.table_content_source = 7;
    EXPECT_EQ(tableFilterRectForZone(ctx, window, zone, zoneRect, &state, -1), sf::FloatRect());
}

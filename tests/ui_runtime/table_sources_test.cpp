// Where table rows come from: the registered sources, their empty texts and
// the editor preview's sample rows.
#include "ui/runtime/tables/table_sources.hpp"

#include <gtest/gtest.h>

#include "table_fixture.hpp"
#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/runtime.hpp"
#include "world/item_catalog.hpp"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using tavri::test::col;
using tavri::test::row;

std::vector<std::string> keysOf(const std::vector<KivaUiTableRow>& rows) {
    std::vector<std::string> keys;
    for (const auto& r : rows) keys.push_back(r.key);
    return keys;
}

KivaUiTableSourceRow sourceRow(int source, KivaUiTableColumnsFn columns, KivaUiTableRowsFn rows) {
    KivaUiTableSourceRow r;
    r.source = source;
    r.owner = "test";
    r.columns = std::move(columns);
    r.rows = std::move(rows);
    return r;
}

struct TableSources : ::testing::Test {
    KivaUiGameDrawContext ctx;
    KivaUiWindowDefinition window;
    KivaUiTableSources sources;
    // What the rows of source 2 were last handed.
    const KivaUiGameDrawContext* askedContext = nullptr;
    const KivaUiWindowDefinition* askedWindow = nullptr;
    std::optional<std::vector<KivaUiTableRow>> known, trade;

    void SetUp() override {
        initGameDrawContext(ctx);
        window.system_name = "w";
        // 0: rows absent until loaded, with its own text then, and preview samples.
        KivaUiTableSourceRow spells = sourceRow(
            0,
            [] {
                return std::vector{col("icon", 36, false, KivaUiTableCellKind::icon), col("name"), col("descr")};
            },
            [this](const KivaUiGameDrawContext&, const KivaUiWindowDefinition&) { return known; });
        spells.absentText = {"test.sources.absent", "No KS data"};
        spells.previewRows = [](const KivaItemCatalog* catalog) {
            return tablePreviewSampleRows(catalog, [](int e, std::string name, KivaUiTableRow& r) {
                r.cells.push_back(tableTextCell(std::move(name)));
                r.cells.push_back(tableTextCell(std::to_string(3 * e + 4)));
            });
        };
        // 1: a text for absent rows and another for an empty list.
        KivaUiTableSourceRow slots = sourceRow(
            1,
            [] {
                return std::vector{col("icon", 36, false, KivaUiTableCellKind::icon), col("name"), col("rarity", 72),
                                   col("price", 64, true), col("note", 120)};
            },
            [this](const KivaUiGameDrawContext&, const KivaUiWindowDefinition&) { return trade; });
        slots.absentText = {"test.sources.none", "No data"};
        slots.emptyText = {"test.sources.empty", "No trade slots"};
        KivaUiTableSourceRow keys = sourceRow(
            2,
            [] {
                return std::vector{col("action"), col("key")};
            },
            [this](const KivaUiGameDrawContext& c, const KivaUiWindowDefinition& w) {
                askedContext = &c;
                askedWindow = &w;
                return std::optional(std::vector{row("walk", {"Walk", "W"})});
            });
        KivaUiTableSourceRow macros = sourceRow(
            4,
            [] {
                return std::vector{col("name"), col("steps", 70, true)};
            },
            [](const KivaUiGameDrawContext&, const KivaUiWindowDefinition&) {
                return std::optional(std::vector{row("m:b", {"b", "2"}), row("m:a", {"a", "1"})});
            });
        for (KivaUiTableSourceRow* r : {&spells, &slots, &keys, &macros})
            EXPECT_EQ(fillTableSourceRow(sources, std::move(*r)), std::nullopt);
    }
};

}  // namespace

TEST_F(TableSources, EachSourceGivesItsColumnsRowsOrEmptyText) {
    auto d = fetchTableSource(sources, ctx, window, 4);
    EXPECT_EQ(keysOf(d.rows), (std::vector<std::string>{"m:b", "m:a"}));
    ASSERT_EQ(d.columns.size(), 2u);
    EXPECT_TRUE(d.columns[1].numeric);
    EXPECT_TRUE(d.emptyText.empty());

    // Sources nobody registered give nothing; a number the definition
    // format does not name takes the columns of the one it stores instead.
    d = fetchTableSource(sources, ctx, window, 5);
    EXPECT_TRUE(d.rows.empty() && d.columns.empty());
    EXPECT_EQ(defaultTableColumns(sources, -3).size(), 3u);
    EXPECT_TRUE(fetchTableSource(sources, ctx, window, -3).columns.empty());

    // Absent rows show the absent text; loaded ones are the rows.
    d = fetchTableSource(sources, ctx, window, 0);
    EXPECT_EQ(d.emptyText, "No KS data");
    EXPECT_TRUE(d.rows.empty());
    known = std::vector{row("lux", {"", "Light"})};
    d = fetchTableSource(sources, ctx, window, 0);
    EXPECT_EQ(keysOf(d.rows), (std::vector<std::string>{"lux"}));
    EXPECT_TRUE(d.emptyText.empty());
    known = std::vector<KivaUiTableRow>{};
    EXPECT_TRUE(fetchTableSource(sources, ctx, window, 0).emptyText.empty()) << "no text of its own for none";

    // Absent rows, an empty list, a filled one.
    d = fetchTableSource(sources, ctx, window, 1);
    EXPECT_EQ(d.emptyText, "No data");
    trade = std::vector<KivaUiTableRow>{};
    EXPECT_EQ(fetchTableSource(sources, ctx, window, 1).emptyText, "No trade slots");
    trade = std::vector{row("trade:2", {"", "Sword"})};
    d = fetchTableSource(sources, ctx, window, 1);
    EXPECT_EQ(keysOf(d.rows), (std::vector<std::string>{"trade:2"}));
    EXPECT_TRUE(d.emptyText.empty());

    // The rows are asked with the zone's context and window.
    fetchTableSource(sources, ctx, window, 2);
    EXPECT_EQ(askedContext, &ctx);
    EXPECT_EQ(askedWindow, &window);
}

TEST_F(TableSources, ASecondRowForAHeldSourceIsRefusedAndNamesTheHolder) {
    KivaUiTableSourceRow again = sourceRow(4, [] { return std::vector{col("other")}; }, {});
    again.owner = "macros";
    EXPECT_EQ(fillTableSourceRow(sources, std::move(again)), std::optional<std::string>("test"));
    ASSERT_NE(findTableSourceRow(sources, 4), nullptr);
    EXPECT_EQ(findTableSourceRow(sources, 4)->owner, "test");
    EXPECT_EQ(defaultTableColumns(sources, 4).size(), 2u) << "the first row keeps answering";
    EXPECT_EQ(findTableSourceRow(sources, 5), nullptr);
}

TEST_F(TableSources, PreviewShowsSampleRowsWhereThereIsNoData) {
    auto catalog = std::make_unique<KivaItemCatalog>();
    catalog->loaded = true;
    for (int i : {3, 4, 7, 8, 20}) {
        catalog->entries[static_cast<std::size_t>(i)].index = i;
        catalog->entries[static_cast<std::size_t>(i)].eName = "item" + std::to_string(i);
        catalog->entries[static_cast<std::size_t>(i)].rName = "item" + std::to_string(i);
    }
    ctx.previewMode = true;
    ctx.itemCatalog = catalog.get();

    const auto spells = fetchTableSource(sources, ctx, window, 0);
    EXPECT_TRUE(spells.emptyText.empty());
    ASSERT_EQ(keysOf(spells.rows), (std::vector<std::string>{"sample0", "sample1", "sample2", "sample3"}));
    // Numbers are the named entries' indexes plus one; names follow the number.
    const int numbers[4] = {4, 5, 8, 9};
    const char* names[4] = {"item4", "", "item8", ""};
    for (int e = 0; e < 4; ++e) {
        const auto& r = spells.rows[static_cast<std::size_t>(e)];
        ASSERT_EQ(r.cells.size(), 3u);
        EXPECT_EQ(r.sourceIndex, e);
        EXPECT_EQ(r.cells[0].kind, KivaUiTableCellKind::icon);
        EXPECT_EQ(r.cells[0].itemIndex, numbers[e]);
        EXPECT_EQ(r.cells[1].text, names[e]);
        EXPECT_EQ(r.cells[2].text, std::to_string(3 * e + 4));
    }

    // Rows the source has are shown as they are; a source without samples
    // keeps its empty text.
    known = std::vector{row("lux", {"", "Light"})};
    EXPECT_EQ(keysOf(fetchTableSource(sources, ctx, window, 0).rows), (std::vector<std::string>{"lux"}));
    EXPECT_EQ(fetchTableSource(sources, ctx, window, 1).emptyText, "No data");

    // Without a catalogue the samples carry number 0 and no name; other
    // sources never get samples.
    known.reset();
    ctx.itemCatalog = nullptr;
    EXPECT_EQ(fetchTableSource(sources, ctx, window, 0).rows[2].cells[0].itemIndex, 0);
    EXPECT_EQ(keysOf(fetchTableSource(sources, ctx, window, 4).rows), (std::vector<std::string>{"m:b", "m:a"}));
}

TEST_F(TableSources, ZoneTableIsBuiltFromItsSourceAndState) {
    auto z = tavri::test::tableZone(4);
    z.table_content_sort = "steps";
    KivaUiListZoneScrollState state;
    state.selectedRowKey = "m:b";
    KivaUiRuntime runtime;  // the zone's table reads the sources of the context's runtime
    runtime.tableSources = sources;
    ctx.runtime = &runtime;
    KivaUiTableLayout l;
    buildTableContentLayout(l, ctx, window, z, {10, 10, 300, 200}, &state);
    ASSERT_TRUE(l.built);
    EXPECT_EQ(l.sourceName, "macros");
    EXPECT_EQ(keysOf(l.view.rows), (std::vector<std::string>{"m:a", "m:b"}));
    EXPECT_EQ(state.selectedRow, 1);
    EXPECT_EQ(state.visibleColumnKeys, (std::vector<std::string>{"name", "steps"}));

    z.table_content_source = 9;
    buildTableContentLayout(l, ctx, window, z, {10, 10, 300, 200}, &state);
    EXPECT_FALSE(l.built);
}

TEST_F(TableSources, EditorColumnReorderCarriesEachColumnsWidth) {
    struct Case {
        const char* order;
        const char* widths;
        std::vector<std::string> ids;
        const char* newWidths;
    };
    const Case cases[] = {
        // No order or widths yet: the source's defaults.
        {"", "", {"price", "icon", "bogus"}, "64,36,0"},
        // Stored widths belong to the stored order, the rest keep defaults.
        {"name, icon", "150,40", {"icon", "name", "note"}, "40,150,120"},
        // Order given, widths not: defaults follow their columns.
        {"note,price", "", {"price", "note"}, "64,120"},
        // Fewer widths than ids: only the first ones are taken.
        {"", "10,20", {"rarity", "name", "icon"}, "72,20,10"},
    };
    for (const auto& c : cases) {
        auto z = tavri::test::tableZone(1);
        z.table_content_column_order = c.order;
        z.table_content_col_widths = c.widths;
        applyEditorColumnOrder(sources, z, c.ids);
        EXPECT_EQ(z.table_content_column_order, joinComma(c.ids)) << c.order;
        EXPECT_EQ(z.table_content_col_widths, c.newWidths) << c.order;
    }
}

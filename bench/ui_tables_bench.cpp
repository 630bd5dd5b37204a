// Table layout and tab strip layout run on every draw and pointer move; the
// table figure is the steady state of a table redrawn frame after frame.
#include "ui/runtime/tables/table_content_layout.hpp"
#include "ui/runtime/tabs/tab_strip_layout.hpp"

#include <benchmark/benchmark.h>

#include <SFML/Graphics/Font.hpp>

#include <string>

namespace {

// The tag is added to the name cells only; the keys and the "steps" cells are the same in every
// call. The source number 4 is the one the benchmarks' zones ask for.
KivaUiTableSourceData rows300(const std::string& tag = {}) {
    KivaUiTableSourceData d;
    d.source = 4;
    for (const char* key : {"name", "steps"}) {
        KivaUiTableColumn c;
        c.key = key;
        c.title = key;
        d.columns.push_back(c);
    }
    for (int i = 0; i < 300; ++i) {
        KivaUiTableRow r;
        r.key = "m:" + std::to_string(i);
        r.cells.push_back(
            {KivaUiTableCellKind::text, "Macro number " + std::to_string(i) + " with a longer name" + tag, 0, false});
        // Scatters the values so that sorting by this column has work to do: rows 0 to 3 get 0,
        // 37, 74 and 10. As 101 is prime, all of 0 to 100 come up before any repeats, and 300 rows
        // give each value two or three times.
        r.cells.push_back({KivaUiTableCellKind::text, std::to_string((i * 37) % 101), 0, false});
        d.rows.push_back(std::move(r));
    }
    return d;
}

void BM_TableLayout300RowsAutofit(benchmark::State& state) {
    sf::Font font;
    // Without this font file the layout gets a null font and the benchmark still runs, so figures
    // from machines with and without it do not compare.
    const bool haveFont = font.loadFromFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    KivaUiZoneDefinition z;
    z.kind = KivaUiZoneKind::table_content;
    z.table_content_source = 4;
    z.table_content_autofit = true;
    z.table_content_max_lines = 2;
    // Must be a column key from rows300, not a title shown to the player.
    z.table_content_sort = "steps";
    const auto data = rows300();
    // Lives outside the loop, so each round after the first works on a layout that was already
    // filled from the same data.
    KivaUiTableLayout layout;
    for (auto _ : state) {
        assembleTableContentLayout(layout, z, {0, 0, 420, 360}, data, nullptr, nullptr, nullptr,
                                   haveFont ? &font : nullptr);
        benchmark::DoNotOptimize(layout.view.widths.data());
    }
}
BENCHMARK(BM_TableLayout300RowsAutofit);

// The first build of a table whose texts were never measured (a list that
// just changed): every text is new in each round.
void BM_TableLayout300RowsAutofitNewTexts(benchmark::State& state) {
    sf::Font font;
    const bool haveFont = font.loadFromFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    KivaUiZoneDefinition z;
    z.kind = KivaUiZoneKind::table_content;
    z.table_content_source = 4;
    z.table_content_autofit = true;
    z.table_content_max_lines = 2;
    z.table_content_sort = "steps";
    KivaUiTableLayout layout;
    // Numbers the rounds: the tags " 1", " 2" and so on end the name cells, so no name comes back
    // in a later round. The "steps" texts do come back.
    long round = 0;
    for (auto _ : state) {
        // Building 300 rows of strings is kept out of the time; only the layout call is measured.
        state.PauseTiming();
        auto data = rows300(" " + std::to_string(++round));
        state.ResumeTiming();
        // The rows are built anew each round, so they can be handed over instead of copied.
        assembleTableContentLayout(layout, z, {0, 0, 420, 360}, std::move(data), nullptr, nullptr, nullptr,
                                   haveFont ? &font : nullptr);
        benchmark::DoNotOptimize(layout.view.widths.data());
    }
}
BENCHMARK(BM_TableLayout300RowsAutofitNewTexts);

void BM_TabStrip20Tabs(benchmark::State& state) {
    KivaUiZoneDefinition z;
    z.kind = KivaUiZoneKind::tabs;
    z.tab_pages.resize(20);
    // Titles "Page 0" to "Page 19", filled in before the loop; the layout itself is made from
    // scratch in every round.
    for (int i = 0; i < 20; ++i) z.tab_pages[static_cast<std::size_t>(i)].title.en = "Page " + std::to_string(i);
    for (auto _ : state) {
        auto layout = layoutTabStrip(z, {0, 0, 600, 400}, {}, 3.f, 1, nullptr);
        benchmark::DoNotOptimize(layout.tabs.data());
    }
}
BENCHMARK(BM_TabStrip20Tabs);

}  // namespace

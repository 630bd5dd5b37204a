// Item grids and item tables as a frame draws them: the 30-slot bag and a
// 90-cell depot grid with counts and rarity dots (each round waits for the
// renderer, glFinish), and 300 known-spell rows built, filtered and sorted.
// Medians of five repetitions. The grids need a display (run under xvfb-run);
// they report process and main-thread CPU and draw calls per frame.

#include <benchmark/benchmark.h>

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Window/Context.hpp>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "demo_fonts.hpp"
#include "gl_draws.hpp"
#include "process_cpu.hpp"

#include "game/commands/item_cells.hpp"
#include "game/spells/known_spell_rows.hpp"
#include "game/controls/control_bindings.hpp"
#include "game/spells/spell_services.hpp"
#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/tables/table_content_layout.hpp"
#include "ui/runtime/zone_draw_basics.hpp"
#include "world/item_catalog.hpp"

namespace {

// Waits until the GL has carried out the frame's commands, so that a grid pass includes the
// rendering and not just the queuing of it. Both grid benchmarks share drawGrids, which sets up a
// window, a draw context and a full set of items once, then clears, draws and waits in each pass.
// CPU and draw-call marks are taken just before the loop and reported as differences after it. The
// spell benchmark needs no window: it builds, filters and sorts plain rows.
void finishDrawing(sf::RenderWindow& window) {
    using Finish = void (*)();
    static const auto finish = reinterpret_cast<Finish>(sf::Context::getFunction("glFinish"));
    // glFinish acts on the current context, so the window is activated first. If that fails or the
    // function was not found, the pass goes on without waiting.
    if (window.setActive(true) && finish) finish();
}

std::vector<KivaItemInstance> itemsWithCounts(int n) {
    std::vector<KivaItemInstance> items(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        KivaItemInstance& item = items[static_cast<std::size_t>(i)];
        // The values depend on the slot alone, so every run draws the same grid. Slot 10 gets
        // StdIdx 2, Count 70 % 40 + 1 = 31 and Rarity 2; StdIdx runs from 1 to 9 and is never 0.
        item.StdIdx = 1 + i % 9;
        item.Count = 1 + (i * 7) % 40;
        item.Rarity = i % 8;
    }
    return items;
}

void drawGrids(benchmark::State& state, int columns, int rows) {
    sf::RenderWindow window(sf::VideoMode(800, 600), "item grids", sf::Style::None);
    sf::Image image;
    image.create(32, 32, sf::Color(180, 140, 60));
    sf::Texture texture;
    texture.loadFromImage(image);
    sf::Font font;
    // Without this font the benchmark still runs, but drawText returns early and its text is
    // missing from both the time and the draw count.
    const bool haveFont = font.loadFromFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    sf::Text text;
    text.setFont(font);

    KivaUiGameDrawContext ctx;
    initGameDrawContext(ctx);
    ctx.window = &window;
    ctx.fonts = &demoRootFonts("tavri_item_grids_bench_fonts");
    // The callbacks hold references to locals declared before ctx, which therefore outlive it.
    ctx.itemTextureFor = [&texture](int) { return &texture; };
    ctx.itemSpriteIndexFor = [](int index) { return index; };
    ctx.drawText = [&](std::string_view s, float x, float y, unsigned size, sf::Color colour, const char*) {
        if (!haveFont) return;
        text.setString(std::string(s));
        text.setCharacterSize(size);
        text.setFillColor(colour);
        text.setPosition(x, y);
        window.draw(text);
    };
    installItemCells(ctx.game);
    KivaUiWindowDefinition win;
    KivaUiZoneDefinition zone;
    zone.kind = KivaUiZoneKind::ground_items;
    zone.show_borders = true;
    zone.bg_color = KivaUiColor{40, 36, 30, true, 255};
    const auto items = itemsWithCounts(columns * rows);
    // Slots outside the vector give null; the vector holds columns * rows items, so each cell of
    // the grid has one.
    const auto itemOf = [&items](int slot) -> const KivaItemInstance* {
        return slot >= 0 && slot < static_cast<int>(items.size()) ? &items[static_cast<std::size_t>(slot)] : nullptr;
    };
    // Cells are 40 pixels square: 10 by 9 gives 400 by 360, which fits the 800 by 600 window with
    // the 10 pixel offset.
    const sf::FloatRect rect(10.f, 10.f, 40.f * static_cast<float>(columns), 40.f * static_cast<float>(rows));
    // Taken after the setup, so loading fonts and creating the window do not count towards the
    // per-frame figures.
    const bench::CpuMark cpu;
    const unsigned long draws = bench::glDrawCalls();
    for (auto _ : state) {
        window.clear();
        drawItemInstanceGrid(ctx, rect, zone, win, columns, rows, 0, itemOf, true);
        finishDrawing(window);
    }
    bench::reportCpu(state, cpu);
    bench::reportDraws(state, draws);
}

void BM_BagGrid30(benchmark::State& state) { drawGrids(state, 6, 5); }
BENCHMARK(BM_BagGrid30)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_DepotGrid90(benchmark::State& state) { drawGrids(state, 10, 9); }
BENCHMARK(BM_DepotGrid90)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_SpellRows300BuiltFilteredSorted(benchmark::State& state) {
    KivaKnownSpellList known;
    known.loaded = true;
    auto items = std::make_unique<KivaItemCatalog>();
    for (int i = 0; i < 300; ++i) {
        // 37 and 500 share no factor, so the 300 values of (i * 37) % 500 are all different and
        // out of order (i = 14 gives 18). i % 60 + 1 stays within 1 to 60, the catalogue entries
        // named below.
        known.spells.push_back({"Описание заклинания " + std::to_string(i), "verbum " + std::to_string(i),
                                (i * 37) % 500, i % 9, i % 5, i % 60 + 1, 0});
        if (i < 60) items->entries[static_cast<std::size_t>(i + 1)].eName = "Spell " + std::to_string(i + 1);
    }
    const KivaSpellHud hud;
    const std::vector<KivaUiTableColumn> columns = knownSpellsColumns();
    for (auto _ : state) {
        // Rebuilt in each pass because the filter and the sort change the rows in place; reusing
        // them would hand later passes input already filtered and sorted.
        auto rows = buildKnownSpellRows(known, {}, items.get(), &hud);
        // remove_if only moves the kept rows to the front; erase then cuts off the leftover tail.
        rows.erase(std::remove_if(rows.begin(), rows.end(),
                                  [&](const KivaUiTableRow& r) { return rowFailsUnifiedFilter(r, columns, "1", 0); }),
                   rows.end());
        // Rows that compare equal keep the order in which they were built.
        std::stable_sort(rows.begin(), rows.end(), [](const KivaUiTableRow& a, const KivaUiTableRow& b) {
            return compareTableRows(a, b, {}, 4, true, false);
        });
        benchmark::DoNotOptimize(rows.data());
    }
}
BENCHMARK(BM_SpellRows300BuiltFilteredSorted)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

// 720 plain 45 x 45 rectangles over a 1600 x 900 window (20 panels of six
// by six cells, overlapping as windows do), each frame waited for
// (glFinish): argument 0, a rectangle shape each (the renderer gets its
// triangle fan); 1, drawRect each (one quad a draw); 2, one batch of quads.
// Counters: CPU of the whole process (the renderer's threads included) and
// of the main thread per frame, in ms. Needs a display (xvfb-run).
#include "widgets/rect_batch.hpp"
#include "widgets/rect_draw.hpp"

#include "process_cpu.hpp"

#include <benchmark/benchmark.h>

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Window/Context.hpp>

#include <vector>

namespace {

std::vector<sf::FloatRect> panelCells() {
    std::vector<sf::FloatRect> cells;
    for (int w = 0; w < 20; ++w)
        for (int z = 0; z < 36; ++z)
            cells.push_back({static_cast<float>((w % 5) * 250 + (z % 6) * 50),
                             static_cast<float>((w / 5) * 150 + (z / 6) * 50), 45.f, 45.f});
    return cells;
}

void BM_PanelRectangles(benchmark::State& state) {
    static sf::RenderWindow window(sf::VideoMode(1600, 900), "rect bench", sf::Style::None);
    using Finish = void (*)();
    static const auto finish = reinterpret_cast<Finish>(sf::Context::getFunction("glFinish"));
    const std::vector<sf::FloatRect> cells = panelCells();
    const sf::Color fill(37, 46, 55, 235);
    const auto frame = [&] {
        window.clear();
        if (state.range(0) == 0) {
            for (const sf::FloatRect& r : cells) {
                sf::RectangleShape s({r.width, r.height});
                s.setPosition(r.left, r.top);
                s.setFillColor(fill);
                window.draw(s);
            }
        } else if (state.range(0) == 1) {
            for (const sf::FloatRect& r : cells) drawRect(window, r, fill, sf::Color::Transparent);
        } else {
            KivaRectBatch batch;
            for (const sf::FloatRect& r : cells) addBatchRect(batch, r, fill, sf::Color::Transparent);
            drawRectBatch(window, batch);
        }
        if (window.setActive(true) && finish) finish();
    };
    frame();
    const bench::CpuMark cpu;
    for (auto _ : state) frame();
    bench::reportCpu(state, cpu);
}
BENCHMARK(BM_PanelRectangles)
    ->ArgName("way")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

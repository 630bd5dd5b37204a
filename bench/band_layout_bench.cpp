// The docking solver runs on every relayout (window opened or closed, screen
// resized, a docking setting changed), so it must stay far below a frame.

#include "ui/model/band_layout.hpp"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Times a full docking solve over a synthetic profile: one game area plus fifty windows whose
// values come from modular arithmetic on the index, so each run gets the same input. Profile and
// request are built before the timed loop, which holds only the solve. The request points at the
// profile, which must outlive the loop.
KivaUiProfile fiftyDockedWindows() {
    KivaUiProfile p;
    KivaUiWindowDefinition& game = p.windows.emplace_back();
    game.system_name = "game";
    game.type = KivaUiWindowType::game_area;
    game.width = 1100;
    game.height = 620;
    game.fixed_x = 250;
    game.fixed_y = 120;
    game.game_pad = {4, 4, 4, 4};
    for (int i = 0; i < 50; ++i) {
        KivaUiWindowDefinition& w = p.windows.emplace_back();
        w.system_name = "w" + std::to_string(i);
        w.interface_default = true;
        w.width = 120 + (i * 37) % 160;
        w.height = 60 + (i * 53) % 120;
        // Orders repeat every 13 windows, so ties occur: w0 and w13 both get 0.
        w.order = (i * 7) % 13;
        w.band_gap = static_cast<float>(i % 4);
        w.autoresize = i % 3 == 0;
        // Multiples of 6 are also multiples of 3, so this is set only where autoresize is.
        w.autoresize_keep_aspect = i % 6 == 0;
        if (i % 5 == 4) {
            // Freely placed: side by nearest edge and neighbour inference.
            w.fixed_x = static_cast<float>((i * 97) % 1600);
            w.fixed_y = static_cast<float>((i * 61) % 900);
        } else {
            w.placement = static_cast<KivaUiWindowPlacement>(11 + i % 4);
            // Flow and placement share parity: 11 and 13 get horizontal, 12 and 14 vertical.
            w.band_flow = i % 2 ? KivaUiBandFlow::vertical : KivaUiBandFlow::horizontal;
            // The followed window can be a freely placed one: w17 follows w14, and 14 % 5 is 4.
            if (i % 7 == 3) w.band_follow = "w" + std::to_string(i - 3);
        }
    }
    p.header.bands[band_top].rank = 1;
    return p;
}

void BM_SolveFiftyDockedWindows(benchmark::State& state) {
    const KivaUiProfile profile = fiftyDockedWindows();
    KivaUiLayoutRequest request;
    request.profile = &profile;
    request.screenWidth = 1920;
    request.screenHeight = 1080;
    request.minGameWidth = 900;
    request.minGameHeight = 520;
    for (auto _ : state) {
        KivaUiLayoutResult result = solveInterfaceLayout(request);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_SolveFiftyDockedWindows)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

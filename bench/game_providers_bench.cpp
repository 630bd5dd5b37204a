// What the interface asks of the game every frame: flags for toggles and
// visibility, bar values, and the game's members of the draw context.
#include "base/settings.hpp"
#include "game/commands/bar_provider.hpp"
#include "game/commands/flag_provider.hpp"
#include "game/commands/runtime_callbacks.hpp"
#include "game/core/world_view.hpp"
#include "game/game.hpp"
#include "ui/runtime/draw_context.hpp"
#include "world/character_items.hpp"

#include <benchmark/benchmark.h>

#include <optional>

namespace {

// A game whose world view has stats, a snapshot entry and a walk, as in the
// running client.
struct BenchGame {
    KivaGame game;
    KivaWorldView world;
    KivaCharacterItems own, viewed;
    BenchGame() {
        world.stats = KivaPlayerStats{};
        world.stats->values[kStatHp] = 150;
        world.stats->values[kStatMaxHp] = 200;
        world.localRecord.valid = true;
        game.playfieldGrid.shown = true;
        game.world = &world;
        game.appLinks.playerItems = &own;
        game.appLinks.otherItems = &viewed;
    }
};

// A key early in the table, one near its end and one that is not there.
void BM_FlagVariable(benchmark::State& state) {
    BenchGame b;
    const char* keys[] = {"show_all_hp", "PlayerStats.HasPendingFp", "no_such_flag"};
    const char* key = keys[state.range(0)];
    for (auto _ : state) benchmark::DoNotOptimize(flagVariable(b.game, key));
}
BENCHMARK(BM_FlagVariable)->Arg(0)->Arg(1)->Arg(2)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_BarValues(benchmark::State& state) {
    BenchGame b;
    const KivaUiWindowDefinition window;
    const bool late = state.range(0) != 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(late ? barValues(b.game, "magic_eye_timeout_sec", "Client.VisSizeY", window)
                                      : barValues(b.game, "hp", "max_hp", window));
}
BENCHMARK(BM_BarValues)->Arg(0)->Arg(1)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_FillGameDrawCallbacks(benchmark::State& state) {
    BenchGame b;
    KivaUiGameDrawContext ctx;
    for (auto _ : state) {
        initGameDrawContext(ctx);
        fillGameDrawCallbacks(b.game, ctx);
        benchmark::DoNotOptimize(ctx.barProvider);
    }
}
BENCHMARK(BM_FillGameDrawCallbacks)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

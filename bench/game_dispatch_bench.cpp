// The command dispatcher's longest walk: the chain's last entry, behind the
// macro stage, the gate, every earlier entry and the auto-action stage.
#include "game/commands/routing_hooks.hpp"
#include "game/game.hpp"

#include <benchmark/benchmark.h>

#include <string>

static void BM_DispatchLastChainEntry(benchmark::State& state) {
    KivaGame game;
    game.commands.playerHp = [] { return 100; };
    const std::string command = "game:dev:wx_7";
    for (auto _ : state) benchmark::DoNotOptimize(dispatchGameCommand(game, command));
}
BENCHMARK(BM_DispatchLastChainEntry)->Repetitions(5)->ReportAggregatesOnly(true);

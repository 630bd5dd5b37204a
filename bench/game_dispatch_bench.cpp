// The command dispatcher's longest walk: the chain's last entry, behind the
// macro stage, the gate, every earlier row and the auto-action stage.
#include "game/commands/command_rows.hpp"
#include "game/commands/game_screen.hpp"
#include "game/features/feature_command_rows.hpp"
#include "game/game.hpp"
#include "game/items/item_command_rows.hpp"
#include "game/macros/macro_command_rows.hpp"
#include "game/spells/spell_command_rows.hpp"

#include <benchmark/benchmark.h>

#include <string>

static void BM_DispatchLastChainEntry(benchmark::State& state) {
    KivaGame game;
    registerDispatcherCommands(game);
    registerItemCommands(game);
    registerFeatureCommands(game);
    registerSpellCommands(game);
    registerMacroCommands(game);
    const std::string command = "game:dev:wx_7";
    for (auto _ : state) benchmark::DoNotOptimize(dispatchGameCommand(game, command));
}
BENCHMARK(BM_DispatchLastChainEntry)->Repetitions(5)->ReportAggregatesOnly(true);

#include "game/macros/install_macros.hpp"

#include "base/settings_hooks.hpp"
#include "game/game.hpp"
#include "game/macros/auto_action_errors.hpp"
#include "game/macros/auto_action_items.hpp"
#include "game/macros/macro_command_rows.hpp"
#include "game/macros/macro_flags.hpp"
#include "game/macros/macro_keys.hpp"
#include "game/macros/macro_record.hpp"
#include "game/macros/macro_tables.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/table_sources.hpp"
#include "ui/runtime/window_stack.hpp"

#include <utility>

namespace {

// The calls other features make into these.
void linkMacros(KivaGame& game) {
    game.links.recordMacroStep = macroRecordStep;
    game.links.macroFlag = macroStateFlag;
}

}  // namespace

void installMacros(KivaGame& game, KivaUiRuntime& runtime) {
    registerMacroCommands(game);
    linkMacros(game);
    KivaUiTableSources& sources = runtime.tableSources;
    sources.macroListRows = [&game] { return macroListRows(game); };
    sources.macroListColumns = macroListColumns;
    sources.macroStepRows = [&game] { return macroStepRows(game); };
    sources.macroStepColumns = macroStepColumns;

    KivaSettingsHooks hooks = settingsHooks();
    hooks.loadAutoActionItemIds = [&game](const std::filesystem::path& file) { loadAutoActionItemIds(game, file); };
    setSettingsHooks(std::move(hooks));

    registerAutoActionErrorEvents(game.registries.events);
    registerMacroControlActions(game, runtime);
}

void installAutoActionListener(KivaGame& game, KivaUiRuntime& runtime) {
    game.autoActions.runningListener = [&runtime](bool on) {
        setWindowsWithZoneKindVisible(runtime, KivaUiZoneKind::auto_action_hud, on);
    };
}

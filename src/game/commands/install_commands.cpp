/*
 * Wires the game into the interface runtime by filling hooks, providers and registries with
 * functions that lead back to the game. Nothing is run for the player here; the installed lambdas
 * do their work when the runtime or a registry calls them. They capture the game by reference, so
 * it must stay at the same address for as long as they can be called. Rows added to the end
 * registry clear state that belongs to one game.
 */
#include "game/commands/install_commands.hpp"

#include "game/commands/autoloot_table_zone.hpp"
#include "game/commands/command_control_actions.hpp"
#include "game/commands/command_rows.hpp"
#include "game/commands/game_screen.hpp"
#include "game/commands/interface_slots.hpp"
#include "game/commands/item_cells.hpp"
#include "game/commands/item_id_cell.hpp"
#include "game/commands/runtime_callbacks.hpp"
#include "game/commands/table_content_hooks.hpp"
#include "game/core/feature_context.hpp"
#include "game/commands/table_filter_rect.hpp"
#include "game/commands/table_row_selection.hpp"
#include "game/core/key_consumers.hpp"
#include "game/game.hpp"
#include "ui/runtime/window_stack.hpp"
#include "ui/runtime/transient_popups.hpp"
#include "world/item_catalog.hpp"
#include "world/item_values.hpp"
#include "world/sound_bank.hpp"

#include <utility>

void installCommands(KivaGame& game, KivaUiRuntime& runtime, const KivaCommandsSetup& setup) {
    // The setup member is a reference, so this takes the address of the feed itself. The setup
    // record may go away after the call, but the feed may not.
    game.noticeFeed = &setup.noticeFeed;
    runtime.gameHooks.tableFilterRectForZone = tableFilterRectForZone;
    runtime.gameHooks.playSound = playSound;
    registerDispatcherCommands(game);
    registerCommandControlActions(game, runtime);
    installWindowSlots(game, runtime);
    installAutolootTableZone(runtime);
    installItemCells(setup.drawHooks);
    installItemIdCells(setup.drawHooks);
    installGamePopups(game, setup.popups);
    installTableRowSelection(game, runtime, setup.drawContext);
    installTableContentHooks(game, runtime, setup.drawContext);
    handOverValueProviders(game, runtime);
    addKeyConsumerRow(game.registries.keys, KivaKeyChainPosition::value_edit, "commands",
                      [&game](const KivaGameKey& key) { return valueEditKey(game, key.event); });
    // The mode the last server accepted, and what the frame loop was still to
    // take up (a question, a layout reset), are no other game's.
    addGameEndRow(game.registries.ends, "commands.attack_mode", "commands", [&game] { setAttackMode(game, 0); });
    addGameEndRow(game.registries.ends, "commands.frame_requests", "commands", [&game] {
        game.commandState.controlsResetRequested = false;
        game.commandState.layoutResetAllRequested = false;
    });
    // Start-up opens windows before the application linked itself to the
    // game: those run no server command.
    setCommandDispatcher(runtime, [&game](const std::string& command) {
        // Without a linked runtime the left side is true and dispatchGameCommand is never reached,
        // so the caller gets true for a command that did nothing. Once linked, the answer is the
        // dispatcher's.
        return !game.appLinks.runtime || dispatchGameCommand(game, command);
    });
}

void installGamePopups(KivaGame& game, KivaUiTransientStore& store) {
    // This assigns and does not chain: a provider set on the store earlier is replaced.
    store.extraProvider = [&game](KivaUiTransientList& list, float x, float y) { collectGamePopups(game, list, x, y); };
}

void installWindowSlots(KivaGame& game, KivaUiRuntime& runtime) {
    setWindowOpenedHook(runtime, [&game](const KivaUiWindowDefinition& window) { onWindowOpened(game, window); });
    setZoneItemProvider(runtime, [&game](const KivaUiWindowDefinition& window, const KivaUiZoneDefinition& zone,
                                         const sf::FloatRect& zoneRect, sf::Vector2f point) {
        // The lookup runs inside the call, so capturing window, zone, rectangle and point by
        // reference is enough. The empty optional has the same type as the lambda's result.
        return withFeatureContext(game, std::optional<KivaItemInstance>(), [&](KivaFeatureContext& c) {
            return itemAtZonePoint(c, window, zone, zoneRect, point);
        });
    });
}

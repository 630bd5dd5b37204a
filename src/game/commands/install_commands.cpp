#include "game/commands/install_commands.hpp"

#include "game/commands/command_control_actions.hpp"
#include "game/commands/hotkey_conflict_providers.hpp"
#include "game/commands/interface_slots.hpp"
#include "game/commands/routing_hooks.hpp"
#include "game/commands/runtime_callbacks.hpp"
#include "game/commands/table_filter_rect.hpp"
#include "base/logical_screen.hpp"
#include "game/features/friends_actions.hpp"
#include "game/game.hpp"
#include "game/spells/spell_hud_input.hpp"
#include "ui/runtime/window_stack.hpp"
#include "ui/runtime/transient_popups.hpp"

#include <utility>

void installCommands(KivaGame& game, KivaUiRuntime& runtime, KivaStatusFeed& noticeFeed) {
    game.noticeFeed = &noticeFeed;
    runtime.gameHooks.tableFilterRectForZone = tableFilterRectForZone;
    registerCommandControlActions(game, runtime);
}

void installGamePopups(KivaGame& game, KivaUiTransientStore& store) {
    store.extraProvider = [&game](KivaUiTransientList& list, float x, float y) { collectGamePopups(game, list, x, y); };
}

void installValueProviders(KivaGame& game, KivaUiRuntime& runtime, const KivaItemCatalog* catalog) {
    handOverFrameProviders(game, runtime, catalog);
}

void installHotkeyConflictSource(KivaGame& game) {
    game.autoActions.conflictSource = [&game](std::string_view combination, std::string_view skipKey) {
        return autoActionConflicts(game, combination, skipKey);
    };
}

void installFriendsHooks(KivaGame& game, KivaUiRuntime& runtime) {
    game.friends.contextActionHook = [&game, &runtime](int action, std::string_view name) {
        if (action == 1) {
            prepareFriendsAdd(game);
            (void)openWindowOfType(runtime, KivaUiWindowType::friends_add, true, std::nullopt);
        } else if (action == 2) {
            deleteFriendByName(game, name);
        }
    };
    game.chat.friendsAddByNameHook = [&game](std::string_view name) { addFriendByName(game, name); };
}

void installSpellContextFiller(KivaGame& game) {
    game.spellHud.contextFiller = [&game](KivaSpellRuntimeContext& context) {
        fillSpellRuntimeContext(game, context);
        context.logicalSize = getLogicalSize();
    };
}

void installWindowSlots(KivaGame& game, KivaUiRuntime& runtime) {
    setWindowOpenedHook(runtime, [&game](const KivaUiWindowDefinition& window) { onWindowOpened(game, window); });
    setZoneItemProvider(runtime, [&game](const KivaUiWindowDefinition& window, const KivaUiZoneDefinition& zone,
                                         const sf::FloatRect& zoneRect, sf::Vector2f point) {
        return itemAtZonePoint(game, window, zone, zoneRect, point);
    });
}

void installCommandDispatcher(KivaGame& game, KivaUiRuntime& runtime) {
    setCommandDispatcher(runtime, [&game](const std::string& command) { return dispatchGameCommand(game, command); });
}

#include "game/commands/command_handlers.hpp"

#include "base/localisation.hpp"
#include "base/settings.hpp"
#include "game/core/bag_refresh.hpp"
#include "game/core/notices.hpp"
#include "game/features/trade_actions.hpp"
#include "game/game.hpp"
#include "game/items/ground_view.hpp"
#include "game/items/item_commands.hpp"
#include "net/action_requests.hpp"
#include "net/reply_parsers.hpp"
#include "net/wire_reply.hpp"
#include "net/world_refresh.hpp"
#include "net/world_requests.hpp"
#include "ui/runtime/runtime.hpp"
#include "world/figures.hpp"
#include "world/player_stats.hpp"
#include "world/sound_bank.hpp"

namespace {

constexpr int kRestoreSound = 7;

}  // namespace

// Minimal until the admin tools are built.
bool runAdminCommand(KivaGame&, const std::string&) { return true; }
// Minimal until the friends list is built.
bool runFriendsCommand(KivaGame&, const std::string&) { return true; }
bool runTradeCommand(KivaGame& game, const std::string& command) {
    if (command == "game:trade_open_own") return openOwnShowcase(game);
    if (command == "game:trade_open_other") return openOtherShowcase(game);
    if (command == "game:trade_open_from_view") return openShowcaseFromView(game);
    if (command == "game:trade_offer_from_bag") return offerBagItemFromShowcase(game);
    if (command == "game:trade_list_confirm") return confirmShowcaseListing(game);
    if (command == "game:trade_remove_selected") return removeSelectedShowcaseSlot(game);
    if (command == "game:trade_buy_confirm") return buyFromShowcase(game);
    return true;
}
bool runItemCommand(KivaGame& game, const std::string& command) { return runItemCommandOf(game, command); }
bool runContainerCommand(KivaGame& game, const std::string& command) { return runContainerCommandOf(game, command); }
bool runDepotTab(KivaGame& game, int tab) { return showDepotPage(game, tab); }
// Minimal until dialogues and shops are built.
bool runShopCommand(KivaGame&, const std::string&) { return true; }
// Minimal until the forge is built.
bool runForgeCommand(KivaGame&, const std::string&) { return true; }
// Minimal until the stats window is built.
bool runStatsCommand(KivaGame&, const std::string&) { return true; }
// Minimal until autoloot is built.
bool runAutolootCommand(KivaGame&, const std::string&) { return true; }
// Minimal until the controls window is built.
bool runControlCommand(KivaGame&, const std::string&) { return true; }
// Minimal until the spell panels are built.
bool runSpellCommand(KivaGame&, const std::string&) { return true; }
// Minimal until the quick inventory is built.
bool runQuickInventoryCommand(KivaGame&, const std::string&) { return true; }
bool createTeam(KivaGame& game) {
    KivaGameSession* session = connectedGameSession(game);
    if (!session) return false;
    const bool autolootOn = getTeamAutolootOn();
    const int autolootMode = getTeamAutolootMode() ? 1 : 0;
    const KivaWireReply reply = requestTeamCreate(*session, autolootOn, autolootMode);
    if (!reply.ok || reply.rejected) {
        pushNotice(game, tr("game.team.cannot_create", "Cannot create team"));
        return true;
    }
    const std::string name = game.commands.playerName ? game.commands.playerName() : std::string();
    const std::string plain = splitNameAndGuild(name).first;
    startOwnTeam(game.team, plain.empty() ? name : plain);
    setTeamAutolootFlags(game.team, autolootOn, autolootMode != 0);
    setTeamAutoloot(game.autoloot, autolootOn, autolootMode != 0);
    if (game.commands.runtime) markUiChanged(*game.commands.runtime, 3);
    return true;
}

bool leaveTeam(KivaGame& game) {
    KivaGameSession* session = connectedGameSession(game);
    if (!session) return false;
    // The team is left whatever the server answers.
    (void)requestTeamLeave(*session);
    clearTeamMembers(game.team);
    game.team.autolootOn = false;
    if (game.commands.runtime) markUiChanged(*game.commands.runtime, 3);
    return true;
}

// Minimal until targeting and the team chat tab reach the game: nobody is invited.
bool inviteToTeam(KivaGame& game) { return isSessionConnected(game); }

bool restorePlayer(KivaGame& game) {
    KivaGameSession* session = connectedGameSession(game);
    if (!session) return false;
    const KivaWireReply reply = requestRestorePlayer(*session);
    if (!reply.ok || reply.rejected) {
        pushNotice(game, tr("game.msg.restore_still_alive", "Вы ещё живы"));
        return true;
    }
    KivaOnlineMapTeleportDest destination;
    if (parseIntPairReply(reply.reply.data(), reply.reply.size(), destination.x, destination.y, destination.mapId,
                          destination.changeMap) &&
        game.commands.teleport)
        game.commands.teleport(destination);
    (void)refreshBag(game);
    KivaPlayerStats stats;
    if (requestPlayerStats(*session, stats) && game.commands.storePlayerStats) game.commands.storePlayerStats(stats);
    playSound(kRestoreSound);
    return true;
}
// Minimal until the settings window's options are built.
void toggleSettingOption(KivaGame&, const std::string&) {}

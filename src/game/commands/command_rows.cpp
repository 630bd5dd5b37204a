/*
 * Holds the handlers for a group of commands and the table that registers them for the dispatcher.
 * Some handlers talk to the server and return false when there is no session; others only raise a
 * flag in commandState, ask for a refresh or call into the application. The links in appLinks are
 * optional and are tested before each call, so a command whose link is unset still counts as
 * handled.
 */
#include "game/commands/command_rows.hpp"

#include "base/localisation.hpp"
#include "base/settings.hpp"
#include "base/settings_files.hpp"
#include "game/commands/game_screen.hpp"
#include "game/commands/setting_options.hpp"
#include "game/core/feature_context.hpp"
#include "game/core/bag_refresh.hpp"
#include "game/core/game_interface.hpp"
#include "game/core/notices.hpp"
#include "game/features/stats_refresh.hpp"
#include "game/game.hpp"
#include "game/macros/macro_host.hpp"
#include "net/action_requests.hpp"
#include "net/client_command.hpp"
#include "net/reply_parsers.hpp"
#include "net/wire_reply.hpp"
#include "net/world_refresh.hpp"
#include "net/world_requests.hpp"
#include "ui/runtime/layout_zone_input.hpp"
#include "ui/runtime/runtime.hpp"
#include "world/player_stats.hpp"
#include "world/sound_bank.hpp"

#include <string>
#include <string_view>

namespace {

// The prefixes serve both the table and the handlers that cut them off, so matching and cutting
// cannot drift apart.
constexpr std::string_view kAttackModePrefix = "game:attack_mode_";
constexpr std::string_view kSettingPrefix = "game:setting:";
constexpr int kRestoreSound = 7;

// Only leaves a request; no layout changes during the command itself.
bool resetAllLayouts(KivaGame& game, const std::string&) {
    game.commandState.layoutResetAllRequested = true;
    return true;
}

bool resetLayoutWindow(KivaFeatureContext& c) { return resetLayoutWindowOfCommandSource(c.runtime); }

// The command source is forgotten after the link has run, and also when no link is set.
bool zoneIntrinsic(KivaGame& game, const std::string&) {
    if (game.appLinks.runZoneIntrinsic) (void)game.appLinks.runZoneIntrinsic();
    forgetCommandSource(game);
    return true;
}

// Brings a dead character back (RS), then refreshes the bag and the stats.
bool restorePlayer(KivaGame& game, const std::string&) {
    KivaGameSession* session = connectedGameSession(game);
    if (!session) return false;
    const KivaWireReply reply = requestRestorePlayer(*session);
    // A failed or refused request still counts as handled; false is kept for a missing session.
    if (!reply.ok || reply.rejected) {
        pushNotice(game, tr("game.msg.restore_still_alive", "Вы ещё живы"));
        return true;
    }
    KivaOnlineMapTeleportDest destination;
    // Teleports only when the reply parses as a destination. The refresh and the sound follow
    // either way, since the server has accepted the restore by then.
    if (parseIntPairReply(reply.reply.data(), reply.reply.size(), destination.x, destination.y, destination.mapId,
                          destination.changeMap) &&
        game.appLinks.teleport)
        game.appLinks.teleport(destination);
    refreshBagAndStatsSoon(game);
    playSound(kRestoreSound);
    return true;
}

bool viewBag(KivaGame& game, const std::string&) {
    refreshBagSoon(game);
    return true;
}

bool attackMode(KivaGame& game, const std::string& command) {
    KivaGameSession* session = connectedGameSession(game);
    if (!session) return false;
    // The row matched by prefix, so the text is at least that long and the cut is in range:
    // "game:attack_mode_2" leaves "2".
    const std::optional<int> mode = commandNumber(std::string_view(command).substr(kAttackModePrefix.size()));
    // A suffix that is no number, or one outside 0 to 2, is swallowed without a request.
    if (!mode || *mode < 0 || *mode > 2) return true;
    const std::string payload = std::to_string(*mode);
    KivaWireReply reply;
    sendSessionCommand(*session, reply, KivaClientCommand::AM, payload.data(), payload.size());
    // The local mode follows the server's acceptance, so after a refusal the interface goes on
    // showing the old mode.
    if (isReplyAccepted(reply)) setAttackMode(game, *mode);
    return true;
}

bool controlsReset(KivaGame& game, const std::string&) {
    game.commandState.controlsResetRequested = true;
    return true;
}

bool viewOnMan(KivaGame& game, const std::string&) {
    refreshEquipmentViewSoon(game);
    return true;
}

bool returnAccount(KivaGame& game, const std::string&) {
    leaveToAccountScreen(game);
    return true;
}

bool combatQuitConfirm(KivaGame& game, const std::string&) {
    if (game.appLinks.confirmCombatQuit) game.appLinks.confirmCombatQuit();
    return true;
}

bool combatQuitCancel(KivaGame& game, const std::string&) {
    if (game.appLinks.cancelCombatQuit) game.appLinks.cancelCombatQuit();
    return true;
}

// Passes on the bare option name: "game:setting:show_all_hp" becomes "show_all_hp".
bool settingOption(KivaGame& game, const std::string& command) {
    toggleSettingOption(game, command.substr(kSettingPrefix.size()));
    return true;
}

}  // namespace

void registerDispatcherCommands(KivaGame& game) {
    // Rows marked kCommandWhileDead pass the dispatcher's dead-player gate; without the mark,
    // restoring would be stopped for the very player who needs it. Rows marked kCommandPrefix take
    // any command that starts with their text, the others only an exact match.
    static constexpr KivaCommandEntry kRows[] = {
        {1, "game:ui_layout_reset_all", resetAllLayouts},
        {2, "game:ui_layout_reset_window", inFeatureContext<resetLayoutWindow, true>},
        {3, "game:ui_intrinsic", zoneIntrinsic},
        {34, "game:restore_player", restorePlayer, kCommandWhileDead},
        {38, "view_bag", viewBag},
        {39, kAttackModePrefix, attackMode, kCommandPrefix},
        {40, "game:controls_reset", controlsReset},
        {45, "view_on_man", viewOnMan},
        {49, "game:return_account", returnAccount, kCommandWhileDead},
        {64, "game:combat_quit_confirm", combatQuitConfirm},
        {65, "game:combat_quit_cancel", combatQuitCancel},
        {92, "game:dev:dn_", ignoreCommand, kCommandPrefix},
        {92, "game:dev:wx_", ignoreCommand, kCommandPrefix},
        // After the chain.
        {93, kSettingPrefix, settingOption, kCommandPrefix},
    };
    (void)registerCommands(game.registries.commands, "commands", kRows);
}

#include "game/commands/dispatcher.hpp"

#include "base/settings_files.hpp"
#include "base/text_util.hpp"
#include "game/core/bag_refresh.hpp"
#include "game/commands/command_handlers.hpp"
#include "game/commands/game_screen.hpp"
#include "game/core/notices.hpp"
#include "game/commands/routing_hooks.hpp"
#include "game/game.hpp"
#include "game/macros/macro_commands.hpp"
#include "game/macros/macro_input.hpp"
#include "net/client_command.hpp"
#include "net/wire_reply.hpp"
#include "ui/runtime/layout_zone_input.hpp"
#include "ui/runtime/runtime.hpp"

#include <algorithm>
#include <limits>
#include <string>

namespace {

using Handler = bool (*)(KivaGame&, const std::string&);

struct ChainEntry {
    std::string_view text;
    bool prefix;
    Handler run;
};

constexpr std::string_view kAttackModePrefix = "game:attack_mode_";
constexpr std::string_view kDepotTabPrefix = "game:depot_tab_";
constexpr std::string_view kSettingPrefix = "game:setting:";

bool forgetSource(KivaGame& game) {
    if (game.commands.runtime) clearCommandSource(*game.commands.runtime);
    return true;
}

bool resetAllLayouts(KivaGame& game, const std::string&) {
    game.commands.layoutResetAllRequested = true;
    return true;
}

bool resetLayoutWindow(KivaGame& game, const std::string&) {
    if (game.commands.runtime) return resetLayoutWindowOfCommandSource(*game.commands.runtime);
    return true;
}

bool zoneIntrinsic(KivaGame& game, const std::string&) {
    if (game.commands.runZoneIntrinsic) (void)game.commands.runZoneIntrinsic();
    return forgetSource(game);
}

bool attackMode(KivaGame& game, const std::string& command) {
    KivaGameSession* session = connectedGameSession(game);
    if (!session) return false;
    const std::optional<int> mode = commandNumber(std::string_view(command).substr(kAttackModePrefix.size()));
    if (!mode || *mode < 0 || *mode > 2) return true;
    const std::string payload = std::to_string(*mode);
    KivaWireReply reply;
    sendSessionCommand(*session, reply, KivaClientCommand::AM, payload.data(), payload.size());
    if (reply.ok && !reply.rejected) setAttackMode(game, *mode);
    return true;
}

bool depotTab(KivaGame& game, const std::string& command) {
    const std::optional<int> tab = commandNumber(std::string_view(command).substr(kDepotTabPrefix.size()));
    return tab ? runDepotTab(game, *tab) : true;
}

bool controlsReset(KivaGame& game, const std::string&) {
    game.commands.controlsResetRequested = true;
    return true;
}

bool returnAccount(KivaGame& game, const std::string&) {
    if (game.commands.requestQuit) game.commands.requestQuit(1);
    return true;
}

bool combatQuitConfirm(KivaGame& game, const std::string&) {
    if (game.commands.confirmCombatQuit) game.commands.confirmCombatQuit();
    return true;
}

bool combatQuitCancel(KivaGame& game, const std::string&) {
    if (game.commands.cancelCombatQuit) game.commands.cancelCombatQuit();
    return true;
}

bool viewOnMan(KivaGame& game, const std::string&) {
    refreshEquipmentView(game);
    return true;
}

bool restore(KivaGame& game, const std::string&) { return restorePlayer(game); }

bool viewBag(KivaGame& game, const std::string&) {
    (void)refreshBag(game);
    return true;
}

bool nothing(KivaGame&, const std::string&) { return true; }

// The commands that answer false offline before their handler runs.
template <Handler handler>
bool online(KivaGame& game, const std::string& command) {
    return isSessionConnected(game) ? handler(game, command) : false;
}

// Chain positions 1 to 52; the auto-action stage (53) follows, then 54 to 92.
constexpr ChainEntry kChainHead[] = {
    {"game:ui_layout_reset_all", false, resetAllLayouts},
    {"game:ui_layout_reset_window", false, resetLayoutWindow},
    {"game:ui_intrinsic", false, zoneIntrinsic},
    {"game:drop_gold", false, runItemCommand},
    {"game:admin:setstat", false, online<runAdminCommand>},
    {"game:admin:shutdown", false, online<runAdminCommand>},
    {"game:admin:addguild", false, online<runAdminCommand>},
    {"game:admin:silence", false, runAdminCommand},
    {"game:admin:ban", false, runAdminCommand},
    {"game:admin:unban", false, online<runAdminCommand>},
    {"game:admin:silence_confirm", false, runAdminCommand},
    {"game:admin:ban_confirm", false, runAdminCommand},
    {"game:admin:clear_punishment_form", false, runAdminCommand},
    {"game:admin:clone", false, online<runAdminCommand>},
    {"game:admin:tekra_name", false, online<runAdminCommand>},
    {"game:admin:tekra_map", false, nothing},
    {"game:admin:open_ban", false, runAdminCommand},
    {"game:admin:open_silence", false, runAdminCommand},
    {"game:admin:refresh_punishment_sum", false, runAdminCommand},
    {"game:admin:chat_radius_inc", false, runAdminCommand},
    {"game:admin:chat_radius_dec", false, runAdminCommand},
    {"game:admin:pick_name_candidate", false, [](KivaGame& game, const std::string&) { return forgetSource(game); }},
    {"game:friends_list_click", false, runFriendsCommand},
    {"game:friends_list_context", false, runFriendsCommand},
    {"game:friends_open_add", false, runFriendsCommand},
    {"game:friends_add_confirm", false, runFriendsCommand},
    {"game:friends_delete", false, runFriendsCommand},
    {"game:trade_open_own", false, runTradeCommand},
    {"game:trade_open_other", false, runTradeCommand},
    {"game:trade_open_from_view", false, runTradeCommand},
    {"game:trade_offer_from_bag", false, runTradeCommand},
    {"game:trade_list_confirm", false, runTradeCommand},
    {"game:trade_remove_selected", false, runTradeCommand},
    {"game:trade_buy_confirm", false, runTradeCommand},
    {"game:admin:toggle_punishment_rule", false, runAdminCommand},
    {"game:restore_player", false, restore},
    {"game:view_other_bag", false, runContainerCommand},
    {"game:steal_item", false, runContainerCommand},
    {"game:forge_begin", false, runForgeCommand},
    {"view_bag", false, viewBag},
    {kAttackModePrefix, true, attackMode},
    {"game:controls_reset", false, controlsReset},
    {"game:target_scheme_next", false, runControlCommand},
    {"game:combat_mode", false, runControlCommand},
    {"game:controls_assign", false, runControlCommand},
    {"game:spellbook_assign_hotkey", false, runSpellCommand},
    {"view_on_man", false, viewOnMan},
    {"view_stat_player", false, runContainerCommand},
    {"game:stats_apply_fp", false, runStatsCommand},
    {"view_items_on_ground", false, runContainerCommand},
    {"game:return_account", false, returnAccount},
    {"game:team_create", false, [](KivaGame& game, const std::string&) { return createTeam(game); }},
    {"game:team_leave", false, [](KivaGame& game, const std::string&) { return leaveTeam(game); }},
    {"game:team_invite", false, [](KivaGame& game, const std::string&) { return inviteToTeam(game); }},
};

constexpr ChainEntry kChainTail[] = {
    {"game:autoloot_personal_toggle", false, online<runAutolootCommand>},
    {"game:autoloot_personal_money_toggle", false, online<runAutolootCommand>},
    {"game:autoloot_team_money_toggle", false, online<runAutolootCommand>},
    {"game:autoloot_team_toggle", false, online<runAutolootCommand>},
    {"game:autoloot_team_mode_leader", false, online<runAutolootCommand>},
    {"game:autoloot_team_mode_random", false, online<runAutolootCommand>},
    {"game:autoloot_hide_personal_chat_toggle", false, runAutolootCommand},
    {"game:autoloot_hide_team_chat_toggle", false, runAutolootCommand},
    {"game:autoloot_open_rarity_popup", false, runAutolootCommand},
    {"game:autoloot_set_rarity", false, online<runAutolootCommand>},
    {"game:combat_quit_confirm", false, combatQuitConfirm},
    {"game:combat_quit_cancel", false, combatQuitCancel},
    {"game:spell_float_edit_toggle", false, runSpellCommand},
    {"game:spell_panel_settings", false, runSpellCommand},
    {"game:inventory_quick_scroll_left", false, runQuickInventoryCommand},
    {"game:inventory_quick_scroll_right", false, runQuickInventoryCommand},
    {"game:inventory_quick_rows_dec", false, runQuickInventoryCommand},
    {"game:inventory_quick_rows_inc", false, runQuickInventoryCommand},
    {kDepotTabPrefix, true, depotTab},
    {"game:item_creation_cancel", false, runShopCommand},
    {"game:item_creation_ok", false, runShopCommand},
    {"game:item_creation_place", false, runShopCommand},
    {"game:item_creation_remove", false, runShopCommand},
    {"game:inventory_refresh", false, runItemCommand},
    {"game:item_stack_split_confirm", false, runItemCommand},
    {"game:item_stack_split_cancel", false, runItemCommand},
    {"game:item_stack_split_to_remain", false, runItemCommand},
    {"game:item_stack_split_nudge_left", false, runItemCommand},
    {"game:item_stack_split_to_move", false, runItemCommand},
    {"game:item_stack_split_nudge_right", false, runItemCommand},
    {"game:equip_item", false, runItemCommand},
    {"game:use_item", false, runItemCommand},
    {"game:unequip_item", false, runItemCommand},
    {"game:get_item", false, runItemCommand},
    {"game:drop_item", false, runItemCommand},
    {"game:npc_talk_select", false, runShopCommand},
    {"game:shop_select_buy", false, runShopCommand},
    {"game:shop_select_sell", false, runShopCommand},
    {"game:shop_buy", false, runShopCommand},
    {"game:shop_sell", false, runShopCommand},
    {"game:dev:dn_", true, nothing},
    {"game:dev:wx_", true, nothing},
};

bool matches(const ChainEntry& entry, std::string_view command) {
    if (entry.prefix) return command.substr(0, entry.text.size()) == entry.text;
    return command == entry.text;
}

template <std::size_t N>
const ChainEntry* findEntry(const ChainEntry (&chain)[N], std::string_view command) {
    for (const ChainEntry& entry : chain)
        if (matches(entry, command)) return &entry;
    return nullptr;
}

bool playerDead(const KivaGame& game) { return game.commands.playerHp && game.commands.playerHp() <= 0; }

// Row height for the auto-action zones: 28, or the zone's font size plus 10.
double autoActionRowHeight(const KivaGame& game) {
    double row = 28.0;
    const KivaUiCommandSource* source = game.commands.runtime ? currentCommandSource(*game.commands.runtime) : nullptr;
    if (source && source->hasZoneRect && source->zone) {
        const int font = source->zone->font_px > 0 ? source->zone->font_px : 13;
        row = std::max(row, static_cast<double>(font + 10));
    }
    return row;
}

bool offerAutoAction(KivaGame& game, const std::string& command) {
    const std::string name = game.commands.playerName ? game.commands.playerName() : std::string();
    const double screenHeight = game.commands.runtime ? game.commands.runtime->screenHeight : 900.0;
    return dispatchAutoActionCommand(game, command, connectedGameSession(game), settingsRoot(), name,
                                     autoActionRowHeight(game), screenHeight);
}

}  // namespace

std::optional<int> commandNumber(std::string_view text) {
    long long value = 0;
    if (!readLeadingInteger(text, value)) return std::nullopt;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(value);
}

bool dispatchGameCommand(KivaGame& game, const std::string& command) {
    if (dispatchMacroCommand(game, command)) return true;
    if (playerDead(game) && command != "game:restore_player" && command != "game:return_account") return true;
    if (const ChainEntry* entry = findEntry(kChainHead, command)) return entry->run(game, command);
    if (offerAutoAction(game, command)) return true;
    if (const ChainEntry* entry = findEntry(kChainTail, command)) return entry->run(game, command);
    if (command.rfind(kSettingPrefix, 0) == 0) {
        toggleSettingOption(game, command.substr(kSettingPrefix.size()));
        return true;
    }
    return true;
}

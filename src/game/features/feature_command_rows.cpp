/*
 * Ties command strings to handlers and gives the whole table to the game's command registry in one
 * call, under the owner name "features". Handlers such as runAdminCommand receive the command
 * text, so one function can serve many rows. Actions that need only the game go through the run
 * adapter, one instantiation per action, and lose the text on the way. The handlers' bool goes
 * back to whoever dispatches the command; for the forge, false means that no connected session was
 * found.
 */
#include "game/features/feature_command_rows.hpp"

#include "game/core/game_interface.hpp"
#include "game/core/feature_context.hpp"
#include "game/admin/admin_commands.hpp"
#include "game/features/autoloot_commands.hpp"
#include "game/features/friends_actions.hpp"
#include "game/features/npc_shop_commands.hpp"
#include "game/features/stats_panel.hpp"
#include "game/features/team_actions.hpp"
#include "game/features/trade_actions.hpp"
#include "game/game.hpp"

#include <string>

namespace {

// Drops the command text and passes on forgeBegin's answer. That is true even when no recipe is
// selected or materials are lacking, because those cases count as handled.
bool runForgeCommand(KivaGame& game, const std::string&) { return forgeBegin(game); }

// Answers true in every case; its one effect on the game goes through forgetCommandSource.
bool pickNameCandidate(KivaGame& game, const std::string&) {
    forgetCommandSource(game);
    return true;
}

// The action is a template argument rather than a captured value, so each instantiation is an
// ordinary function with the row's signature, which a constexpr table can hold. An action of any
// other shape needs its own adapter.
template <bool (*action)(KivaGame&)>
bool run(KivaGame& game, const std::string&) {
    // The action never sees the command string, so two commands that must behave differently
    // cannot share one instantiation.
    return action(game);
}

}  // namespace

// The rows of the admin tools, the friends list, trade, the forge, the
// stats window, the team, autoloot and the dialogues and shops, by place.
void registerFeatureCommands(KivaGame& game) {
    // The leading number is the command's place, not its index in the array: 33 is followed by 37,
    // and places 17 and 19 each carry two commands. A row without a fourth value takes the entry's
    // default instead of kCommandOnline; among the autoloot rows these are the two chat toggles
    // and the rarity popup. Keep the string and the handler together when moving a row, since the
    // shared handlers are given that string.
    static constexpr KivaCommandEntry kRows[] = {
        {5, "game:admin:setstat", runAdminCommand, kCommandOnline},
        {6, "game:admin:shutdown", runAdminCommand, kCommandOnline},
        {7, "game:admin:addguild", runAdminCommand, kCommandOnline},
        {8, "game:admin:silence", runAdminCommand, kCommandOnline},
        {9, "game:admin:ban", runAdminCommand, kCommandOnline},
        {10, "game:admin:unban", runAdminCommand, kCommandOnline},
        {11, "game:admin:silence_confirm", runAdminCommand},
        {12, "game:admin:ban_confirm", runAdminCommand},
        {13, "game:admin:clear_punishment_form", runAdminCommand},
        {14, "game:admin:clone", runAdminCommand, kCommandOnline},
        {15, "game:admin:tekra_name", runAdminCommand, kCommandOnline},
        {16, "game:admin:tekra_map", ignoreCommand},
        {17, "game:admin:open_ban", runAdminCommand},
        {17, "game:admin:open_silence", runAdminCommand},
        {18, "game:admin:refresh_punishment_sum", runAdminCommand},
        {19, "game:admin:chat_radius_inc", runAdminCommand},
        {19, "game:admin:chat_radius_dec", runAdminCommand},
        {20, "game:admin:pick_name_candidate", pickNameCandidate},
        {21, "game:friends_list_click", runFriendsCommand},
        {22, "game:friends_list_context", runFriendsCommand},
        {23, "game:friends_open_add", runFriendsCommand},
        {24, "game:friends_add_confirm", runFriendsCommand},
        {25, "game:friends_delete", runFriendsCommand},
        {26, "game:trade_open_own", run<openOwnShowcase>},
        {27, "game:trade_open_other", run<openOtherShowcase>},
        {28, "game:trade_open_from_view", run<openShowcaseFromView>},
        {29, "game:trade_offer_from_bag", inFeatureContext<offerBagItemFromShowcase, false>},
        {30, "game:trade_list_confirm", run<confirmShowcaseListing>},
        {31, "game:trade_remove_selected", run<removeSelectedShowcaseSlot>},
        {32, "game:trade_buy_confirm", run<buyFromShowcase>},
        {33, "game:admin:toggle_punishment_rule", runAdminCommand},
        {37, "game:forge_begin", runForgeCommand},
        {47, "game:stats_apply_fp", runStatsCommand},
        {50, "game:team_create", run<createTeam>},
        {51, "game:team_leave", run<leaveTeam>},
        {52, "game:team_invite", run<inviteToTeam>},
        {54, "game:autoloot_personal_toggle", runAutolootCommand, kCommandOnline},
        {55, "game:autoloot_personal_money_toggle", runAutolootCommand, kCommandOnline},
        {56, "game:autoloot_team_money_toggle", runAutolootCommand, kCommandOnline},
        {57, "game:autoloot_team_toggle", runAutolootCommand, kCommandOnline},
        {58, "game:autoloot_team_mode_leader", runAutolootCommand, kCommandOnline},
        {59, "game:autoloot_team_mode_random", runAutolootCommand, kCommandOnline},
        {60, "game:autoloot_hide_personal_chat_toggle", runAutolootCommand},
        {61, "game:autoloot_hide_team_chat_toggle", runAutolootCommand},
        {62, "game:autoloot_open_rarity_popup", runAutolootCommand},
        {63, "game:autoloot_set_rarity", runAutolootCommand, kCommandOnline},
        {73, "game:item_creation_cancel", runShopCommand},
        {74, "game:item_creation_ok", runShopCommand},
        {75, "game:item_creation_place", runShopCommand},
        {76, "game:item_creation_remove", runShopCommand},
        {87, "game:npc_talk_select", runShopCommand},
        {88, "game:shop_select_buy", runShopCommand},
        {89, "game:shop_select_sell", runShopCommand},
        {90, "game:shop_buy", runShopCommand},
        {91, "game:shop_sell", runShopCommand},
    };
    (void)registerCommands(game.registries.commands, "features", kRows);
}

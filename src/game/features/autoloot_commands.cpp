/*
 * Runs the autoloot commands of the interface. runAutolootCommand picks a handler by name; the
 * switches and the team mode change the local table first, send the new state and go back if the
 * server refuses, while the chat hiding options are local settings. Choosing a rarity takes two
 * commands: the first remembers the item under the pointer in the autoloot table and opens the
 * popup, the second reads the pressed row and applies it to that item. Both take the pointer's
 * place from the runtime's command source and clear it when done.
 */
#include "game/features/autoloot_commands.hpp"
#include "game/features/autoloot_rules.hpp"

#include "base/localisation.hpp"
#include "base/settings.hpp"
#include "base/settings_files.hpp"
#include "game/chat/chat_history.hpp"
#include "game/core/feature_context.hpp"
#include "game/core/game_interface.hpp"
#include "game/core/item_slots_at_pointer.hpp"
#include "game/core/notices.hpp"
#include "game/core/zone_kind_rows.hpp"
#include "game/game.hpp"
#include "net/move_requests.hpp"
#include "platform/atomic_file.hpp"
#include "ui/model/profile_values.hpp"
#include "ui/model/zone_kind_traits.hpp"
#include "ui/runtime/tables/list_row_hits.hpp"
#include "ui/runtime/rarity_list_draw.hpp"
#include "ui/runtime/zone_kind_table.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/scroll_state.hpp"
#include "ui/runtime/window_stack.hpp"
#include "world/character_items.hpp"

#include <algorithm>
#include <map>
#include <string>

namespace {

constexpr KivaChatTab kTeamChatTab = 3;

// A missing connection and a refused reply both give false, so callers can undo their change in
// either case.
bool sendAutoloot(KivaGame& game, const std::string& payload) {
    KivaGameSession* session = connectedGameSession(game);
    return session && isReplyAccepted(sendAutolootCommand(*session, payload.data(), payload.size()));
}

// Flips a switch and asks the server; a refusal flips it back.
bool toggleSwitch(KivaGame& game, bool& flag, const char* on, const char* off) {
    // Without a session the flag is not touched; false is returned in this case alone, and a
    // refusal by the server still gives true.
    if (!connectedGameSession(game)) return false;
    // Flipped before sending, because the new value chooses between the on and off payloads.
    flag = !flag;
    if (!sendAutoloot(game, flag ? on : off)) flag = !flag;
    markGameChanged(game);
    return true;
}

// The switch and the mode travel together, so changing one repeats the other: on with mode 1 gives
// "TEAM1:1", off with mode 0 gives "TEAM0:0".
std::string teamPayload(bool on, int mode) {
    return std::string("TEAM") + (on ? "1" : "0") + ":" + std::to_string(mode);
}

// True means the change was refused and the player told so in team chat; callers must then stop.
bool leaderOnly(KivaGame& game) {
    if (game.team.isLeader) return false;
    addChatMessage(game.chat, kTeamChatTab,
                   tr("game.team.autoloot_leader_only", "Only the party leader can change team autoloot"));
    return true;
}

bool toggleTeamAutoloot(KivaGame& game) {
    if (!connectedGameSession(game)) return false;
    if (leaderOnly(game)) return true;
    KivaAutolootTable& autoloot = game.autoloot;
    autoloot.team = !autoloot.team;
    // The team holds its own copy of the switch; both are changed together, here and in the undo
    // below, or they would disagree.
    game.team.autolootOn = autoloot.team;
    if (!sendAutoloot(game, teamPayload(autoloot.team, autoloot.teamMode))) {
        autoloot.team = !autoloot.team;
        game.team.autolootOn = autoloot.team;
    }
    markGameChanged(game);
    return true;
}

bool setTeamMode(KivaGame& game, int mode) {
    if (!connectedGameSession(game)) return false;
    if (leaderOnly(game)) return true;
    KivaAutolootTable& autoloot = game.autoloot;
    // Pressing the current mode sends nothing. The undo below also rests on this test.
    if (autoloot.teamMode == mode) return true;
    autoloot.teamMode = mode;
    game.team.autolootRandom = mode;
    if (!sendAutoloot(game, teamPayload(autoloot.team, mode))) {
        // Modes are 0 and 1 and the new one differs from the old, so 1 - mode is the former value:
        // a refused 1 goes back to 0.
        autoloot.teamMode = 1 - mode;
        game.team.autolootRandom = 1 - mode;
    }
    markGameChanged(game);
    return true;
}

// Touches settings alone, so it needs neither a session nor the game.
bool toggleHideChat(KivaGame&, bool personal) {
    if (personal)
        setAutolootHidePersonalChat(!getAutolootHidePersonalChat());
    else
        setAutolootHideTeamChat(!getAutolootHideTeamChat());
    (void)saveSettings(settingsRoot());
    return true;
}

// Window and zone names joined by a slash, the key under which the list's scroll state is looked
// up. Both pointers must be set.
std::string listKey(const KivaUiCommandSource& source) {
    return source.window->system_name + "/" + source.zone->system_name;
}

// A list with no stored scroll state counts as unscrolled.
float listOffset(const KivaUiRuntime& rt, const KivaUiCommandSource& source) {
    if (!rt.listScrollStates) return 0.f;
    const auto found = rt.listScrollStates->find(listKey(source));
    return found == rt.listScrollStates->end() ? 0.f : found->second.verticalRange.offset;
}

// The rarity chooser opens for the item under the pointer: a row of the
// autoloot table or a filled bag slot.
void chooseItemForRarity(KivaGame& game, KivaUiRuntime& rt, const KivaUiCommandSource& source) {
    KivaAutolootTable& autoloot = game.autoloot;
    const KivaUiZoneKind kind = source.zone->kind;
    if (kind == KivaUiZoneKind::autoloot_item_table && rt.zoneItemProvider) {
        const auto item = rt.zoneItemProvider(*source.window, *source.zone, source.zoneRect, source.point);
        // An empty row opens nothing and leaves the earlier choice in place.
        if (!item || item->StdIdx < 1) return;
        autoloot.choiceItem = item->StdIdx;
        // A table row has no bag slot, so -1 replaces any slot left from an earlier choice.
        autoloot.choiceSlot = -1;
        (void)openWindowOfType(rt, KivaUiWindowType::autoloot_rarity_popup, false, std::nullopt);
    } else if (zoneKindHas(kind, KivaUiZoneKindTrait::bagGrid) && source.hasZoneRect && game.appLinks.playerItems) {
        // The pointer's place gives a slot number, which is checked against the bag's size before
        // it is used as an index.
        const auto slot = inventorySlotOfSource(source, game.appLinks.playerItems);
        if (!slot || *slot < 0 || *slot >= kBagSlotCount) return;
        const int index = game.appLinks.playerItems->bag[static_cast<std::size_t>(*slot)].StdIdx;
        if (index <= 0) return;
        autoloot.choiceItem = index;
        // The slot is kept beside the item, as this choice came from the bag.
        autoloot.choiceSlot = *slot;
        (void)openWindowOfType(rt, KivaUiWindowType::autoloot_rarity_popup, false, std::nullopt);
    }
}

bool openRarityPopup(KivaFeatureContext& c) {
    const KivaUiCommandSource* source = currentCommandSource(c.runtime);
    if (source && source->window && source->zone && source->hasPoint) chooseItemForRarity(c.game, c.runtime, *source);
    // Cleared whether or not a chooser opened, so a later command cannot act on this press.
    clearCommandSource(c.runtime);
    return true;
}

bool setRarityFromRow(KivaFeatureContext& c) {
    KivaGame& game = c.game;
    const KivaUiCommandSource* source = currentCommandSource(c.runtime);
    // A row can be found only from a press inside a rarity list with its rectangle known;
    // otherwise the source is dropped and nothing changes.
    if (!source || !source->window || !source->zone || !source->hasPoint || !source->hasZoneRect ||
        source->zone->kind != KivaUiZoneKind::rarity_loot_list) {
        clearCommandSource(c.runtime);
        return true;
    }
    // The row depends on the scroll offset as well as the pointer, and must be worked out before
    // the source is cleared on the next line.
    const int rarity = rarityLootRowAt(*source->zone, source->zoneRect, source->point.x, source->point.y,
                                       listOffset(c.runtime, *source));
    clearCommandSource(c.runtime);
    const std::int32_t item = game.autoloot.choiceItem;
    // A press outside the rows, or no item chosen beforehand, changes no rule.
    if (rarity < 0 || item <= 0) return true;
    // The rule is set in the table first, then the rules are saved under the player's name, or an
    // empty name when no provider is set. Saving does not wait for the server: item 1500 with
    // rarity 2 is sent afterwards as "1500:2".
    setAutolootRarity(game.autoloot, item, rarity);
    const std::string name = game.appLinks.playerName ? game.appLinks.playerName() : std::string();
    saveAutolootRules(game, settingsRoot(), name);
    // The reply tells nothing the client keeps.
    (void)sendAutoloot(game, std::to_string(item) + ":" + std::to_string(rarity));
    markGameChanged(game);
    return true;
}

}  // namespace

// The on and off words are fixed here for each switch: money for oneself goes out as PM1 or PM0,
// money for the team as TM1 or TM0.
bool runAutolootCommand(KivaGame& game, const std::string& command) {
    KivaAutolootTable& autoloot = game.autoloot;
    if (command == "game:autoloot_personal_toggle") return toggleSwitch(game, autoloot.personal, "ON", "OFF");
    if (command == "game:autoloot_personal_money_toggle")
        return toggleSwitch(game, autoloot.personalMoney, "PM1", "PM0");
    if (command == "game:autoloot_team_money_toggle") return toggleSwitch(game, autoloot.teamMoney, "TM1", "TM0");
    if (command == "game:autoloot_team_toggle") return toggleTeamAutoloot(game);
    // Leader is mode 0 and random is mode 1; setTeamMode relies on there being just these two.
    if (command == "game:autoloot_team_mode_leader") return setTeamMode(game, 0);
    if (command == "game:autoloot_team_mode_random") return setTeamMode(game, 1);
    if (command == "game:autoloot_hide_personal_chat_toggle") return toggleHideChat(game, true);
    if (command == "game:autoloot_hide_team_chat_toggle") return toggleHideChat(game, false);
    if (command == "game:autoloot_open_rarity_popup") return withFeatureContext(game, true, openRarityPopup);
    if (command == "game:autoloot_set_rarity") return withFeatureContext(game, true, setRarityFromRow);
    // An unknown command does nothing, yet returns true like a handled one.
    return true;
}

// Registers how a rarity list is drawn; the item and the text passed to the drawer are not used.
void installRarityChoice(KivaUiRuntime& runtime) {
    KivaUiZoneKindRow row;
    row.draw = [](const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                  const KivaUiZoneDefinition& zone, const sf::FloatRect& rect, const KivaItemInstance*,
                  const std::string&) { drawRarityLootListZone(ctx, window, zone, rect); };
    // Asks for a redraw on hover; it must be set before the row is moved into the table below.
    row.hoverRedraw = true;
    fillGameZoneKindRow(runtime, KivaUiZoneKind::rarity_loot_list, "features", std::move(row));
}

/*
 * Connects the features to the game and the UI runtime once at start-up, mostly by storing
 * callbacks that run later. installFeatures drives it: it fills the links, the zone, window and
 * table rows, the settings hooks and the event and slash registries. Many callbacks hold the game
 * or the runtime by reference, so both must outlive them. The forge filters travel both ways, from
 * the settings into the forge state by loadForgeFilter and back through the stored filterChanged
 * callback.
 */
#include "game/features/install_features.hpp"

#include "base/settings.hpp"
#include "base/settings_files.hpp"
#include "base/settings_hooks.hpp"
#include "game/core/feature_context.hpp"
#include "game/core/feature_links.hpp"
#include "game/admin/admin_hooks.hpp"
#include "game/admin/admin_slash.hpp"
#include "game/features/autoloot_commands.hpp"
#include "game/features/autoloot_rules.hpp"
#include "game/features/feature_command_rows.hpp"
#include "game/features/feature_zones.hpp"
#include "game/features/forge_input.hpp"
#include "game/features/forge_state.hpp"
#include "game/features/friends_actions.hpp"
#include "game/features/friends_events.hpp"
#include "game/features/friends_slash.hpp"
#include "game/features/name_list_zone.hpp"
#include "game/features/perks_panel.hpp"
#include "game/features/stats_panel.hpp"
#include "game/features/stats_refresh.hpp"
#include "game/features/team_events.hpp"
#include "game/features/text_area_zone.hpp"
#include "game/features/trade_actions.hpp"
#include "game/core/window_types.hpp"
#include "game/core/table_source_rows.hpp"
#include "game/core/zone_kind_rows.hpp"
#include "game/features/trade_item_window.hpp"
#include "game/features/trade_reset.hpp"
#include "game/features/trade_showcase.hpp"
#include "game/features/trade_state.hpp"
#include "game/game.hpp"
#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/tables/table_sources.hpp"
#include "ui/runtime/window_stack.hpp"
#include "world/character_items.hpp"
#include "world/figures.hpp"

#include <functional>
#include <string>
#include <utility>

namespace {

// Answers true when a slot left the showcase or the autoloot rules changed, and false when neither
// did or when no player items are linked.
bool followFreshBag(KivaGame& game) {
    const KivaGameAppLinks& links = game.appLinks;
    if (!links.playerItems) return false;
    bool changed = false;
    // An item gone from the bag is gone from the showcase too.
    for (int slot = 0; slot < kBagSlotCount; ++slot)
        if (!itemSlotOccupied(links.playerItems->bag[static_cast<std::size_t>(slot)]) &&
            isBagSlotOnShowcase(game.trade, slot)) {
            (void)dropBagSlotFromShowcase(game.trade, slot);
            // Only a slot that was both empty and listed counts as a change, so ordinary empty bag
            // slots leave the result false.
            changed = true;
        }
    // The bag's items carry their autoloot rarities; the file follows.
    const auto rules = game.autoloot.rarityByItem;
    // Seeding writes into the live rules, so the copy taken just before is what the next line
    // compares with to notice a difference.
    seedAutolootFromBag(game.autoloot, links.playerItems->bag);
    changed = changed || game.autoloot.rarityByItem != rules;
    // The file is the character's, whatever guild its name shows.
    const std::string name = links.playerName ? nameWithoutGuild(links.playerName()) : std::string();
    // The rules are saved on each call that gets this far, even when nothing changed. Without a
    // playerName link the name passed is empty.
    saveAutolootRules(game, settingsRoot(), name);
    return changed;
}

}  // namespace

// An item's use or move, below the trade, refreshes the own showcase; the
// admin's setstat reloads the stats window; a fresh bag reaches the trade
// and the autoloot; the items ask whether a bag slot is listed.
void linkFeatures(KivaGame& game) {
    game.links.refreshOwnShowcase = refreshOwnShowcaseSoon;
    game.links.reloadStats = reloadStats;
    game.links.followFreshBag = followFreshBag;
    game.links.bagSlotListed = [](KivaGame& g, int bagSlot) { return isBagSlotOnShowcase(g.trade, bagSlot); };
}

namespace {

void fillTradeSlotsSource(KivaGame& game, KivaUiRuntime& runtime) {
    KivaUiTableSourceRow row;
    row.columns = tradeTableColumns;
    // The rows of the window's showcase; none when the window shows no
    // showcase, and none in the preview, which never asks the trade state.
    row.rows = [&game](const KivaUiGameDrawContext& ctx,
                       const KivaUiWindowDefinition& window) -> std::optional<std::vector<KivaUiTableRow>> {
        // nullopt says there is no showcase to list, which is not the same answer as a showcase
        // whose list of rows is empty.
        if (ctx.previewMode) return std::nullopt;
        const KivaTradeShowcase* showcase = tradeShowcaseForWindow(game.trade, window);
        if (!showcase) return std::nullopt;
        return buildTradeSlotRows(*showcase, {}, ctx.itemCatalog);
    };
    row.absentText = {"game.table_content.empty", "No data"};
    row.emptyText = {"game.trade.empty", "No trade slots"};
    row.previewRows = tradeSlotPreviewRows;
    fillGameTableSourceRow(runtime, "trade_slots", "features", std::move(row));
}

}  // namespace

void installFeatures(KivaGame& game, KivaUiRuntime& runtime, KivaUiGameDrawHooks& drawHooks,
                     const std::filesystem::path& settingsRoot) {
    // Set ahead of the installers, so the root is in place before installPerksPanel and the rest
    // run.
    game.perks.dataRoot = settingsRoot;
    registerFeatureCommands(game);
    linkFeatures(game);
    installStatsPresses(game, runtime);
    installStatsWindow(game, runtime, drawHooks);
    installPerksPanel(game, runtime);
    installTeamPanel(game, drawHooks);
    installAdminHooks(game, runtime, drawHooks);
    installNameListZone(game, runtime);
    installRarityChoice(runtime);
    installTradeHooks(game, runtime, drawHooks);
    installFriendsHooks(game, runtime);
    installFeatureZones(game, runtime);
    installTextAreaZones(runtime);
    installForgeFilterWriter(game, settingsRoot);
    installForgeHooks(game, runtime);
    // The forge's selection ends once its window closed.
    addWindowTypeRow(game.registries.windows, KivaUiWindowType::forge, "features",
                     {nullptr, [&forge = game.forge] {
                          // The capture refers to the game's own forge state, not a copy, so the
                          // reset acts on the state as it is when the callback runs. Nothing is
                          // reset while no selection is active.
                          if (isForgeSelectionActive(forge)) resetForgeState(forge);
                      }});
    addTradeWindowRows(game);
    fillTradeSlotsSource(game, runtime);

    // Starts from the hooks already set and replaces two of them, because setSettingsHooks takes
    // the whole set and a fresh one would drop the others.
    KivaSettingsHooks hooks = settingsHooks();
    hooks.refreshAdminContext = [&game] { refreshAdminContext(game.admin); };
    hooks.loadForgeFilter = [&game] { loadForgeFilter(game); };
    setSettingsHooks(std::move(hooks));

    registerTeamEvents(game.registries.events);
    registerFriendsEvents(game.registries.events);
    registerAdminSlashCommands(game.registries.slash);
    registerFriendsSlashCommands(game);
}

// Writes the fields directly and does not call filterChanged, so loading the filter does not save
// the settings file again.
void loadForgeFilter(KivaGame& game) {
    KivaForgeFilterSettings filter;
    getForgeFilter(filter);
    game.forge.haveMaterialsFilter = filter.haveMats;
    game.forge.categoryFilterMask = filter.onmanBits;
    game.forge.otherFilter = filter.other;
}

// The callback keeps its own copy of the root, since it runs long after the parameter is gone.
void installForgeFilterWriter(KivaGame& game, const std::filesystem::path& settingsRoot) {
    game.forge.filterChanged = [&game, root = settingsRoot] {
        KivaForgeFilterSettings filter;
        filter.haveMats = game.forge.haveMaterialsFilter;
        filter.onmanBits = game.forge.categoryFilterMask;
        filter.other = game.forge.otherFilter;
        // The settings must hold the new filter before saveSettings runs, because the save is
        // handed only the root.
        setForgeFilter(filter);
        (void)saveSettings(root);
    };
}

void installFriendsHooks(KivaGame& game, KivaUiRuntime& runtime) {
    setFriendsContextHandler(game.friends, [&game, &runtime](KivaFriendsCtxAction action, std::string_view name) {
        // Adding ignores the name and only prepares and opens the add window, while removing acts
        // on the name at once.
        if (action == KivaFriendsCtxAction::add) {
            // The add state is prepared first, so the window opens on fresh values.
            prepareFriendsAdd(game);
            (void)openWindowOfType(runtime, KivaUiWindowType::friends_add, true, std::nullopt);
        } else if (action == KivaFriendsCtxAction::remove) {
            deleteFriendByName(game, name);
        }
    });
    game.links.addFriendByName = [](KivaGame& g, std::string_view name) { addFriendByName(g, name); };
    // A friend's news redraws the list's window.
    KivaUiZoneKindRow list;
    // The digest hashes the whole list text, so it stays equal while the text does and follows a
    // change in what the list shows.
    list.digest = [&game](const KivaUiRuntime&, const KivaUiGameDrawContext&, const KivaUiWindowDefinition&,
                          const KivaUiZoneDefinition&) {
        return static_cast<std::uint64_t>(std::hash<std::string>{}(friendsListText(game.friends)));
    };
    // A left or double click picks the friend, a right click opens the menu.
    list.click = [](const KivaUiZoneDefinition&, const std::optional<sf::FloatRect>&,
                    const std::optional<sf::Vector2f>&, int clickKind) -> std::optional<std::string> {
        // Kinds 0 and 1 give the click command and 2 the context command. Another kind, say 3,
        // gives an empty string, which is still a value and not nullopt.
        if (clickKind == 0 || clickKind == 1) return "game:friends_list_click";
        if (clickKind == 2) return "game:friends_list_context";
        return std::string();
    };
    fillGameZoneKindRow(runtime, KivaUiZoneKind::friends_list, "features", std::move(list));
}

#include "game/items/item_command_rows.hpp"

#include "game/core/feature_context.hpp"
#include "game/game.hpp"
#include "game/items/ground_view.hpp"
#include "game/items/item_commands.hpp"
#include "game/items/quick_inventory.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view kDepotTabPrefix = "game:depot_tab_";

bool depotTab(KivaGame& game, const std::string& command) {
    const std::optional<int> tab = commandNumber(std::string_view(command).substr(kDepotTabPrefix.size()));
    return tab ? showDepotPage(game, *tab) : true;
}

}  // namespace

void registerItemCommands(KivaGame& game) {
    static constexpr KivaCommandEntry kRows[] = {
        {4, "game:drop_gold", runItemCommandOf},
        {35, "game:view_other_bag", runContainerCommandOf},
        {36, "game:steal_item", runContainerCommandOf},
        {46, "view_stat_player", runContainerCommandOf},
        {48, "view_items_on_ground", runContainerCommandOf},
        {68, "game:inventory_quick_scroll_left", inFeatureContext<runQuickInventoryCommand, true>},
        {69, "game:inventory_quick_scroll_right", inFeatureContext<runQuickInventoryCommand, true>},
        {70, "game:inventory_quick_rows_dec", inFeatureContext<runQuickInventoryCommand, true>},
        {71, "game:inventory_quick_rows_inc", inFeatureContext<runQuickInventoryCommand, true>},
        {72, kDepotTabPrefix, depotTab, kCommandPrefix},
        {77, "game:inventory_refresh", runItemCommandOf},
        {78, "game:item_stack_split_confirm", runItemCommandOf},
        {79, "game:item_stack_split_cancel", runItemCommandOf},
        {80, "game:item_stack_split_to_remain", runItemCommandOf},
        {80, "game:item_stack_split_nudge_left", runItemCommandOf},
        {81, "game:item_stack_split_to_move", runItemCommandOf},
        {81, "game:item_stack_split_nudge_right", runItemCommandOf},
        {82, "game:equip_item", runItemCommandOf},
        {83, "game:use_item", runItemCommandOf},
        {84, "game:unequip_item", runItemCommandOf},
        {85, "game:get_item", runItemCommandOf},
        {86, "game:drop_item", runItemCommandOf},
    };
    (void)registerCommands(game.registries.commands, "items", kRows);
}

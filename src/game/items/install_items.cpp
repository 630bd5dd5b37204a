#include "game/items/install_items.hpp"

#include "game/core/window_types.hpp"
#include "game/game.hpp"
#include "game/items/item_command_rows.hpp"
#include "ui/runtime/runtime.hpp"
#include "world/item_catalog.hpp"
#include "world/item_values.hpp"
#include "world/stack_split.hpp"

void installItems(KivaGame& game, KivaUiRuntime& runtime) {
    registerItemCommands(game);
    // A split ends however its window closed (its X, its hotkey, leaving the
    // game), so a later opening shows none and its OK sends none.
    addWindowTypeRow(game.registries.windows, KivaUiWindowType::item_stack_split, "items",
                     {nullptr, [] {
                          KivaStackSplitState& split = stackSplitState();
                          if (split.active) resetStackSplit(split);
                      }});
    // Zones of item windows shown or hidden by a value of the item they show.
    runtime.gameHooks.itemKeyHolds = [](std::string_view key, const KivaItemInstance& item,
                                        const KivaItemCatalog* catalog) {
        return catalog && catalog->loaded && item.StdIdx >= 1 && itemFieldIsSet(key, item, *catalog);
    };
}

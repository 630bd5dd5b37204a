#include "game/items/install_items.hpp"

#include "game/core/item_drag_state.hpp"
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
    // The item held and the gold amount set belong to the bag the game showed.
    KivaGameAppLinks& links = game.appLinks;
    addGameEndRow(game.registries.ends, "items.drag", "items", [&links] {
        if (links.itemDrag) endHeldItemDrag(*links.itemDrag);
    });
    addGameEndRow(game.registries.ends, "items.drop_gold_amount", "items", [&links] {
        if (links.dropGoldAmount) *links.dropGoldAmount = 0;
    });
    // Zones of item windows shown or hidden by a value of the item they show.
    runtime.gameHooks.itemKeyHolds = [](std::string_view key, const KivaItemInstance& item,
                                        const KivaItemCatalog* catalog) {
        return catalog && catalog->loaded && item.StdIdx >= 1 && itemFieldIsSet(key, item, *catalog);
    };
}

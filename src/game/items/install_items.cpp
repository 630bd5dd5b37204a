#include "game/items/install_items.hpp"

#include "game/game.hpp"
#include "game/items/item_command_rows.hpp"
#include "ui/runtime/runtime.hpp"
#include "world/item_catalog.hpp"
#include "world/item_values.hpp"

void installItems(KivaGame& game, KivaUiRuntime& runtime) {
    registerItemCommands(game);
    // Zones of item windows shown or hidden by a value of the item they show.
    runtime.gameHooks.itemKeyHolds = [](std::string_view key, const KivaItemInstance& item,
                                        const KivaItemCatalog* catalog) {
        return catalog && catalog->loaded && item.StdIdx >= 1 && itemFieldIsSet(key, item, *catalog);
    };
}

#include "game/items/install_items.hpp"

#include "game/items/item_command_rows.hpp"

void installItems(KivaGame& game) { registerItemCommands(game); }

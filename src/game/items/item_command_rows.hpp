#pragma once
// The items' command rows: the bag, equipment and stack split commands, the
// open container's and another player's views, the depot pages and the
// quick inventory.

struct KivaGame;

void registerItemCommands(KivaGame& game);

#pragma once
// The dispatcher's own command rows: the layout resets, the zone's built-in
// action, the bag and equipment views, the attack mode, restoring a dead
// character, the account return and combat quit answers, the developer
// commands and the option toggles.

struct KivaGame;

void registerDispatcherCommands(KivaGame& game);

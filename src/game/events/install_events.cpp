/*
 * Hands the game's event registry to the feature's single registration function.
 */
#include "game/events/install_events.hpp"

#include "game/events/event_rows.hpp"
#include "game/game.hpp"

void installEvents(KivaGame& game) { registerPlayfieldAndChatEvents(game.registries.events); }

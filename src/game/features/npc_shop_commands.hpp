#pragma once
// The dialogue with a non-player character, its shop and the item creation
// bench: the game:npc_talk_select, game:shop_ and game:item_creation_
// commands.

#include <string>

struct KivaGame;

// The answer's action: 0 nothing, 20 the shop, any other the next page.
// False without a connection or a dialogue.
bool npcTalkSelect(KivaGame& game, int answer);
// True or false to the dispatcher, by command.
bool runShopCommand(KivaGame& game, const std::string& command);

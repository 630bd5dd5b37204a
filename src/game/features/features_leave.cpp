#include "game/features/features_leave.hpp"

#include "game/features/autoloot_rules.hpp"
#include "game/features/friends_state.hpp"
#include "game/features/team_state.hpp"
#include "game/features/trade_state.hpp"
#include "game/game.hpp"
#include "world/figures.hpp"

#include <string>

// The file is named after the character without its guild, as it was read
// at the login, before the stats added the guild to the name.
void leavePlayerFeatures(KivaGame& game, const std::filesystem::path& root, std::string_view character) {
    if (!character.empty()) saveAutolootRules(game, root, nameWithoutGuild(std::string(character)));
    resetAutoloot(game.autoloot);
}

void endConnectionFeatures(KivaGame& game) {
    clearTeam(game.team);
    resetTradeState(game.trade);
    resetFriendsState(game.friends);
}
